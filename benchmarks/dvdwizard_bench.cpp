// Where the user waits in the DVD wizard: ripping a ten-minute title from a DVD-Video folder and
// making the material of it on the converting page ("Average" preset), against a plain copy of
// the title's VOB files plus the ffmpeg command line's Vorbis encoding of them with the same
// settings. The two run in pairs, alternating which goes first; "ratio_min", "ratio_median" and
// "ratio_max" are the program's time over the reference's per pair. The disc is authored once and
// stays in the build folder, beside this benchmark; its making is not timed.
#include "engines/api/EngineErrorCodes.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/wizard/WizardSingleBase.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/DvdVideoFixture.h"
#include "support/QtBenchMain.h"
#include "support/Tools.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

using NmDll::NmDVDRipper::IDVDSubRipper;
using namespace NmMtrlMake::NmCommon;

namespace {

const QString kCache = PARLA_BENCH_CACHE_DIR;

// Turns the ripper's callback-reported finish into a blocking wait: OnValue stores the rip's
// result and wakes the waiter, and Wait blocks until a result other than -1 is stored, then hands
// it back. Log and progress reports are ignored.
class CWaitCallback : public IDVDSubRipper::IDVDSubRipperCallback {
public:
    int OnLog(int, int, const char*) override { return 0; }
    int OnProgress(double) override { return 0; }
    // The lock orders this write against Wait, since the result may be reported from a thread
    // other than the one that called StartRip.
    int OnValue(int a_Value) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Value = a_Value;
        m_Done.notify_all();
        return 0;
    }
    int Wait()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        // The predicate form covers both a spurious wakeup and a result that arrived before Wait
        // was entered.
        m_Done.wait(lock, [this] { return m_Value != -1; });
        const int value = m_Value;
        // Resetting to -1 makes the next rip's Wait block until that rip reports, instead of
        // returning the previous result.
        m_Value = -1;
        return value;
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Done;
    int m_Value = -1;
};

// A title of 99 plays of the six-second clip (9:54; a program chain holds at most 99 programs),
// made once; empty when the tools are missing.
QString Disc()
{
    // The disc has its own "t99/" subfolder, and an existing VIDEO_TS.IFO is what marks it as
    // already authored.
    const QString cache = kCache + "t99/";
    if (QFile::exists(cache + "folder/LESSON01/VIDEO_TS/VIDEO_TS.IFO"))
        return cache + "folder";
    // The whole cache folder is wiped before authoring, so work folders and discs from earlier
    // runs go with it.
    QDir(kCache).removeRecursively();
    QDir().mkpath(cache);
    // MakeDvdVideo returns an empty string on success and an error message otherwise.
    const std::string error = ParlaTest::MakeDvdVideo(cache, 99, false);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return {};
    }
    // Only the disc is needed; the clip's copies would double the space taken.
    for (const QString& name : QDir(cache).entryList({"*.mpg"}, QDir::Files))
        QFile::remove(cache + name);
    return cache + "folder";
}

class TBenchWizard : public TWizardSingleBase {
public:
    // Pages get ids 0, 1 and 2 in the order they are added: output selection, converting,
    // conclusion. The run loop below relies on id 1 being the converting page and id 2 the
    // conclusion.
    TBenchWizard(NmMtrlMgr::IMtrlMgr* aMgr, C1SubGrouping* aGrouping) : TWizardSingleBase(nullptr)
    {
        addPage(mSelOutPage);
        addPage(mConvertPageSingle);
        addPage(mConclusionPage);
        mConvertPageSingle->SetGrouping(aGrouping);
        mConvertPageSingle->SetSubSrcType(NmMtrlMake::kSubSrc_VobSub);
        SetMtrlMgr(aMgr);
    }
};

