// Runs of the program's start-up, main window and shutdown in a temporary copy of the assembled
// program folder, with mode frames that record what the window asks of them.
#include "foundation/app/AppDirs.h"
#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/ListAllWidget.h"
#include "shell/main/AppServices.h"
#include "shell/dialogs/IntroTips.h"
#include "shell/dialogs/MtrlMgrDialog.h"
#include "shell/main/FormMain.h"
#include "modify/frame/LrnModeModiDilg.h"
#include "modify/frame/ModeModiContainer.h"
#include "shell/main/FirstPaint.h"
#include "study/lrnmode/LrnModeExtn.h"
#include "study/playbttn/PlayState.h"
#include "study/playframe/PlayMtrlExtn.h"
#include "study/lrnmode/ILrnModeFrame.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/txtwizard/Single2SubsPages.h"
#include "mtrlmake/txtwizard/Single2SubsWizard.h"
#include "shell/dialogs/MtrlMgrDialog.h"
#include "mtrlmgr/ListLibWidget.h"
#include "support/AudioFixtures.h"
#include "support/BenchMaterial.h"
#include "support/LibraryTreeWriter.h"
#include "support/MsgBoxWatcher.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/ProgramFolderCopy.h"
#include "support/Tools.h"
#include "support/TripRun.h"
#include "support/Unprivileged.h"
#include "support/WizardDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWizard>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <link.h>
#include <memory>
#include <sys/stat.h>

// Readable failures for Qt texts.
inline void PrintTo(const QString& aText, std::ostream* aOut) { *aOut << '"' << aText.toStdString() << '"'; }

using namespace ParlaTest;
using NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard;
using UIMain::TFormMain;

namespace {

// A mode frame that writes every call into a shared list as "<name>:<call>".
class TRecFrame : public QFrame, public NmLrnMode::ILrnModeFrame {
    Q_OBJECT
    Q_INTERFACES(NmLrnMode::ILrnModeFrame)

public:
    TRecFrame(const QString& aName, QStringList* aLog, QWidget* aParent) : QFrame(aParent), m_Name(aName), m_pLog(aLog)
    {}

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrl) override
    {
        m_pMtrl = aMtrl;
        return Rec("SetMtrl");
    }
    int SetSetting(NmSetting::ISetting*) override { return Rec("SetSetting"); }
    int GetCurTimeMs() override { return m_TimeMs; }
    int Activate() override { return Rec(m_pMtrl->IsMtrlLoaded() ? "Activate+" : "Activate"); }
    int DeActivate() override { return Rec("DeActivate") + m_CloseResult; }
    int OpenMtrl() override { return Rec(m_pMtrl->IsMtrlLoaded() ? "OpenMtrl+" : "OpenMtrl"); }
    int CloseMtrl() override { return Rec("CloseMtrl") + m_CloseResult; }
    int CtrlStop() override { return Rec("CtrlStop"); }
    bool KeyPress(QKeyEvent* aEvent) override
    {
        // The modifier keys arrive as presses of their own; only the others are of interest here.
        if (aEvent->key() != Qt::Key_Control && aEvent->key() != Qt::Key_Shift)
            Rec("KeyPress");
        return aEvent->key() == Qt::Key_F5; // the one key the frames keep for themselves
    }
    Q_INVOKABLE void SetStartTimeMs(int aMs) { Rec(QStringLiteral("SetStartTimeMs %1").arg(aMs)); }

    int m_TimeMs = 0;
    int m_CloseResult = 0; // what CloseMtrl and DeActivate answer

private:
    int Rec(const QString& aCall)
    {
        m_pLog->append(m_Name + QLatin1Char(':') + aCall);
        return 0;
    }

    QString m_Name;
    QStringList* m_pLog;
    NmMtrlInfo::IMtrlInfo* m_pMtrl = nullptr;
};

// Pumps events for aMs, answering message boxes with their default and rejecting the tips.
QList<SeenMsgBox> Pump(int aMs)
{
    return WatchMsgBoxes([aMs]() { QTest::qWait(aMs); });
}

