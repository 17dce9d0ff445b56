// The two modification script panes over materials written through the creation interfaces:
// which rows they lay out around the active position, paging, the scene modes and their tool
// bar, connection commands with and without automatic refresh, the paragraphing pane's
// positions and its label column.
#include "ScriptModiHelpers.h"

#include "modify/script/DilgItemText.h"
#include "modify/script/DrawMtrlModiPrgp.h"
#include "modify/script/DrawMtrlModify.h"
#include "modify/script/DrawScriptModiView.h"
#include "study/script/DrawLabelDilgIndx.h"
#include "modify/script/DrawLabelModiPrgp.h"
#include "support/ScriptFixture.h"

#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace ScriptModiTest;
using namespace UIDrawMtrl;
using NmGlblDef::NmModiDilg::SActvModiDilgPos;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
using ParlaTest::CTestMtrl;
using ParlaTest::Dilgs;
using UIDrawMtrl::UiDrawLabel::WDrawLabelModiPrgp;

namespace {

// Sets the rows a layout left, as a given screen would.
class CPagedModify : public WDrawMtrlModify {
public:
    // Writes the protected members directly, so PageDown can be checked for any first row and row
    // count without laying the pane out.
    void SetVisibleRows(int aFirst, int aCount)
    {
        m_FirstVisibleDilg = aFirst;
        m_VisibleDilgCount = aCount;
    }
};

class ScriptPaneTest : public ::testing::Test {
protected:
    // One application for the whole suite; the panes are widgets and need it.
    static void SetUpTestSuite() { EnsureApp(); }

    template <class TPane>
    void Open(TPane* aPane, const ParlaTest::SMtrlShape& aShape, int aHeight = 400)
    {
        // Each Open replaces the fixture's material, so a test gets a fresh one per pane it opens.
        m_Mtrl = std::make_unique<ParlaTest::CTestMtrl>(aShape);
        aPane->SetMtrl(m_Mtrl->Info());
        aPane->resize(700, aHeight);
        aPane->show();
        // Events are processed before MtrlOpened, so the pane is shown at 700 px wide when the
        // material is opened.
        QCoreApplication::processEvents();
        aPane->MtrlOpened();
    }

    // An existing-dialogue position carrying the dialogue's stored begin and end times, as the
    // pane expects for an active dialogue.
    SActvModiDilgPos PosOf(int aDilg)
    {
        NmMtrlInfo::IMtrlInfoFixed* fixed = m_Mtrl->Info()->GetMtrlInfoFixed();
        return SActvModiDilgPos{NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, aDilg, fixed->getDilgBeginMs(aDilg),
                                fixed->getDilgEndMs(aDilg)};
    }

    NmMtrlInfo::IMtrlInfoModify* Modify() { return m_Mtrl->Info()->GetMtrlInfoModify(); }

    // Returns whether KeyPress handled the key. For 'Q' it returns false.
    static bool Key(WDrawMtrlModify* aPane, int aKey)
    {
        QKeyEvent event(QEvent::KeyPress, aKey, Qt::NoModifier);
        return aPane->KeyPress(&event);
    }

