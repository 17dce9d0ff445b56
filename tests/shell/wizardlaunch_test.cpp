// The library dialog's text-wizard button, end to end: the modal wizard makes a material from a
// spoken movie and two subtitle files in the folder chosen in the dialog, the dialog lists it and
// closes as changed, and intensive listening opens it.
#include "foundation/setting/Setting.h"
#include "foundation/setting/SettingCache.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/txtwizard/Single2SubsPages.h"
#include "mtrlmake/txtwizard/Single2SubsWizard.h"
#include "shell/dialogs/ListMtrlWidget.h"
#include "shell/dialogs/MtrlMgrDialog.h"
#include "mtrlmgr/ListLibWidget.h"
#include "mtrlmgr/MtrlMgr.h"
#include "study/lrnmode/LrnModeListen.h"
#include "study/playframe/PlayMtrlListen.h"
#include "study/playframe/PlayState.h"
#include "support/AudioFixtures.h"
#include "support/MsgBoxWatcher.h"
#include "support/Tools.h"
#include "support/TripRun.h"
#include "support/WizardDriver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard;

TEST(WizardLaunch, TextSingleButtonMakesAMaterialTheDialogListsAndIntensiveListeningOpens)
{
    ASSERT_TRUE(ParlaTest::SetUpCreationEngines());
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    CacheGlobalSettings(setting.get());
    QTemporaryDir dir;
    const QString in = dir.path() + "/in/";
    const QString lib = dir.path() + "/materials";
    QDir().mkpath(in);
    QDir().mkpath(lib + "/Films");
    ASSERT_TRUE(ParlaTest::WriteTripSources(in));

    NmMtrlMgr::CMtrlMgr mgr;
    mgr.SetMtrlExt("mf2");
    mgr.AddLib(lib);
    NmMtrlMgr::TMtrlMgrDialog dialog;
    dialog.SetMtrlMgr(&mgr);
    dialog.LibList()->setSelLibDir(lib + "/Films");
    dialog.show();

    // The wizard runs modally inside the button's click; it is driven from a timer.
    bool driven = false;
    QTimer::singleShot(0, [&] {
        TSingle2SubsWizard* wizard = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (wizard = qobject_cast<TSingle2SubsWizard*>(QApplication::activeModalWidget())); }))
            return;
        if (!ParlaTest::RunTripThroughWizard(wizard, in))
            return;
        driven = true;
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.BttnSingleTxt(), Qt::LeftButton);
    ASSERT_TRUE(driven);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The made material is listed in the chosen folder, and the dialog reports the change.
    ASSERT_TRUE(QFile::exists(lib + "/Films/Trip.mf2"));
    ASSERT_TRUE(QFile::exists(lib + "/Films/Trip.ogg"));
    QAbstractItemModel* list = dialog.MtrlList()->View()->model();
    QStringList names;
    for (int row = 0; row < list->rowCount(); ++row)
        names << list->index(row, 0).data().toString();
    EXPECT_TRUE(names.join('|').contains("Trip")) << names.join('|').toStdString();
    dialog.done(QDialog::Rejected);
    EXPECT_EQ(dialog.result(), NmMtrlMgr::kMtrlMgrDlg_LibChanged);

    // Intensive listening opens it as the main window would.
    std::shared_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    const QString base = lib + "/Films/Trip";
    ASSERT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
    EXPECT_EQ(info->GetMtrlInfoFixed()->getDilgCount(), 2);
    NmLrnMode::TLrnModeListen frame;
    frame.SetMtrl(info.get());
    frame.SetSetting(setting.get());
    frame.resize(1000, 700);
    ASSERT_EQ(frame.Activate(), 0);
    frame.show();
    EXPECT_EQ(frame.GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Stopped);
    frame.DeActivate();
    frame.CloseMtrl();
    CacheGlobalSettings(nullptr);
    ParlaTest::TearDownCreationEngines();
}

} // namespace
