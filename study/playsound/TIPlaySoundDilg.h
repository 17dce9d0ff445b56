#pragma once
// The play frame's handle on intensive listening's dialogue player: forwards every call
// unchanged and relays the player's signals.
#include <QObject>

#include "study/playsound/IPlaySoundLrnBase.h"

namespace NmPlaySound {

class TPlaySoundDilg;

class TIPlaySoundDilg : public QObject, public IPlaySoundDilg {
    Q_OBJECT
    Q_INTERFACES(NmPlaySound::IPlaySoundDilg)
public:
    explicit TIPlaySoundDilg(QObject* aParent = nullptr);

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
    TPlaySoundDilg* m_pPlayer; // Qt child
};

} // namespace NmPlaySound
