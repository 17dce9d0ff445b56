// A stand-in audio engine library whose players run on the real clock without sound
// (tests/support/FakeClockPlayer.h), so the player wrappers can be timed against a known
// position. FakeClockShared() gives the tests the settings and the call record.
#include "engines/api/AudioDllIntf.h"
#include "engines/api/EngineExport.h"
#include "support/FakeClockPlayer.h"

namespace {

ParlaTest::SFakeClockShared s_Shared;

int GetVersion() { return kAudioDllVersion; }
void SetLogCallback(NmDbg::IDllDbgLogCallback*) {}
int Initialize() { return 0; }
void Uninitialize() {}
IAudioPlayer* CreatePlayer() { return new ParlaTest::CFakeClockPlayer(s_Shared); }
NmDll::NmAudioDll::IAudioProvider* CreateAudioProvider() { return nullptr; }
IAudioOut* CreateAudioOut() { return nullptr; }

const SAudioDllIntf s_Intf = {GetVersion,   SetLogCallback,      Initialize,    Uninitialize,
                              CreatePlayer, CreateAudioProvider, CreateAudioOut};

} // namespace

PARLA_ENGINE_EXPORT const SAudioDllIntf* AudioGetIntf(void) { return &s_Intf; }
PARLA_ENGINE_EXPORT ParlaTest::SFakeClockShared* FakeClockShared(void) { return &s_Shared; }
