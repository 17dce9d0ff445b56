#pragma once
// The ripping page of the DVD wizard: rips the chosen angle into "<name>.vob" (audio and
// video) and the VobSub pair "<name>.idx"/".sub" in a folder with room, and makes them the
// files of the material job.
#include <QStringList>
#include <QWizardPage>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace NmDll {
namespace NmDVDRipper {
class IDVDSubRipper;
class CDVDRipperCallback;
} // namespace NmDVDRipper
} // namespace NmDll
namespace UIBase {
class TDispSingleErrorWidget;
}

namespace NmMtrlMake {
namespace NmCommon {
class C1SubGrouping;
}
namespace NmDVD {

class TDVDRippingPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TDVDRippingPage(QWidget* aParent = nullptr);

    void SetRipper(NmDll::NmDVDRipper::IDVDSubRipper* aRipper) { m_pRipper = aRipper; }
    // The queue of the ripper's reports, emptied before a rip starts and after a stop.
    void SetRipperCallback(NmDll::NmDVDRipper::CDVDRipperCallback* aCallback) { m_pCallback = aCallback; }
    void SetGrouping(NmCommon::C1SubGrouping* aGrouping) { m_pGrouping = aGrouping; }
    // The disc, title and angle the next rip takes. A finished rip of another choice no longer
    // counts: its files are not what the learner chose.
    void SetRipSource(const QString& aSource);

    void initializePage() override;
    bool isComplete() const override;

    // 0 when the ripping folder has more than 1999 MB free, -1 otherwise.
    int CheckDiskSpace();
    // The end of a rip, with the ripper's code.
    void OnRipFinished(int aCode);
    // The ripping folder (tests and the folder dialog).
    void SetRipDir(const QString& aDir);
    // The three files of the last finished rip; empty until one finished.
    QStringList RipFiles() const { return m_bRipFinished ? m_RipFiles : QStringList(); }
    QString RipBasePath() const { return m_RipBasePath; }

    QProgressBar* mProgressRipping = nullptr;

    QLineEdit* EditRippingDir() const { return mEditRippingDir; }
    QLineEdit* EditRippingName() const { return mEditRippingName; }
    QPushButton* BttnStart() const { return mBttnStart; }
    QPushButton* BttnStop() const { return mBttnStop; }
    QPushButton* BttnBrowse() const { return mBttnBrowseRippingDir; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }

    static constexpr qint64 kMinFreeMb = 1999;

signals:
    void sigChangeWizardStage(int aStage);
    void sigIsRippingChanged(bool aRipping);

public slots:
    void mBttnBrowseRippingDir_clicked();
    void mBttnStart_clicked();
    void mBttnStop_clicked();

private:
    void DrainCallbacks();
    void SetIdleButtons();

    NmDll::NmDVDRipper::IDVDSubRipper* m_pRipper = nullptr;
    NmDll::NmDVDRipper::CDVDRipperCallback* m_pCallback = nullptr;
    NmCommon::C1SubGrouping* m_pGrouping = nullptr;
    bool m_bRipFinished = false;
    QString m_RipSource;
    QString m_RippedSource;
    QString m_RipDir;
    QString m_RipBasePath;
    QStringList m_RipFiles;

    QPushButton* mBttnBrowseRippingDir = nullptr;
    QLineEdit* mEditRippingDir = nullptr;
    QLineEdit* mEditRippingName = nullptr;
    QPushButton* mBttnStart = nullptr;
    QPushButton* mBttnStop = nullptr;
    UIBase::TDispSingleErrorWidget* mErrLine = nullptr;
};

} // namespace NmDVD
} // namespace NmMtrlMake
