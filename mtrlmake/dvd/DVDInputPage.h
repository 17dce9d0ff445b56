#pragma once
// The disc search page of the DVD wizard: finds a DVD-Video disc and shows its video folder
// and name.
#include <QWizardPage>

class QLabel;
class QLineEdit;
class QPushButton;

namespace NmDll {
namespace NmDVDRipper {
class IDVDSubRipper;
}
} // namespace NmDll
namespace UIBase {
class TDispSingleErrorWidget;
}

namespace NmMtrlMake {
namespace NmDVD {

class TDVDInputPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TDVDInputPage(QWidget* aParent = nullptr);

    void SetRipper(NmDll::NmDVDRipper::IDVDSubRipper* aRipper) { m_pRipper = aRipper; }

    void initializePage() override;
    bool isComplete() const override;

    QLineEdit* EditVtsPath() const { return mEditVtsPath; }
    QLineEdit* EditDiscName() const { return mEditDiscName; }
    QLabel* LabelDiscFound() const { return mLabelDiscFound; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }
    QPushButton* BttnSearchDVD() const { return mBttnSearchDVD; }

signals:
    void sigChangeWizardStage(int aStage);

public slots:
    void mBttnSearchDVD_clicked();

private:
    NmDll::NmDVDRipper::IDVDSubRipper* m_pRipper = nullptr;
    bool m_bDiscFound = false;
    QPushButton* mBttnSearchDVD = nullptr;
    QLabel* mLabelDiscFound = nullptr;
    QLineEdit* mEditVtsPath = nullptr;
    QLineEdit* mEditDiscName = nullptr;
    UIBase::TDispSingleErrorWidget* mErrLine = nullptr;
};

} // namespace NmDVD
} // namespace NmMtrlMake
