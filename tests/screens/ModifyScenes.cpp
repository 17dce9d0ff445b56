// The modification mode's windows.
#include "SceneRegistry.h"

#include "foundation/app/DiffColor.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/setting/Setting.h"
#include "modify/frame/ModeModiContainer.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "support/AudioFixtures.h"

#include <QFile>
#include <QTabBar>

namespace ParlaScreens {

namespace {

// A material of 12,345 dialogues in paragraphs of 22 over an hour's tone: five-digit indexes.
std::shared_ptr<NmMtrlInfo::IMtrlInfo> LongMaterial(const QString& aRoot)
{
    // 12,345 dialogues in slots of 290 ms end by 12344 × 290 + 250 = 3,580,010 ms, so all of them
    // fit inside the 3,600,000 ms tone.
    const int count = 12345;
    const int slotMs = 290;
    const int durationMs = 3600000;
    InitDiffColors(6);
    NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so");
    const QString base = aRoot + QStringLiteral("/long");
    const QByteArray base8 = QFile::encodeName(base);
    ParlaTest::MakeWithSox(base + QStringLiteral(".ogg"), {"-n", "-r", "8000", "-c", "1", "OUT", "synth", "3600",
                                                           "sine", "220", "tremolo", "0.3", "80"});
    // Integer division gives 561 paragraphs (561 × 22 = 12,342), so the last three dialogues,
    // 12,342 to 12,344, have no paragraph of their own and fall into the last one.
    const int prgps = count / 22;
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
    create->CreateMtrl(base, base8.constData(), prgps, count, QStringLiteral("ogg"), "hst", kDilgKind_Txt);
    NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
    // Each dialogue takes 30 to 250 ms of its 290 ms slot, leaving gaps between lines; dialogue 10
    // spans 2930 to 3150 ms.
    for (int i = 0; i < count; ++i) {
        fixed->setDilgBeginMs(i, i * slotMs + 30);
        fixed->setDilgEndMs(i, i * slotMs + 250);
        fixed->setDilgOrigTxt(i, QStringLiteral("Line %1 of a long film.").arg(i));
        fixed->setDilgTranTxt(i, QStringLiteral("(native line %1)").arg(i));
    }
    // Paragraph p starts at p × 6380 ms; the last one (p = 560, from 3,572,800) runs to the tone's
    // end instead, so it also covers the three leftover dialogues.
    for (int p = 0; p < prgps; ++p)
        fixed->setPrgpTimeRange(p, p * 22 * slotMs, p + 1 < prgps ? (p + 1) * 22 * slotMs : durationMs);
    create->SaveToMtrlFile();
    // The material is saved, then read back into a separate IMtrlInfo; the duration is set on this
    // loaded object, not on the created one.
    auto info = std::shared_ptr<NmMtrlInfo::IMtrlInfo>(NmMtrlInfo::CreateMtrlInfo());
    info->SetHistFileExt("hst");
    info->LoadFromMtrlFile(base, base8.constData());
    info->GetMtrlInfoFixed()->setMtrlDurationMs(durationMs);
    return info;
}

// aInfo opened in the modification mode as the main window opens it, at aStartMs on the page of
// tab aTab.
SScene ModifyMode(const QString& aRoot, int aTab, std::shared_ptr<NmMtrlInfo::IMtrlInfo> aInfo, int aStartMs)
{
    // The frame gets only raw pointers, so the material and the setting are put into m_Keep to
    // live as long as the scene.
    auto info = aInfo;
    auto setting = std::shared_ptr<NmSetting::ISetting>(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(QFile::encodeName(aRoot + QStringLiteral("/setting.xml")).constData());

    SScene scene;
    auto* frame = new NmLrnMode::TModeModiContainer();
    frame->SetMtrl(info.get());
    frame->SetSetting(setting.get());
    frame->SetStartTimeMs(aStartMs);
    frame->Activate();
    frame->TabBar()->setCurrentIndex(aTab);
    scene.m_pWidget.reset(frame);
    scene.m_Keep.push_back(info);
    scene.m_Keep.push_back(setting);
    return scene;
}

SScene Night(const QString& aRoot, int aTab)
{
    g_HotKeyTable.Init();
    // In the night material dialogue 2 ends at 8400 ms and dialogue 3 begins at 9200 ms, so the
    // mode starts in the gap before dialogue 3, inside the first paragraph (0 to 12,000 ms).
    return ModifyMode(aRoot, aTab, NightMaterial(aRoot), 9000);
}

SScene ModifyDilg(const QString& aRoot) { return Night(aRoot, 0); }
SScene ModifyPrgp(const QString& aRoot) { return Night(aRoot, 1); }

// Near the end of the long material, at dialogue 12,300.
SScene Long(const QString& aRoot, int aTab)
{
    g_HotKeyTable.Init();
    // 12300 × 290 + 100 = 3,567,100 ms lies inside dialogue 12,300 (3,567,030 to 3,567,250) and in
    // paragraph 559, which starts at 3,566,420 ms.
    return ModifyMode(aRoot, aTab, LongMaterial(aRoot), 12300 * 290 + 100);
}

SScene ModifyDilgLong(const QString& aRoot) { return Long(aRoot, 0); }
SScene ModifyPrgpLong(const QString& aRoot) { return Long(aRoot, 1); }

} // namespace

// Tab 0 is the dialogue page and tab 1 the paragraph page, each on the night material and on the
// long one.
const CSceneRegistration kModifyDilg("modify-dilg", ModifyDilg, 1200, 760);
const CSceneRegistration kModifyPrgp("modify-prgp", ModifyPrgp, 1200, 760);
const CSceneRegistration kModifyDilgLong("modify-dilg-long", ModifyDilgLong, 1200, 760);
const CSceneRegistration kModifyPrgpLong("modify-prgp-long", ModifyPrgpLong, 1200, 760);
// The room the main window leaves the mode on 1280x720 at a scale factor of 2: the page scrolls.
const CSceneRegistration kModifyDilgSmall("modify-dilg-small", ModifyDilg, 640, 260);
// The small scenes use the same makers as the full-size ones; only the size differs.
const CSceneRegistration kModifyPrgpSmall("modify-prgp-small", ModifyPrgp, 640, 260);

} // namespace ParlaScreens
