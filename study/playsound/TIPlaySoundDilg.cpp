/*
 * Puts the dialogue player behind the IPlaySoundDilg interface. The constructor creates a
 * TPlaySoundDilg as a Qt child, deleted with this object, and connects its two signals straight to
 * this object's signals. Each method passes its arguments through and returns the player's result
 * unchanged, -1 included, so all ordering and state rules are the player's.
 */
#include "study/playsound/TIPlaySoundDilg.h"

#include "study/playsound/PlaySoundDilg.h"

namespace NmPlaySound {

TIPlaySoundDilg::TIPlaySoundDilg(QObject* aParent) : QObject(aParent), m_pPlayer(new TPlaySoundDilg(this))
{
    // These are signal-to-signal connections: the position and end reach this object's listeners
    // with no slot in between.
    connect(m_pPlayer, &TPlaySoundDilg::sigPlayPosChanged, this, &TIPlaySoundDilg::sigPlayPosChanged);
    connect(m_pPlayer, &TPlaySoundDilg::sigPlayEnded, this, &TIPlaySoundDilg::sigPlayEnded);
}

int TIPlaySoundDilg::Initialize() { return m_pPlayer->Initialize(); }
int TIPlaySoundDilg::Uninitialize() { return m_pPlayer->Uninitialize(); }
int TIPlaySoundDilg::SetSoundVolume(int aVolume) { return m_pPlayer->SetSoundVolume(aVolume); }
int TIPlaySoundDilg::GetSoundVolume() { return m_pPlayer->GetSoundVolume(); }
int TIPlaySoundDilg::OpenFile(const char* aPath) { return m_pPlayer->OpenFile(aPath); }
int TIPlaySoundDilg::CloseFile() { return m_pPlayer->CloseFile(); }
int TIPlaySoundDilg::Play(int aBeginMs, int aEndMs) { return m_pPlayer->Play(aBeginMs, aEndMs); }
int TIPlaySoundDilg::Seek(int aBeginMs, int aEndMs) { return m_pPlayer->Seek(aBeginMs, aEndMs); }
int TIPlaySoundDilg::SetPos(int aBeginMs, int aEndMs) { return m_pPlayer->SetPos(aBeginMs, aEndMs); }
int TIPlaySoundDilg::Stop() { return m_pPlayer->Stop(); }
int TIPlaySoundDilg::Pause() { return m_pPlayer->Pause(); }
int TIPlaySoundDilg::Resume() { return m_pPlayer->Resume(); }

// The player keeps the setting only when it is a dialogue setting; 0 comes back either way.
int TIPlaySoundDilg::SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting)
{
    return m_pPlayer->SetSetting(aSetting);
}

} // namespace NmPlaySound
