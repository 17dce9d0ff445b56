#pragma once
// What both learning play frames share: the play state, the player and the controller behind
// their interfaces, the button bar, the volume control, the paragraph-mode part of the
// settings column, the study-time periods in the history and the stop and pause steps.
#include <QPointer>
#include <QWidget>

#include "study/playframe/PlayState.h"

class QComboBox;
class QFrame;
class QGroupBox;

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
}

namespace NmPlayMtrl {

class FPlayBttnBase;

class FPlayMtrlBase : public QWidget {
    Q_OBJECT
public:
    explicit FPlayMtrlBase(QWidget* aParent);
    ~FPlayMtrlBase() override;

    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    virtual int dActivate();
    virtual int dDeActivate();
    virtual int dOpenMtrl();
    virtual int dCloseMtrl() = 0;
    virtual int CtrlStop();
    virtual void RefreshCtrls() = 0;

    // The settings column, shown by the learning-mode frame in its tool panel.
    QFrame* GetSettingColumn() const { return m_pFrameSetting; }
    int PlayState() const { return m_PlayState; }
    int GetModeId() const { return m_ModeId; }
    FPlayBttnBase* GetPlayBttn() const { return m_pPlayBttnBase; }
    UIBase::TSoundVolume* GetSoundVolume() const { return m_pSoundVolume; }

protected slots:
    void mGroupPrgp_clicked(bool a_Checked);
    void mComboPrgpEndedOper_currentIndexChanged(int aIndex);
    void mComboPrgpRepeatTime_currentIndexChanged(int aIndex);
    void mSoundVolume_sigVolumeChanged(int aVolume);

protected:
    bool IsMtrlLoaded() const;
    int fCtrlStop();
    void CtrlPauseResume();
    // Opens a study period of this mode unless one is open.
    void BeginStudyTime();
    // Closes the open study period, if any.
    void EndStudyTime();
    // The frame leaves playing: the study period closes with it.
    void SetStopped();
    // Builds the frame row around the mode's bar, track bar and strip.
    void LayoutFrame(QWidget* aTrackBar, QWidget* aThumbnail);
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
    QGroupBox* m_pGroupPrgp;
    QComboBox* m_pComboPrgpEndedOper;
    QComboBox* m_pComboPrgpRepeatTime;
    bool m_bStudyOpen;
};

} // namespace NmPlayMtrl
