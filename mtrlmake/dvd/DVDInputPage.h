#pragma once
// The disc search page of the DVD wizard: finds a DVD-Video disc and shows its video folder
// and name. The search runs on a thread of its own (a stalled mount must not freeze the window);
// meanwhile the page says that it searches, and Back or the wizard's Cancel end it at once.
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

class CDiscWait;
class TDiscBusyLine;

class TDVDInputPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TDVDInputPage(QWidget* aParent = nullptr);

    // Ends a search still running on the ripper set before.
    void SetRipper(NmDll::NmDVDRipper::IDVDSubRipper* aRipper);

    void initializePage() override;
    // Back: the search ends at once.
    void cleanupPage() override;
    bool isComplete() const override;

    // Ends a running search at once; the page then shows nothing found and may search again.
    void CancelSearch();
    bool IsSearching() const;

    QLineEdit* EditVtsPath() const { return mEditVtsPath; }
    QLineEdit* EditDiscName() const { return mEditDiscName; }
    QLabel* LabelDiscFound() const { return mLabelDiscFound; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }
    QPushButton* BttnSearchDVD() const { return mBttnSearchDVD; }
    TDiscBusyLine* BusyLine() const { return mBusyLine; }

signals:
    void sigChangeWizardStage(int aStage);

public slots:
    void mBttnSearchDVD_clicked();

private:
    void Search_sigDone(int aCode);
    void ShowResult(int aCode, const QString& aError);
    void EndBusy();

    NmDll::NmDVDRipper::IDVDSubRipper* m_pRipper = nullptr;
    CDiscWait* m_pSearch = nullptr;
    bool m_bDiscFound = false;
    QPushButton* mBttnSearchDVD = nullptr;
    QLabel* mLabelDiscFound = nullptr;
    QLineEdit* mEditVtsPath = nullptr;
    QLineEdit* mEditDiscName = nullptr;
    UIBase::TDispSingleErrorWidget* mErrLine = nullptr;
    TDiscBusyLine* mBusyLine = nullptr;
};

} // namespace NmDVD
} // namespace NmMtrlMake
