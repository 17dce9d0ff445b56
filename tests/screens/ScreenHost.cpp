// Shows one of the program's windows on a fixture library or material and saves a picture of it,
// so a person can look at what the program shows (scripts/screenshot runs it under Xvfb).
//   screenhost <scene> <out.png> [width height]
#include "foundation/app/AppDirs.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/setting/Setting.h"
#include "shell/dialogs/About.h"
#include "shell/dialogs/IntroTips.h"
#include "shell/dialogs/MtrlMgrDialog.h"
#include "shell/library/ListAllWidget.h"
#include "shell/library/MtrlMgr.h"
#include "shell/main/FormMain.h"
#include "foundation/app/DiffColor.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/lrnmode/LrnModeExtn.h"
#include "study/lrnmode/LrnModeListen.h"
#include "support/AudioFixtures.h"
#include "support/LibraryTreeWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// Everything a scene makes lives until the picture is taken.
struct SScene {
    std::unique_ptr<QWidget> m_pWidget;
    std::vector<std::shared_ptr<void>> m_Keep;
};

// A library in several scripts and depths, as a learner's library looks.
QString WriteFixtureLibrary(const QString& aRoot)
{
    const QString lib = aRoot + QStringLiteral("/materials");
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

std::shared_ptr<NmMtrlMgr::CMtrlMgr> FixtureMtrlMgr(const QString& aRoot);

SScene Explorer(const QString& aRoot)
{
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    auto* widget = new NmMtrlMgr::UiListTree::TListAllWidget();
    widget->SetMtrlMgr(mgr.get());
    widget->Reload();
    widget->ExpandDefault();
    widget->SetCurMtrl(aRoot + QStringLiteral("/materials/Films/The Third Man"));
    scene.m_pWidget.reset(widget);
    scene.m_Keep.push_back(mgr);
    return scene;
}

std::shared_ptr<NmMtrlMgr::CMtrlMgr> FixtureMtrlMgr(const QString& aRoot)
{
    auto mgr = std::make_shared<NmMtrlMgr::CMtrlMgr>();
    mgr->SetMtrlExt(QStringLiteral("mf2"));
    mgr->AddLib(WriteFixtureLibrary(aRoot));
    return mgr;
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
    WriteFixtureLibrary(aRoot);
    auto* form = new UIMain::TFormMain();
    // The start-up tips are a scene of their own.
    form->Setting()->GetGlbl()->SetShowTips(false);
    scene.m_pWidget.reset(form);
    return scene;
}

// A material of twelve two-line dialogues in three paragraphs over a spoken-length tone, some
// marked difficult, opened in a learning-mode frame as the main window opens it.
template <class TFrame>
SScene LrnMode(const QString& aRoot)
{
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
    ParlaTest::MakeWithSox(base + QStringLiteral(".ogg"),
                           {"-n", "-r", "44100", "-c", "2", "OUT", "synth", "40", "sine", "220", "vol", "0.1"});
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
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
    for (int i : {1, 4, 5, 9})
        info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, i, i % 3 + 1);
    auto setting = std::shared_ptr<NmSetting::ISetting>(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(QFile::encodeName(aRoot + QStringLiteral("/setting.xml")).constData());

    SScene scene;
    auto* frame = new TFrame();
    NmLrnMode::ILrnModeFrame* intf = frame;
    intf->SetMtrl(info.get());
    intf->SetSetting(setting.get());
    intf->Activate();
    scene.m_pWidget.reset(frame);
    scene.m_Keep.push_back(info);
    scene.m_Keep.push_back(setting);
    return scene;
}

// Each scene with the size a person would first see it at (0: the window's own size hint).
struct SSceneEntry {
    std::function<SScene(const QString&)> m_Make;
    int m_Width;
    int m_Height;
};

const std::map<QString, SSceneEntry> kScenes = {
    {QStringLiteral("explorer"), {Explorer, 360, 480}},
    {QStringLiteral("library"), {Library, 0, 0}},
    {QStringLiteral("tips"), {Tips, 0, 0}},
    {QStringLiteral("about"), {About, 0, 0}},
    {QStringLiteral("main"), {Main, 1280, 800}},
    {QStringLiteral("listen"), {LrnMode<NmLrnMode::TLrnModeListen>, 1200, 760}},
    {QStringLiteral("extn"), {LrnMode<NmLrnMode::TLrnModeExtn>, 1200, 760}},
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3 || kScenes.count(QString::fromUtf8(argv[1])) == 0) {
        std::fprintf(stderr, "usage: screenhost <scene> <out.png> [width height]\nscenes:");
        for (const auto& s : kScenes)
            std::fprintf(stderr, " %s", qPrintable(s.first));
        std::fprintf(stderr, "\n");
        return 2;
    }
    const SSceneEntry& entry = kScenes.at(QString::fromUtf8(argv[1]));
    const int width = argc > 4 ? std::atoi(argv[3]) : entry.m_Width;
    const int height = argc > 4 ? std::atoi(argv[4]) : entry.m_Height;

    // The program folder of the build lends its pictures; everything else is made here.
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    QFile::link(QStringLiteral(PARLA_PROGRAM_DIR "images"), root.filePath(QStringLiteral("images")));
    SetAppDirs(root.path());

    SScene scene = entry.m_Make(root.path());
    QWidget* widget = scene.m_pWidget.get();
    if (width > 0 && height > 0)
        widget->resize(width, height);
    widget->show();
    const QString out = QString::fromUtf8(argv[2]);
    int rc = 1;
    // Some events (layouts, icon loads) come after the first show.
    QTimer::singleShot(500, [&] {
        rc = widget->grab().save(out) ? 0 : 1;
        // exit(), not quit(): quit() closes the windows, and the main window would ask first.
        app.exit(rc);
    });
    app.exec();
    return rc;
}