    std::unique_ptr<ParlaTest::CTestMtrl> m_Mtrl;
};

TEST_F(ScriptPaneTest, TheActiveDialogueIsTheThirdRowWhereTheRowsAllowIt)
{
    WDrawMtrlModify pane;
    Open(&pane, ParlaTest::Dilgs(40, 5));
    struct SCase {
        int active, first;
    } cases[] = {{10, 8}, {0, 0}, {1, 0}, {39, 37}};
    for (const SCase& c : cases) {
        pane.SetActvDilgPos(PosOf(c.active));
        EXPECT_EQ(c.first, pane.FirstVisibleDilg()) << c.active;
        // The scroll bar follows the active dialogue, not the first row.
        EXPECT_EQ(c.active, pane.ScrollBar()->value()) << c.active;
        EXPECT_TRUE(pane.IndxLabel()->HasMarker()) << c.active;
    }
    // A dialogue already shown above the last row leaves the rows where they are.
    pane.SetActvDilgPos(PosOf(10));
    // Dialogue 9 is already shown in the rows starting at 8, so nothing scrolls.
    pane.SetActvDilgPos(PosOf(9));
    EXPECT_EQ(8, pane.FirstVisibleDilg());
    // The column repeats the scene's dialogue rows.
    int dilgRows = 0;
    for (const auto& row : pane.IndxLabel()->Rows())
        dilgRows += row.mKind == 0;
    EXPECT_EQ(pane.DrawScene()->RowList().size(), dilgRows);
    EXPECT_GE(pane.VisibleDilgCount(), 3);
}

TEST_F(ScriptPaneTest, AMaterialWithoutDialoguesOrAPaneWithoutAnActiveDialogueLaysNothingOut)
{
    WDrawMtrlModify pane;
    Open(&pane, ParlaTest::Dilgs(0));
    // A material with no dialogues and a position of type 2 with no dialogue leave the scene empty
    // and the first row at -1.
    pane.SetActvDilgPos(SActvModiDilgPos{2, -1, -1, -1});
    pane.Relayout();
    EXPECT_TRUE(pane.DrawScene()->items().isEmpty());
    EXPECT_EQ(-1, pane.FirstVisibleDilg());

    WDrawMtrlModify other;
    Open(&other, ParlaTest::Dilgs(10));
    // A pane that was never given an active dialogue lays out nothing, even with ten dialogues.
    other.Relayout();
    EXPECT_TRUE(other.DrawScene()->items().isEmpty());
}

TEST_F(ScriptPaneTest, PageDownShowsTheLastRowsAgainAtTheTop)
{
    CPagedModify pane;
    Open(&pane, ParlaTest::Dilgs(40));
    struct SCase {
        int first, visible, newFirst;
    } cases[] = {{0, 10, 7}, {0, 9, 6}, {0, 8, 6}, {0, 5, 3}, {0, 4, 3}, {12, 2, 13}, {12, 1, 13}, {39, 1, 39}};
    for (const SCase& c : cases) {
        pane.SetVisibleRows(c.first, c.visible);
        EXPECT_EQ(c.newFirst, pane.PageDown()) << c.first << " " << c.visible;
    }
}

TEST_F(ScriptPaneTest, PageUpEndsWhereTheOldFirstRowIsStillShown)
{
    WDrawMtrlModify pane;
    Open(&pane, ParlaTest::Dilgs(40));
    for (int first : {20, 37, 3, 1}) {
        pane.ScrollToDilg(first);
        ASSERT_EQ(first, pane.FirstVisibleDilg());
        const int now = pane.PageUp();
        // The new first row lies above the old one, but the old first row is still within the rows
        // now shown.
        EXPECT_LT(now, first) << first;
        EXPECT_GT(now + pane.VisibleDilgCount(), first) << first;
    }
    pane.ScrollToDilg(0);
    // At the top, paging up stays at 0.
    EXPECT_EQ(0, pane.PageUp());
}

TEST_F(ScriptPaneTest, ModeButtonsAndHotkeysSwitchTheScene)
{
    WDrawMtrlModify pane;
    Open(&pane, ParlaTest::Dilgs(5));
    EXPECT_TRUE(pane.mFrameToolBar->isEnabled());
    EXPECT_FALSE(pane.mFrameAddDel->isVisibleTo(&pane));
    struct SCase {
        int key;
        QToolButton* button;
        int mode;
    } cases[] = {{'P', pane.mBttnConnect, kSceneMode_Connect},
                 {'O', pane.mBttnModifyTxt, kSceneMode_ModifyTxt},
                 {'I', pane.mBttnSeleDilg, kSceneMode_SeleDilg}};
    for (bool byKey : {true, false}) {
        for (const SCase& c : cases) {
            if (byKey)
                EXPECT_TRUE(Key(&pane, c.key));
            else
                QTest::mouseClick(c.button, Qt::LeftButton);
            EXPECT_EQ(c.mode, pane.DrawScene()->SceneMode());
            // The refresh frame shows only in the connecting mode.
            EXPECT_EQ(c.mode == kSceneMode_Connect, pane.mFrameRefresh->isVisibleTo(&pane));
            for (const SCase& other : cases)
                EXPECT_EQ(other.button == c.button, other.button->isChecked()) << c.mode;
            // With no arrow selected and nothing waiting for refresh, both buttons stay disabled
            // in every mode.
            EXPECT_FALSE(pane.mBttnDelConnect->isEnabled());
            EXPECT_FALSE(pane.mBttnRefresh->isEnabled());
        }
    }
    EXPECT_FALSE(Key(&pane, 'Q'));
    // Closing the material disables the tool bar and empties the scene.
    pane.MtrlClosed();
    EXPECT_FALSE(pane.mFrameToolBar->isEnabled());
    EXPECT_TRUE(pane.DrawScene()->items().isEmpty());
}

TEST_F(ScriptPaneTest, AVobSubMaterialCannotBeEditedByButtonButByItsHotkey)
{
    WDrawMtrlModify pane;
    ParlaTest::SMtrlShape shape = ParlaTest::Dilgs(4);
    shape.kind = kDilgKind_VobSub;
    Open(&pane, shape);
    // A VobSub material disables the text-editing button, yet the 'O' hotkey still switches to
    // that mode.
    EXPECT_FALSE(pane.mBttnModifyTxt->isEnabled());
    EXPECT_TRUE(pane.mBttnConnect->isEnabled());
    EXPECT_TRUE(Key(&pane, 'O'));
    EXPECT_EQ(kSceneMode_ModifyTxt, pane.DrawScene()->SceneMode());
}

TEST_F(ScriptPaneTest, ConnectionChangesRefreshTheRowsOrWaitForRefresh)
{
    // The same deletion runs once with automatic refresh and once with refresh by hand.
    for (bool autoRefresh : {true, false}) {
        SCOPED_TRACE(autoRefresh ? "auto refresh" : "refresh by hand");
        WDrawMtrlModify pane;
        Open(&pane, ParlaTest::Dilgs(6));
        pane.SetActvDilgPos(PosOf(2));
        pane.mBttnAutoRefresh->setChecked(autoRefresh);
        QTest::mouseClick(pane.mBttnConnect, Qt::LeftButton);
        std::vector<SActvModiDilgPos> counted;
        QObject::connect(&pane, &WDrawMtrlModify::sigDilgCountChanged,
                         [&counted](SActvModiDilgPos aPos) { counted.push_back(aPos); });

        // Two arrows selected and deleted with the button: one undo step.
        for (int d : {1, 3})
            FindLine(pane.DrawScene(), kDilgItemLang_Target, d)->m_pArrow->setSelected(true);
        EXPECT_TRUE(pane.mBttnDelConnect->isEnabled());
        QTest::mouseClick(pane.mBttnDelConnect, Qt::LeftButton);
        EXPECT_EQ(8, m_Mtrl->Info()->GetMtrlInfoFixed()->getDilgCount());
        EXPECT_FALSE(pane.mBttnDelConnect->isEnabled());
        ASSERT_EQ(1u, counted.size());
        // The count signal arrives once for both splits and carries no active dialogue, only a
        // time.
        EXPECT_EQ(NmGlblDef::NmModiDilg::kActvModiDilgPos_None, counted[0].mType);
        EXPECT_EQ(2000, counted[0].mBeginMs);

        // Laid out again, the split-off native line sits in a row of its own below its old
        // target line; until then it stays beside it.
        auto splitBesideTarget = [&pane] {
            CDilgItemBase* split = FindLine(pane.DrawScene(), kDilgItemLang_Native, 2);
            CDilgItemBase* target = FindLine(pane.DrawScene(), kDilgItemLang_Target, 1);
            EXPECT_TRUE(split && target);
            EXPECT_EQ(QStringLiteral("Zeile 1"), split ? split->GetTxt() : QString());
            return split && target && AsGraphicsItem(split)->y() == AsGraphicsItem(target)->y();
        };
        // With automatic refresh, the rows are relaid at once. Otherwise the refresh button waits
        // to be clicked.
        EXPECT_EQ(!autoRefresh, splitBesideTarget());
        EXPECT_EQ(!autoRefresh, pane.mBttnRefresh->isEnabled());
        if (!autoRefresh) {
            QTest::mouseClick(pane.mBttnRefresh, Qt::LeftButton);
            EXPECT_FALSE(splitBesideTarget());
            EXPECT_FALSE(pane.mBttnRefresh->isEnabled());
        }
        bool more = true;
        int ms = 0;
        // Both deletions form one undo step, which restores the 6 dialogues.
        Modify()->Undo(&more, &ms);
        EXPECT_EQ(6, m_Mtrl->Info()->GetMtrlInfoFixed()->getDilgCount());
        EXPECT_FALSE(more);
    }
}

TEST_F(ScriptPaneTest, APaneOutlivesTheToolBarItsPageTookOver)
{
    // On the heap, so the tool bar can be deleted before the pane.
    auto* pane = new WDrawMtrlModify;
    Open(pane, ParlaTest::Dilgs(5));
    pane->SetActvDilgPos(PosOf(1));
    QTest::mouseClick(pane->mBttnConnect, Qt::LeftButton);
    FindLine(pane->DrawScene(), kDilgItemLang_Target, 1)->m_pArrow->setSelected(true);
    // The page holds the tool bar in its button column and may delete it first.
    delete pane->mFrameToolBar;
    delete pane;
}

TEST_F(ScriptPaneTest, TheDialoguePaneRelaysClicksAndTextChanges)
{
    WDrawMtrlModify pane;
    Open(&pane, ParlaTest::Dilgs(5));
    pane.SetActvDilgPos(PosOf(0));
    QSignalSpy clicked(&pane, &WDrawMtrlModify::sigDilgItemClicked);
    QSignalSpy changed(&pane, &WDrawMtrlModify::sigDilgTxtChanged);
    CDilgItemBase* line = FindLine(pane.DrawScene(), kDilgItemLang_Target, 1);
    // A press on dialogue 1's target line reports dialogue 1.
    SendMouse(pane.DrawScene(), QEvent::GraphicsSceneMousePress, Centre(line));
    ASSERT_EQ(1, clicked.size());
    EXPECT_EQ(1, clicked[0][0].toInt());
    // The leading blank shown in a text item is not stored: " new" is written as "new".
    static_cast<TDilgItemText*>(line)->setPlainText(QStringLiteral(" new"));
    ASSERT_EQ(1, changed.size());
    EXPECT_EQ(QStringLiteral("new"), m_Mtrl->Info()->GetMtrlInfoFixed()->getDilgOrigTxt(1));
}

TEST_F(ScriptPaneTest, AClickInTheParagraphPaneIsAPlaceInTheMiddleOfTheDialogue)
{
    WDrawMtrlModiPrgp pane;
    Open(&pane, ParlaTest::Dilgs(20, 5));
    // An existing delimiter at 10000 puts dialogue 8 at the top.
    pane.SetActvPrgpDlmt(SActvPrgpDlmt{NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist, 1, 10000});
    EXPECT_EQ(8, pane.FirstVisibleDilg());
    std::vector<SActvPrgpDlmt> clicked;
    QObject::connect(&pane, &WDrawMtrlModiPrgp::sigActvPosClicked,
                     [&clicked](SActvPrgpDlmt aPos) { clicked.push_back(aPos); });
    SendMouse(pane.DrawScene(), QEvent::GraphicsSceneMousePress,
              Centre(FindLine(pane.DrawScene(), kDilgItemLang_Native, 11)));
    ASSERT_EQ(1u, clicked.size());
    EXPECT_EQ(NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, clicked[0].mType);
    // A click on dialogue 11's line gives a plain position at 11400, not at the dialogue's begin.
    // It keeps the active delimiter index 1.
    EXPECT_EQ(11400, clicked[0].mMs);
    EXPECT_EQ(1, clicked[0].mDlmtIndx);
    // Clicking does not change the pane out of the dialogue-selecting mode.
    EXPECT_EQ(kSceneMode_SeleDilg, pane.DrawScene()->SceneMode());
}

// A material of more than 9,999 dialogues: the five-digit indexes stay clear of the side
// column's edges in both panes.
TEST_F(ScriptPaneTest, TheSideColumnHoldsFiveDigitIndexesWhole)
{
    WDrawMtrlModify dilgPane;
    WDrawMtrlModiPrgp prgpPane;
    struct SCase {
        const char* pane;
        WDrawMtrlModiPane* widget;
        std::function<QWidget*()> showLast;
    } cases[] = {
        {"dialogue pane", &dilgPane,
         [&] {
             // Each lambda makes the last dialue, 12344, the active one and returns its pane's
             // side column to grab.
             dilgPane.SetActvDilgPos(PosOf(12344));
             return dilgPane.IndxLabel();
         }},
        {"paragraph pane", &prgpPane,
         [&] {
             const int ms = m_Mtrl->Info()->GetMtrlInfoFixed()->getDilgBeginMs(12344);
             // A plain position at the dialogue's begin time, with no delimiter, brings the row
             // into view.
             prgpPane.SetActvPrgpDlmt({NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, -1, ms});
             return prgpPane.PrgpLabel();
         }},
    };
    for (SCase& c : cases) {
        SCOPED_TRACE(c.pane);
        Open(c.widget, ParlaTest::Dilgs(12345));
        auto* column = static_cast<UiDrawLabel::WDrawLabelBase*>(c.showLast());
        QCoreApplication::processEvents();
        const QImage shot = column->grab().toImage();
        const int w = column->width();
        int rows = 0;
        for (const UiDrawLabel::SLabelRow& row : column->Rows()) {
            // Only dialogue rows with five-digit indexes are checked.
            if (row.mKind != 0 || row.mIndx < 10000)
                continue;
            ++rows;
            for (int y = row.mTop; y < row.mBottom && y < shot.height(); ++y)
                for (int x : {0, 1, w - 2, w - 1})
                    EXPECT_GT(qGray(shot.pixel(x, y)), 60) << "dialogue " << row.mIndx << " at " << x << "," << y;
        }
        // Guards against the check passing because no five-digit row was shown.
        EXPECT_GT(rows, 0);
    }
}

TEST_F(ScriptPaneTest, TheParagraphPaneLeavesTheSecondRowWhereItIs)
{
    WDrawMtrlModiPrgp pane;
    Open(&pane, ParlaTest::Dilgs(20, 5));
    pane.SetActvPrgpDlmt(SActvPrgpDlmt{NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, 1, 10400});
    const int first = pane.FirstVisibleDilg();
    const int scroll = pane.ScrollBar()->value();
    // A time inside the dialogue in the second row shown, first + 1. The rows and the scroll bar
    // must stay put.
    pane.SetActvPrgpDlmt(SActvPrgpDlmt{NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, 1, (first + 1) * 1000 + 400});
    EXPECT_EQ(first, pane.FirstVisibleDilg());
    EXPECT_EQ(scroll, pane.ScrollBar()->value());
    pane.RefreshMtrl();
    // After RefreshMtrl, the active position's type is None.
    EXPECT_EQ(NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, pane.ActvDlmt().mType);
}

// The paragraphing pane's label column, on the fixture of the learning panes' tests
// (tests/study/script_test.cpp).

class ScriptTest : public ParlaTest::CScriptFixture {};

TEST_F(ScriptTest, ParagraphColumnPicksDelimitersGapsAndDialogues)
{
    using namespace NmGlblDef::NmModiPrgp;
    m_Mtrl = std::make_unique<CTestMtrl>(Dilgs(10, 5));
    WDrawLabelModiPrgp column;
    column.resize(40, 400);
    column.SetMtrl(m_Mtrl->Info());
    column.BeginRows();
    // Each row is stored 2 px lower at both ends than the values passed, as the trailing comments
    // give.
    column.AddDlmtRow(-1, 10, 35);  // stored 12..37
    column.AddDilgRow(4, 45, 75);   // 47..77
    column.AddDlmtRow(0, 85, 110);  // 87..112, the end of paragraph 0 at 5000
    column.AddDilgRow(5, 120, 150); // 122..152
    column.Refresh();

    struct SCase {
        int y;
        bool found;
        int type, dlmt, ms;
    };
    // Traced: y 20 lies in the leading delimiter row, giving 0 ms. y 60 lies in dialogue 4's row,
    // giving 4400. y 82 lies in the gap 77..87, giving a new delimiter at 4900. y 100 lies in
    // delimiter 0's row at 5000. A stored top (47, 12) or y 200, below every row, hits nothing.
    for (const SCase& c : {SCase{20, true, kActvPrgpDlmt_None, -1, 0}, SCase{60, true, kActvPrgpDlmt_None, -2, 4400},
                           SCase{82, true, kActvPrgpDlmt_New, -2, 4900}, SCase{100, true, kActvPrgpDlmt_Exist, 0, 5000},
                           SCase{47, false, 0, 0, 0}, SCase{12, false, 0, 0, 0}, SCase{200, false, 0, 0, 0}}) {
        SCOPED_TRACE(c.y);
        // Sentinels; a case with dlmt -2 leaves the delimiter index unchecked.
        SActvPrgpDlmt pos{-1, -2, -1};
        ASSERT_EQ(c.found, column.HitTestPrgpPos(c.y, &pos));
        if (!c.found)
            continue;
        EXPECT_EQ(c.type, pos.mType);
        if (c.dlmt != -2) {
            EXPECT_EQ(c.dlmt, pos.mDlmtIndx);
        }
        EXPECT_EQ(c.ms, pos.mMs);
    }
    QSignalSpy changed(&column, &WDrawLabelModiPrgp::sigActvPosChanged);
    // y 100 lies in delimiter 0's row, so one click gives one position signal.
    QTest::mouseClick(&column, Qt::LeftButton, Qt::NoModifier, QPoint(5, 100));
    EXPECT_EQ(1, changed.count());

    // Markers: an existing delimiter marks its row, a new one the gap that holds its time.
    column.SetActvPrgpDlmt(kActvPrgpDlmt_Exist, 0, 5000);
    ASSERT_TRUE(column.HasMarker());
    // An existing delimiter is marked from its row's stored top, 87.
    EXPECT_EQ(87, column.MarkerTop());
    column.SetActvPrgpDlmt(kActvPrgpDlmt_New, 0, 4900);
    ASSERT_TRUE(column.HasMarker());
    // 4900 falls in the gap between dialogue 4's row (to 77) and the delimiter row (from 87).
    EXPECT_EQ(77, column.MarkerTop());
    EXPECT_EQ(87, column.MarkerBottom());
    column.SetActvPrgpDlmt(kActvPrgpDlmt_None, 0, 4900);
    // A plain position draws no marker.
    EXPECT_FALSE(column.HasMarker());
}

} // namespace