const char* const kNames[] = {"Extn", "Listen", "Modify"};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureGuiApp();
        ASSERT_TRUE(m_Temp.isValid());
        m_Dir = m_Temp.path() + QStringLiteral("/program/");
        ASSERT_TRUE(CopyProgramFolder(m_Dir));
    }

    void TearDown() override { Stop(); }

    // Start-up up to the shown window and what follows its first paint; the boxes it showed are
    // kept. aOwnModify puts the program's own frame into the modification entry instead of a
    // recording one, m_bOwnFrames into every entry. m_BeforeShow runs once the window is built.
    void Start(bool aOwnModify = false)
    {
        m_Boxes = WatchMsgBoxes([this, aOwnModify]() {
            UIMain::StartServices(*qApp, m_Dir, m_SysTr, m_AppTr);
            m_Form = std::make_unique<TFormMain>(nullptr, [this, aOwnModify](int aMode, QWidget* aParent) -> QWidget* {
                if (m_bOwnFrames || (aOwnModify && aMode == kLrnMode_Modify))
                    return UIMain::CreateModeFrame(aMode, aParent);
                auto* frame = new TRecFrame(kNames[aMode == kLrnMode_Modify ? 2 : aMode], &m_Calls, aParent);
                m_Frames[aMode] = frame;
                return frame;
            });
            if (m_BeforeShow)
                m_BeforeShow();
            m_Form->Setting()->GetGlbl()->SetShowTips(false);
            m_Form->show();
            // What waits for the first paint comes from the event loop right after it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_Form.get()));
            QTest::qWait(100);
            // The frames of the other modes come last.
            EXPECT_TRUE(QTest::qWaitFor([this] {
                for (int i = 0; i < TFormMain::kLrnModeCount; ++i) {
                    if (m_Form->ModeEntry(i)->mFrame == nullptr)
                        return false;
                }
                return true;
            }));
        });
    }

    // Closes the window; aAnswer names the button for the exit question.
    QList<SeenMsgBox> Close(bool aYes = true)
    {
        return WatchMsgBoxes([this]() { m_Form->close(); },
                             [aYes](const SeenMsgBox& aBox) {
                                 if (aBox.title != QLatin1String("Info"))
                                     return QString();
                                 for (const QString& text : aBox.buttonTexts) {
                                     if (text.contains(aYes ? QLatin1String("Yes") : QLatin1String("No")))
                                         return text;
                                 }
                                 return QString();
                             });
    }

    // The window is deleted, then the engines and the log go.
    void Stop()
    {
        if (!m_Form)
            return;
        m_Form.reset();
        UIMain::StopServices();
    }

    QString MtrlDir() const { return m_Dir + QStringLiteral("materials/"); }
    QString Log() const { return QString::fromUtf8(ReadAll(m_Dir + QStringLiteral("appdbg.log"))); }
    QStringList TakeCalls()
    {
        QStringList calls = m_Calls;
        m_Calls.clear();
        return calls;
    }

    QTemporaryDir m_Temp;
    QString m_Dir;
    QTranslator m_SysTr;
    QTranslator m_AppTr;
    std::unique_ptr<TFormMain> m_Form;
    QList<SeenMsgBox> m_Boxes;
    QStringList m_Calls;
    TRecFrame* m_Frames[4] = {};
    bool m_bOwnFrames = false;
    std::function<void()> m_BeforeShow;
};

TEST_F(MainWindow, FirstStartWithAnEmptyLibrary)
{
    Start();
    for (const char* folder : {"materials", "output", "tmp"})
        EXPECT_TRUE(QFileInfo(m_Dir + QLatin1String(folder)).isDir()) << folder;
    EXPECT_EQ(QFileInfo(m_Dir + QStringLiteral("UsrInfo.mgr")).size(), 76);

    ASSERT_EQ(m_Boxes.size(), 1);
    EXPECT_EQ(m_Boxes[0].title, QStringLiteral("Error"));
    EXPECT_EQ(m_Boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_TRUE(m_Boxes[0].text.contains(QStringLiteral("\"materials\" directory"))) << m_Boxes[0].text.toStdString();
    EXPECT_EQ(m_Form->StatusBar()->currentMessage(), m_Boxes[0].text);
    EXPECT_TRUE(m_Form->Explorer()->isVisibleTo(m_Form.get()));
    EXPECT_TRUE(m_Form->BttnMtrlOpen()->isDown());
    EXPECT_EQ(m_Form->CurMode(), kLrnMode_Extn);
    EXPECT_TRUE(m_Form->ModeEntry(0)->mBttn->isDown());
    EXPECT_EQ(m_Form->windowTitle(), QStringLiteral("Parlavista"));
    // Each tool button's picture at its shown size and as drawn, so the first paint scales none.
    for (QToolButton* bttn : {m_Form->BttnLibMgr(), m_Form->BttnMtrlOpen(), m_Form->ModeEntry(0)->mBttn,
                              m_Form->ModeEntry(1)->mBttn, m_Form->ModeEntry(2)->mBttn})
        EXPECT_EQ(bttn->icon().availableSizes(), (QList<QSize>{QSize(36, 36), QSize(72, 72)}))
            << bttn->text().toStdString();
    EXPECT_TRUE(m_Form->BttnLibMgr()->toolTip().endsWith(QStringLiteral("Hotkey: Ctrl+\"N\"")) ||
                m_Form->BttnLibMgr()->toolTip().contains(QStringLiteral("Hotkey: ")));
    EXPECT_EQ(m_Calls, (QStringList{"Extn:SetMtrl", "Extn:SetSetting", "Extn:Activate", "Listen:SetMtrl",
                                    "Listen:SetSetting", "Modify:SetMtrl", "Modify:SetSetting"}));

    Close();
    Stop();
    const QString log = Log();
    const int banner = log.indexOf(QStringLiteral("main:: Parlavista start!\n\tmain:: Version:4.0\n"));
    EXPECT_GE(banner, 0) << log.toStdString();
    EXPECT_LT(banner, log.indexOf(QStringLiteral("Restore learning env!")));
    EXPECT_LT(log.indexOf(QStringLiteral("Restore learning env!")),
              log.indexOf(QStringLiteral("Exit, and save learning env!")));
    // Nothing was open: the stored environment stays empty, but the settings are written.
    EXPECT_TRUE(QFileInfo::exists(GetSettingPath(QStringLiteral("sta"))));
}

// A material made by a wizard from the library dialog ends the start's word that the library is
// empty; a dialog that changed nothing leaves the status as it is.
TEST_F(MainWindow, TheEmptyLibraryStatusGoesOnceAMaterialIsMade)
{
    Start();
    const QString empty = m_Form->StatusBar()->currentMessage();
    ASSERT_TRUE(empty.startsWith(QStringLiteral("No learning material exists."))) << empty.toStdString();
    auto runLibDialog = [&](bool aChanged) {
        QTimer::singleShot(0, [aChanged] {
            auto* dialog = qobject_cast<NmMtrlMgr::TMtrlMgrDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (aChanged)
                dialog->mChild_sigMtrlLibChanged();
            dialog->reject();
        });
        QTest::mouseClick(m_Form->BttnLibMgr(), Qt::LeftButton);
    };
    runLibDialog(false);
    EXPECT_EQ(m_Form->StatusBar()->currentMessage(), empty);

    const QString base = MtrlDir() + QStringLiteral("made");
    ASSERT_TRUE(WriteAll(base + QStringLiteral(".mf2"), Mf2FileBytes(TypicalTextMaterial(1, 1))));
    ASSERT_EQ(m_Form->MtrlMgr()->AddMtrl(base + QStringLiteral(".mf2")), 0);
    runLibDialog(true);
    EXPECT_TRUE(m_Form->StatusBar()->currentMessage().isEmpty()) << m_Form->StatusBar()->currentMessage().toStdString();
    Close();
}

// The tips come after a box of the start, never over it: the one that says the library is empty,
// or the one that says the audio engine is missing.
TEST_F(MainWindow, TheTipsWaitForTheBoxesOfTheStart)
{
    const QString engine = m_Dir + QStringLiteral("AuralDeck.so");
    // The missing engine first: once loaded, a library stays in the process under its name.
    for (const bool engineMissing : {true, false}) {
        SCOPED_TRACE(engineMissing ? "engine missing" : "empty library");
        if (engineMissing) {
            ASSERT_TRUE(QFile::remove(engine));
            ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"one.mf2"}));
        } else {
            ASSERT_TRUE(QFile::copy(QStringLiteral(PARLA_PROGRAM_DIR "AuralDeck.so"), engine));
            ASSERT_TRUE(QDir(MtrlDir()).removeRecursively() && QDir().mkpath(MtrlDir()));
        }
        UIMain::StartServices(*qApp, m_Dir, m_SysTr, m_AppTr);
        m_Form = std::make_unique<TFormMain>(nullptr, [this](int aMode, QWidget* aParent) -> QWidget* {
            return new TRecFrame(kNames[aMode == kLrnMode_Modify ? 2 : aMode], &m_Calls, aParent);
        });
        m_Form->Setting()->GetGlbl()->SetShowTips(true);
        bool sawBox = false, sawTips = false, together = false;
        int polls = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            ++polls;
            QMessageBox* box = nullptr;
            UIMain::FIntroTips* tips = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                if (auto* b = qobject_cast<QMessageBox*>(w))
                    box = b;
                if (auto* t = qobject_cast<UIMain::FIntroTips*>(w))
                    tips = t;
            }
            together |= box != nullptr && tips != nullptr;
            sawBox |= box != nullptr;
            // The box stays up a while, as for a person reading it, then is answered.
            if (box != nullptr && polls > 20)
                box->button(QMessageBox::Ok)->click();
            if (tips != nullptr) {
                sawTips = true;
                tips->reject();
            }
        });
        poll.start();
        m_Form->show();
        for (int i = 0; i < 100 && !sawTips; ++i)
            QTest::qWait(10);
        poll.stop();
        EXPECT_TRUE(sawBox);
        EXPECT_TRUE(sawTips);
        EXPECT_FALSE(together);
        EXPECT_EQ(m_Form->MtrlInfo()->IsMtrlLoaded(), engineMissing);
        m_Form->Setting()->GetGlbl()->SetShowTips(false);
        Close();
        Stop();
    }
}

