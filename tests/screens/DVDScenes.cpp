// The DVD wizard's title and angle tree and its ripping page in the middle of a rip, on a disc
// authored for the scene (two program chains, the second one longer); its search page while the
// search stalls, and its angle page while the reading of the titles stalls (over a stand-in
// ripper whose calls wait until the wizard ends them).
#include "SceneRegistry.h"

#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "mtrlmake/dvd/DVDInputPage.h"
#include "mtrlmake/dvd/DVDRippingPage.h"
#include "mtrlmake/dvd/DVDSelAnglePage.h"
#include "mtrlmake/dvd/DVDWizard.h"
#include "mtrlmake/dvd/DVDWizardStage.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/BlockingRipper.h"
#include "support/DvdVideoFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace ParlaScreens {
namespace {

using NmMtrlMake::NmDVD::TDVDWizard;

const char16_t* U16(const QString& aText) { return reinterpret_cast<const char16_t*>(aText.utf16()); }

// The disc calls report through the event loop; a picture taken before would not show the page.
void WaitFor(const std::function<bool()>& aDone, const char* aWhat)
{
    if (!QTest::qWaitFor(aDone, 60000))
        std::fprintf(stderr, "dvd scene: %s did not end\n", aWhat);
}

// The wizard on its angle page, over a disc below aRoot.
SScene OnAnglePage(const QString& aRoot, TDVDWizard*& aWizard)
{
    static const QString dir = QStringLiteral(PARLA_PROGRAM_DIR);
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(U16(dir + "DiscCaption.so"));
    NmDll::NmFFmpeg::CFfmpegAudioWrapper::SetDllPath(U16(dir + "TranscodeKit.so"));
    NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so");
    ParlaTest::MakeDvdVideoChains(aRoot, {1, 2}, false);
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(aRoot + "/folder").constData(), 1);
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    scene.m_Keep.push_back(mgr);
    aWizard = new TDVDWizard();
    aWizard->SetMtrlMgr(mgr.get());
    aWizard->restart();
    aWizard->next();
    TDVDWizard* wizard = aWizard;
    WaitFor([wizard] { return !wizard->InputPage()->IsSearching(); }, "the search");
    aWizard->next();
    WaitFor([wizard] { return !wizard->AnglePage()->IsListing(); }, "the reading of the titles");
    scene.m_pWidget.reset(aWizard);
    return scene;
}

SScene AnglePage(const QString& aRoot)
{
    TDVDWizard* wizard = nullptr;
    return OnAnglePage(aRoot, wizard);
}

SScene RippingPage(const QString& aRoot)
{
    TDVDWizard* wizard = nullptr;
    SScene scene = OnAnglePage(aRoot, wizard);
    wizard->next();
    auto* rip = wizard->RippingPage();
    rip->SetRipDir(aRoot);
    rip->EditRippingName()->setText(QStringLiteral("Lesson 1 – the station (DVD)"));
    rip->BttnStart()->click();
    // The picture shows the page while it rips: its reports are no longer drained, so the rip's
    // end does not reach it.
    emit wizard->AnglePage()->sigChangeWizardStage(NmMtrlMake::NmDVD::kDVDStage_Idle);
    rip->mProgressRipping->setValue(42);
    return scene;
}

// The search page when no disc is in the drive, and the last page.
SScene OnPage(const QString& aRoot, int aId)
{
    static const QString dir = QStringLiteral(PARLA_PROGRAM_DIR);
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(U16(dir + "DiscCaption.so"));
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(aRoot).constData(), 1);
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    scene.m_Keep.push_back(mgr);
    auto* wizard = new TDVDWizard();
    wizard->SetMtrlMgr(mgr.get());
    wizard->setStartId(aId);
    wizard->restart();
    scene.m_pWidget.reset(wizard);
    return scene;
}

// The wizard whose search, or whose reading of the titles after a disc was found, stalls.
SScene Stalled(const QString& aRoot, bool aListing)
{
    static const QString dir = QStringLiteral(PARLA_PROGRAM_DIR);
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(U16(dir + "DiscCaption.so"));
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    scene.m_Keep.push_back(mgr);
    auto* wizard = new TDVDWizard();
    // Its calls end when the wizard cancels them, which it does before it goes.
    auto* stalled = new ParlaTest::CBlockingRipper(60000);
    QObject::connect(wizard, &QObject::destroyed, [stalled] { delete stalled; });
    wizard->InputPage()->SetRipper(stalled);
    wizard->AnglePage()->SetRipper(stalled);
    wizard->SetMtrlMgr(mgr.get());
    wizard->restart();
    wizard->next();
    stalled->WaitBlocked(5000);
    if (aListing) {
        stalled->Answer(0);
        WaitFor([wizard] { return !wizard->InputPage()->IsSearching(); }, "the search");
        wizard->next();
        stalled->WaitBlocked(5000);
    }
    scene.m_pWidget.reset(wizard);
    return scene;
}

const CSceneRegistration kSearching(
    "dvd-searching", [](const QString& r) { return Stalled(r, false); }, 0, 0);
const CSceneRegistration kReading(
    "dvd-reading", [](const QString& r) { return Stalled(r, true); }, 0, 0);
const CSceneRegistration kSearch(
    "dvd-nodisc", [](const QString& r) { return OnPage(r, 1); }, 0, 0);
const CSceneRegistration kConclusion(
    "dvd-conclusion", [](const QString& r) { return OnPage(r, 9); }, 0, 0);
const CSceneRegistration kAngle("dvd-angles", AnglePage, 0, 0);
const CSceneRegistration kRipping("dvd-ripping", RippingPage, 0, 0);

} // namespace
} // namespace ParlaScreens
