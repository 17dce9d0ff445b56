// Where the user waits in the creation wizards: the audio-track page opening a two-hour movie
// (streams listed, preview ready), and the whole making of a material from a ten-minute movie on
// the converting page against the ffmpeg command line's conversion of the same audio with the same
// settings in the same run. The generated movies stay in the build folder, beside this benchmark.
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "foundation/dll/TxtSubLoaderDllWrapper.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/grouping/Single2SubsGrouping.h"
#include "mtrlmake/pages/SelAudioStreamPage.h"
#include "mtrlmake/pages/SelAudioStreamWidget.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/wizard/WizardSingleBase.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/AudioFixtures.h"
#include "support/QtBenchMain.h"
#include "support/Tools.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>

using namespace NmMtrlMake::NmCommon;

namespace {

const QString kCache = PARLA_BENCH_CACHE_DIR;

// Two audio tracks of speech-like noise under a small picture, made once.
QString MovieOf(int aSeconds)
{
    // The file is named by the movie's length, so 600 gives movie_600s.mkv. kCache is joined
    // without a separator, so it must end with one.
    const QString path = kCache + QString("movie_%1s.mkv").arg(aSeconds);
    // An existing movie is reused as it is, so the slow generation (two hours of audio for 7200)
    // runs only once per cache folder.
    if (QFile::exists(path))
        return path;
    QDir().mkpath(kCache);
    // The movie is written under a temporary name and renamed only when ffmpeg succeeds. A failed
    // or interrupted run therefore never leaves a partial file that the check above would later
    // accept.
    const QString tmp = kCache + "tmp.mkv";
    // The seed after s= is appended per input ("1", "2"), so the two audio tracks differ.
    const QString noise = QString("anoisesrc=c=pink:r=48000:a=0.5:d=%1:s=").arg(aSeconds);
    // A one-frame-per-second picture and two noise sources are mapped to one video and two stereo
    // AAC tracks. This is why the audio page is expected to list exactly two streams.
    if (ParlaTest::MakeWithFfmpeg(
            tmp, {"-f",   "lavfi", "-i",   QString("testsrc=size=160x120:rate=1:duration=%1").arg(aSeconds),
                  "-f",   "lavfi", "-i",   noise + "1",
                  "-f",   "lavfi", "-i",   noise + "2",
                  "-map", "0:v",   "-map", "1:a",
                  "-map", "2:a",   "-c:v", "mpeg4",
                  "-c:a", "aac",   "-ac",  "2",
                  "-b:a", "96k"}))
        QFile::rename(tmp, path);
    // This clears a leftover after a failure; after a successful rename nothing is left to remove.
    QFile::remove(tmp);
    // The path is returned even when generation failed, so callers check that the file exists.
    return path;
}

void LoadEngines()
{
    // The statics build the paths once, though the setters below run on every call.
    static const QString dir = QString::fromUtf8(PARLA_PROGRAM_DIR);
    static const QString convert = dir + "TranscodeKit.so";
    static const QString txtSub = dir + "CaptionFeed.so";
    // The wrappers take UTF-16 paths, and Qt's utf16() data has the same 16-bit layout. The two
    // conversion-side engines get only a path, while the audio engine is initialized here.
    NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(reinterpret_cast<const char16_t*>(convert.utf16()));
    NmDll::NmTxtSubsLoader::CTxtSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(txtSub.utf16()));
    NmDll::NmAudioDll::CAudioDllWrapper::Initialize((dir + "AuralDeck.so").toUtf8().constData());
}

// The order of the addPage calls fixes the page ids that the material benchmark relies on: 1 is
// the output page, 2 the converting page and 3 the conclusion page.
class TBenchWizard : public TWizardSingleBase {
public:
    TBenchWizard(NmMtrlMgr::IMtrlMgr* aMgr, CSingle2SubsGrouping* aGrouping) : TWizardSingleBase(nullptr)
    {
        m_AudioPageId = addPage(mSelAudioStreamPage);
        addPage(mSelOutPage);
        addPage(mConvertPageSingle);
        addPage(mConclusionPage);
        // Both pages keep the caller's grouping, so it must outlive the wizard.
        mSelAudioStreamPage->SetGrouping(aGrouping);
        mConvertPageSingle->SetGrouping(aGrouping);
        mConvertPageSingle->SetSubSrcType(NmMtrlMake::kSubSrc_Txt);
        SetMtrlMgr(aMgr);
    }
};

void BM_AudioPageOpensTwoHourMovie(benchmark::State& aState)
{
    const QString movie = MovieOf(7200);
    if (!QFile::exists(movie)) {
        aState.SkipWithError("the movie could not be generated");
        return;
    }
    LoadEngines();
    CSingle2SubsGrouping grouping;
    grouping.SetTargetSubFile("/x.srt");
    grouping.SetMediaFile(movie);
    grouping.MakeMtrlName();
    NmMtrlMgr::CMtrlMgr mgr;
    TBenchWizard wizard(&mgr, &grouping);
    auto* page = wizard.SelAudioStreamPage();
    // Only initializePage is timed. cleanupPage runs with timing paused, so each round opens the
    // movie again from a closed state.
    for (auto _ : aState) {
        page->initializePage(); // closes what was open, opens the movie, lists its streams
        // Without this check a failed open would be timed as if it were a fast one.
        if (page->SelAudio()->BoxAudioIndx()->count() != 2 || !page->SelAudio()->BttnStart()->isEnabled()) {
            aState.SkipWithError("the streams were not listed");
            break;
        }
        aState.PauseTiming();
        page->cleanupPage();
        aState.ResumeTiming();
    }
}
BENCHMARK(BM_AudioPageOpensTwoHourMovie)->Unit(benchmark::kMillisecond)->Iterations(10);

