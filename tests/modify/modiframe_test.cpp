// The modification container and its two pages driven as the main window drives them, on a
// small text material: the four buttons and the modified state through edits, undo, redo,
// saves (also failing ones), reloads, tab and mode switches and closes; what was saved reloads
// equal; positions and study periods reach the history.
#include "foundation/app/HotKeyTable.h"
#include "foundation/setting/Setting.h"
#include "modify/frame/LrnModeModiDilg.h"
#include "modify/frame/LrnModeModiPrgp.h"
#include "modify/frame/ModeModiContainer.h"
#include "modify/script/DrawScriptModiView.h"
#include "modify/script/ScriptModiTypes.h"
#include "modify/timeedit/ModifyPosWidget.h"
#include "modify/waveedit/DisplayAudioModiBase.h"
#include "modify/waveedit/DrawAudioModiBase.h"
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "modify/waveedit/DrawAudioModiPrgp.h"
#include "modify/waveform/AudioTimeScale.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/lrnmode/ILrnModeFrame.h"
#include "support/MsgBoxWatcher.h"
#include "support/RecordingMtrlInfo.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

inline void PrintTo(const QString& aText, std::ostream* aOut) { *aOut << '"' << aText.toStdString() << '"'; }

using namespace ParlaTest;
using NmLrnMode::TModeModiBase;
using NmLrnMode::TModeModiContainer;
using NmLrnMode::NmModify::TLrnModeModiDilg;
using NmLrnMode::NmModify::TLrnModeModiPrgp;

namespace {

const int kDilgCount = 6;
// Dialogue i lies at [1000 + 2000 i, 2500 + 2000 i]; paragraphs [0, 6000) and [6000, 12000).
int Begin(int i) { return 1000 + 2000 * i; }
int End(int i) { return 2500 + 2000 * i; }

// The material as a person would compare it: times and texts per dialogue, paragraph ranges.
std::vector<std::string> Content(NmMtrlInfo::IMtrlInfo* aInfo)
{
    std::vector<std::string> lines;
    NmMtrlInfo::IMtrlInfoFixed* fixed = aInfo->GetMtrlInfoFixed();
    for (int i = 0; i < fixed->getDilgCount(); ++i)
        lines.push_back(std::to_string(fixed->getDilgBeginMs(i)) + "-" + std::to_string(fixed->getDilgEndMs(i)) + " " +
                        fixed->getDilgOrigTxt(i).toStdString() + " / " + fixed->getDilgTranTxt(i).toStdString());
    for (int p = 0; p < fixed->getPrgpCount(); ++p) {
        int b = 0, e = 0;
        fixed->getPrgpTimeRange(p, &b, &e);
        lines.push_back("paragraph " + std::to_string(b) + "-" + std::to_string(e));
    }
    return lines;
}

// The main window's part in the keys: what the focused widget leaves goes to the mode frame.
class THostWindow : public QWidget {
public:
    TModeModiContainer* m_pFrame = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override
    {
        if (m_pFrame == nullptr || !m_pFrame->KeyPress(aEvent))
            aEvent->ignore();
    }
};

// Fails its saves with a chosen code while m_SaveFault is set.
class CSaveFaultMtrlInfo : public CRecordingMtrlInfo {
public:
    using CRecordingMtrlInfo::CRecordingMtrlInfo;
    int UpdateToMtrlFile() override { return m_SaveFault != 0 ? m_SaveFault : CRecordingMtrlInfo::UpdateToMtrlFile(); }
    int m_SaveFault = 0;
};

// The text of aBox's button that reads aWord (mnemonic marks aside).
QString Pick(const SeenMsgBox& aBox, const char* aWord)
{
    for (const QString& text : aBox.buttonTexts)
        if (QString(text).remove(QLatin1Char('&')) == QLatin1String(aWord))
            return text;
    return QString();
}

class ModiFrame : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        g_HotKeyTable.Init();
        s_Template = new QTemporaryDir();
        const QString base = s_Template->filePath(QStringLiteral("film"));
        const QByteArray base8 = QFile::encodeName(base);
        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        ASSERT_EQ(
            0, create->CreateMtrl(base, base8.constData(), 2, kDilgCount, QStringLiteral("ogg"), "hst", kDilgKind_Txt));
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < kDilgCount; ++i) {
            fixed->setDilgBeginMs(i, Begin(i));
            fixed->setDilgEndMs(i, End(i));
            fixed->setDilgOrigTxt(i, QStringLiteral("line %1").arg(i));
            fixed->setDilgTranTxt(i, QStringLiteral("Zeile %1").arg(i));
        }
        fixed->setPrgpTimeRange(0, 0, 6000);
        fixed->setPrgpTimeRange(1, 6000, 12000);
        ASSERT_EQ(0, create->SaveToMtrlFile());
    }
    static void TearDownTestSuite() { delete s_Template; }

