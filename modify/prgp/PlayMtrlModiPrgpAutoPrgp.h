#pragma once
// The dialog of automatic paragraphing: asks for the approximate number of dialogues per
// paragraph and, on "Start", computes the new delimiter times from the dialogue times.
#include <QDialog>

#include <vector>

class QComboBox;
class QToolButton;

namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmPlayMtrlModi {
namespace NmChpt {

class FPlayMtrlModiPrgpAutoPrgp : public QDialog {
    Q_OBJECT

public:
    explicit FPlayMtrlModiPrgpAutoPrgp(QWidget* aParent = nullptr);
    ~FPlayMtrlModiPrgpAutoPrgp() override;

    // Set by the caller before exec (not owned).
    NmMtrlInfo::IMtrlInfo* m_IMtrlInfo = nullptr;
    // After Start: the delimiter times, in the order to insert them.
    std::vector<int> m_DlmtTimes;

    QComboBox* ComboDilgCount() const { return mComboDilgCount; }

public slots:
    void mBttnStart_clicked();
    void bttnCancel_clicked();

private:
    QComboBox* mComboDilgCount = nullptr;
    QToolButton* mBttnStart = nullptr;
    QToolButton* mBttnCancel = nullptr;
};

} // namespace NmChpt
} // namespace NmPlayMtrlModi