TEST_F(MainWindow, OpensTheFirstMaterialThenTheDoubleClickedOne)
{
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"a/first.mf2", "b/second.mf2"}));
    Start();
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), MtrlDir() + QStringLiteral("a/first"));
    EXPECT_TRUE(m_Form->Explorer()->isVisibleTo(m_Form.get())); // two materials: the user may choose
    EXPECT_TRUE(m_Calls.contains(QStringLiteral("Extn:Activate+")));
    TakeCalls();

    m_Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Form.get()));
    Pump(30);
    QTreeView* view = m_Form->Explorer()->View();
    m_Form->Explorer()->ExpandDefault();
    const QModelIndexList hits =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("second"), 1,
                             Qt::MatchRecursive | Qt::MatchStartsWith);
    ASSERT_EQ(hits.size(), 1);
    view->scrollTo(hits[0]);
    const QPoint at = view->visualRect(hits[0]).center();
    WatchMsgBoxes([&]() {
        // A double click as the mouse delivers it: press, release, then the double click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(20);
    });
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), MtrlDir() + QStringLiteral("b/second"));
    EXPECT_EQ(TakeCalls(), (QStringList{"Extn:CloseMtrl", "Extn:OpenMtrl+"}));
    EXPECT_EQ(m_Form->StatusBar()->currentMessage(), m_Form->MtrlInfo()->GetMtrlName());

    // The open material, named in another letter case: nothing is closed, saved or reloaded.
    emit m_Form->Explorer()->sigOpenNewMtrl(MtrlDir() + QStringLiteral("B/SECOND"));
    EXPECT_TRUE(TakeCalls().isEmpty());

    // A material that is gone: the error box, the status text, and the frame is told anyway.
    QFile::remove(MtrlDir() + QStringLiteral("a/first.mf2"));
    const QList<SeenMsgBox> boxes =
        WatchMsgBoxes([&]() { emit m_Form->Explorer()->sigOpenNewMtrl(MtrlDir() + QStringLiteral("a/first")); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
    EXPECT_FALSE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_EQ(m_Form->StatusBar()->currentMessage(),
              QStringLiteral("This material does not exist or corrupt.\nPlease open another meterial!"));
    EXPECT_EQ(TakeCalls(), (QStringList{"Extn:CloseMtrl", "Extn:OpenMtrl"}));
}

// Another running copy has the material open: the learner is told, may study it, and nothing
// is written to it, also not when it is closed.
TEST_F(MainWindow, AMaterialOpenInAnotherCopyIsShownButNotWritten)
{
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"a/first.mf2", "b/second.mf2"}));
    const QString second = MtrlDir() + QStringLiteral("b/second");
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> other(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(0, other->LoadFromMtrlFile(second, QFile::encodeName(second).constData()));
    Start();
    const QByteArray before = ReadAll(second + QStringLiteral(".mf2"));

    const QList<SeenMsgBox> boxes = WatchMsgBoxes([&]() { emit m_Form->Explorer()->sigOpenNewMtrl(second); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Material in use"));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("\"second\"")));
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_TRUE(m_Form->MtrlInfo()->IsMtrlOpenElsewhere());
    m_Form->MtrlInfo()->GetMtrlInfoHist()->BeginLrnMode(1, 1000);

    const QList<SeenMsgBox> closing =
        WatchMsgBoxes([&]() { emit m_Form->Explorer()->sigOpenNewMtrl(MtrlDir() + QStringLiteral("a/first")); });
    EXPECT_TRUE(closing.isEmpty());
    EXPECT_EQ(before, ReadAll(second + QStringLiteral(".mf2")));
    EXPECT_FALSE(QFile::exists(second + QStringLiteral(".mha")));
    EXPECT_FALSE(m_Form->MtrlInfo()->IsMtrlOpenElsewhere());
}

