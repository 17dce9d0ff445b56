// Speed of the text-subtitle engine where the user waits: loading a feature film's subtitles
// (20,000 cues) when a material is made from them, in UTF-8 and in a character set that has to
// be detected and converted. The engine is reached through the program's wrapper.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "support/Tools.h"

using NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper;

namespace {

const char16_t* U16(const QString& a_Text) { return reinterpret_cast<const char16_t*>(a_Text.utf16()); }

QString Clock(int a_Ms)
{
    return QString("%1:%2:%3,%4")
        .arg(a_Ms / 3600000, 2, 10, QChar('0'))
        .arg(a_Ms / 60000 % 60, 2, 10, QChar('0'))
        .arg(a_Ms / 1000 % 60, 2, 10, QChar('0'))
        .arg(a_Ms % 1000, 3, 10, QChar('0'));
}

// A 20,000-cue SRT with two lines of text and some markup per cue.
QString SrtText(int a_Cues, const QString& a_Words)
{
    QString text;
    for (int i = 0; i < a_Cues; ++i) {
        const int begin = i * 2500;
        text += QString("%1\r\n%2 --> %3\r\n<i>%4 %1</i>\r\n%4, %4.\r\n\r\n")
                    .arg(i + 1)
                    .arg(Clock(begin), Clock(begin + 2000), a_Words);
    }
    return text;
}

void LoadSrt(benchmark::State& a_State, const QByteArray& a_Bytes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/film.srt";
    if (!ParlaTest::WriteAll(path, a_Bytes)) {
        a_State.SkipWithError("cannot write the subtitle file");
        return;
    }
    CTxtSubLoaderDllWrapper::SetDllPath(U16(QString::fromUtf8(PARLA_PROGRAM_DIR "CaptionFeed.so")));
    ITxtSubLoader* loader = CTxtSubLoaderDllWrapper::CreateLoader();
    if (!loader) {
        a_State.SkipWithError("no CaptionFeed engine");
        return;
    }
    for (auto _ : a_State) {
        if (loader->Load(U16(path), u"") != 0 || loader->GetItemCount() != 20000) {
            a_State.SkipWithError("load failed");
            break;
        }
    }
    a_State.counters["cues"] = loader->GetItemCount();
    CTxtSubLoaderDllWrapper::ReleaseLoader(loader);
    CTxtSubLoaderDllWrapper::UnloadDll();
}

void BM_Load20000CueSrtUtf8(benchmark::State& a_State)
{
    LoadSrt(a_State, SrtText(20000, QString::fromUtf8("Grüße aus dem schönen Köln")).toUtf8());
}
BENCHMARK(BM_Load20000CueSrtUtf8)->Unit(benchmark::kMillisecond);

void BM_Load20000CueSrtDetectedWindows1251(benchmark::State& a_State)
{
    const QByteArray utf8 = SrtText(20000, QString::fromUtf8("Мы пойдём в кино завтра вечером")).toUtf8();
    const ParlaTest::ToolResult r = ParlaTest::RunTool("iconv", {"-f", "UTF-8", "-t", "WINDOWS-1251"}, 60000, utf8);
    if (r.exitCode != 0) {
        a_State.SkipWithError("iconv failed");
        return;
    }
    LoadSrt(a_State, r.out);
}
BENCHMARK(BM_Load20000CueSrtDetectedWindows1251)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
