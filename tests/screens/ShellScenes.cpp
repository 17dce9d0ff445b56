// The shell's and the learning modes' windows.
#include "SceneRegistry.h"

#include "foundation/app/DiffColor.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "shell/dialogs/About.h"
#include "shell/dialogs/IntroTips.h"
#include "shell/dialogs/MtrlMgrDialog.h"
#include "mtrlmgr/ListAllWidget.h"
#include "mtrlmgr/MtrlMgr.h"
#include "shell/main/FormMain.h"
#include "study/lrnmode/LrnModeExtn.h"
#include "study/lrnmode/LrnModeListen.h"
#include "support/AudioFixtures.h"
#include "support/LibraryTreeWriter.h"

#include <QDir>
#include <QFile>

namespace ParlaScreens {

QString WriteFixtureLibrary(const QString& aRoot)
{
    const QString lib = aRoot + QStringLiteral("/materials");
    // The names mix accented, Japanese and dash characters up to three folders deep; the one path
    // ending in a slash has no file name of its own.
    ParlaTest::WriteLibraryTree(lib, {
                                         QStringLiteral("Films/Amélie (2001).mf2"),
                                         QStringLiteral("Films/The Third Man.mf2"),
                                         QStringLiteral("Films/千と千尋の神隠し.mf2"),
                                         QStringLiteral("Series/Season 1/Episode 01.mf2"),
                                         QStringLiteral("Series/Season 1/Episode 02.mf2"),
                                         QStringLiteral("Series/Season 2/"),
                                         QStringLiteral("Audio books/Der Prozess — Kapitel 1.mf2"),
                                         QStringLiteral("Short dialogue.mf2"),
                                     });
    return lib;
}

std::shared_ptr<NmMtrlMgr::CMtrlMgr> FixtureMtrlMgr(const QString& aRoot)
{
    auto mgr = std::make_shared<NmMtrlMgr::CMtrlMgr>();
    // The extension matches the .mf2 names that WriteFixtureLibrary writes.
    mgr->SetMtrlExt(QStringLiteral("mf2"));
    mgr->AddLib(WriteFixtureLibrary(aRoot));
    return mgr;
}

std::shared_ptr<NmMtrlInfo::IMtrlInfo> NightMaterial(const QString& aRoot)
{
    // Exactly twelve lines, one for each of the count dialogues below.
    static const char* const kLines[] = {
        "Where were you last night?",
        "At the station, waiting for the last train.",
        "It never came.",
        "Then how did you get home?",
        "I walked. It took three hours.",
        "You could have called me.",
        "My phone was dead.",
        "Of course it was.",
        "Don't start again.",
        "I'm not starting anything.",
        "Good night, then.",
        "Good night.",
    };
    const int count = 12;
    g_HotKeyTable.Init();
    InitDiffColors(6);
    NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so");
    const QString base = aRoot + QStringLiteral("/night");
    const QByteArray base8 = QFile::encodeName(base);
    // A 40-second 44.1 kHz stereo tone; the last dialogue ends at 11 × 3000 + 2400 = 35,400 ms,
    // inside both the third paragraph and the 40,000 ms duration.
    ParlaTest::MakeWithSox(base + QStringLiteral(".ogg"),
                           {"-n", "-r", "44100", "-c", "2", "OUT", "synth", "40", "sine", "220", "vol", "0.1"});
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    // Three paragraphs of four dialogues each: paragraph 1 runs from 12,000 ms and starts with
    // dialogue 4 at 12,200 ms.
    create->CreateMtrl(base, base8.constData(), 3, count, QStringLiteral("ogg"), "hst", kDilgKind_Txt);
    NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
    for (int i = 0; i < count; ++i) {
        fixed->setDilgBeginMs(i, i * 3000 + 200);
        fixed->setDilgEndMs(i, i * 3000 + 2400);
        fixed->setDilgOrigTxt(i, QString::fromUtf8(kLines[i]));
        fixed->setDilgTranTxt(i, QStringLiteral("(native line %1)").arg(i + 1));
    }
    fixed->setPrgpTimeRange(0, 0, 12000);
    fixed->setPrgpTimeRange(1, 12000, 24000);
    fixed->setPrgpTimeRange(2, 24000, 36000);
    create->SaveToMtrlFile();

    auto info = std::shared_ptr<NmMtrlInfo::IMtrlInfo>(NmMtrlInfo::CreateMtrlInfo());
    info->SetHistFileExt("hst");
    info->LoadFromMtrlFile(base, base8.constData());
    info->GetMtrlInfoFixed()->setMtrlDurationMs(40000);
    // The marks are set on the loaded object after the save, with levels i % 3 + 1: dialogues 1
    // and 4 get 2, dialogue 5 gets 3 and dialogue 9 gets 1.
    for (int i : {1, 4, 5, 9})
        info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, i, i % 3 + 1);
    return info;
}

