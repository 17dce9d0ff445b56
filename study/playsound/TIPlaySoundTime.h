#pragma once
// The play frame's handle on extensive listening's time player: forwards every call
// unchanged and relays the player's signals.
#include <QObject>

#include "study/playsound/IPlaySoundLrnBase.h"

namespace NmPlaySound {

class TPlaySoundAbsTime;

class TIPlaySoundTime : public QObject, public IPlaySoundTime {
    Q_OBJECT
    Q_INTERFACES(NmPlaySound::IPlaySoundTime)
public:
    explicit TIPlaySoundTime(QObject* aParent = nullptr);

    int Initialize() override;
    int Uninitialize() override;
    int SetSoundVolume(int aVolume) override;
    int GetSoundVolume() override;
    int OpenFile(const char* aPath) override;
    int CloseFile() override;
    int Play(int aBeginMs, int aEndMs) override;
    int Seek(int aBeginMs, int aEndMs) override;
    int SetPos(int aBeginMs, int aEndMs) override;
    int Stop() override;
    int Pause() override;
    int Resume() override;
    int SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting) override;

signals:
    void sigPlayPosChanged(int a_PosMs);
    void sigPlayEnded();

private:
    TPlaySoundAbsTime* m_pPlayer; // Qt child
};

} // namespace NmPlaySound