protected:
    // Also called again by a test that runs several cases: each starts on a fresh copy.
    void SetUp() override
    {
        TearDown();
        ASSERT_TRUE(m_Dir.isValid());
        for (const QString& name : QDir(m_Dir.path()).entryList(QDir::Files))
            QFile::remove(m_Dir.filePath(name));
        for (const QString& name : QDir(s_Template->path()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(s_Template->filePath(name), m_Dir.filePath(name)));
        m_Real.reset(NmMtrlInfo::CreateMtrlInfo());
        m_Real->SetHistFileExt("hst");
        ASSERT_EQ(0, Load(m_Real.get()));
        m_Info = std::make_unique<CSaveFaultMtrlInfo>(m_Real.get());
        m_Setting.reset(NmSetting::CreateSetting());
        m_Frame = std::make_unique<TModeModiContainer>();
        m_Frame->resize(1000, 700);
        m_Frame->SetMtrl(m_Info.get());
        m_Frame->SetSetting(m_Setting.get());
    }

    void TearDown() override
    {
        m_Frame.reset();
        m_Host.reset();
        m_Info.reset();
        m_Real.reset();
    }

    int Load(NmMtrlInfo::IMtrlInfo* aInfo)
    {
        const QString base = m_Dir.filePath(QStringLiteral("film"));
        return aInfo->LoadFromMtrlFile(base, QFile::encodeName(base).constData());
    }

    // The material as stored on disk now.
    std::vector<std::string> Stored()
    {
        std::unique_ptr<NmMtrlInfo::IMtrlInfo> fresh(NmMtrlInfo::CreateMtrlInfo());
        fresh->SetHistFileExt("hst");
        EXPECT_EQ(0, Load(fresh.get()));
        return Content(fresh.get());
    }

    TModeModiBase* Page() { return qobject_cast<TModeModiBase*>(m_Frame->CurPageEntry().mPage); }

    // The container in an active window that passes it the keys, as the main window does.
    void ShowInHost(const QSize& aSize = QSize(1000, 700))
    {
        m_Host = std::make_unique<THostWindow>();
        m_Host->m_pFrame = m_Frame.get();
        auto* layout = new QVBoxLayout(m_Host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_Frame.get());
        m_Host->resize(aSize);
        m_Host->show();
        m_Host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_Host.get()));
    }

    // What the event loop does before the learner can act: the widgets a page built after the
    // window was shown appear, layouts settle.
    void Settle() { QTest::qWait(100); }

    // A key as the keyboard gives it: to the focused widget, or else to the window.
    void Press(int aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::focusWidget();
        QTest::keyClick(to != nullptr ? to : m_Host.get(), Qt::Key(aKey), aModifiers);
    }
    void Type(const QString& aText)
    {
        QWidget* to = QApplication::focusWidget();
        QTest::keyClicks(to != nullptr ? to : m_Host.get(), aText);
    }
    NmMtrlInfo::IMtrlInfoModify* Modify() { return m_Real->GetMtrlInfoModify(); }

    // An edit as the dialogue page's script pane makes it: the material first, then the signal.
    void EditText(int aDilgIndx, const QString& aTxt)
    {
        ASSERT_EQ(0, Modify()->setDilgOrigTxt(aDilgIndx, aTxt));
        auto* page = qobject_cast<TLrnModeModiDilg*>(Page());
        ASSERT_NE(page, nullptr);
        page->mDrawDilg_sigDilgTxtChanged(aDilgIndx);
    }

    bool Key(int aKey)
    {
        QKeyEvent event(QEvent::KeyPress, aKey, Qt::ControlModifier);
        return m_Frame->KeyPress(&event);
    }

    // Undo, Redo, Reload, Save enabled and the modified state, as five digits.
    std::string Bttns()
    {
        TModeModiBase* page = Page();
        std::string s;
        for (QToolButton* bttn : {page->BttnUndo(), page->BttnRedo(), page->BttnReload(), page->BttnSave()})
            s += bttn->isEnabled() ? '1' : '0';
        return s + (page->IsModified() ? '1' : '0');
    }

    static QTemporaryDir* s_Template;
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Real;
    std::unique_ptr<CSaveFaultMtrlInfo> m_Info;
    std::unique_ptr<NmSetting::ISetting> m_Setting;
    std::unique_ptr<TModeModiContainer> m_Frame;
    std::unique_ptr<THostWindow> m_Host;
};

