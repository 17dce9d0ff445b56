// A stand-in engine library for the wrapper tests. Built once per engine kind and variant:
//   TEST_ENGINE_AUDIO / _CONVERTER / _TXTSUB / _VOBSUB   which table it offers
//   TEST_ENGINE_NO_ENTRY      the entry function is not exported
//   TEST_ENGINE_VERSION=n     the audio table answers version n
//   TEST_ENGINE_NULL_TABLE    the entry function answers no table
// Every call it receives is appended as a line to the file named by PARLA_TEST_ENGINE_CALLS,
// so the order survives the library's unloading. Objects count themselves the same way.
#include <cstdio>
#include <cstdlib>

#include "engines/api/AudioDllIntf.h"
#include "engines/api/ConverterDllIntf.h"
#include "engines/api/EngineExport.h"
#if defined(TEST_ENGINE_TXTSUB)
#include "engines/api/TxtSubDllIntf.h"
#elif defined(TEST_ENGINE_VOBSUB)
#include "engines/api/VobSubDllIntf.h"
#endif

#ifdef TEST_ENGINE_NO_ENTRY
// Plain C linkage without the export attribute that PARLA_ENGINE_EXPORT adds, so the wrappers'
// lookup of the entry name can be tested for the case where the symbol is not offered.
#define TEST_ENGINE_ENTRY extern "C"
#else
#define TEST_ENGINE_ENTRY PARLA_ENGINE_EXPORT
#endif
#ifndef TEST_ENGINE_VERSION
// Builds that do not pass TEST_ENGINE_VERSION get version 2 from GetVersion.
#define TEST_ENGINE_VERSION 2
#endif

namespace {

// What Initialize answers, so the tests see that the wrappers pass it through.
const int kInitResult = 7;

// Opens, appends and closes the file on every call, so each line is on disk before the next event,
// even one recorded while the library unloads. It records nothing when the variable is unset or
// empty, or when the file cannot be opened.
void Record(const char* a_Event)
{
    const char* path = std::getenv("PARLA_TEST_ENGINE_CALLS");
    if (!path || !*path)
        return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", a_Event);
        std::fclose(f);
    }
}

// These run when the library is loaded and unloaded, so "load" and "unload" bracket every other
// line a single load records.
__attribute__((constructor)) void OnLoad() { Record("load"); }
__attribute__((destructor)) void OnUnload() { Record("unload"); }

// The callback from the last SetLogCallback call. It is null until then and after
// SetLogCallback(null), and this file never releases it.
NmDbg::IDllDbgLogCallback* s_pLog = nullptr;

void SetLogCallback(NmDbg::IDllDbgLogCallback* a_Callback)
{
    // Clearing is recorded as its own event, so the tests can tell when a wrapper hands over null
    // and when it hands over a callback.
    Record(a_Callback ? "SetLogCallback" : "SetLogCallback(null)");
    s_pLog = a_Callback;
}

// Writes one line through each of the callback's two logging methods, but only when a callback is
// set. It always answers kInitResult, whatever came before.
int Initialize()
{
    Record("Initialize");
    if (s_pLog) {
        s_pLog->LogText(2, "test engine up\n");
        s_pLog->Log(2, "test engine", "ready\n");
    }
    return kInitResult;
}

void Uninitialize() { Record("Uninitialize"); }

// Base of the stand-in objects: they record their creation, Init and release.
template <class TIntf>
class TObj : public TIntf {
public:
    // Records "<name>.created", for example "player.created", so the tests can pair each creation
    // with its Release.
    explicit TObj(const char* a_Name) : m_Name(a_Name) { Event("created"); }
    // Records the release and then deletes the object, so it must come from new (as every Create
    // function here does) and must not be touched afterwards. The flag is ignored and the answer
    // is always 0.
    int Release(int)
    {
        Event("Release");
        delete this;
        return 0;
    }
    void Init() { Event("Init"); }
    void Uninit() { Event("Uninit"); }

protected:
    // Joins the object's name and the event with a dot, as in "out.Init". snprintf cuts anything
    // past 127 characters rather than overrunning the buffer.
    void Event(const char* a_What)
    {
        char line[128];
        std::snprintf(line, sizeof line, "%s.%s", m_Name, a_What);
        Record(line);
    }
    const char* m_Name;
};

