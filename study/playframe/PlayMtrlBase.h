#pragma once
// What both learning play frames share: the play state, the player and the controller behind
// their interfaces, the button bar, the track bar and strip, the volume control, the
// paragraph-mode part of the settings column, the study-time periods in the history, the stop
// and pause steps and the dispatch of the controller's answers (seeks, the ends of paragraphs
// and of the material). The dialogue and time frames add how their controller is asked.
#include <QPointer>
#include <QWidget>

#include "study/playbttn/PlayBttnId.h"
#include "study/playbttn/PlayState.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playframe/PlayOper.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QResizeEvent;
class QVBoxLayout;

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoHist;
} // namespace NmMtrlInfo
namespace NmSetting {
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlBase;
} // namespace NmSettingPlayCtrl
} // namespace NmSetting
namespace NmPlayCtrl {
class IPlayCtrlBase;
}
namespace NmPlaySound {
class IPlaySoundLrnBase;
}
namespace UIBase {
class TSoundVolume;
class TZorSlider;
} // namespace UIBase
namespace NmPlay {
namespace NmThumbnail {
class WThumbnailLrnBase;
}
} // namespace NmPlay

namespace NmPlayMtrl {

class FPlayBttnBase;

// The interface is a virtual base: the dialogue and time frames also carry their kind's
// interface, which this class implements once for both.
class FPlayMtrlBase : public QWidget, public virtual IPlayMtrlBase {
    Q_OBJECT
public:
    // A play hotkey and the bar button it stands for.
    struct SKeyRow {
        int mBttn;
        int mKeys[3];
    };

    explicit FPlayMtrlBase(QWidget* aParent);
    ~FPlayMtrlBase() override;

    // IPlayMtrlBase (GetCurPos is the mode's)
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    // The concrete frame picks its part of the setting.
    int SetSetting(NmSetting::ISetting*) override { return 0; }
    int iActivate() override { return dActivate(); }
    int iDeActivate() override { return dDeActivate(); }
    int iOpenMtrl() override { return dOpenMtrl(); }
    int iCloseMtrl() override { return dCloseMtrl(); }
    int CtrlStop() override;
    // True when the key is one of the mode's play hotkeys, whether or not it did anything.
    bool HandleKey(QKeyEvent* aEvent) override;
    int GetPlayState() override { return m_PlayState; }
    // A dialogue index or a time in ms, as the mode counts; -1 when nothing was done.
    int SeekTo(int aIndxOrMs, bool aPlay) override;

    virtual int dActivate();
    virtual int dDeActivate();
    virtual int dOpenMtrl();
    virtual int dCloseMtrl();
    virtual void RefreshCtrls();

    // The settings column, shown by the learning-mode frame in its tool panel.
    QFrame* GetSettingColumn() const { return m_pFrameSetting; }
    int PlayState() const { return m_PlayState; }
    int GetModeId() const { return m_ModeId; }
    FPlayBttnBase* GetPlayBttn() const { return m_pPlayBttnBase; }
    UIBase::TSoundVolume* GetSoundVolume() const { return m_pSoundVolume; }
    UIBase::TZorSlider* GetTrackBar() const { return m_pTrackBarPlay; }

protected slots:
    void mPlayBttn_sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn);
    void mGroupPrgp_clicked(bool a_Checked);
    void mComboPrgpEndedOper_currentIndexChanged(int aIndex);
    void mComboPrgpRepeatTime_currentIndexChanged(int aIndex);
    void mSoundVolume_sigVolumeChanged(int aVolume);
    void mPlaySound_sigPlayEnded();

protected:
    // What the mode adds: its hotkeys, its steps and how its controller is asked.
    template <int N>
    void SetKeyRows(const SKeyRow (&aRows)[N])
    {
        m_pKeyRows = aRows;
        m_KeyRowCount = N;
    }
    // A step button (not play, stop or pause) while the audio is open.
    virtual void DoStepBttn(int aPlayBttn, bool aPrgpMode) = 0;
    // DoStepBttn by the mode's table: each row names the button (mBttn), the controller's step
    // (mAsk, which aAsk turns into the answer), whether it needs paragraph mode (mPrgpOnly) and
    // two answers that are not carried out (mSkip, -1 for none). A button without a row does
    // nothing.
    template <class TStep, int N, class TAsk>
    void DoStepByTable(const TStep (&aSteps)[N], int aPlayBttn, bool aPrgpMode, TAsk aAsk)
    {
        for (const TStep& step : aSteps) {
            if (step.mBttn != aPlayBttn)
                continue;
            if (step.mPrgpOnly && !aPrgpMode)
                return;
            const SPlayOper oper = aAsk(step.mAsk);
            if (oper.mOper != step.mSkip[0] && oper.mOper != step.mSkip[1])
                ProcPlayCtrl(kPlayCtrlSrc_User, oper);
            return;
        }
    }
    virtual int SeekToSource(int aSource, int aIndxOrMs) = 0;
    // The track bar's range for the open material.
    virtual int BarMaximum() const = 0;
    // The track bar and the strip show aPos; the learning-mode frame is told aPos.
    virtual void ShowPos(int aPos) = 0;
    virtual void EmitPlayPos(int aPos) = 0;
    // The controller's record as it stands, and its answers to the steps the dispatch takes.
    virtual SPlayOper CtrlCurOper() = 0;
    virtual SPlayOper CtrlPlayEnded() = 0;
    virtual SPlayOper CtrlFwdPrgp() = 0;
    virtual SPlayOper CtrlSeekToPrgpBegin() = 0;
    // False when nothing can be played from the beginning (the frame then says why and stops).
    virtual bool CtrlSeekToMtrlBegin(SPlayOper* aOper) = 0;
    // The controller found no dialogue in the learning scope.
    virtual void WarnNoScope() {}