QTemporaryDir* ModiFrame::s_Template = nullptr;

// Each event, then the four buttons and the modified state, and the boxes the events showed.
// e and f edit dialogues 0 and 1 (repeated edits of one merge); u, r, s are the Undo, Redo and
// Save hotkeys, U and R the buttons; x saves while the disk refuses; l is Reload answered Yes;
// t, T and D switch tabs answering the save prompt Cancel, Save and Discard; c, C and d close
// the material answering Cancel, Save and Discard; X closes while the disk refuses, saves
// again, then discards; Y does the same but answers the second question Cancel; m leaves the
// mode answering Cancel (and comes back only when it was left); o opens the material again.
// Cancel keeps the edits and the page as they are.
TEST_F(ModiFrame, ButtonsAndModifiedStateFollowTheEvents)
{
    const struct {
        const char* events;
        std::vector<std::string> after;
        QStringList boxes; // titles, in order
        bool editsKept;    // the edited text is in memory at the end
    } cases[] = {
        {"e", {"10111"}, {}, true},
        {"es", {"10111", "00000"}, {}, true},
        // After a save the Undo hotkey still undoes; the page is modified again.
        {"esu", {"10111", "00000", "01111"}, {}, false},
        {"esur", {"10111", "00000", "01111", "10000"}, {}, true},
        {"eU", {"10111", "01000"}, {}, false},
        {"eUR", {"10111", "01000", "10111"}, {}, true},
        {"efUU", {"10111", "10111", "11111", "01000"}, {}, false},
        // An edit of the same dialogue after a save is a step of its own.
        {"eseu", {"10111", "00000", "10111", "11000"}, {}, true},
        {"ex", {"10111", "10111"}, {"Error"}, true},
        {"exs", {"10111", "10111", "00000"}, {"Error"}, true},
        {"el", {"10111", "00000"}, {"Question"}, false},
        {"l", {"00000"}, {}, false},
        {"et", {"10111", "10111"}, {"Question"}, true},
        {"eT", {"10111", "00000"}, {"Question"}, true},
        {"eD", {"10111", "00000"}, {"Question"}, false},
        {"ec", {"10111", "10111"}, {"Question"}, true},
        {"eC", {"10111", "00000"}, {"Question"}, true},
        {"ed", {"10111", "00000"}, {"Question"}, false},
        // After Cancel the page goes on as before: undo, then a close that saves.
        {"ecu", {"10111", "10111", "01000"}, {"Question"}, false},
        {"etC", {"10111", "10111", "00000"}, {"Question", "Question"}, true},
        {"eX", {"10111", "00000"}, {"Question", "Error", "Question"}, false},
        {"eY", {"10111", "10111"}, {"Question", "Error", "Question"}, true},
        {"em", {"10111", "10111"}, {"Question"}, true},
        {"edoe", {"10111", "00000", "00000", "10111"}, {"Question"}, true},
        // Keys reach nothing while no material is open in the page.
        {"edus", {"10111", "00000", "00000", "00000"}, {"Question"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        SetUp();
        m_Frame->Activate();
        ASSERT_TRUE(Page()->IsMtrlOpened());
        ASSERT_EQ("00000", Bttns());
        QStringList boxes;
        int edit = 0;
        for (size_t i = 0; c.events[i] != '\0'; ++i) {
            const char event = c.events[i];
            int questions = 0;
            auto answer = [event, &questions](const SeenMsgBox& aBox) -> QString {
                if (aBox.title != QLatin1String("Question"))
                    return QString();
                ++questions;
                if (event == 'l')
                    return Pick(aBox, "Yes");
                // The close's question offers all three, the default saves.
                EXPECT_EQ(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, aBox.buttons);
                EXPECT_EQ(QMessageBox::Save, aBox.defaultButton);
                if (event == 't' || event == 'c' || event == 'm')
                    return Pick(aBox, "Cancel");
                if (event == 'D' || event == 'd')
                    return Pick(aBox, "Discard");
                if (event == 'X' || event == 'Y')
                    return Pick(aBox, questions == 1 ? "Save" : event == 'X' ? "Discard" : "Cancel");
                return Pick(aBox, "Save");
            };
            const int tab = m_Frame->TabBar()->currentIndex();
            m_Info->m_SaveFault = (event == 'x' || event == 'X' || event == 'Y') ? int(kMtrlErr_Write) : 0;
            const QList<SeenMsgBox> seen = WatchMsgBoxes(
                [&] {
                    switch (event) {
                    case 'e':
                        EditText(0, QStringLiteral("edit %1").arg(++edit));
                        break;
                    case 'f':
                        EditText(1, QStringLiteral("edit %1").arg(++edit));
                        break;
                    case 'u':
                        Key(Qt::Key_Z);
                        break;
                    case 'r':
                        Key(Qt::Key_Y);
                        break;
                    case 's':
                    case 'x':
                        Key(Qt::Key_S);
                        break;
                    case 'U':
                        Page()->BttnUndo()->click();
                        break;
                    case 'R':
                        Page()->BttnRedo()->click();
                        break;
                    case 'l':
                        Page()->BttnReload()->click();
                        break;
                    case 't':
                    case 'T':
                    case 'D':
                        m_Frame->TabBar()->setCurrentIndex(1 - m_Frame->TabBar()->currentIndex());
                        break;
                    case 'c':
                    case 'C':
                    case 'd':
                    case 'X':
                    case 'Y':
                        EXPECT_EQ(event == 'c' || event == 'Y' ? NmLrnMode::kLrnModeFrame_Stayed : 0,
                                  m_Frame->CloseMtrl());
                        break;
                    case 'm':
                        if (m_Frame->DeActivate() == 0)
                            m_Frame->Activate();
                        break;
                    case 'o':
                        m_Frame->OpenMtrl();
                        break;
                    }
                },
                answer);
            for (const SeenMsgBox& box : seen)
                boxes << box.title;
            m_Info->m_SaveFault = 0;
            // Cancel keeps the page: the tab, the open material.
            if (event == 't' || event == 'c' || event == 'm' || event == 'Y') {
                EXPECT_EQ(tab, m_Frame->TabBar()->currentIndex());
                EXPECT_TRUE(Page()->IsMtrlOpened());
                EXPECT_FALSE(Page()->isHidden());
            }
            EXPECT_EQ(c.after[i], Bttns()) << "after event " << i << " '" << event << "'";
        }
        EXPECT_EQ(c.boxes, boxes);
        const QString text0 = m_Real->GetMtrlInfoFixed()->getDilgOrigTxt(0);
        EXPECT_EQ(c.editsKept, text0.startsWith(QLatin1String("edit"))) << text0.toStdString();
        TearDown();
    }
}

// What the page saved is what a fresh load reads; a discarded edit never reaches the disk.
TEST_F(ModiFrame, SavedEditsReloadEqual)
{
    m_Frame->Activate();
    const std::vector<std::string> original = Stored();
    ASSERT_EQ(0, Modify()->setDilgBeginMs(2, 5100));
    ASSERT_EQ(0, Modify()->setDilgTranTxt(3, QStringLiteral("geändert \u4e2d")));
    Modify()->BeginCommand();
    ASSERT_EQ(0, Modify()->InsertDialogue(6, 13000, 13500));
    ASSERT_EQ(0, Modify()->InsertPrgp(3000));
    Modify()->EndCommand();
    qobject_cast<TLrnModeModiDilg*>(Page())->mDrawDilg_sigDilgTxtChanged(3);
    const std::vector<std::string> edited = Content(m_Real.get());
    ASSERT_NE(original, edited);
    EXPECT_EQ(original, Stored());

    Page()->BttnSave()->click();
    EXPECT_FALSE(Page()->IsModified());
    EXPECT_EQ(edited, Stored());

    // Reload after a further edit brings back the saved state, in memory and on disk.
    ASSERT_EQ(0, Modify()->setDilgEndMs(0, 2900));
    qobject_cast<TLrnModeModiDilg*>(Page())->mDrawDilg_sigDilgTxtChanged(0);
    WatchMsgBoxes([&] { Page()->BttnReload()->click(); }, [](const SeenMsgBox& aBox) { return Pick(aBox, "Yes"); });
    EXPECT_EQ(edited, Content(m_Real.get()));
    EXPECT_EQ(edited, Stored());
}

// Closing records where the learner was and the study period, also when the prompt's Discard
// reloads the material (which would otherwise drop both), and the next open starts there.
TEST_F(ModiFrame, CloseRecordsPositionAndStudyPeriod)
{
    for (bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited, Discard" : "not edited");
        SetUp();
        const QByteArray stored = ReadAll(m_Dir.filePath(QStringLiteral("film.mf2")));
        m_Frame->SetStartTimeMs(Begin(4) + 100);
        m_Frame->Activate();
        auto* page = qobject_cast<TLrnModeModiDilg*>(Page());
        EXPECT_EQ(Begin(4), page->GetCurTimeMs());
        if (edited)
            EditText(4, QStringLiteral("dropped"));
        const QList<SeenMsgBox> seen =
            WatchMsgBoxes([&] { m_Frame->CloseMtrl(); }, [](const SeenMsgBox& aBox) { return Pick(aBox, "Discard"); });
        EXPECT_EQ(edited ? 1 : 0, seen.size());
        int pos = -1;
        m_Real->GetMtrlInfoHist()->getLrnModeLastPos(kLrnMode_Modify, &pos);
        EXPECT_EQ(Begin(4), pos);
        EXPECT_EQ((std::vector<std::string>{"Begin 3", "End 3"}),
                  std::vector<std::string>(m_Info->m_Periods.end() - 2, m_Info->m_Periods.end()));
        EXPECT_EQ("line 4", m_Real->GetMtrlInfoFixed()->getDilgOrigTxt(4).toStdString());
        EXPECT_EQ(stored, ReadAll(m_Dir.filePath(QStringLiteral("film.mf2"))));

        // The start time was used once: the next open takes the stored position.
        m_Real->GetMtrlInfoHist()->setLrnModeLastPos(kLrnMode_Modify, Begin(1) + 10);
        m_Frame->OpenMtrl();
        EXPECT_EQ(Begin(1), page->GetCurTimeMs());
        m_Frame->CloseMtrl();
        // A negative stored position opens at 0, between dialogues.
        m_Real->GetMtrlInfoHist()->setLrnModeLastPos(kLrnMode_Modify, -5);
        m_Frame->OpenMtrl();
        EXPECT_EQ(0, page->GetCurTimeMs());
        TearDown();
    }
}

// A tab change closes the material in the old page and opens it in the new one at the old
// page's position with an empty undo history; only the current page is visible.
TEST_F(ModiFrame, TabChangeHandsThePositionOver)
{
    m_Frame->show();
    m_Frame->SetStartTimeMs(Begin(3) + 200);
    m_Frame->Activate();
    auto* dilg = qobject_cast<TLrnModeModiDilg*>(m_Frame->PageEntry(0).mPage);
    auto* prgp = qobject_cast<TLrnModeModiPrgp*>(m_Frame->PageEntry(1).mPage);
    ASSERT_TRUE(dilg && prgp);
    EXPECT_TRUE(dilg->isVisible());
    EXPECT_FALSE(prgp->isVisible());
    EditText(3, QStringLiteral("kept"));
    WatchMsgBoxes([&] { m_Frame->TabBar()->setCurrentIndex(1); },
                  [](const SeenMsgBox& aBox) { return Pick(aBox, "Save"); });
    EXPECT_FALSE(dilg->isVisible());
    EXPECT_TRUE(prgp->isVisible());
    EXPECT_FALSE(dilg->IsMtrlOpened());
    EXPECT_TRUE(prgp->IsMtrlOpened());
    // The dialogue's begin lies inside the first paragraph: a plain position there.
    EXPECT_EQ(Begin(3), prgp->ActvPrgpDlmt().mMs);
    EXPECT_EQ(int(NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None), prgp->ActvPrgpDlmt().mType);
    EXPECT_EQ("00000", Bttns());
    bool more = true;
    int ms = 0;
    Modify()->Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ("kept", m_Real->GetMtrlInfoFixed()->getDilgOrigTxt(3).toStdString());

    // And back: the dialogue page opens on the same dialogue.
    m_Frame->TabBar()->setCurrentIndex(0);
    EXPECT_EQ(Begin(3), dilg->GetCurTimeMs());
}

// A material the user may not write, as an unprivileged user: Save shows the error and the
// page stays modified with its edits; the file is unchanged.
TEST_F(ModiFrame, ReadOnlyMaterialKeepsTheEdits)
{
    const QString file = m_Dir.filePath(QStringLiteral("film.mf2"));
    const QByteArray before = ReadAll(file);
    OpenFolderToEverybody(QFile::encodeName(m_Dir.path()).toStdString());
    ASSERT_EQ(0, chmod(QFile::encodeName(file).constData(), 0444));
    const int rc = RunUnprivileged([&] {
        m_Frame->Activate();
        EditText(2, QStringLiteral("cannot stay"));
        const QList<SeenMsgBox> seen = WatchMsgBoxes([&] { Page()->BttnSave()->click(); });
        if (seen.size() != 1 || seen[0].title != QLatin1String("Error"))
            return 1;
        if (Bttns() != "10111")
            return 2;
        if (m_Real->GetMtrlInfoFixed()->getDilgOrigTxt(2) != QLatin1String("cannot stay"))
            return 3;
        return 0;
    });
    EXPECT_EQ(0, rc);
    EXPECT_EQ(before, ReadAll(file));
}

// A material another running copy holds: Save says so, and writes nothing; the edits stay.
TEST_F(ModiFrame, AMaterialOpenInAnotherCopyIsNotSavedAndTheBoxSaysWhy)
{
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> other(NmMtrlInfo::CreateMtrlInfo());
    other->SetHistFileExt("hst");
    m_Real->CloseMtrl();
    ASSERT_EQ(0, Load(other.get()));
    ASSERT_EQ(0, Load(m_Real.get()));
    ASSERT_TRUE(m_Real->IsMtrlOpenElsewhere());
    const QString file = m_Dir.filePath(QStringLiteral("film.mf2"));
    const QByteArray before = ReadAll(file);
    m_Frame->Activate();
    EditText(2, QStringLiteral("not here"));
    const QList<SeenMsgBox> seen = WatchMsgBoxes([&] { Page()->BttnSave()->click(); });
    ASSERT_EQ(1, seen.size());
    EXPECT_EQ(QStringLiteral("Material in use"), seen[0].title);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("\"film\" is open in another running Parlavista")))
        << seen[0].text.toStdString();
    EXPECT_FALSE(seen[0].text.contains(QStringLiteral("unwritable")));
    EXPECT_EQ("10111", Bttns());
    EXPECT_EQ(before, ReadAll(file));
    EXPECT_EQ(QStringLiteral("not here"), m_Real->GetMtrlInfoFixed()->getDilgOrigTxt(2));
}

