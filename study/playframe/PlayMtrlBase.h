#pragma once
// What both learning play frames share: the play state, the player and the controller behind
// their interfaces, the button bar, the volume control, the paragraph-mode part of the
// settings column, the study-time periods in the history and the stop and pause steps.
#include <QPointer>
#include <QWidget>

#include "study/playbttn/PlayBttnId.h"
#include "study/playbttn/PlayState.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QResizeEvent;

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

class FPlayMtrlBase : public QWidget {
    Q_OBJECT
public:
    // A play hotkey and the bar button it stands for.
    struct SKeyRow {
        int mBttn;
        int mKeys[3];
    };

    explicit FPlayMtrlBase(QWidget* aParent);
    ~FPlayMtrlBase() override;

    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    virtual int dActivate();
    virtual int dDeActivate();
    virtual int dOpenMtrl();
    virtual int dCloseMtrl();
    virtual int CtrlStop();
    virtual void RefreshCtrls();
    // A dialogue index or a time in ms, as the mode counts; -1 when nothing was done.
    int SeekTo(int aIndxOrMs, bool aPlay);
    // True when the key is one of the mode's play hotkeys, whether or not it did anything.
    virtual bool HandleKey(QKeyEvent* aEvent);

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

protected:
    // What the mode adds: its hotkeys, its steps and how its controller counts positions.
    virtual const SKeyRow* KeyRows(int* aCount) const = 0;
    // A step button (not play, stop or pause) while the audio is open.
    virtual void DoStepBttn(int aPlayBttn, bool aPrgpMode) = 0;
    // The stretch the controller would play next.
    virtual void GetNxtOperMs(int* aBeginMs, int* aEndMs) = 0;
    // The controller's position, as stored for the mode when the material closes.
    virtual int GetCtrlPos() = 0;
    virtual int SeekToSource(int aSource, int aIndxOrMs) = 0;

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
    // Starts a stretch from a stop; the study period opens only when the audio really started.
    int StartPlay(int aBeginMs, int aEndMs);
    // Opens a study period of this mode unless one is open.
    void BeginStudyTime();
    // Closes the open study period, if any.
    void EndStudyTime();
    // The frame leaves playing: the study period closes with it.
    void SetStopped();
    // Builds the frame row around the mode's bar, track bar and strip, which this frame keeps.
    void LayoutFrame(UIBase::TZorSlider* aTrackBar, NmPlay::NmThumbnail::WThumbnailLrnBase* aThumbnail);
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
};

} // namespace NmPlayMtrl
