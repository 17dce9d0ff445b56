#pragma once
// A stand-in for the audio engine's player that "plays" on the real steady clock without any
// sound: the position moves on in real time while playing and playing stops by itself at the
// end of the audio, as the engine's player does. Built into a stand-in engine library
// (tests/study/FakeClockEngine.cpp); the tests reach its shared record through the library's
// FakeClockShared().
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engines/api/AudioDllIntf.h"
#include "engines/api/EngineErrorCodes.h"

namespace ParlaTest {

// What the tests set up and read back; lives in the stand-in library across players.
struct SFakeClockShared {
    double m_DurationSec = 10.0;      // length of every "file"
    int m_OpenResult = 0;             // what OpenFile answers
    int m_PlayResult = 0;             // what Play answers from a stopped state
    int m_Live = 0;                   // players not released yet
    std::vector<std::string> m_Calls; // "Play", "SetPosition 1.000", ... in order

    void Reset() { *this = SFakeClockShared(); }
    int Count(const std::string& a_Prefix) const
    {
        return int(std::count_if(m_Calls.begin(), m_Calls.end(),
                                 [&](const std::string& c) { return c.compare(0, a_Prefix.size(), a_Prefix) == 0; }));
    }
};

extern "C" {
typedef SFakeClockShared* (*PfnFakeClockShared)(void);
}
constexpr const char* kFakeClockSharedName = "FakeClockShared";

class CFakeClockPlayer final : public IAudioPlayer {
public:
    explicit CFakeClockPlayer(SFakeClockShared& a_Shared) : m_Shared(a_Shared) { ++m_Shared.m_Live; }

    void Init() override { Call("Init"); }
    void Uninit() override { Call("Uninit"); }
    int OpenFile(const char* a_Path) override
    {
        Call(std::string("OpenFile ") + (a_Path ? a_Path : ""));
        if (m_Shared.m_OpenResult != 0)
            return m_Shared.m_OpenResult;
        m_State = kStopped;
        m_Anchor = 0;
        return 0;
    }
    void CloseFile() override
    {
        Call("CloseFile");
        m_State = kNoFile;
    }
    int Play() override
    {
        Call("Play");
        Update();
        if (m_State == kNoFile)
            return kAudioDllErr_NotOpened;
        if (m_State == kAudioPlayerState_Playing)
            return 0;
        if (m_Shared.m_PlayResult != 0)
            return m_Shared.m_PlayResult;
        Start();
        return 0;
    }
    void Pause() override
    {
        Call("Pause");
        Update();
        if (m_State != kAudioPlayerState_Playing)
            return;
        m_Anchor = Pos();
        m_State = kPaused;
    }
    void Resume() override
    {
        Call("Resume");
        if (m_State == kPaused)
            Start();
    }
    void Stop() override
    {
        Call("Stop");
        Update();
        if (m_State == kNoFile)
            return;
        m_Anchor = Pos();
        m_State = kStopped;
    }
    int GetState() override
    {
        Update();
        return m_State == kEnded ? int(kStopped) : m_State;
    }
    void SetPosition(double a_Sec) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "SetPosition %.3f", a_Sec);
        Call(text);
        if (m_State == kNoFile)
            return;
        m_Anchor = std::max(a_Sec, 0.0);
        m_Since = Clock::now();
        // Like the engine: playing that ran into the end plays on from a new position.
        if (m_State == kEnded)
            m_State = kAudioPlayerState_Playing;
        Update();
    }
    double GetPosition() override
    {
        Update();
        return m_State == kNoFile ? 0.0 : Pos();
    }
    void SetVolume(int a_Volume) override { m_Volume = a_Volume; }
    int GetVolume() override { return m_Volume; }
    void SetStopPosition(double a_Sec) override
    {
        Update();
        m_Anchor = Pos();
        m_Since = Clock::now();
        m_Stop = a_Sec;
    }
    int Release(int) override
    {
        Call("Release");
        --m_Shared.m_Live;
        delete this;
        return 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    enum { kNoFile = 0, kStopped = 1, kPaused = 2, kEnded = 4 };

    void Call(const std::string& a_What) { m_Shared.m_Calls.push_back(a_What); }
    void Start()
    {
        m_Since = Clock::now();
        m_State = kAudioPlayerState_Playing;
        Update();
    }
    // The position heard now: it runs while playing and stops at the end of the audio.
    double Pos() const
    {
        double pos = m_Anchor;
        if (m_State == kAudioPlayerState_Playing)
            pos += std::chrono::duration<double>(Clock::now() - m_Since).count();
        // Held at the stop, as the engine holds there; a position past it stays where it is.
        if (m_Stop >= 0)
            pos = std::min(pos, std::max(m_Anchor, m_Stop));
        return std::min(pos, m_Shared.m_DurationSec);
    }
    void Update()
    {
        if (m_State == kAudioPlayerState_Playing && Pos() >= m_Shared.m_DurationSec) {
            m_Anchor = m_Shared.m_DurationSec;
            m_State = kEnded;
        }
    }

    SFakeClockShared& m_Shared;
    int m_State = kNoFile;
    double m_Anchor = 0;
    Clock::time_point m_Since = Clock::now();
    int m_Volume = 255;
    double m_Stop = -1;
};

} // namespace ParlaTest
