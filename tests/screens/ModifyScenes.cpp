// The modification mode's windows.
#include "SceneRegistry.h"

#include "foundation/app/HotKeyTable.h"
#include "foundation/setting/Setting.h"
#include "modify/frame/ModeModiContainer.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <QFile>
#include <QTabBar>

namespace ParlaScreens {

namespace {

// The night material opened in the modification mode as the main window opens it, on the
// page of tab aTab.
SScene ModifyMode(const QString& aRoot, int aTab)
{
    g_HotKeyTable.Init();
    auto info = NightMaterial(aRoot);
    auto setting = std::shared_ptr<NmSetting::ISetting>(NmSetting::CreateSetting());
    setting->LoadFromSettingFile(QFile::encodeName(aRoot + QStringLiteral("/setting.xml")).constData());

    SScene scene;
    auto* frame = new NmLrnMode::TModeModiContainer();
    frame->SetMtrl(info.get());
    frame->SetSetting(setting.get());
    frame->SetStartTimeMs(9000);
    frame->Activate();
    frame->TabBar()->setCurrentIndex(aTab);
    scene.m_pWidget.reset(frame);
    scene.m_Keep.push_back(info);
    scene.m_Keep.push_back(setting);
    return scene;
}

SScene ModifyDilg(const QString& aRoot) { return ModifyMode(aRoot, 0); }
SScene ModifyPrgp(const QString& aRoot) { return ModifyMode(aRoot, 1); }

} // namespace

const CSceneRegistration kModifyDilg("modify-dilg", ModifyDilg, 1200, 760);
const CSceneRegistration kModifyPrgp("modify-prgp", ModifyPrgp, 1200, 760);
// The room the main window leaves the mode on 1280x720 at a scale factor of 2: the page scrolls.
const CSceneRegistration kModifyDilgSmall("modify-dilg-small", ModifyDilg, 640, 260);
const CSceneRegistration kModifyPrgpSmall("modify-prgp-small", ModifyPrgp, 640, 260);

} // namespace ParlaScreens