#if defined(TEST_ENGINE_AUDIO)
// Each operation either does nothing or fails with a fixed code. OpenFile answers FileNotFound and
// Play answers NotOpened, so no audio is ever produced.
class CPlayer final : public TObj<IAudioPlayer> {
public:
    CPlayer() : TObj("player") {}
    void Init() override { TObj::Init(); }
    void Uninit() override { TObj::Uninit(); }
    int OpenFile(const char*) override { return kAudioDllErr_FileNotFound; }
    void CloseFile() override {}
    int Play() override { return kAudioDllErr_NotOpened; }
    void Pause() override {}
    void Resume() override {}
    void Stop() override {}
    int GetState() override { return 0; }
    void SetPosition(double) override {}
    double GetPosition() override { return 0; }
    void SetVolume(int) override {}
    int GetVolume() override { return 0; }
    // Forwards to TObj so that a release made through the interface is recorded and frees the
    // object.
    int Release(int a_Flag) override { return TObj::Release(a_Flag); }
    void SetStopPosition(double) override {}
};
class CProvider final : public TObj<NmDll::NmAudioDll::IAudioProvider> {
public:
    CProvider() : TObj("provider") {}
    void Init() override { TObj::Init(); }
    void Uninit() override { TObj::Uninit(); }
    int OpenFile(const char*) override { return kAudioDllErr_FileNotFound; }
    void CloseFile() override {}
    void SetPosition(double) override {}
    int Read(void*, int) override { return 0; }
    double GetDuration() override { return 0; }
    int GetWaveFmt(int*, int*, int*) override { return -1; }
    int Release(int a_Flag) override { return TObj::Release(a_Flag); }
};
class COut final : public TObj<IAudioOut> {
public:
    COut() : TObj("out") {}
    void Init() override { TObj::Init(); }
    void Uninit() override { TObj::Uninit(); }
    int Open(int, int, int, int, int) override { return 0; }
    void Close() override {}
    void SetStartMs(int) override {}
    int GetFreeBytes() override { return 0; }
    int Write(const void*, int) override { return 0; }
    int GetPlayedMs() override { return 0; }
    int Release(int a_Flag) override { return TObj::Release(a_Flag); }
};

int GetVersion()
{
    // Only the audio table has a version query; it is recorded like every other call.
    Record("GetVersion");
    return TEST_ENGINE_VERSION;
}
IAudioPlayer* CreatePlayer() { return new CPlayer; }
NmDll::NmAudioDll::IAudioProvider* CreateAudioProvider() { return new CProvider; }
IAudioOut* CreateAudioOut() { return new COut; }

// The table is filled by position, so the functions must stay in the order of SAudioDllIntf's
// fields.
const SAudioDllIntf s_Intf = {GetVersion,   SetLogCallback,      Initialize,    Uninitialize,
                              CreatePlayer, CreateAudioProvider, CreateAudioOut};
// Names the symbol the entry function is exported under and the table type it returns, for the
// audio build.
#define TEST_ENGINE_ENTRY_NAME AudioGetIntf
#define TEST_ENGINE_TABLE SAudioDllIntf

#elif defined(TEST_ENGINE_CONVERTER)
// Opening input fails with OpenInput and Start fails with NoInputStream. IsFinished answers 1 and
// GetResult answers -1, so any wait on the job ends at once.
class CJob final : public TObj<IConvertJob> {
public:
    CJob() : TObj("converter") {}
    void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback*) override {}
    void SetSampleRate(int) override {}
    void SetChannels(int) override {}
    void SetQuality(double) override {}
    void Reset() override {}
    int OpenInput(const char*) override { return kConvertErr_OpenInput; }
    int SetOutput(const char*) override { return 0; }
    int SelectStream(int) override { return 0; }
    int Start() override { return kConvertErr_NoInputStream; }
    int IsFinished() override { return 1; }
    double GetProgress() override { return 0; }
    void Stop() override {}
    int Release(int a_Flag) override { return TObj::Release(a_Flag); }
    int GetResult() override { return -1; }
};
// Every open and stream selection fails, and reads return 0 bytes.
class CDecoder final : public TObj<NmDll::NmFFmpeg::IAudioProvider> {
public:
    CDecoder() : TObj("decoder") {}
    void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback*) override {}
    int OpenFile(const char*) override { return kConvertErr_OpenInput; }
    void CloseFile() override {}
    int GetStreamCount() override { return 0; }
    int GetDecodableStreamCount() override { return 0; }
    int SelectStream(int) override { return kConvertErr_NoAudioTrack; }
    double GetDuration() override { return 0; }
    void SetOutputFormat(int, int) override {}
    int GetWaveFmt(int*, int*, int*) override { return -1; }
    int SeekSec(double) override { return 0; }
    int Read(void*, int) override { return 0; }
    int Release(int a_Flag) override { return TObj::Release(a_Flag); }
};

IConvertJob* CreateConverter() { return new CJob; }
NmDll::NmFFmpeg::IAudioProvider* CreateDecoder() { return new CDecoder; }

const SConverterDllIntf s_Intf = {SetLogCallback, Initialize, Uninitialize, CreateConverter, CreateDecoder};
#define TEST_ENGINE_ENTRY_NAME GetConverterIntf
#define TEST_ENGINE_TABLE SConverterDllIntf

