/*
 * Implements the half of the modification play frames that they share. It keeps the material's
 * facade, its fixed and modify interfaces and the setting, and owns a TPlaySoundModifyNew and a
 * TSoundVolume made when the frame asks for them. It also tracks the play state together with the
 * state before it. Every state change goes through SetPlayState, which calls the frame's
 * RefreshPlayState, and the player's end and position signals come back as ShowPlayPos calls.
 * MakePlayer must run before iActivate, CtrlPlay or StopPlayer, and MakeSoundVolume before
 * iActivate, because those use both pointers without a check.
 */
#include "modify/playbase/PlayMtrlModiBase.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/widgets/SoundVolume.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playframe/PlayState.h"
#include "modify/playbase/PlaySoundModifyNew.h"

namespace NmPlayMtrlModi {

using namespace NmPlayMtrl;

// Both states start as no material, which CtrlPlay refuses until the frame has opened one.
FPlayMtrlModiBase::FPlayMtrlModiBase(QWidget* aParent)
    : QWidget(aParent), m_PlayState(kPlayState_NoMtrl), m_PrevPlayState(kPlayState_NoMtrl)
{}

FPlayMtrlModiBase::~FPlayMtrlModiBase() = default;

void FPlayMtrlModiBase::MakePlayer()
{
    mPlaySound = new NmPlaySound::TPlaySoundModifyNew(this);
    connect(mPlaySound, &NmPlaySound::TPlaySoundModifyNew::sigPlayEnded, this,
            &FPlayMtrlModiBase::mPlaySound_sigPlayEnded);
    connect(mPlaySound, &NmPlaySound::TPlaySoundModifyNew::sigPosChanged, this,
            &FPlayMtrlModiBase::mPlaySound_sigPosChanged);
}

void FPlayMtrlModiBase::MakeSoundVolume()
{
    mSoundVolume = new UIBase::TSoundVolume(this, UIBase::TSoundVolume::kKind_Sound, true);
    mSoundVolume->setMaximumWidth(36);
    connect(mSoundVolume, &UIBase::TSoundVolume::sigVolumeChanged, this,
            &FPlayMtrlModiBase::mSoundVolume_sigVolumeChanged);
}

bool FPlayMtrlModiBase::IsMtrlLoaded() const { return m_IMtrlInfo != nullptr && m_IMtrlInfo->IsMtrlLoaded(); }

int FPlayMtrlModiBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_IMtrlInfo = aMtrlInfo;
    // A null material clears the derived interfaces as well, so IsMtrlLoaded and the frames' null
    // checks all see no material.
    m_IMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_IMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    return 0;
}

int FPlayMtrlModiBase::SetSetting(NmSetting::ISetting* aSetting)
{
    m_ISetting = aSetting;
    return 0;
}

int FPlayMtrlModiBase::iActivate()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrlModi, 0, "PlaySound->Initialize()\n");
    mPlaySound->Initialize();
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrlModi, 0, "PlaySound->GetSoundVolume()\n");
    // A volume of 0 or below (-1 when the engine gave no player) leaves the control at the value
    // it already shows.
    const int volume = mPlaySound->GetSoundVolume();
    if (volume > 0)
        mSoundVolume->SetVolume(volume);
    mSoundVolume->SetPlayState(m_PlayState);
    return 0;
}

int FPlayMtrlModiBase::iDeActivate()
{
    // When the state counts as open, the frame's own iCloseMtrl runs before the player is
    // released, so no file is left in it.
    if (IsOpenPlayState(m_PlayState))
        iCloseMtrl();
    mPlaySound->Uninitialize();
    return 0;
}

int FPlayMtrlModiBase::CtrlPlay(int aBeginMs, int aEndMs)
{
    // A Stopped state entered after a failed open still passes this check; the player's Play then
    // answers -1 because it has no file open.
    if (!IsMtrlLoaded() || m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed)
        return -1;
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 1);
    // A failed Play still settles the frame on Stopped, so the widgets drop any Playing look.
    if (mPlaySound->Play(aBeginMs, aEndMs) != 0) {
        SetPlayState(kPlayState_Stopped);
        return -1;
    }
    // The waveform is told that the play started before the state turns to Playing and the widgets
    // follow.
    ShowPlayPos(0, 0);
    SetPlayState(kPlayState_Playing);
    return 0;
}

void FPlayMtrlModiBase::StopPlayer()
{
    mPlaySound->Stop();
    ShowPlayPos(1, 0);
    SetPlayState(kPlayState_Stopped);
}

bool FPlayMtrlModiBase::PauseOrResume()
{
    if (m_PlayState == kPlayState_Playing) {
        mPlaySound->Pause();
        SetPlayState(kPlayState_Paused);
    } else if (m_PlayState == kPlayState_Paused) {
        mPlaySound->Resume();
        SetPlayState(kPlayState_Playing);
    } else {
        return false;
    }
    return true;
}

void FPlayMtrlModiBase::SetPlayState(int aState)
{
    // The previous state is kept so that RefreshPlayState can tell which transition the widgets
    // are making.
    m_PrevPlayState = m_PlayState;
    m_PlayState = aState;
    RefreshPlayState();
}

void FPlayMtrlModiBase::mPlaySound_sigPlayEnded()
{
    ShowPlayPos(1, 0);
    SetPlayState(kPlayState_Stopped);
}

void FPlayMtrlModiBase::mPlaySound_sigPosChanged(int a_PlayPosMs) { ShowPlayPos(2, a_PlayPosMs); }

void FPlayMtrlModiBase::mSoundVolume_sigVolumeChanged(int aVolume) { mPlaySound->SetSoundVolume(aVolume); }

} // namespace NmPlayMtrlModi
