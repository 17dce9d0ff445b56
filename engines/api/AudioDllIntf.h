#pragma once
// The audio engine "AuralDeck.so": its function table and the three objects the program uses.
// Plain C++ without Qt: the program and the engine compile against this one header.
//
// Objects are made and deleted inside the engine: the caller gives each one back with its
// Release(1), never with delete. Paths are UTF-8. Status codes are EnAudioDllErr values.
#include "engines/api/DllDbgLogCallback.h"
#include "engines/api/EngineErrorCodes.h"

// Plays ranges of an audio file.
class IAudioPlayer {
public:
    virtual void Init() = 0;                      // once, right after creation
    virtual void Uninit() = 0;                    // before Release
    virtual int OpenFile(const char* a_Path) = 0; // 0 or a code
    virtual void CloseFile() = 0;
    virtual int Play() = 0;    // from the current position; 0 or a code
    virtual void Pause() = 0;  // the position stays
    virtual void Resume() = 0; // from the paused position
    virtual void Stop() = 0;
    virtual int GetState() = 0;                 // kAudioPlayerState_Playing while playing
    virtual void SetPosition(double a_Sec) = 0; // also while playing, without stopping
    virtual double GetPosition() = 0;           // seconds; advances while playing
    virtual void SetVolume(int a_Volume) = 0;
    virtual int GetVolume() = 0;
    virtual int Release(int a_Flag) = 0; // called with 1: deletes the object
    // Playing holds at this position, silent, until the caller moves on: a range ends exactly
    // at its last sample, not when a poll notices it has passed. Negative: no stop.
    virtual void SetStopPosition(double a_Sec) = 0;

protected:
    virtual ~IAudioPlayer() = default;
};

// IAudioPlayer::GetState while it plays; any other value once it stopped by itself.
constexpr int kAudioPlayerState_Playing = 3;

namespace NmDll {
namespace NmAudioDll {

// Decodes an audio file to interleaved little-endian PCM.
class IAudioProvider {
public:
    virtual void Init() = 0;
    virtual void Uninit() = 0;
    virtual int OpenFile(const char* a_Path) = 0; // 0 or a code
    virtual void CloseFile() = 0;
    virtual void SetPosition(double a_Sec) = 0; // the next Read starts there
    // Bytes of PCM placed in the buffer; below 1 at the end or on error.
    virtual int Read(void* a_Buf, int a_Bytes) = 0;
    // Seconds, of the open file; 0 when unknown. Always below 2^31 ms, so that the value in whole
    // milliseconds fits an int.
    virtual double GetDuration() = 0;
    // The PCM that Read delivers: 8-bit unsigned or 16-bit signed. Negative on error.
    virtual int GetWaveFmt(int* a_SampleRate, int* a_Channels, int* a_BitsPerSample) = 0;
    virtual int Release(int a_Flag) = 0; // called with 1: deletes the object

protected:
    virtual ~IAudioProvider() = default;
};

} // namespace NmAudioDll
} // namespace NmDll

// Plays PCM fed to it. GetFreeBytes and Write may be called from another thread than the rest.
class IAudioOut {
public:
    virtual void Init() = 0;
    virtual void Uninit() = 0;
    // The format the decoder reports, then two engine-defined buffer settings (the program passes
    // 200, 200). 0 or a code.
    virtual int Open(int a_SampleRate, int a_Channels, int a_BitsPerSample, int a_Param1, int a_Param2) = 0;
    virtual void Close() = 0;                              // stops and closes
    virtual void SetStartMs(int a_Ms) = 0;                 // played position shown at the start
    virtual int GetFreeBytes() = 0;                        // free room of the buffer
    virtual int Write(const void* a_Buf, int a_Bytes) = 0; // queues PCM; bytes taken
    virtual int GetPlayedMs() = 0;
    virtual int Release(int a_Flag) = 0; // called with 1: deletes the object

protected:
    virtual ~IAudioOut() = default;
};

// The table returned by the entry function. Entries keep this order.
struct SAudioDllIntf {
    int (*GetVersion)(void); // must answer kAudioDllVersion
    // The callback stays valid up to Uninitialize; the engine must not log after that.
    void (*SetLogCallback)(NmDbg::IDllDbgLogCallback* a_Callback);
    int (*Initialize)(void);
    void (*Uninitialize)(void);
    IAudioPlayer* (*CreatePlayer)(void);
    NmDll::NmAudioDll::IAudioProvider* (*CreateAudioProvider)(void);
    IAudioOut* (*CreateAudioOut)(void);
};

constexpr int kAudioDllVersion = 2;

// Entry function exported with C linkage by the engine (see EngineExport.h).
constexpr const char* kAudioDllEntryName = "AudioGetIntf";
extern "C" {
typedef const SAudioDllIntf* (*PfnAudioGetIntf)(void);
}
