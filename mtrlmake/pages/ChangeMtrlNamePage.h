#pragma once
// The input files of the one material being made, and its name, which the user may change.
#include <QWizardPage>

class QLabel;
class QLineEdit;

namespace UIBase {
class TDispSingleErrorWidget;
}

namespace NmMtrlMake {
namespace NmCommon {

class IRawStffsGrouping;

class TChangeMtrlNamePage : public QWizardPage {
    Q_OBJECT

public:
    explicit TChangeMtrlNamePage(QWidget* aParent = nullptr);

    int SetGrouping(IRawStffsGrouping* aGrouping);
    void initializePage() override;
    // The name typed is a valid material name.
    bool isComplete() const override;

    QLineEdit* EditName() const { return mEditName; }
    QLineEdit* EditTarget() const { return mEditTarget; }
    QLineEdit* EditNative() const { return mEditNative; }
    QLineEdit* EditMedia() const { return mEditMedia; }
    QLabel* LabelTarget() const { return mLabelTarget; }
    QLabel* LabelNative() const { return mLabelNative; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }

public slots:
    void MtrlNameChanged(QString aNewName);

private:
    void ShowNameCheck(const QString& aName);

    QLineEdit* mEditName;
    QLabel* mLabelTarget;
    QLineEdit* mEditTarget;
    QLabel* mLabelNative;
    QLineEdit* mEditNative;
    QLineEdit* mEditMedia;
    UIBase::TDispSingleErrorWidget* mErrLine;
    IRawStffsGrouping* m_pGrouping = nullptr;
};

// The message for a name that is not a valid material name ("" for a valid one).
QString MtrlNameErrText(const QString& aName);

} // namespace NmCommon
} // namespace NmMtrlMake
