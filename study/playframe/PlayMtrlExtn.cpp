/*
 * Builds extensive listening's frame. The constructor creates the time controller, which the frame
 * owns and deletes, and a time player parented to the frame; it wires the player's position and
 * end signals and hands both to the time base before showing the no-material state. SetSetting
 * routes the extensive-listening play-control setting to the player, the controller and the
 * buttons, and a null setting hands null to all three.
 */
#include "study/playframe/PlayMtrlExtn.h"

#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/LrnMode.h"
#include "study/playbttn/PlayBttnSteps.h"
#include "study/playctrl/PlayCtrlTime.h"
#include "study/playsound/TIPlaySoundTime.h"

namespace NmPlayMtrl {

FPlayMtrlExtn::FPlayMtrlExtn(QWidget* aParent)
    : FPlayMtrlTimeBase(aParent), m_pPlayCtrl(new NmPlayCtrl::CPlayCtrlTime())
{
    m_ModeId = kLrnMode_Extn;
    auto* player = new NmPlaySound::TIPlaySoundTime(this);
    connect(player, &NmPlaySound::TIPlaySoundTime::sigPlayPosChanged, this,
            &FPlayMtrlExtn::mPlaySound_sigPlayPosChanged);
    connect(player, &NmPlaySound::TIPlaySoundTime::sigPlayEnded, this, &FPlayMtrlExtn::mPlaySound_sigPlayEnded);
    SetCtrlAndPlayer(m_pPlayCtrl, player);
    m_PlayState = kPlayState_NoMtrl;
    RefreshCtrls();
}

FPlayMtrlExtn::~FPlayMtrlExtn() { delete m_pPlayCtrl; }

int FPlayMtrlExtn::SetSetting(NmSetting::ISetting* aSetting)
{
    m_pSetting = aSetting;
    m_pSettingPlayCtrl = aSetting ? aSetting->GetExtn()->GetPlayCtrl() : nullptr;
    m_pSettingPlayCtrlBase = m_pSettingPlayCtrl;
    m_pIPlaySound->SetSetting(m_pSettingPlayCtrl);
    m_pIPlayCtrl->iSetSetting(m_pSettingPlayCtrl);
    m_pPlayBttn->SetSetting(m_pSettingPlayCtrl);
    return 0;
}

void FPlayMtrlExtn::mPlaySound_sigPlayPosChanged(int a_PosMs)
{
    // The controller takes the player's position first, so later steps start from where the audio
    // really is.
    m_pIPlayCtrl->iSetCurPosMs(a_PosMs);
    ShowPos(a_PosMs);
    emit sigPlayPosMs(a_PosMs);
}

} // namespace NmPlayMtrl