// In the script's text mode a click into a line gives it the keyboard: every key edits the
// line (none acts as the page's hotkey), and the edit is one undo step. Enter, Escape or a
// click on the waveform ends the edit and the hotkeys work again.
TEST_F(ModiFrame, TypingInAScriptLineEditsItUntilTheEditEnds)
{
    const struct {
        const char* name;
        int leaveKey; // 0: a click on the waveform
    } cases[] = {{"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"click on the waveform", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ShowInHost();
        m_Frame->SetStartTimeMs(Begin(2));
        m_Frame->Activate();
        Settle();
        auto* page = qobject_cast<TLrnModeModiDilg*>(Page());
        ASSERT_NE(page, nullptr);
        std::vector<std::string> expected = Content(m_Real.get());
        Press(Qt::Key_O); // the text mode's hotkey
        auto* view = page->findChild<UIDrawMtrl::UiDrawScriptModi::WDrawScriptModiView*>();
        ASSERT_NE(view, nullptr);
        QGraphicsTextItem* line = nullptr;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (item->type() == UIDrawMtrl::UiDrawScriptModi::kItemType_DilgText &&
                static_cast<QGraphicsTextItem*>(item)->toPlainText() == QLatin1String(" line 2"))
                line = static_cast<QGraphicsTextItem*>(item);
        }
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(line->sceneBoundingRect().center()));
        // End, Space, Left, Right, Home and the letters are all hotkeys of the page.
        Press(Qt::Key_End);
        Type(QStringLiteral(" Pleasx"));
        Press(Qt::Key_Backspace);
        Type(QStringLiteral("e"));
        for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
            Press(key);
        Type(QStringLiteral("!"));
        if (c.leaveKey != 0) {
            Press(c.leaveKey);
        } else {
            auto* wave = page->findChild<NmDisplayAudio::NmDilg::FDrawAudioModiDilg*>();
            ASSERT_NE(wave, nullptr);
            QTest::mouseClick(wave, Qt::LeftButton, Qt::NoModifier, QPoint(5, wave->height() / 2));
        }
        expected[2] = "5000-6500 line 2 Please! / Zeile 2";
        EXPECT_EQ(expected, Content(m_Real.get()));
        EXPECT_EQ("10111", Bttns());

        // The hotkeys are back: End goes to the last dialogue, Undo takes the whole edit back.
        Press(Qt::Key_End);
        EXPECT_EQ(Begin(kDilgCount - 1), page->GetCurTimeMs());
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QStringLiteral("line 2"), m_Real->GetMtrlInfoFixed()->getDilgOrigTxt(2));
        EXPECT_FALSE(Page()->BttnUndo()->isEnabled());
        TearDown();
    }
}