#elif defined(TEST_ENGINE_TXTSUB)
// The class declares no Release of its own. ReleaseLoader casts back to CLoader to reach TObj's
// recording release.
class CLoader final : public TObj<ITxtSubLoader> {
public:
    CLoader() : TObj("loader") {}
    int Load(const char16_t*, const char16_t*) override { return kTxtSubErr_NoInputFile; }
    void Clear() override {}
    int GetItemCount() override { return 0; }
    int GetItemBeginMs(int) override { return -1; }
    int GetItemEndMs(int) override { return -1; }
    // Returns a string literal, which stays valid for as long as the library is loaded.
    const char16_t* GetItemText(int) override { return u""; }
    void SetMovie(const char16_t*) override {}
};

ITxtSubLoader* CreateLoader() { return new CLoader; }
// A null loader answers 0 and records nothing. Any other loader is released with flag 1 and
// deleted.
int ReleaseLoader(ITxtSubLoader* a_pLoader) { return a_pLoader ? static_cast<CLoader*>(a_pLoader)->Release(1) : 0; }

const STxtSubDllIntf s_Intf = {SetLogCallback, Initialize, Uninitialize, CreateLoader, ReleaseLoader};
#define TEST_ENGINE_ENTRY_NAME GetIntf
#define TEST_ENGINE_TABLE STxtSubDllIntf

#elif defined(TEST_ENGINE_VOBSUB)
class CVobSub final : public TObj<IVobSubLoader> {
public:
    CVobSub() : TObj("vobsub") {}
    int Open(const char16_t*) override { return kVobSubErr_NoInputFile; }
    void Close() override {}
    int GetLangCount() override { return 0; }
    int GetLangInfo(int, char16_t*, int, char16_t*, int) override { return kVobSubErr_Unknown; }
    int SelectLang(int) override { return kVobSubErr_Unknown; }
    int GetItemCount() override { return 0; }
    int GetItemBeginMs(int) override { return -1; }
    int GetItemEndMs(int) override { return -1; }
    // The output pointers are cleared before the error is returned, so a caller that reads them
    // sees null and 0 rather than leftover values.
    int GetItemPacket(int, const unsigned char** a_Data, int* a_Size, int*) override
    {
        *a_Data = nullptr;
        *a_Size = 0;
        return kVobSubErr_Unknown;
    }
    int GetItemImage(int, int*, int*, int*, int*, const std::uint32_t** a_Pixels) override
    {
        *a_Pixels = nullptr;
        return kVobSubErr_Unknown;
    }
    int GetPalette(const std::uint32_t** a_Palette) override
    {
        *a_Palette = nullptr;
        return 0;
    }
    // Answers "no custom colors" with a null table, and 0 as the result.
    int GetCustomColors(int* a_Use, const std::uint32_t** a_Colors) override
    {
        *a_Use = 0;
        *a_Colors = nullptr;
        return 0;
    }
    int Release(int a_Flag) override { return TObj::Release(a_Flag); }
};
class CRipper final : public TObj<NmDll::NmDVDRipper::IDVDSubRipper> {
public:
    CRipper() : TObj("ripper") {}
    void SetCallback(IDVDSubRipperCallback*) override {}
    int SearchDVD() override { return kDVDRipErr_NoDisc; }
    const char* GetVTSPath() override { return ""; }
    const char16_t* GetDiscName() override { return u""; }
    int OpenIFO() override { return kDVDRipErr_NoDisc; }
    void CancelWait(bool) override {}
    // No title sets are ever offered, matching SearchDVD's and OpenIFO's NoDisc answers.
    const ITitleSetList* GetTitleSets() override { return nullptr; }
    int Select(int, int, int) override { return kDVDRipErr_InvalidPgc; }
    int SetOutput(const char*) override { return 0; }
    int StartRip() override { return kDVDRipErr_NoDisc; }
    int StopRip() override { return 0; }
    int Release(int a_Flag) override { return TObj::Release(a_Flag); }
};

IVobSubLoader* CreateVobSubLoader() { return new CVobSub; }
NmDll::NmDVDRipper::IDVDSubRipper* CreateDVDRipper() { return new CRipper; }

const SVobSubDllIntf s_Intf = {SetLogCallback, Initialize, Uninitialize, CreateVobSubLoader, CreateDVDRipper};
#define TEST_ENGINE_ENTRY_NAME GetIntf
#define TEST_ENGINE_TABLE SVobSubDllIntf
#endif

} // namespace

// Records "GetIntf" under every entry name, including the audio build's AudioGetIntf, so the call
// logs look the same for all engine kinds.
TEST_ENGINE_ENTRY const TEST_ENGINE_TABLE* TEST_ENGINE_ENTRY_NAME(void)
{
    Record("GetIntf");
#ifdef TEST_ENGINE_NULL_TABLE
    // The call is still recorded before the null answer, so the tests can see that the entry was
    // reached.
    return nullptr;
#else
    // Returns the address of the file's static table, which stays valid until the library is
    // unloaded.
    return &s_Intf;
#endif
}
