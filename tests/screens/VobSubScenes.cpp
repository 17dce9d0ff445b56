// The own pages of the VobSub wizard: the input page with its two files picked, and the language
// page on a two-language VobSub file rendered by spumux.
#include "SceneRegistry.h"

#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/vobsub/SelVobSubLangIndx.h"
#include "mtrlmake/vobsub/VobSubPages.h"
#include "mtrlmake/vobsub/VobSubSelLangIndxPage.h"
#include "mtrlmake/vobsub/VobSubWizard.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/SpumuxVobSub.h"
#include "support/Tools.h"

#include <QComboBox>
#include <QLineEdit>

namespace ParlaScreens {
namespace {

using NmMtrlMake::NmVobSub::TVobSubWizard;

// Builds the scene around a wizard that is already filled in. The fixture manager goes into m_Keep
// because the wizard only receives its raw pointer, and setStartId followed by restart makes the
// wizard open directly on page aId instead of its first page.
SScene OpenOnPage(TVobSubWizard* aWizard, const QString& aRoot, int aId)
{
    SScene scene;
    auto mgr = FixtureMtrlMgr(aRoot);
    scene.m_Keep.push_back(mgr);
    aWizard->SetMtrlMgr(mgr.get());
    aWizard->setStartId(aId);
    aWizard->restart();
    scene.m_pWidget.reset(aWizard);
    return scene;
}

SScene Input(const QString& aRoot)
{
    auto* wizard = new TVobSubWizard();
    NmMtrlMake::NmVobSub::TVobSubInputPage* page = wizard->InputPage();
    // Only the text of the first line edit inside each input widget is set. No file exists at
    // either path, so the page shows two picked names without anything being opened.
    page->VobSubInput()->findChild<QLineEdit*>()->setText(QStringLiteral("/films/Night Train (2 languages).idx"));
    page->MediaInput()->findChild<QLineEdit*>()->setText(QStringLiteral("/films/Night Train (2 languages).mkv"));
    return OpenOnPage(wizard, aRoot, 1);
}

SScene Lang(const QString& aRoot)
{
    // Static, so the UTF-16 buffer behind the pointer passed on below stays alive for the rest of
    // the run, whatever SetDllPath does with it.
    static const QString engine = QStringLiteral(PARLA_PROGRAM_DIR "DiscCaption.so");
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(engine.utf16()));
    const std::vector<ParlaTest::SSpumuxStream> streams = {
        {"en", {{1000, 2500, "Where were you last night?"}, {4000, 5500, "At the station."}}},
        {"de", {{1000, 2400, "Wo warst du gestern Nacht?"}, {4100, 5500, "Am Bahnhof."}}},
    };
    ParlaTest::SVobSubPair pair;
    const std::string made = ParlaTest::MakeSpumuxVobSub(aRoot, streams, &pair);
    // A non-empty result is only logged. The pair is still written and the wizard still opened, so
    // a failed render shows up as a warning and not as a missing scene.
    if (!made.empty())
        qWarning("%s", made.c_str());
    QByteArray idx, sub;
    ParlaTest::WriteVobSubPair(pair, &idx, &sub);
    const QString base = aRoot + QStringLiteral("/Night Train");
    ParlaTest::WriteAll(base + QStringLiteral(".idx"), idx);
    ParlaTest::WriteAll(base + QStringLiteral(".sub"), sub);

    auto* wizard = new TVobSubWizard();
    // The grouping gets its media and VobSub names, then MakeMtrlName, all before OpenOnPage
    // restarts the wizard on the language page.
    NmMtrlMake::NmCommon::C1SubGrouping* grouping = wizard->Grouping();
    grouping->SetMediaFile(base + QStringLiteral(".mkv"));
    grouping->SetVobSubFile(base + QStringLiteral(".idx"));
    grouping->MakeMtrlName();
    SScene scene = OpenOnPage(wizard, aRoot, wizard->LangIndxPageId());
    // Made after OpenOnPage has restarted the wizard, so the choice is made on the page as it is
    // shown.
    wizard->LangPage()->Native()->Combo()->setCurrentIndex(1);
    return scene;
}

const CSceneRegistration kInput("vobsub-input", Input, 0, 0);
const CSceneRegistration kLang("vobsub-lang", Lang, 0, 0);

} // namespace
} // namespace ParlaScreens