TEST_F(MainWindow, HotkeysSwitchModesAndHandTheTimeToModification)
{
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"one.mf2"}));
    Start();
    EXPECT_FALSE(m_Form->Explorer()->isVisibleTo(m_Form.get())); // one material: opened, explorer hidden
    TakeCalls();

    struct SStep {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int mode;
        QStringList calls;
    };
    m_Frames[kLrnMode_Listen]->m_TimeMs = 4321;
    const SStep steps[] = {
        {Qt::Key_2, Qt::ControlModifier, kLrnMode_Listen, {"Extn:KeyPress", "Extn:DeActivate", "Listen:Activate+"}},
        {Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier, kLrnMode_Listen, {"Listen:KeyPress"}},
        {Qt::Key_9, Qt::NoModifier, kLrnMode_Listen, {"Listen:KeyPress"}},
        {Qt::Key_F5, Qt::ControlModifier, kLrnMode_Listen, {"Listen:KeyPress"}},
        {Qt::Key_9,
         Qt::ControlModifier,
         kLrnMode_Modify,
         {"Listen:KeyPress", "Modify:SetStartTimeMs 4321", "Listen:DeActivate", "Modify:Activate+"}},
        {Qt::Key_9, Qt::ControlModifier, kLrnMode_Modify, {"Modify:KeyPress"}},
        {Qt::Key_1, Qt::ControlModifier, kLrnMode_Extn, {"Modify:KeyPress", "Modify:DeActivate", "Extn:Activate+"}},
    };
    for (const SStep& step : steps) {
        QTest::keyClick(m_Form.get(), step.key, step.mods);
        EXPECT_EQ(m_Form->CurMode(), step.mode) << step.calls.join(' ').toStdString();
        EXPECT_EQ(TakeCalls(), step.calls);
        for (int i = 0; i < TFormMain::kLrnModeCount; ++i) {
            const UIMain::SLrnModeEntry* entry = m_Form->ModeEntry(i);
            EXPECT_EQ(entry->mBttn->isDown(), entry->mMode == step.mode);
            EXPECT_EQ(entry->mFrame->isVisibleTo(m_Form.get()), entry->mMode == step.mode);
        }
    }

    // Ids without a frame, and beyond the table, enter extensive listening.
    m_Form->mBttnLrnMode_Click(kLrnMode_Listen);
    m_Form->mBttnLrnMode_Click(7);
    EXPECT_EQ(m_Form->CurMode(), kLrnMode_Extn);
    m_Form->mBttnLrnMode_Click(kLrnMode_Listen);
    TakeCalls();
    m_Form->mBttnLrnMode_Click(kLrnMode_Imitate);
    EXPECT_EQ(m_Form->CurMode(), kLrnMode_Extn);
    EXPECT_EQ(TakeCalls(), (QStringList{"Listen:DeActivate", "Extn:Activate+"}));

    // The explorer hotkey toggles it, and its button follows.
    QTest::keyClick(m_Form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(m_Form->Explorer()->isVisibleTo(m_Form.get()));
    EXPECT_TRUE(m_Form->BttnMtrlOpen()->isDown());
    QTest::keyClick(m_Form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_FALSE(m_Form->Explorer()->isVisibleTo(m_Form.get()));
    EXPECT_FALSE(m_Form->BttnMtrlOpen()->isDown());
}

// The first paint has only the current mode's frame; the others follow the material opened
// after it, and a mode reached before that gets its frame then, ready before it is activated.
TEST_F(MainWindow, TheHiddenModeFramesFollowTheFirstPaint)
{
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"one.mf2"}));
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "modification reached at the first paint" : "no mode reached");
        QStringList atPaint;
        m_BeforeShow = [&] {
            // Runs before the window's own work after the first paint.
            UIMain::AfterFirstPaint(m_Form.get(), [&] {
                atPaint = TakeCalls();
                if (early)
                    m_Form->mBttnLrnMode_Click(kLrnMode_Modify);
            });
        };
        Start();
        EXPECT_EQ(atPaint, (QStringList{"Extn:SetMtrl", "Extn:SetSetting"}));
        const QStringList calls = TakeCalls();
        if (early) {
            EXPECT_EQ(m_Form->CurMode(), kLrnMode_Modify);
            EXPECT_EQ(calls.mid(0, 2), (QStringList{"Modify:SetMtrl", "Modify:SetSetting"}));
            EXPECT_EQ(calls.count(QStringLiteral("Modify:SetMtrl")), 1);
            EXPECT_EQ(calls.last(), QStringLiteral("Listen:SetSetting"));
        } else {
            EXPECT_EQ(calls, (QStringList{"Extn:Activate+", "Listen:SetMtrl", "Listen:SetSetting", "Modify:SetMtrl",
                                          "Modify:SetSetting"}));
        }
        m_Form->mBttnLrnMode_Click(kLrnMode_Listen);
        for (int i = 0; i < TFormMain::kLrnModeCount; ++i) {
            const UIMain::SLrnModeEntry* entry = m_Form->ModeEntry(i);
            ASSERT_NE(entry->mFrame, nullptr);
            EXPECT_EQ(entry->mFrame->isVisibleTo(m_Form.get()), entry->mMode == kLrnMode_Listen);
        }
        EXPECT_EQ(TakeCalls().last(), QStringLiteral("Listen:Activate+"));
        Close(true);
        Stop();
        // The next run starts in extensive listening again.
        TakeCalls();
        ASSERT_TRUE(QFile::remove(m_Dir + QStringLiteral("UsrInfo.mgr")));
    }
}

