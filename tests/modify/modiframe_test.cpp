// The modification container and its two pages driven as the main window drives them, on a
// small text material: the four buttons and the modified state through edits, undo, redo,
// saves (also failing ones), reloads, tab and mode switches and closes; what was saved reloads
// equal; positions and study periods reach the history.
#include "foundation/app/HotKeyTable.h"
#include "foundation/setting/Setting.h"
#include "modify/frame/LrnModeModiDilg.h"
#include "modify/frame/LrnModeModiPrgp.h"
#include "modify/frame/ModeModiContainer.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/MsgBoxWatcher.h"
#include "support/RecordingMtrlInfo.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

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
};

QTemporaryDir* ModiFrame::s_Template = nullptr;

// Each event, then the four buttons and the modified state, and the boxes the events showed.
// e and f edit dialogues 0 and 1 (repeated edits of one merge); u, r, s are the Undo, Redo and
// Save hotkeys, U and R the buttons; x saves while the disk refuses; l is Reload answered Yes;
// t and T switch tabs answering the save prompt Cancel and Save; c and C close the material
// answering Cancel and Save; X closes while the disk refuses, saves again, then discards; m
// leaves the mode and comes back answering Cancel; o opens the material again.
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
        {"et", {"10111", "00000"}, {"Question"}, false},
        {"eT", {"10111", "00000"}, {"Question"}, true},
        {"ec", {"10111", "00000"}, {"Question"}, false},
        {"eC", {"10111", "00000"}, {"Question"}, true},
        {"eX", {"10111", "00000"}, {"Question", "Error", "Question"}, false},
        {"em", {"10111", "00000"}, {"Question"}, false},
        {"ecoe", {"10111", "00000", "00000", "10111"}, {"Question"}, true},
        // Keys reach nothing while no material is open in the page.
        {"ecus", {"10111", "00000", "00000", "00000"}, {"Question"}, false},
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
            auto answer = [event](const SeenMsgBox& aBox) -> QString {
                if (aBox.title != QLatin1String("Question"))
                    return QString();
                if (event == 't' || event == 'c' || event == 'm')
                    return Pick(aBox, "Cancel");
                if (event == 'X')
                    return Pick(aBox, "Discard").isEmpty() ? Pick(aBox, "Save") : Pick(aBox, "Discard");
                return Pick(aBox, event == 'l' ? "Yes" : "Save");
            };
            m_Info->m_SaveFault = (event == 'x' || event == 'X') ? int(kMtrlErr_Write) : 0;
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
                        m_Frame->TabBar()->setCurrentIndex(1 - m_Frame->TabBar()->currentIndex());
                        break;
                    case 'c':
                    case 'C':
                    case 'X':
                        m_Frame->CloseMtrl();
                        break;
                    case 'm':
                        m_Frame->DeActivate();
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

// Closing records where the learner was and the study period, also when the prompt's Cancel
// reloads the material (which would otherwise drop both), and the next open starts there.
TEST_F(ModiFrame, CloseRecordsPositionAndStudyPeriod)
{
    for (bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited, Cancel" : "not edited");
        SetUp();
        m_Frame->SetStartTimeMs(Begin(4) + 100);
        m_Frame->Activate();
        auto* page = qobject_cast<TLrnModeModiDilg*>(Page());
        EXPECT_EQ(Begin(4), page->GetCurTimeMs());
        if (edited)
            EditText(4, QStringLiteral("dropped"));
        const QList<SeenMsgBox> seen =
            WatchMsgBoxes([&] { m_Frame->CloseMtrl(); }, [](const SeenMsgBox& aBox) { return Pick(aBox, "Cancel"); });
        EXPECT_EQ(edited ? 1 : 0, seen.size());
        int pos = -1;
        m_Real->GetMtrlInfoHist()->getLrnModeLastPos(kLrnMode_Modify, &pos);
        EXPECT_EQ(Begin(4), pos);
        EXPECT_EQ((std::vector<std::string>{"Begin 3", "End 3"}),
                  std::vector<std::string>(m_Info->m_Periods.end() - 2, m_Info->m_Periods.end()));
        EXPECT_EQ("line 4", m_Real->GetMtrlInfoFixed()->getDilgOrigTxt(4).toStdString());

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

} // namespace
