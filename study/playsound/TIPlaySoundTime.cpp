/*
 * Puts the time player behind the IPlaySoundTime interface. The constructor creates a
 * TPlaySoundAbsTime as a Qt child, deleted with this object, and connects its two signals straight
 * to this object's signals. Each method passes its arguments through and returns the player's
 * result unchanged, -1 included, so all ordering and state rules are the player's.
 */
#include "study/playsound/TIPlaySoundTime.h"

#include "study/playsound/PlaySoundAbsTime.h"

namespace NmPlaySound {

TIPlaySoundTime::TIPlaySoundTime(QObject* aParent) : QObject(aParent), m_pPlayer(new TPlaySoundAbsTime(this))
{
    // These are signal-to-signal connections: position reports and the end reach this object's
    // listeners with no slot in between.
    connect(m_pPlayer, &TPlaySoundAbsTime::sigPlayPosChanged, this, &TIPlaySoundTime::sigPlayPosChanged);
    connect(m_pPlayer, &TPlaySoundAbsTime::sigPlayEnded, this, &TIPlaySoundTime::sigPlayEnded);
}

int TIPlaySoundTime::Initialize() { return m_pPlayer->Initialize(); }
int TIPlaySoundTime::Uninitialize() { return m_pPlayer->Uninitialize(); }
int TIPlaySoundTime::SetSoundVolume(int aVolume) { return m_pPlayer->SetSoundVolume(aVolume); }
int TIPlaySoundTime::GetSoundVolume() { return m_pPlayer->GetSoundVolume(); }
int TIPlaySoundTime::OpenFile(const char* aPath) { return m_pPlayer->OpenFile(aPath); }
int TIPlaySoundTime::CloseFile() { return m_pPlayer->CloseFile(); }
int TIPlaySoundTime::Play(int aBeginMs, int aEndMs) { return m_pPlayer->Play(aBeginMs, aEndMs); }
int TIPlaySoundTime::Seek(int aBeginMs, int aEndMs) { return m_pPlayer->Seek(aBeginMs, aEndMs); }
int TIPlaySoundTime::SetPos(int aBeginMs, int aEndMs) { return m_pPlayer->SetPos(aBeginMs, aEndMs); }
int TIPlaySoundTime::Stop() { return m_pPlayer->Stop(); }
int TIPlaySoundTime::Pause() { return m_pPlayer->Pause(); }
int TIPlaySoundTime::Resume() { return m_pPlayer->Resume(); }

// The result is whatever the time player's SetSetting returns.
int TIPlaySoundTime::SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting)
{
    return m_pPlayer->SetSetting(aSetting);
}

} // namespace NmPlaySound