// The program's own modification mode opens where the learner was in the mode left.
TEST_F(MainWindow, TheModificationEntryGetsTheOutgoingFramesTime)
{
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"one.mf2"}));
    Start(true);
    auto* modify = qobject_cast<NmLrnMode::TModeModiContainer*>(m_Form->ModeEntry(2)->mFrame);
    ASSERT_NE(modify, nullptr);
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    m_Frames[kLrnMode_Listen]->m_TimeMs = 4321;
    m_Form->mBttnLrnMode_Click(kLrnMode_Listen);
    // The fixture has no audio: the editing page says so in a box.
    WatchMsgBoxes([this]() { m_Form->mBttnLrnMode_Click(kLrnMode_Modify); });
    EXPECT_EQ(m_Form->CurMode(), kLrnMode_Modify);
    auto* page = qobject_cast<NmLrnMode::NmModify::TLrnModeModiDilg*>(modify->CurPageEntry().mPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsMtrlOpened());
    // The dialogue that holds the time, or the time itself between dialogues.
    EXPECT_LE(page->ActvDilgPos().mBeginMs, 4321);
    EXPECT_GE(page->ActvDilgPos().mEndMs, 4321);
    Close(true);
}

TEST_F(MainWindow, TheEnvironmentIsStoredAtExitAndRestoredAtTheNextStart)
{
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"a/first.mf2", "b/second.mf2", "c/third.mf2"}));
    Start();
    emit m_Form->Explorer()->sigOpenNewMtrl(MtrlDir() + QStringLiteral("b/second"));
    m_Form->mBttnLrnMode_Click(kLrnMode_Modify);
    TakeCalls();

    // Declining the exit question changes nothing.
    const QByteArray usrBefore = ReadAll(m_Dir + QStringLiteral("UsrInfo.mgr"));
    const QList<SeenMsgBox> asked = Close(false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, QStringLiteral("Do you really want to exit Parlavista?"));
    EXPECT_EQ(asked[0].icon, QMessageBox::Information);
    EXPECT_EQ(asked[0].defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(TakeCalls().isEmpty());
    EXPECT_EQ(ReadAll(m_Dir + QStringLiteral("UsrInfo.mgr")), usrBefore);
    EXPECT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());

    // The modification page closes its material before the environment is stored.
    Close(true);
    EXPECT_EQ(TakeCalls(), (QStringList{"Modify:CloseMtrl", "Modify:CtrlStop", "Modify:DeActivate"}));
    EXPECT_FALSE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_NE(ReadAll(m_Dir + QStringLiteral("UsrInfo.mgr")), usrBefore);
    Stop();

    Start();
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), MtrlDir() + QStringLiteral("b/second"));
    EXPECT_EQ(m_Form->CurMode(), kLrnMode_Modify);
    EXPECT_FALSE(m_Form->Explorer()->isVisibleTo(m_Form.get()));
    EXPECT_TRUE(m_Calls.contains(QStringLiteral("Modify:Activate+")));
    Close(true);
}

// A modification frame whose learner stays with unsaved edits holds the window where it is: no
// other mode, no other material, no exit; nothing is saved. Once it lets go, the exit goes on.
TEST_F(MainWindow, AModificationFrameThatStaysHoldsTheWindow)
{
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"a/first.mf2", "b/second.mf2"}));
    Start();
    m_Form->mBttnLrnMode_Click(kLrnMode_Modify);
    ASSERT_EQ(m_Form->CurMode(), kLrnMode_Modify);
    const QString first = MtrlDir() + QStringLiteral("a/first");
    ASSERT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), first);
    const QByteArray stored = ReadAll(first + QStringLiteral(".mf2"));
    m_Frames[kLrnMode_Modify]->m_CloseResult = NmLrnMode::kLrnModeFrame_Stayed;
    TakeCalls();

    m_Form->mBttnLrnMode_Click(kLrnMode_Extn);
    EXPECT_EQ(m_Form->CurMode(), kLrnMode_Modify);
    EXPECT_EQ(TakeCalls(), (QStringList{"Modify:DeActivate"}));

    emit m_Form->Explorer()->sigOpenNewMtrl(MtrlDir() + QStringLiteral("b/second"));
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), first);
    EXPECT_EQ(TakeCalls(), (QStringList{"Modify:CloseMtrl"}));

    // The same by a double click in the explorer: the highlight goes back to the open material.
    m_Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Form.get()));
    QTreeView* view = m_Form->Explorer()->View();
    m_Form->Explorer()->ExpandDefault();
    auto row = [view](const char* aName) {
        const QModelIndexList hits =
            view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, QString::fromUtf8(aName), 1,
                                 Qt::MatchRecursive | Qt::MatchStartsWith);
        return hits.isEmpty() ? QModelIndex() : hits[0];
    };
    ASSERT_TRUE(row("second").isValid());
    view->scrollTo(row("second"));
    const QPoint at = view->visualRect(row("second")).center();
    WatchMsgBoxes([&]() {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(20);
    });
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), first);
    EXPECT_EQ(TakeCalls(), (QStringList{"Modify:CloseMtrl"}));
    EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{row("first")});
    EXPECT_EQ(view->currentIndex(), row("first"));

    const QList<SeenMsgBox> asked = Close(true);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(m_Form->isVisible());
    EXPECT_EQ(TakeCalls(), (QStringList{"Modify:CloseMtrl"}));
    EXPECT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_EQ(ReadAll(first + QStringLiteral(".mf2")), stored);

    m_Frames[kLrnMode_Modify]->m_CloseResult = 0;
    Close(true);
    EXPECT_FALSE(m_Form->isVisible());
    EXPECT_FALSE(m_Form->MtrlInfo()->IsMtrlLoaded());
}