// The result is wall-clock seconds of aWork; whether it succeeded goes to aOk.
double Seconds(const std::function<bool()>& aWork, bool* aOk)
{
    const auto start = std::chrono::steady_clock::now();
    *aOk = aWork();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The "Average" preset on the page (22050 Hz, 2 channels, quality -0.1) against the command line with
// the same settings. The time is the page's, from Start to the conclusion page; "cli_ms" is the
// command line's, "vs_cli" the page's time as a multiple of it, "max_progress_gap_ms" the longest
// time the progress bar stood still while the audio converted.
void BM_MakeMaterialFromTenMinuteMovie(benchmark::State& aState)
{
    const QString movie = MovieOf(600);
    QTemporaryDir lib;
    if (!QFile::exists(movie) || !lib.isValid()) {
        aState.SkipWithError("the movie could not be generated");
        return;
    }
    LoadEngines();
    // The subtitle sits beside the library folder, not in it, so the clearing at the start of each
    // round does not delete it.
    const QString srt = lib.path() + "/../wizards_bench.srt";
    ParlaTest::WriteAll(srt, "1\n00:00:01,000 --> 00:00:02,000\nHello.\n\n");
    double page = 0, cli = 0;
    qint64 maxGap = 0;
    int round = 0;
    for (auto _ : aState) {
        // Each round starts with an empty library, so a material of the same name left by the
        // previous round cannot change the work.
        QDir(lib.path()).removeRecursively();
        QDir().mkpath(lib.path());
        NmMtrlMgr::CMtrlMgr mgr;
        mgr.SetMtrlExt("mf2");
        mgr.AddLib(lib.path());
        CSingle2SubsGrouping grouping;
        grouping.SetTargetSubFile(srt);
        grouping.SetMediaFile(movie);
        grouping.MakeMtrlName();
        TBenchWizard wizard(&mgr, &grouping);
        wizard.show();
        // Starting at id 1, next() moves to the converting page (id 2).
        wizard.setStartId(1);
        wizard.restart();
        wizard.next();
        auto* convert = wizard.ConvertPageSingle();
        // Index 3 is the preset that matches the command line's -ar 22050 -ac 2 settings, as the
        // comment above states.
        convert->BoxAudioQuality()->setCurrentIndex(3);
        bool pageOk = false, cliOk = false;
        const auto runPage = [&] {
            page += Seconds(
                [&] {
                    QElapsedTimer sinceMove;
                    sinceMove.start();
                    int last = -1;
                    convert->BttnStart()->click();
                    // Events are pumped for at most 5 ms at a time until the wizard leaves page 2
                    // or the page reports an error.
                    while (wizard.currentId() == 2 && convert->ConvState() != kConvState_MtrlError) {
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                        // A gap counts only when the bar moves on from a value strictly between 0
                        // and 100. Waiting before the first move and after completion is ignored.
                        // For example, 10 then 20 after 300 ms counts 300 ms.
                        if (convert->ProgressBar()->value() != last) {
                            if (last > 0 && last < 100)
                                maxGap = std::max(maxGap, sinceMove.elapsed());
                            last = convert->ProgressBar()->value();
                            sinceMove.restart();
                        }
                    }
                    // Success means the wizard reached the conclusion page; stopping on an error
                    // leaves it on id 2.
                    return wizard.currentId() == 3;
                },
                &pageOk);
        };
        const auto runCli = [&] {
            cli += Seconds(
                [&] {
                    // This converts the same first audio stream to 22050 Hz stereo Vorbis, with a
                    // timeout of 600000 ms.
                    return ParlaTest::RunTool("ffmpeg",
                                              {"-v", "error", "-y", "-i", movie, "-map", "0:a:0", "-vn", "-ar", "22050",
                                               "-ac", "2", "-c:a", "libvorbis", "-q:a", "-1", lib.path() + "/cli.ogg"},
                                              600000)
                               .exitCode == 0;
                },
                &cliOk);
        };
        // The order alternates each round, so a warm file cache or machine warm-up does not always
        // favour the same side.
        if (round++ % 2 == 0) {
            runPage();
            runCli();
        } else {
            runCli();
            runPage();
        }
        if (!pageOk || !cliOk) {
            aState.SkipWithError("a conversion failed");
            break;
        }
    }
    // The counters are averages per iteration, and vs_cli is their ratio. For example, 30 s
    // against 20 s gives 1.5.
    if (page > 0) {
        aState.counters["page_ms"] = 1000 * page / double(aState.iterations());
        aState.counters["cli_ms"] = 1000 * cli / double(aState.iterations());
        aState.counters["vs_cli"] = page / cli;
        aState.counters["max_progress_gap_ms"] = double(maxGap);
    }
}
// The run is fixed at three rounds because each one converts ten minutes of audio twice.
BENCHMARK(BM_MakeMaterialFromTenMinuteMovie)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