// The tab bar never takes the focus; the arrows stay the page's hotkeys wherever the Tab key
// put the focus inside the page, and the tab stays.
TEST_F(ModiFrame, TheTabBarTakesNoFocusAndTheArrowsStayThePagesHotkeys)
{
    ShowInHost();
    m_Frame->SetStartTimeMs(Begin(1));
    m_Frame->Activate();
    Settle();
    auto* page = qobject_cast<TLrnModeModiDilg*>(Page());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(m_Frame->TabBar(), focus);
        EXPECT_TRUE(focus == nullptr || focus == m_Host.get() || page->isAncestorOf(focus) || focus == page)
            << focus->metaObject()->className();
        const int before = page->GetCurTimeMs();
        Press(Qt::Key_Right);
        EXPECT_EQ(0, m_Frame->TabBar()->currentIndex());
        EXPECT_LT(before, page->GetCurTimeMs());
        Press(Qt::Key_Left);
        EXPECT_EQ(before, page->GetCurTimeMs());
    }
}

// The time fields read as times (two digits for minutes and seconds, three for milliseconds)
// and each spin box of the page shows its largest value whole.
TEST_F(ModiFrame, TimeFieldsShowEveryDigit)
{
    ShowInHost();
    m_Frame->SetStartTimeMs(Begin(2));
    m_Frame->Activate();
    Settle();
    QStringList shown;
    for (auto* field : Page()->findChildren<NmPlayMtrlModi::NmComm::TModifyPosWidget*>()) {
        if (!field->isVisible())
            continue;
        QStringList texts;
        auto boxes = field->findChildren<QSpinBox*>();
        std::sort(boxes.begin(), boxes.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        for (QSpinBox* box : boxes)
            texts << box->text();
        shown << texts.join(QLatin1Char('|'));
    }
    // The batch shift's begin: the active dialogue's, 5 s.
    EXPECT_EQ(QStringList{QStringLiteral("0|00|05|000")}, shown);

    for (QSpinBox* box : Page()->findChildren<QSpinBox*>()) {
        if (!box->isVisible())
            continue;
        // The normal range ends a step below the maximum where the step carries.
        const int largest = box->minimum() < 0 ? box->maximum() - box->singleStep() : box->maximum();
        const QString digits(QString::number(largest).size(), QLatin1Char('9'));
        QLineEdit* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(digits) + 4, edit->width())
            << "largest " << largest << " in a box " << box->width() << " wide";
    }
}