// The stored duration against the audio file's.
TEST_F(MainWindow, DurationCheckKeepsOnlyAReadDuration)
{
    struct SCase {
        const char* name;
        int stored;
        bool audio;
        int expectLow, expectHigh;
    };
    const SCase cases[] = {
        {"zero", 0, true, 1950, 2050},
        {"differs", 9000, true, 1950, 2050},
        {"noaudio", 9000, false, 9000, 9000},
        {"noaudiozero", 0, false, 0, 0},
    };
    for (const SCase& c : cases) {
        SMf2Fixture fixture = TypicalTextMaterial(1, 1);
        fixture.durationMs = c.stored;
        const QString base = MtrlDir() + QLatin1String(c.name);
        QDir().mkpath(MtrlDir());
        ASSERT_TRUE(WriteAll(base + QStringLiteral(".mf2"), Mf2FileBytes(fixture)));
        if (c.audio) {
            ASSERT_TRUE(MakeWithFfmpeg(base + QStringLiteral(".ogg"),
                                       {"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a", "libvorbis"}));
        }
    }
    Start();
    for (const SCase& c : cases) {
        WatchMsgBoxes([&]() { emit m_Form->Explorer()->sigOpenNewMtrl(MtrlDir() + QLatin1String(c.name)); });
        ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded()) << c.name;
        const int ms = m_Form->MtrlInfo()->GetMtrlInfoFixed()->getMtrlDurationMs();
        EXPECT_GE(ms, c.expectLow) << c.name;
        EXPECT_LE(ms, c.expectHigh) << c.name;
    }
    Close(true);
    Stop();
    EXPECT_TRUE(
        Log().contains(QStringLiteral("Audio file time duration different: fixed file: 9000 ms  audio file: ")));
}

TEST_F(MainWindow, StartsWithoutTheAudioEngine)
{
    ASSERT_TRUE(QFile::remove(m_Dir + QStringLiteral("AuralDeck.so")));
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"one.mf2"}));
    Start();
    ASSERT_GE(m_Boxes.size(), 1);                    // the failed load is reported
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded()); // and the material opens without the check
    EXPECT_EQ(m_Form->CurMode(), kLrnMode_Extn);
    Close(true);
}

