// The pages of the single-text and group-text wizards, each opened directly on a fixture library.
#include "SceneRegistry.h"

#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "mtrlmake/convert/ConvertPageBase.h"
#include "mtrlmake/grouping/Group2SubsGrouping.h"
#include "foundation/widgets/DispLogsWidget.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/convert/ConvertPageGroup.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/grouping/Single2SubsGrouping.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/txtwizard/Group2SubsPages.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/txtwizard/Group2SubsWizard.h"
#include "mtrlmake/txtwizard/Single2SubsWizard.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/AudioFixtures.h"

namespace ParlaScreens {
namespace {

using NmMtrlMake::NmCommon::TWizardBase;

void LoadEngines()
{
    // Static, so the UTF-16 buffer the pointer refers to lives for the rest of the run.
    static const QString convert = QStringLiteral(PARLA_PROGRAM_DIR "TranscodeKit.so");
    NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(reinterpret_cast<const char16_t*>(convert.utf16()));
    NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so");
}

// Opens aWizard on page aId; the output page is prepared first so that later pages read its fields.
SScene OpenOnPage(TWizardBase* aWizard, const QString& aRoot, int aId, int aOutPageId)
{
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    scene.m_Keep.push_back(mgr);
    aWizard->SetMtrlMgr(mgr.get());
    // The output page is prepared only when the wizard opens past it. Single passes 4, so ids 5
    // and 6 prepare it first. Group passes 3, so ids 4 and 5 do.
    if (aId > aOutPageId)
        aWizard->SelOutPage()->initializePage();
    // The start id must be set before restart, which is what makes the wizard open directly on
    // that page.
    aWizard->setStartId(aId);
    aWizard->restart();
    scene.m_pWidget.reset(aWizard);
    return scene;
}

SScene Single(const QString& aRoot, int aId)
{
    // Only the single-text wizard loads the engines, since it is the one given a real media file.
    LoadEngines();
    auto* wizard = new NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard();
    const QString movie = aRoot + QStringLiteral("/Lesson 3 (two languages).mkv");
    // Two 20 s sine tones, 440 and 660 Hz, are each mapped to their own PCM audio stream. This
    // gives the movie two audio tracks.
    ParlaTest::MakeWithFfmpeg(movie, {"-f", "lavfi", "-i", "sine=f=440:d=20", "-f", "lavfi", "-i", "sine=f=660:d=20",
                                      "-map", "0:a", "-map", "1:a", "-c:a", "pcm_s16le"});
    auto* grouping = wizard->Grouping();
    // The two subtitle files are named but never written; only their paths reach the grouping.
    grouping->SetTargetSubFile(aRoot + QStringLiteral("/Lesson 3 (two languages).en.srt"));
    grouping->SetNativeSubFile(aRoot + QStringLiteral("/Lesson 3 (two languages).de.srt"));
    grouping->SetMediaFile(movie);
    // Called after the target, native and media files are all set.
    grouping->MakeMtrlName();
    return OpenOnPage(wizard, aRoot, aId, 4);
}

SScene Group(const QString& aRoot, int aId)
{
    auto* wizard = new NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard();
    auto* grouping = wizard->Grouping();
    // Three media files, two target subtitles and one native subtitle are given. AutoGrouping then
    // FinishGrouping are called on these uneven lists in that order.
    grouping->SetMediaFiles({QStringLiteral("/films/Episode 01.mkv"), QStringLiteral("/films/Episode 02.mkv"),
                             QStringLiteral("/films/Episode 03.mkv")});
    grouping->SetTargetSubFiles(
        {QStringLiteral("/films/Episode 01.en.srt"), QStringLiteral("/films/Episode 02.en.srt")});
    grouping->SetNativeSubFiles({QStringLiteral("/films/Episode 01.de.srt")});
    grouping->AutoGrouping();
    grouping->FinishGrouping();
    return OpenOnPage(wizard, aRoot, aId, 3);
}

// The group input page after two media files were refused.
SScene GroupRefused(const QString& aRoot)
{
    SScene scene = Group(aRoot, 1);
    // m_pWidget holds the wizard that Group created, so the cast matches its real type.
    auto* wizard = static_cast<NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard*>(scene.m_pWidget.get());
    auto* media = wizard->InputPage()->InputMedia();
    // The error lines are added to the media input's error line after the wizard is already on the
    // input page.
    media->ErrLine()->AppendErrText(QStringLiteral("Open multimedia file error! \"/films/Episode 04 (broken).mkv\"\n"));
    media->ErrLine()->AppendErrText(
        QStringLiteral("Donot have decodable audio track in this file! \"/films/Episode 05 (silent).mkv\"\n"));
    return scene;
}

// The group conclusion after a run with a failure and a material made from damaged subtitles.
SScene GroupFailed(const QString& aRoot)
{
    SScene scene = Group(aRoot, 4);
    auto* wizard = static_cast<NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard*>(scene.m_pWidget.get());
    // The conclusion page reads its counts from this lambda instead of from a run.
    wizard->ConclusionPage()->SetTallySource([] { return NmMtrlMake::NmCommon::SConvertTally{2, 0, 1, 1}; });
    auto* logs = wizard->ConvertPageGroup()->DispLogs();
    logs->AppendErrLog(QStringLiteral("2 damaged subtitle(s) skipped or repaired in \"/films/Episode 01.en.srt\"."));
    logs->AppendErrLog(QStringLiteral("Cannot open input file. \"/films/Episode 02.mkv\""));
    // Group opened the wizard on page 4, which also prepared the output page and let the logs be
    // filled on the convert page. The second restart moves it to the conclusion with those logs in
    // place.
    wizard->setStartId(5);
    wizard->restart();
    return scene;
}

// Each scene is registered under its name with a builder that fixes the page id the wizard starts
// on.
const CSceneRegistration kSingle0(
    "wiz-single-intro", [](const QString& r) { return Single(r, 0); }, 0, 0);
const CSceneRegistration kSingle1(
    "wiz-single-input", [](const QString& r) { return Single(r, 1); }, 0, 0);
const CSceneRegistration kSingle2(
    "wiz-single-audio", [](const QString& r) { return Single(r, 2); }, 0, 0);
const CSceneRegistration kSingle3(
    "wiz-single-name", [](const QString& r) { return Single(r, 3); }, 0, 0);
const CSceneRegistration kSingle4(
    "wiz-single-output", [](const QString& r) { return Single(r, 4); }, 0, 0);
const CSceneRegistration kSingle5(
    "wiz-single-convert", [](const QString& r) { return Single(r, 5); }, 0, 0);
const CSceneRegistration kSingle6(
    "wiz-single-conclusion", [](const QString& r) { return Single(r, 6); }, 0, 0);
const CSceneRegistration kGroup0(
    "wiz-group-intro", [](const QString& r) { return Group(r, 0); }, 0, 0);
const CSceneRegistration kGroup1(
    "wiz-group-input", [](const QString& r) { return Group(r, 1); }, 0, 0);
// These two scenes use their own builders, which change the wizard after Group has opened it.
const CSceneRegistration kGroup1Refused("wiz-group-input-refused", GroupRefused, 0, 0);
const CSceneRegistration kGroup5Failed("wiz-group-conclusion-failed", GroupFailed, 0, 0);
const CSceneRegistration kGroup2(
    "wiz-group-grouping", [](const QString& r) { return Group(r, 2); }, 0, 0);
const CSceneRegistration kGroup3(
    "wiz-group-output", [](const QString& r) { return Group(r, 3); }, 0, 0);
const CSceneRegistration kGroup4(
    "wiz-group-convert", [](const QString& r) { return Group(r, 4); }, 0, 0);
const CSceneRegistration kGroup5(
    "wiz-group-conclusion", [](const QString& r) { return Group(r, 5); }, 0, 0);

} // namespace
} // namespace ParlaScreens
