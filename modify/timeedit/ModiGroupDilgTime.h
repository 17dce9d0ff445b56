#pragma once
// Batch timestamp shifting: a range of dialogues "From:" - "To:" and the new begin time of its
// first dialogue; every dialogue of the range moves by the same amount. A "To:" of 0 stands for
// the last dialogue.
#include <QWidget>

class QLabel;
class QToolButton;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo

namespace UIBase {
class QZorSpinBox;
}

namespace NmPlayMtrlModi {
namespace NmComm {
class TModifyPosWidget;
}

namespace NmDilg {

class FModiGroupDilgTime : public QWidget {
    Q_OBJECT
public:
    explicit FModiGroupDilgTime(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    // -1 for a material without dialogues.
    int OpenMtrl();
    int SetRangeFrom(int aDilgIndx);
    // Dialogues aFrom..aTo changed their times.
    int RefreshTimes(int aFrom, int aTo);
    // Dialogues were inserted or deleted.
    int RefreshMtrl();

signals:
    void sigRangeTimeChanged(int aRangeFrom, int aRangeTo);

private slots:
    void mSpinBoxRangeFrom_valueChanged(int aValue);
    void mPosRangeBegin_TimeModified(int aTimeMs);
    void mBttnRangeFromBegin_clicked();
    void mBttnRangeToEnd_clicked();

private:
    int DilgCount() const;
    void ShowBeginOf(int aDilgIndx);
    void SetDilgCount(int aCount);
    // The boxes and the label sized for indexes up to aLargest (never below the usual room).
    void FitToLargestIndx(int aLargest);

    NmMtrlInfo::IMtrlInfo* m_IMtrlInfo;
    NmMtrlInfo::IMtrlInfoModify* m_IMtrlInfoModify;
    NmMtrlInfo::IMtrlInfoFixed* m_IMtrlInfoFixed;
    int m_DilgCount;
    int m_MtrlLenMs;
    QLabel* mLabelBeginTime;
    UIBase::QZorSpinBox* mSpinBoxRangeFrom;
    UIBase::QZorSpinBox* mSpinBoxRangeTo;
    QToolButton* mBttnRangeFromBegin;
    QToolButton* mBttnRangeToEnd;
    NmComm::TModifyPosWidget* mPosRangeBegin;
};

} // namespace NmDilg
} // namespace NmPlayMtrlModi
