#pragma once
// The wizard page on which materials are made, one after another: the name and the overwrite
// question, the audio converted by the conversion engine (or an Ogg source copied), the
// subtitles turned into the material file, and the library entry. A 50 ms single-shot control
// timer drives the steps, so the window stays responsive while the engine converts.
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/sub2mtrl/ISubToMtrl.h"
#include "mtrlmake/wizard/ConvertStatus.h"

#include <QWizardPage>

class IConvertJob;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace NmDll::NmFFmpeg {
class CFFmpegCallback;
}
namespace NmMtrlMgr {
class IMtrlMgr;
}
namespace UIBase {
class TDispLogsWidget;
}

namespace NmMtrlMake {
namespace NmCommon {

class IRawStffsGrouping;

enum EnConvertState : int {
    kConvState_Idle = 0,
    kConvState_StartMtrl = 1,
    kConvState_ConvertAudio = 2,
    kConvState_WaitAudio = 3,
    kConvState_ConvertSub = 4,
    kConvState_MtrlDone = 5,
    kConvState_MtrlError = 6,
    kConvState_AllDone = 7,
};

class TConvertPageBase : public QWizardPage {
    Q_OBJECT

public:
    explicit TConvertPageBase(QWidget* aParent = nullptr);
    ~TConvertPageBase() override;

    int SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr);
    int SetGrouping(IRawStffsGrouping* aGrouping);
    int SetSubSrcType(EnSubSrcType aType);

    void initializePage() override;
    // Only after a finished run.
    bool isComplete() const override;

    EnConvertState ConvState() const { return m_ConvState; }
    SConvertTally Tally() const { return m_Tally; }

    QComboBox* BoxAudioQuality() const { return mBoxAudioQuality; }
    QPushButton* BttnStart() const { return mBttnStart; }
    QPushButton* BttnStop() const { return mBttnStop; }
    QProgressBar* ProgressBar() const { return mProgressBar; }
    QLabel* LabelInfo() const { return mLabelInfo; }
    QLabel* LabelSummary() const { return mLabelSummary; }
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
    int mBttnStart_clicked();
    void mBttnStop_clicked();
    void mBoxAudioQuality_currentIndexChanged(int aIndex);
    void mTimerProgress_Tick();
    void mTimerFFmpegCallback_Tick();
    void mTimerCtrl_Tick();

protected:
    // Lays the widgets out, with aRunRows (the group page's counter and second bar) between the
    // buttons and the status line; called at the end of the derived constructor.
    void BuildLayout(const QList<QWidget*>& aRunRows);
    // Before the first material of a run.
    virtual void BeginRun();
    // A material ended (made, kept or failed); the group page moves its counters.
    virtual void AfterMtrl(bool aFailed);
    virtual void RunFinished();
    // The one-material page ends its run at a failure; the group page goes on.
    virtual bool EndsOnFailure() const;

    int MtrlCount() const { return m_MtrlCount; }
    int GroupingCount() const;
    int MtrlIndex() const { return m_MtrlIndex; }
    // The material that just ended was made with warnings (valid in AfterMtrl).
    bool MtrlWarned() const { return m_bMtrlWarned; }
    void SetButtonsIdle(bool aStartEnabled);

    QLabel* mLabelSummary;
    QLabel* mLabelInfo;
    QProgressBar* mProgressBar;
    bool m_bOut2Lib = false;
    QString m_OutDir;

private:
    // "" when the run can start, else the message for the box.
    QString ConvertStart();
    // A fresh conversion job with the chosen preset, so nothing of an earlier run stays.
    int NewConvertJob();
    // 0 to convert, 1 when the user keeps the existing material, -1 when it cannot be made.
    int Convert_Start(int aIndx);
    void Convert_ConvertAudio(int aIndx);
    int Convert_ConvertSub(int aIndx);
    void Convert_Stop();
    void Convert_Finished();
    void Convert_FinishedWithError();
    void FinishMtrl(bool aFailed);
    // Removes the files of the material in progress that this run created.
    void RemoveCreatedFiles();
    void ReleaseEngines();
    // An error of the conversion engine, without the engine's name, shown with the path of the
    // file it is about: the Ogg being written, or the movie being read.
    void AppendConvertErr(int aCode);
    void ArmCtrl();
    QString OggPath() const;
    QString Mf2Path() const;

    EnSubSrcType m_SubSrcType = kSubSrc_Txt;
    IRawStffsGrouping* m_pGrouping = nullptr;
    NmMtrlMgr::IMtrlMgr* m_pMtrlMgr = nullptr;
    NmDll::NmFFmpeg::CFFmpegCallback* m_pFFmpegCallback = nullptr;
    EnConvertState m_ConvState = kConvState_Idle;
    IConvertJob* m_pConvertJob = nullptr;
    ISubToMtrl* m_pSubToMtrl = nullptr;
    QString m_MtrlName;
    bool m_bStopRequested = false;
    int m_OverProgressCount = 0;
    int m_MtrlCount = 0;
    int m_MtrlIndex = 0;
    SConvertTally m_Tally;
    // The material in progress: begun and not yet done or failed, and which of its files were
    // there before this run touched it.
    bool m_bMtrlInProgress = false;
    bool m_bMtrlKept = false;
    bool m_bMtrlWarned = false;
    bool m_bOggExisted = false;
    bool m_bMf2Existed = false;

    QComboBox* mBoxAudioQuality;
    UIBase::TDispLogsWidget* mDispLogs;
    QTimer* mTimerFFmpegCallback;
    QPushButton* mBttnStart;
    QPushButton* mBttnStop;
    QTimer* mTimerProgress;
    QTimer* mTimerCtrl;
};

} // namespace NmCommon
} // namespace NmMtrlMake
