/*
 * Builds intensive listening's frame. A dialogue controller scoped by the listening marks is owned
 * by the frame and deleted with it, and a dialogue player is parented to the frame. The player's
 * end signal drives the shared dispatch, while its position signal reaches a slot that does
 * nothing. SetSetting hands the listening play-control setting, or null when there is no setting,
 * to the player, the controller and the buttons.
 */
#include "study/playframe/PlayMtrlListen.h"

#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/LrnMode.h"
#include "study/playbttn/PlayBttnSteps.h"
#include "study/playctrl/PlayCtrlDilg.h"
#include "study/playsound/TIPlaySoundDilg.h"

namespace NmPlayMtrl {

FPlayMtrlListen::FPlayMtrlListen(QWidget* aParent)
    : FPlayMtrlDilgBase(aParent), m_pPlayCtrl(new NmPlayCtrl::CPlayCtrlDilg(kDilgMark_Ls))
{
    m_ModeId = kLrnMode_Listen;
    auto* player = new NmPlaySound::TIPlaySoundDilg(this);
    connect(player, &NmPlaySound::TIPlaySoundDilg::sigPlayPosChanged, this,
            &FPlayMtrlListen::mPlaySound_sigPlayPosChanged);
    connect(player, &NmPlaySound::TIPlaySoundDilg::sigPlayEnded, this, &FPlayMtrlListen::mPlaySound_sigPlayEnded);
    SetCtrlAndPlayer(m_pPlayCtrl, player);
    m_PlayState = kPlayState_NoMtrl;
    RefreshCtrls();
}

FPlayMtrlListen::~FPlayMtrlListen() { delete m_pPlayCtrl; }

int FPlayMtrlListen::SetSetting(NmSetting::ISetting* aSetting)
{
    m_pSetting = aSetting;
    m_pSettingPlayCtrl = aSetting ? aSetting->GetListen()->GetPlayCtrl() : nullptr;
    m_pSettingPlayCtrlBase = m_pSettingPlayCtrl;
    m_pIPlaySound->SetSetting(m_pSettingPlayCtrl);
    m_pIPlayCtrl->iSetSetting(m_pSettingPlayCtrl);
    m_pPlayBttn->SetSetting(m_pSettingPlayCtrl);
    return 0;
}

// Positions in ms are dropped because this frame counts in dialogue indexes.
void FPlayMtrlListen::mPlaySound_sigPlayPosChanged(int) {}

} // namespace NmPlayMtrl
