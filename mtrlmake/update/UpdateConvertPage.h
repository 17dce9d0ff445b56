#pragma once
// The converting page of the update wizard: copies each old material's audio into the library
// folder, converts its files to the current format and adds it to the library, one step per
// tick of a single-shot timer so that the window stays responsive.
#include "mtrlmake/wizard/ConvertStatus.h"
#include "mtrlmake/update/UpdateMtrlListing.h"

#include <QStringList>
#include <QWizardPage>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace UIBase {
class TDispLogsWidget;
}
namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMake {
namespace NmUpdate {

enum EnUpdateState : int {
    kUpdState_Idle = 0,
    kUpdState_StartMtrl = 1,
    kUpdState_CopyAudio = 2,
    kUpdState_UpdateMtrl = 3,
    kUpdState_MtrlDone = 4,
    kUpdState_MtrlError = 5,
    kUpdState_AllDone = 6,
};

class TUpdateConvertPage : public QWizardPage {
    Q_OBJECT

public:
    TUpdateConvertPage(CUpdateMtrlListing* aListing, QWidget* aParent = nullptr);

    void SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr) { m_IMtrlMgr = aMtrlMgr; }

    void initializePage() override;
    bool isComplete() const override;

    EnUpdateState State() const { return m_UpdState; }
    // The target paths (without extension) of the materials of the last run that failed.
    const QStringList& FailedMtrls() const { return m_FailedMtrls; }
    int MtrlCount() const { return m_MtrlCount; }

    QPushButton* BttnStart() const { return mBttnStart; }
    QPushButton* BttnStop() const { return mBttnStop; }
    QLabel* LabelInfo() const { return mLabelInfo; }
    QLabel* LabelProgress() const { return mLabelProgress; }
    QProgressBar* ProgressBar() const { return mProgressBar; }
    UIBase::TDispLogsWidget* DispLogs() const { return mDispLogs; }

signals:
    void sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus);
    void mtrlMgrChanged();
    // The user chose to replace the material aMtrlBase (its path without extension); its files
    // are removed when this returns, so whoever has it open closes it now. One that cannot let
    // it go (its learner stays with unsaved edits) sets *aKeep: the material is then kept, as
    // after a No to the overwrite question.
    void sigReplacingMtrl(const QString& aMtrlBase, bool* aKeep);

public slots:
    void mBttnStart_clicked();
    void mBttnStop_clicked();
    void mTimerCtrl_Tick();

private:
    void CreateUi();
    void StartMtrl();
    void CopyAudio();
    void UpdateMtrl();
    void FinishMtrl(bool aOk);
    void AllDone();
    void Stopped();
    void FailMtrl(const QString& aText);
    void ShowProgress(int aDone);
    // Removes the target files of the current material, never a file of its source.
    void RemoveTarget(const QStringList& aExts);

    QPushButton* mBttnStart = nullptr;
    QPushButton* mBttnStop = nullptr;
    QLabel* mLabelInfo = nullptr;
    QLabel* mLabelProgress = nullptr;
    QProgressBar* mProgressBar = nullptr;
    UIBase::TDispLogsWidget* mDispLogs = nullptr;
    QTimer* mTimerCtrl = nullptr;

    CUpdateMtrlListing* m_pMtrlListing = nullptr;
    NmMtrlMgr::IMtrlMgr* m_IMtrlMgr = nullptr;
    // The run works on its own copy: the listing may be refilled while the page is away.
    std::vector<SUpdateMtrlItem> m_RunItems;
    EnUpdateState m_UpdState = kUpdState_Idle;
    bool m_bStopReq = false;
    int m_MtrlCount = 0;
    int m_CurMtrl = 0;
    QString m_SrcBase;
    QString m_DstBase;
    QString m_LibDir;
    // The current material's audio was copied by this run (removed again when the run stops
    // before the material is made).
    bool m_bAudioCopied = false;
    QStringList m_FailedMtrls;
};

} // namespace NmUpdate
} // namespace NmMtrlMake