namespace {

SScene Explorer(const QString& aRoot)
{
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    auto* widget = new NmMtrlMgr::UiListTree::TListAllWidget();
    widget->SetMtrlMgr(mgr.get());
    widget->Reload();
    widget->ExpandDefault();
    // The path points into the fixture library's Films folder, without the .mf2 extension of the
    // file written there.
    widget->SetCurMtrl(aRoot + QStringLiteral("/materials/Films/The Third Man"));
    scene.m_pWidget.reset(widget);
    scene.m_Keep.push_back(mgr);
    return scene;
}

SScene Library(const QString& aRoot)
{
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    auto* dialog = new NmMtrlMgr::TMtrlMgrDialog();
    dialog->SetMtrlMgr(mgr.get());
    scene.m_pWidget.reset(dialog);
    scene.m_Keep.push_back(mgr);
    return scene;
}

SScene Tips(const QString&)
{
    SScene scene;
    scene.m_pWidget.reset(new UIMain::FIntroTips());
    return scene;
}

SScene About(const QString&)
{
    SScene scene;
    scene.m_pWidget.reset(new UIMain::TAbout());
    return scene;
}

// The main window as it starts on a library of several materials: the first one is open.
SScene Main(const QString& aRoot)
{
    SScene scene;
    g_HotKeyTable.Init();
    // The library is written but no manager is made here; the form is built with no reference to
    // it.
    const QString lib = WriteFixtureLibrary(aRoot);
    // The window loads the engine after its first paint unless it is loaded: this folder has
    // none. The material that opens has its audio, as it would have.
    NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so");
    // The audio file is placed beside the material of the same base name in Audio books, and it is
    // 4 seconds long.
    ParlaTest::MakeWithSox(lib + QStringLiteral("/Audio books/Der Prozess — Kapitel 1.ogg"),
                           {"-n", "-r", "44100", "-c", "2", "OUT", "synth", "4", "sine", "220", "vol", "0.1"});
    auto* form = new UIMain::TFormMain();
    // The start-up tips are a scene of their own.
    form->Setting()->GetGlbl()->SetShowTips(false);
    scene.m_pWidget.reset(form);
    return scene;
}

// The main window in intensive listening on a material with its audio, the explorer open: the
// tool panel and the play row as a learner has them.
SScene MainListen(const QString& aRoot)
{
    const QString lib = aRoot + QStringLiteral("/materials");
    // NightMaterial writes its files straight into the library folder, so it has to exist first.
    QDir().mkpath(lib);
    // The window opens the material itself.
    NightMaterial(lib)->CloseMtrl();
    SScene scene;
    auto* form = new UIMain::TFormMain();
    form->Setting()->GetGlbl()->SetShowTips(false);
    // Listening mode is chosen first; the open button is clicked only while the explorer is
    // hidden, so an explorer that is already shown is not toggled shut.
    form->mBttnLrnMode_Click(kLrnMode_Listen);
    if (form->Explorer()->isHidden())
        form->mBttnMtrlOpen_Click();
    scene.m_pWidget.reset(form);
    return scene;
}

// The night material opened in a learning-mode frame as the main window opens it.
template <class TFrame>
SScene LrnMode(const QString& aRoot)
{
    auto info = NightMaterial(aRoot);
    auto setting = std::shared_ptr<NmSetting::ISetting>(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(QFile::encodeName(aRoot + QStringLiteral("/setting.xml")).constData());

    SScene scene;
    auto* frame = new TFrame();
    // TFrame must convert both to ILrnModeFrame here and to QWidget for m_pWidget.
    NmLrnMode::ILrnModeFrame* intf = frame;
    intf->SetMtrl(info.get());
    intf->SetSetting(setting.get());
    intf->Activate();
    scene.m_pWidget.reset(frame);
    scene.m_Keep.push_back(info);
    scene.m_Keep.push_back(setting);
    return scene;
}

// A width and height of 0 leave the window at its size hint.
const CSceneRegistration kExplorer("explorer", Explorer, 360, 480);
const CSceneRegistration kLibrary("library", Library, 0, 0);
const CSceneRegistration kTips("tips", Tips, 0, 0);
const CSceneRegistration kAbout("about", About, 0, 0);
const CSceneRegistration kMain("main", Main, 1280, 800);
const CSceneRegistration kMainListen("main-listen", MainListen, 1280, 800);
const CSceneRegistration kListen("listen", LrnMode<NmLrnMode::TLrnModeListen>, 1200, 760);
const CSceneRegistration kExtn("extn", LrnMode<NmLrnMode::TLrnModeExtn>, 1200, 760);

} // namespace
} // namespace ParlaScreens