// Whether a shared object of that path is mapped into this process.
bool IsMapped(const QString& aPath)
{
    struct SSearch {
        QByteArray path;
        bool found = false;
    } search{QFile::encodeName(QFileInfo(aPath).absoluteFilePath()), false};
    dl_iterate_phdr(
        [](dl_phdr_info* aInfo, size_t, void* aData) {
            auto* s = static_cast<SSearch*>(aData);
            if (aInfo->dlpi_name != nullptr && s->path == aInfo->dlpi_name)
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

// The window is painted before the audio engine is loaded and before the material of the last
// study is opened; right after, the material opens, its duration read by the engine, and plays.
TEST_F(MainWindow, TheAudioEngineAndTheStartMaterialFollowTheFirstPaint)
{
    SMf2Fixture fixture = TypicalTextMaterial(3, 1);
    fixture.durationMs = 0;
    QDir().mkpath(MtrlDir());
    ASSERT_TRUE(WriteAll(MtrlDir() + QStringLiteral("one.mf2"), Mf2FileBytes(fixture)));
    ASSERT_TRUE(MakeWithFfmpeg(MtrlDir() + QStringLiteral("one.ogg"),
                               {"-f", "lavfi", "-i", "sine=frequency=440:duration=12", "-c:a", "libvorbis"}));
    const QString engine = m_Dir + QStringLiteral("AuralDeck.so");
    ASSERT_FALSE(IsMapped(engine));

    bool painted = false;
    bool engineAtPaint = true;
    bool mtrlAtPaint = true;
    m_bOwnFrames = true;
    m_BeforeShow = [&] {
        // Installed after the window's own: its filter sees the paint first and queues first.
        UIMain::AfterFirstPaint(m_Form.get(), [&] {
            painted = true;
            engineAtPaint = IsMapped(engine);
            mtrlAtPaint = m_Form->MtrlInfo()->IsMtrlLoaded();
        });
    };
    Start();
    ASSERT_TRUE(painted);
    EXPECT_FALSE(engineAtPaint);
    EXPECT_FALSE(mtrlAtPaint);
    EXPECT_TRUE(m_Boxes.isEmpty());

    EXPECT_TRUE(IsMapped(engine));
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_GT(m_Form->MtrlInfo()->GetMtrlInfoFixed()->getMtrlDurationMs(), 11000);
    ASSERT_EQ(m_Form->CurMode(), kLrnMode_Extn);
    auto* extn = qobject_cast<NmLrnMode::TLrnModeExtn*>(m_Form->ModeEntry(0)->mFrame);
    ASSERT_NE(extn, nullptr);
    ASSERT_EQ(extn->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Stopped);
    QTest::keyClick(m_Form.get(), Qt::Key_X);
    EXPECT_EQ(extn->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Playing);
    m_Form->ModeEntry(0)->mIntf->CtrlStop();
    Close(true);
}

TEST_F(MainWindow, ADamagedUserFileFallsBackToOneDefaultUser)
{
    const QByteArray damaged("not a user file at all");
    const QString usrInfo = m_Dir + QStringLiteral("UsrInfo.mgr");
    const QString kept = usrInfo + QStringLiteral(".kept1");
    ASSERT_TRUE(WriteAll(usrInfo, damaged));
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"one.mf2"}));
    Start();
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    // Kept before anything is written, and the user is told where, once.
    EXPECT_EQ(ReadAll(kept), damaged);
    ASSERT_EQ(m_Boxes.size(), 1);
    EXPECT_EQ(m_Boxes[0].title, QStringLiteral("User records"));
    EXPECT_EQ(m_Boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(m_Boxes[0].text.contains(QLatin1Char('"') + usrInfo + QLatin1Char('"')))
        << m_Boxes[0].text.toStdString();
    EXPECT_TRUE(m_Boxes[0].text.contains(QLatin1Char('"') + kept + QLatin1Char('"'))) << m_Boxes[0].text.toStdString();
    const QList<SeenMsgBox> atExit = Close(true);
    ASSERT_EQ(atExit.size(), 1);
    EXPECT_EQ(atExit[0].title, QStringLiteral("Info"));
    Stop();
    // The default user's file replaces the damaged one, with the environment of this run.
    EXPECT_GT(QFileInfo(usrInfo).size(), 76);
    EXPECT_EQ(ReadAll(kept), damaged);
    EXPECT_TRUE(QFileInfo::exists(GetSettingPath(QStringLiteral("sta"))));
    EXPECT_TRUE(Log().contains(QStringLiteral("using one default user")));
}

// A refused user file that cannot be kept aside is never replaced; the start says so, and the
// exit does not say it again.
TEST_F(MainWindow, ARefusedUserFileThatCannotBeKeptIsLeftAlone)
{
    const QString usrInfo = m_Dir + QStringLiteral("UsrInfo.mgr");
    ASSERT_TRUE(QDir().mkpath(usrInfo + QStringLiteral("/inside")));
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"one.mf2"}));
    Start();
    ASSERT_EQ(m_Boxes.size(), 1);
    EXPECT_EQ(m_Boxes[0].title, QStringLiteral("User records"));
    EXPECT_TRUE(m_Boxes[0].text.contains(QLatin1Char('"') + usrInfo + QLatin1Char('"')))
        << m_Boxes[0].text.toStdString();
    EXPECT_TRUE(m_Boxes[0].text.contains(QStringLiteral("no copy"))) << m_Boxes[0].text.toStdString();
    const QList<SeenMsgBox> atExit = Close(true);
    ASSERT_EQ(atExit.size(), 1);
    EXPECT_EQ(atExit[0].title, QStringLiteral("Info"));
    Stop();
    EXPECT_TRUE(QFileInfo(usrInfo + QStringLiteral("/inside")).isDir());
    EXPECT_FALSE(QFileInfo::exists(usrInfo + QStringLiteral(".kept1")));
}

// Started by a user who may not write the program folder: the window still works and each
// failed save at exit is shown.
TEST_F(MainWindow, AReadOnlyProgramFolderStartsAndReportsTheFailedSaves)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to switch to an unprivileged user";
    ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"one.mf2"}));
    OpenFolderToEverybody(m_Temp.path().toStdString());
    ::chmod(QFile::encodeName(m_Dir).constData(), 0555);
    const int result = RunUnprivileged([this]() {
        int fails = 0;
        Start();
        // The material cannot be written by this user, so the model refuses it; the window runs.
        if (m_Form->CurMode() != kLrnMode_Extn || !m_Form->Explorer()->isVisibleTo(m_Form.get()))
            fails |= 1;
        const QList<SeenMsgBox> boxes = Close(true);
        // Each box names its own file, whole.
        bool usrInfo = false, setting = false;
        for (const SeenMsgBox& box : boxes) {
            if (box.title != QLatin1String("Error"))
                continue;
            if (box.text.contains(QLatin1String(".mf2")))
                fails |= 8;
            usrInfo |= box.text.contains(QLatin1String("UsrInfo.mgr\""));
            setting |= box.text.contains(QLatin1String(".sta\""));
        }
        if (!usrInfo || !setting)
            fails |= 2;
        if (m_Form->isVisible())
            fails |= 4;
        Stop();
        return fails;
    });
    ::chmod(QFile::encodeName(m_Dir).constData(), 0755);
    EXPECT_EQ(result, 0);
}

