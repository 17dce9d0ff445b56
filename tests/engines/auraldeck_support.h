#pragma once
// Shared by the AuralDeck tests and benchmark: loads the engine straight from the program folder
// with dlopen, records what it logs, generates audio fixtures with sox/ffmpeg and decodes
// reference PCM with the ffmpeg command line.
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include "engines/api/AudioDllIntf.h"
#include "support/Tools.h"

namespace ParlaTest {

// The engine library and its table; unloaded on destruction.
class CAuralDeckLib {
public:
    CAuralDeckLib()
    {
        m_Handle = dlopen(PARLA_PROGRAM_DIR "AuralDeck.so", RTLD_NOW | RTLD_LOCAL);
        if (!m_Handle) {
            m_Error = dlerror();
            return;
        }
        auto entry = reinterpret_cast<PfnAudioGetIntf>(dlsym(m_Handle, kAudioDllEntryName));
        if (!entry) {
            m_Error = "no entry";
            return;
        }
        m_Intf = entry();
    }
    ~CAuralDeckLib()
    {
        if (m_Handle)
            dlclose(m_Handle);
    }
    CAuralDeckLib(const CAuralDeckLib&) = delete;
    CAuralDeckLib& operator=(const CAuralDeckLib&) = delete;

    const SAudioDllIntf* Intf() const { return m_Intf; }
    const std::string& Error() const { return m_Error; }

private:
    void* m_Handle = nullptr;
    const SAudioDllIntf* m_Intf = nullptr;
    std::string m_Error;
};

// A log callback as the program hands it over: reference counted, callable from any thread.
class CRecordingLog final : public NmDbg::IDllDbgLogCallback {
public:
    int AddRef() override
    {
        ++m_Refs;
        return 0;
    }
    int Release() override
    {
        --m_Refs;  // owned by the test; never deletes itself
        return 0;
    }
    int Log(int a_Level, const char* a_A, const char* a_B) override
    {
        return LogText(a_Level, (std::string(a_A ? a_A : "") + " " + (a_B ? a_B : "")).c_str());
    }
    int LogText(int a_Level, const char* a_Text) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Lines.push_back(std::to_string(a_Level) + " " + (a_Text ? a_Text : ""));
        return 0;
    }

    int Refs() const { return m_Refs; }
    size_t LineCount()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Lines.size();
    }
    std::string Joined()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::string all;
        for (const std::string& line : m_Lines)
            all += line;
        return all;
    }

private:
    std::atomic<int> m_Refs{1};
    std::mutex m_Lock;
    std::vector<std::string> m_Lines;
};

// Runs sox or ffmpeg to make a fixture; true when the file was written.
inline bool MakeWithSox(const QString& a_Out, const QStringList& a_Args)
{
    QStringList args{"-R"};
    args << a_Args;
    args.replace(args.indexOf("OUT"), a_Out);
    return RunTool("sox", args).exitCode == 0 && QFile::exists(a_Out);
}

inline bool MakeWithFfmpeg(const QString& a_Out, const QStringList& a_Args)
{
    QStringList args{"-v", "error", "-nostdin", "-y"};
    args << a_Args << a_Out;
    return RunTool("ffmpeg", args, 600000).exitCode == 0 && QFile::exists(a_Out);
}

// Interleaved 16-bit PCM of the file's best audio stream at its own rate and channel count, as
// the ffmpeg command line decodes it.
inline std::vector<int16_t> FfmpegS16(const QString& a_Path)
{
    const ToolResult r =
        RunTool("ffmpeg", {"-v", "error", "-nostdin", "-threads", "1", "-i", a_Path, "-f", "s16le", "-"}, 600000);
    std::vector<int16_t> pcm;
    if (r.exitCode != 0)
        return pcm;
    pcm.resize(size_t(r.out.size()) / 2);
    std::memcpy(pcm.data(), r.out.constData(), pcm.size() * 2);
    return pcm;
}

inline std::string Utf8(const QString& a_Path) { return QFile::encodeName(a_Path).toStdString(); }

} // namespace ParlaTest
