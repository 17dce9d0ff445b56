#pragma once
// What a learning play frame sees of its player: open the material's audio, play, seek and
// change ranges in milliseconds, pause, resume, stop and the volume. The adapters that
// implement it relay the player's position and end signals.
#include <QtPlugin>

namespace NmSetting {
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlBase;
} // namespace NmSettingPlayCtrl
} // namespace NmSetting

namespace NmPlaySound {

class IPlaySoundLrnBase {
public:
    // Creates the engine player; -1 when the audio engine gives none (every later call is then a
    // harmless -1 or no-op).
    virtual int Initialize() = 0;
    virtual int Uninitialize() = 0;
    virtual int SetSoundVolume(int aVolume) = 0;
    virtual int GetSoundVolume() = 0;
    // UTF-8 path. A failure has been shown to the user.
    virtual int OpenFile(const char* aPath) = 0;
    virtual int CloseFile() = 0;
    // Plays aBeginMs..aEndMs from its begin (also while already playing).
    virtual int Play(int aBeginMs, int aEndMs) = 0;
    // Stops at aBeginMs and keeps the range for the next Play.
    virtual int Seek(int aBeginMs, int aEndMs) = 0;
    // Changes the range of a running play without moving the position.
    virtual int SetPos(int aBeginMs, int aEndMs) = 0;
    virtual int Stop() = 0;
    virtual int Pause() = 0;
    virtual int Resume() = 0;
    // The mode's play-control setting; the dialogue player reads it at every pass end, so it must
    // outlive the player's use of it.
    virtual int SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting) = 0;
    virtual ~IPlaySoundLrnBase() {}
};

// Intensive listening: repeats each dialogue's range.
class IPlaySoundDilg : public IPlaySoundLrnBase {};

// Extensive listening: plays stretches of time, possibly to the end of the audio.
class IPlaySoundTime : public IPlaySoundLrnBase {};

} // namespace NmPlaySound

Q_DECLARE_INTERFACE(NmPlaySound::IPlaySoundDilg, "NmPlaySound::IPlaySoundDilg")
Q_DECLARE_INTERFACE(NmPlaySound::IPlaySoundTime, "NmPlaySound::IPlaySoundTime")