// Runs the text wizard from the library dialog over the material "Films/Trip" of the library
// (open in the window): a movie and two subtitles of two dialogues, made in the dialog's folder.
// Message boxes are answered with their default ("This material exist. Overwrite?": Yes). The
// boxes' texts and the converting page's last word are handed back; false if the run stalled.
class MainWindowWizard : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        m_In = m_Temp.path() + QStringLiteral("/in/");
        QDir().mkpath(m_In);
        ASSERT_TRUE(WriteTripSources(m_In));
        ASSERT_TRUE(WriteLibraryTree(MtrlDir(), {"Films/Other.mf2", "Films/Trip.mf2"}));
    }

    QString Trip() const { return MtrlDir() + QStringLiteral("Films/Trip"); }

    bool RunWizardOverTrip(QStringList* aBoxes, QString* aLastWord)
    {
        // The library dialog and the text wizard run modally inside the clicks: driven from timers.
        bool driven = false;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            *aBoxes << box->text();
            if (box->defaultButton() != nullptr)
                box->defaultButton()->click();
            else
                box->reject();
        });
        answer.start();
        QTimer::singleShot(0, [&] {
            NmMtrlMgr::TMtrlMgrDialog* dialog = nullptr;
            if (!QTest::qWaitFor([&] {
                    return (dialog = qobject_cast<NmMtrlMgr::TMtrlMgrDialog*>(QApplication::activeModalWidget()));
                }))
                return;
            dialog->LibList()->setSelLibDir(MtrlDir() + QStringLiteral("Films"));
            QTimer::singleShot(0, [&] {
                TSingle2SubsWizard* wizard = nullptr;
                if (!QTest::qWaitFor([&] {
                        return (wizard = qobject_cast<TSingle2SubsWizard*>(QApplication::activeModalWidget()));
                    }))
                    return;
                driven = RunTripThroughWizard(wizard, m_In);
                *aLastWord = wizard->ConvertPageSingle()->LabelInfo()->text();
                QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
            });
            QTest::mouseClick(dialog->BttnSingleTxt(), Qt::LeftButton);
            dialog->done(QDialog::Rejected);
        });
        QTest::mouseClick(m_Form->BttnLibMgr(), Qt::LeftButton);
        answer.stop();
        return driven;
    }

    QString m_In;
};

// A wizard that makes a material over the one open in the window: the window closes it first,
// saving its history into its own files, and opens the new one when the wizard ends; the new
// files are never written with the old material's state.
TEST_F(MainWindowWizard, ReplacingTheOpenMaterialClosesItAndOpensTheNewOne)
{
    const QString trip = Trip();
    Start();
    WatchMsgBoxes([&]() { emit m_Form->Explorer()->sigOpenNewMtrl(trip); });
    ASSERT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), trip);
    ASSERT_EQ(m_Form->MtrlInfo()->GetMtrlInfoFixed()->getDilgCount(), 1);
    m_Form->MtrlInfo()->GetMtrlInfoHist()->BeginLrnMode(1, 1000);
    TakeCalls();

    QStringList boxes;
    QString lastWord;
    ASSERT_TRUE(RunWizardOverTrip(&boxes, &lastWord));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This material exist. Overwrite?")});
    // The old material was closed before its files went, the new one opened after the wizard.
    EXPECT_EQ(TakeCalls(), (QStringList{"Extn:CtrlStop", "Extn:CloseMtrl", "Extn:OpenMtrl", "Extn:OpenMtrl+"}));
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), trip);
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlInfoFixed()->getDilgCount(), 2);

    // Studied and closed again, the new material keeps loading with a history of its own.
    m_Form->MtrlInfo()->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 1, 3);
    EXPECT_TRUE(WatchMsgBoxes([&]() {
                    emit m_Form->Explorer()->sigOpenNewMtrl(MtrlDir() + QStringLiteral("Films/Other"));
                }).isEmpty());
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> again(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_EQ(0, again->LoadFromMtrlFile(trip, QFile::encodeName(trip).constData()));
    EXPECT_EQ(again->GetMtrlInfoFixed()->getDilgCount(), 2);
    EXPECT_EQ(again->GetMtrlInfoHist()->getDilgMark(kDilgMark_Ls, 1), 3);
}

// The learner of the modification mode stays with unsaved edits (Cancel in its save question)
// when a wizard is about to make a material over the open one: the window keeps the material
// open and untouched, and the wizard keeps the existing material as after a No.
TEST_F(MainWindowWizard, AnEditorThatStaysKeepsTheOpenMaterialFromTheWizard)
{
    const QString trip = Trip();
    Start();
    WatchMsgBoxes([&]() { emit m_Form->Explorer()->sigOpenNewMtrl(trip); });
    m_Form->mBttnLrnMode_Click(kLrnMode_Modify);
    ASSERT_EQ(m_Form->CurMode(), kLrnMode_Modify);
    ASSERT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), trip);
    const QByteArray stored = ReadAll(trip + QStringLiteral(".mf2"));
    m_Frames[kLrnMode_Modify]->m_CloseResult = NmLrnMode::kLrnModeFrame_Stayed;
    TakeCalls();

    QStringList boxes;
    QString lastWord;
    ASSERT_TRUE(RunWizardOverTrip(&boxes, &lastWord));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("This material exist. Overwrite?")});
    EXPECT_EQ(lastWord, QStringLiteral("The existing material \"Trip\" was kept."));
    EXPECT_EQ(TakeCalls(), (QStringList{"Modify:CtrlStop", "Modify:CloseMtrl"}));
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlFileBase(), trip);
    EXPECT_EQ(m_Form->MtrlInfo()->GetMtrlInfoFixed()->getDilgCount(), 1);
    EXPECT_EQ(ReadAll(trip + QStringLiteral(".mf2")), stored);
    EXPECT_FALSE(QFile::exists(trip + QStringLiteral(".ogg")));

    m_Frames[kLrnMode_Modify]->m_CloseResult = 0;
    Close(true);
}

} // namespace

#include "mainwindow_test.moc"