    bool IsMtrlLoaded() const;
    int fCtrlStop();
    int CtrlPlay();
    void CtrlPauseResume();
    // A bar button or its hotkey.
    void DoPlayBttn(int aPlayBttn);
    // The position the mode stored for this material, never negative.
    int LastPos() const;
    // The paragraph shown on the bar for the stretch aBeginMs..aEndMs.
    void ShowCurPrgp(int aBeginMs, int aEndMs);
    // After a seek: plays the stretch (continuing the running one when aContinue) or only moves
    // the player there, as the request's source says.
    int PlayOrSeek(int aSource, int aBeginMs, int aEndMs, bool aContinue);
    // Carries out the controller's answer; -1 without open audio.
    int ProcPlayCtrl(int aSource, const SPlayOper& aOper);
    int ProcPlayCtrlSeek(int aSource, const SPlayOper& aOper);
    int ProcPrgpFinished(int aSource);
    int ProcMtrlFinished(int aSource);
    int SeekToMtrlBeginWhenMtrlFinished(bool aStop);
    // Starts a stretch from a stop; the study period opens only when the audio really started.
    int StartPlay(int aBeginMs, int aEndMs);
    // Opens a study period of this mode unless one is open.
    void BeginStudyTime();
    // Closes the open study period, if any.
    void EndStudyTime();
    // The frame leaves playing: the study period closes with it.
    void SetStopped();
    // Builds the frame row around the mode's bar and strip, with a new track bar; the frame
    // keeps all three.
    void LayoutFrame(FPlayBttnBase* aBttns, NmPlay::NmThumbnail::WThumbnailLrnBase* aThumbnail);
    // The settings column, its paragraph-mode group added; the mode adds the rest.
    QVBoxLayout* LayoutSettingColumn();
    void resizeEvent(QResizeEvent* aEvent) override;
    // The strip and the volume stay in the button row while the strip keeps a usable width
    // there; on a narrower frame they take a row of their own below the buttons.
    void PlaceThumbnail();
    // The question asked at a paragraph's end: 1 next, 0 replay, 2 stop.
    int AskPrgpEnd(const char* aContext);
    // The question asked at the material's end: true to play from the beginning.
    bool AskMtrlEnd();
    // The mode's own paragraph-end decision and material-end decision, as asked or as set.
    int DecidePrgpEnd(int aSource, const char* aContext, const char* aFuncName);
    bool DecideMtrlEndStop(int aSource, const char* aFuncName);

    // Guarded: the column's new parent may delete it before this frame dies.
    QPointer<QFrame> m_pFrameSetting;
    int m_ModeId;
    int m_PlayState;
    NmMtrlInfo::IMtrlInfo* m_pIMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pIMtrlInfoFixed;
    NmMtrlInfo::IMtrlInfoHist* m_pIMtrlInfoHist;
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* m_pSettingPlayCtrlBase;
    NmPlayCtrl::IPlayCtrlBase* m_pIPlayCtrlBase;
    NmPlaySound::IPlaySoundLrnBase* m_pIPlaySoundBase;
    FPlayBttnBase* m_pPlayBttnBase;
    UIBase::TSoundVolume* m_pSoundVolume;
    UIBase::TZorSlider* m_pTrackBarPlay;
    NmPlay::NmThumbnail::WThumbnailLrnBase* m_pThumbnailBase;
    QHBoxLayout* m_pRowCtrls = nullptr;
    QHBoxLayout* m_pRowThumbnail = nullptr;
    QFrame* m_pLineStrip = nullptr;
    QFrame* m_pLineVolume = nullptr;
    QGroupBox* m_pGroupPrgp;
    QComboBox* m_pComboPrgpEndedOper;
    QComboBox* m_pComboPrgpRepeatTime;
    bool m_bStudyOpen;
    // The mode's hotkeys in the order they are compared.
    const SKeyRow* m_pKeyRows = nullptr;
    int m_KeyRowCount = 0;
};

} // namespace NmPlayMtrl