// Wall time of aWork on the steady clock. Its success goes to *aOk, and the time is returned even
// when it fails.
double Seconds(const std::function<bool()>& aWork, bool* aOk)
{
    const auto start = std::chrono::steady_clock::now();
    *aOk = aWork();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Copies in 1 MiB pieces. It returns false when either file fails to open, a write is short, or
// closing the output fails; a read error ends the loop just as end of file does.
bool CopyFile(const QString& aFrom, const QString& aTo)
{
    std::FILE* src = std::fopen(QFile::encodeName(aFrom).constData(), "rb");
    std::FILE* dst = std::fopen(QFile::encodeName(aTo).constData(), "wb");
    std::vector<char> buffer(1 << 20);
    bool ok = src && dst;
    size_t n = 0;
    while (ok && (n = std::fread(buffer.data(), 1, buffer.size(), src)) > 0)
        ok = std::fwrite(buffer.data(), 1, n, dst) == n;
    if (src)
        std::fclose(src);
    if (dst)
        ok = std::fclose(dst) == 0 && ok;
    return ok;
}

void BM_RipAndConvertTenMinuteTitle(benchmark::State& aState)
{
    const QString root = Disc();
    if (root.isEmpty()) {
        aState.SkipWithError("cannot make the disc");
        return;
    }
    // Set before SearchDVD runs, so the ripper is pointed at the disc folder.
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(root).constData(), 1);
    static const QString dir = QString::fromUtf8(PARLA_PROGRAM_DIR);
    const QString vobSub = dir + "DiscCaption.so", convert = dir + "TranscodeKit.so";
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(vobSub.utf16()));
    NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(reinterpret_cast<const char16_t*>(convert.utf16()));
    NmDll::NmAudioDll::CAudioDllWrapper::Initialize((dir + "AuralDeck.so").toUtf8().constData());

    IDVDSubRipper* ripper = NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::CreateDVDRipper();
    CWaitCallback callback;
    // The disc is opened and the title chosen once; every iteration reuses this ripper and changes
    // only the output path.
    if (!ripper || ripper->SearchDVD() != 0 || ripper->OpenIFO() != 0 || ripper->Select(0, 0, 0) != 0) {
        aState.SkipWithError("the ripper cannot open the disc");
        return;
    }
    ripper->SetCallback(&callback);
    QStringList vobs;
    const QString videoTs = root + "/LESSON01/VIDEO_TS/";
    // The title's VOB pieces, sorted by name. VTS_01_0.VOB, the title set's menu VOB, is left out,
    // so the reference reads only what the rip reads.
    for (const QString& name : QDir(videoTs).entryList({"VTS_01_*.VOB"}, QDir::Files, QDir::Name))
        if (name != "VTS_01_0.VOB")
            vobs << videoTs + name;

    // One work folder serves all iterations; its lib, tmp and ref subfolders are emptied at the
    // start of each one.
    QTemporaryDir work(kCache + "work-XXXXXX");
    const QString lib = work.filePath("lib"), tmp = work.filePath("tmp"), ref = work.filePath("ref");
    std::vector<double> ratios;
    double program = 0, reference = 0, rip = 0;
    int round = 0;
    for (auto _ : aState) {
        // Outputs left by an earlier round would otherwise sit beside the new ones, so each round
        // starts from empty folders.
        for (const QString& d : {lib, tmp, ref}) {
            QDir(d).removeRecursively();
            QDir().mkpath(d);
        }
        // A new manager, grouping and wizard each round, so no conversion state carries over
        // between pairs.
        NmMtrlMgr::CMtrlMgr mgr;
        mgr.SetMtrlExt("mf2");
        mgr.AddLib(lib);
        C1SubGrouping grouping;
        TBenchWizard wizard(&mgr, &grouping);
        wizard.show();
        bool programOk = false, referenceOk = false;
        double programS = 0, referenceS = 0;
        // Times the rip and the conversion together. The rip alone is added to "rip", and only
        // when it succeeds.
        const auto runProgram = [&] {
            programS = Seconds(
                [&] {
                    const auto start = std::chrono::steady_clock::now();
                    const QString base = tmp + "/LESSON01";
                    ripper->SetOutput(QFile::encodeName(base).constData());
                    ripper->StartRip();
                    if (callback.Wait() != 0)
                        return false;
                    rip += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                    // The grouping is refilled from the rip's outputs (base + ".vob" and ".idx")
                    // before restart and next bring the wizard from page 0 to the converting page.
                    grouping.Reset();
                    grouping.SetMediaFile(base + ".vob");
                    grouping.SetVobSubFile(base + ".idx");
                    grouping.MakeMtrlName();
                    grouping.SetLangIndx(0, 1);
                    wizard.restart();
                    wizard.next();
                    auto* page = wizard.ConvertPageSingle();
                    page->BoxAudioQuality()->setCurrentIndex(3);
                    page->BttnStart()->click();
                    // Processes events in 5 ms slices until the wizard leaves page 1 or the page
                    // reports a material error. Success means the wizard reached the conclusion
                    // page.
                    while (wizard.currentId() == 1 && page->ConvState() != kConvState_MtrlError)
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                    return wizard.currentId() == 2;
                },
                &programOk);
        };
        const auto runReference = [&] {
            referenceS = Seconds(
                [&] {
                    QStringList copies;
                    for (const QString& vob : vobs) {
                        copies << ref + "/" + QFileInfo(vob).fileName();
                        if (!CopyFile(vob, copies.back()))
                            return false;
                    }
                    // One copy is passed directly; several are joined with ffmpeg's concat
                    // protocol, for example "concat:ref/VTS_01_1.VOB|ref/VTS_01_2.VOB".
                    const QString input = copies.size() == 1 ? copies[0] : "concat:" + copies.join('|');
                    // -vn drops the video. The audio is resampled to 22050 Hz stereo and encoded
                    // as Vorbis at quality -1.
                    return ParlaTest::RunTool("ffmpeg",
                                              {"-v", "error", "-y", "-i", input, "-vn", "-ar", "22050", "-ac", "2",
                                               "-c:a", "libvorbis", "-q:a", "-1", ref + "/ref.ogg"},
                                              600000)
                               .exitCode == 0;
                },
                &referenceOk);
        };
        // Round 0 runs the program first, round 1 the reference first, and so on, so neither side
        // always meets the same cache state.
        if (round++ % 2 == 0) {
            runProgram();
            runReference();
        } else {
            runReference();
            runProgram();
        }
        // A failed pair ends the run before its times reach the sums or the ratios.
        if (!programOk || !referenceOk) {
            aState.SkipWithError("a rip or a conversion failed");
            break;
        }
        program += programS;
        reference += referenceS;
        // Above 1 means the program was slower than the reference in this pair.
        ratios.push_back(programS / referenceS);
    }
    // Both made the whole title's audio.
    for (const auto& [name, ogg] : {std::make_pair("program_ogg_s", lib + "/LESSON01.ogg"),
                                    std::make_pair("reference_ogg_s", ref + "/ref.ogg")}) {
        const auto probe = ParlaTest::RunTool(
            "ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", ogg});
        aState.counters[name] = probe.out.trimmed().toDouble();
    }
    ripper->Release(1);
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll();
    if (!ratios.empty()) {
        // After sorting, front, back and the middle index give the min, max and median. With 7
        // pairs the median is ratios[3]; with an even count it is the upper of the two middle
        // values.
        std::sort(ratios.begin(), ratios.end());
        // Averages over the successful pairs, which is also the number of ratios.
        aState.counters["program_ms"] = 1000 * program / double(ratios.size());
        aState.counters["rip_ms"] = 1000 * rip / double(ratios.size());
        aState.counters["reference_ms"] = 1000 * reference / double(ratios.size());
        aState.counters["ratio_min"] = ratios.front();
        aState.counters["ratio_median"] = ratios[ratios.size() / 2];
        aState.counters["ratio_max"] = ratios.back();
    }
}
// A fixed 7 iterations, because each one runs a full rip, a full conversion and a full reference
// encode.
BENCHMARK(BM_RipAndConvertTenMinuteTitle)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv) { return ParlaTest::RunQtBenchmarks(argc, argv); }