// On a screen of 640 x 360 logical pixels (1280 x 720 at a scale factor of 2) the main window
// leaves the mode about 200 of them: the page scrolls, and even at its smallest height the
// dialogue waveform keeps a height to work with.
TEST_F(ModiFrame, TheDialogueWaveformKeepsItsHeightOnASmallScreen)
{
    ShowInHost(QSize(640, 200));
    m_Frame->Activate();
    Settle();
    auto* scroll = m_Frame->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The scroll range follows the page's layout, which settles in later events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() > 0; }, 2000));
    auto* wave = Page()->findChild<NmDisplayAudio::NmDilg::FDrawAudioModiDilg*>();
    ASSERT_NE(wave, nullptr);
    Page()->resize(Page()->width(), Page()->minimumSizeHint().height());
    EXPECT_GE(wave->height(), 80);
}

// Ruler and thumbnail show the paragraph waveform's view after each open, tab switch, undo,
// redo and reload, also when the view comes back to the material's start.
TEST_F(ModiFrame, TheParagraphRulerFollowsTheWaveform)
{
    m_Real->GetMtrlInfoFixed()->setMtrlDurationMs(300000);
    ShowInHost();
    m_Frame->TabBar()->setCurrentIndex(1);
    m_Frame->CloseMtrl();
    m_Frame->SetStartTimeMs(250000);
    m_Frame->OpenMtrl();
    Settle();
    auto* prgp = qobject_cast<TLrnModeModiPrgp*>(m_Frame->PageEntry(1).mPage);
    ASSERT_TRUE(prgp->IsMtrlOpened());
    auto* display = prgp->findChild<NmDisplayAudio::WDisplayAudioModiBase*>();
    auto* wave = prgp->findChild<NmDisplayAudio::NmPrgp::FDrawAudioModiPrgp*>();
    ASSERT_TRUE(display && wave);
    auto inStep = [&](const char* aAfter) {
        EXPECT_EQ(wave->BeginMs(), display->Ruler()->BeginMs()) << aAfter;
        EXPECT_EQ(wave->MsPerPixel(), display->Ruler()->MsPerPixel()) << aAfter;
    };
    inStep("the open");
    EXPECT_GT(wave->BeginMs(), 200000);

    // To the dialogue page, to its first dialogue, and back: the view starts at 0 again.
    QTest::mouseClick(m_Frame->TabBar(), Qt::LeftButton, Qt::NoModifier, m_Frame->TabBar()->tabRect(0).center());
    ASSERT_EQ(0, m_Frame->TabBar()->currentIndex());
    Settle();
    Press(Qt::Key_Home);
    QTest::mouseClick(m_Frame->TabBar(), Qt::LeftButton, Qt::NoModifier, m_Frame->TabBar()->tabRect(1).center());
    Settle();
    ASSERT_EQ(1, m_Frame->TabBar()->currentIndex());
    EXPECT_EQ(0, wave->BeginMs());
    inStep("the tab switch");

    // A delimiter far on (the seek buttons need the audio, which this material lacks), then
    // undo, redo and reload, each of which shows the material again at the change.
    ASSERT_EQ(0, Modify()->InsertPrgp(280000));
    Press(Qt::Key_Z, Qt::ControlModifier);
    inStep("undo");
    Press(Qt::Key_Y, Qt::ControlModifier);
    inStep("redo");
    EXPECT_GT(wave->BeginMs(), 200000);
    WatchMsgBoxes([&] { Page()->BttnReload()->click(); }, [](const SeenMsgBox& aBox) { return Pick(aBox, "Yes"); });
    inStep("reload");
}

} // namespace
