// The script editor scene over materials written through the creation interfaces: the rows it
// lays out, its modes, typing in place, and re-pairing lines by dragging, each drop followed
// by its undo back to the original material.
#include "ScriptModiHelpers.h"

#include "foundation/widgets/GraphicsTextItemCorrectBoundRect.h"
#include "modify/script/DilgItemPixmap.h"
#include "modify/script/DilgItemText.h"
#include "modify/script/DrawScriptModiView.h"

#include <QGraphicsLineItem>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace ScriptModiTest;

namespace {

class ScriptSceneTest : public ::testing::Test {
protected:
    // One application for the whole suite; the scene and view need it.
    static void SetUpTestSuite() { EnsureApp(); }

    // A shown view of aWidth x aHeight over a scene of the material, every row laid out.
    void Open(const Rows& aRows, EnDilgKind aKind = kDilgKind_Txt, int aWidth = 800, int aHeight = 900)
    {
        m_Rows = aRows;
        m_Mtrl = MakeMtrl(aRows, aKind);
        m_Names = NamePictures(m_Mtrl->Info(), aRows);
        m_Scene = std::make_unique<WDrawScriptModi>();
        m_View = std::make_unique<WDrawScriptModiView>(m_Scene.get());
        m_View->resize(aWidth, aHeight);
        m_View->show();
        QCoreApplication::processEvents();
        // The scene rect is set to the view's size before the material and layout. The column
        // widths in the layout tests follow from this width.
        m_Scene->setSceneRect(0, 0, aWidth, aHeight);
        m_Scene->SetMtrl(m_Mtrl->Info());
        // Every row is laid out, so Line finds any dialogue's lines.
        LayoutAll(m_Scene.get(), int(aRows.size()));
    }

    // Reads the material back into the "target/native" form that Open took. Picture names stand in
    // for VobSub pictures.
    Rows Now() { return ReadRows(m_Mtrl->Info(), &m_Names); }
    NmMtrlInfo::IMtrlInfoModify* Modify() { return m_Mtrl->Info()->GetMtrlInfoModify(); }
    NmMtrlInfo::IMtrlInfoFixed* Fixed() { return m_Mtrl->Info()->GetMtrlInfoFixed(); }
    CDilgItemBase* Line(int aLang, int aDilg) { return FindLine(m_Scene.get(), aLang, aDilg); }

    template <class T>
    std::vector<T*> ItemsOfType(int aType)
    {
        std::vector<T*> found;
        for (QGraphicsItem* item : m_Scene->items())
            if (item->type() == aType)
                found.push_back(static_cast<T*>(item));
        return found;
    }

    // One undo takes the material back to where the test opened it, and nothing is left to undo.
    void ExpectOneUndoStep()
    {
        bool more = true;
        int ms = 0;
        EXPECT_EQ(0, Modify()->Undo(&more, &ms));
        EXPECT_EQ(m_Rows, Now());
        EXPECT_FALSE(more);
    }

    Rows m_Rows;
    std::unique_ptr<ParlaTest::CTestMtrl> m_Mtrl;
    SPictureNames m_Names;
    std::unique_ptr<WDrawScriptModi> m_Scene;
    std::unique_ptr<WDrawScriptModiView> m_View;
};

// ---- Layout --------------------------------------------------------------------------------

TEST_F(ScriptSceneTest, TextRowsHoldBothLinesAndAnArrowEvenWhenALineIsEmpty)
{
    // "target/native" per dialogue; either side may be empty.
    Open({"Where were you?/Wo warst du?", "/only native", "only target/"});
    ASSERT_EQ(3, m_Scene->RowList().size());
    for (int d = 0; d < 3; ++d) {
        CDilgItemBase* target = Line(kDilgItemLang_Target, d);
        CDilgItemBase* native = Line(kDilgItemLang_Native, d);
        ASSERT_TRUE(target && native) << d;
        EXPECT_TRUE(target->m_pArrow && target->m_pArrow == native->m_pArrow) << d;
        // Dialogue d runs from d * 1000 to d * 1000 + 800.
        EXPECT_EQ(d * 1000, target->m_BeginMs);
        EXPECT_EQ(d * 1000 + 800, native->m_EndMs);
    }
    EXPECT_EQ(QStringLiteral("Where were you?"), Line(kDilgItemLang_Target, 0)->GetTxt());
    // The native text item shows a leading blank that the stored line does not have.
    EXPECT_EQ(QStringLiteral(" Wo warst du?"),
              static_cast<TDilgItemText*>(Line(kDilgItemLang_Native, 0))->toPlainText());
    // Columns of (800 - 100) / 2 - 5 px, 5 px from the left, 100 px apart.
    auto* target = static_cast<TDilgItemText*>(Line(kDilgItemLang_Target, 0));
    auto* native = static_cast<TDilgItemText*>(Line(kDilgItemLang_Native, 0));
    EXPECT_EQ(QPointF(5, 10), target->pos());
    EXPECT_EQ(QPointF(5 + 345 + 100, 10), native->pos());
    EXPECT_EQ(345, target->textWidth());
}

TEST_F(ScriptSceneTest, ANarrowSceneKeepsTwentyPixelColumnsAQuarterApart)
{
    Open({"a/b"}, kDilgKind_Txt, 140, 400);
    auto* target = static_cast<TDilgItemText*>(Line(kDilgItemLang_Target, 0));
    auto* native = static_cast<TDilgItemText*>(Line(kDilgItemLang_Native, 0));
    // At width 140, (140 - 100) / 2 - 5 = 15. The column is held at 20 px, starts at 0, and the
    // native column sits 140 / 4 = 35 px after it, at 55.
    EXPECT_EQ(20, target->textWidth());
    EXPECT_EQ(0, target->pos().x());
    EXPECT_EQ(20 + 140 / 4, native->pos().x());
}

TEST_F(ScriptSceneTest, RowsReportTheBottomOfTheScene)
{
    Open({"a/b", "c/d", "e/f", "g/h"}, kDilgKind_Txt, 800, 120);
    m_Scene->BeginLayout(0);
    int bottom = 0;
    // In a scene 120 px high, the first row at 10 leaves room. The row at 100 reports reaching the
    // bottom, yet it is still added: two rows.
    EXPECT_FALSE(m_Scene->AddDilgRow(0, 10, &bottom));
    EXPECT_GT(bottom, 10);
    EXPECT_TRUE(m_Scene->AddDilgRow(1, 100, &bottom));
    EXPECT_EQ(2, m_Scene->RowList().size());
}

TEST_F(ScriptSceneTest, DelimiterRowsShowTheParagraphsOnBothSidesOfTheirLine)
{
    Open({"a/b"});
    struct SCase {
        int dlmt;
        QStringList labels;
    } cases[] = {{-1, {"Paragraph No.1"}}, {0, {"Paragraph No.1", "Paragraph No.2"}}};
    for (const SCase& c : cases) {
        m_Scene->BeginLayout(0);
        int bottom = 0;
        EXPECT_FALSE(m_Scene->AddDlmtRow(c.dlmt, 100, &bottom));
        // A delimiter row is 36 px high: 100 becomes 136.
        EXPECT_EQ(136, bottom);
        auto labels = ItemsOfType<QGraphicsTextItem>(QGraphicsTextItem::Type);
        QStringList texts;
        QGraphicsLineItem* line = ItemsOfType<QGraphicsLineItem>(QGraphicsLineItem::Type).at(0);
        for (QGraphicsTextItem* label : labels) {
            texts << label->toPlainText();
            // The label of the next paragraph lies below the line, the ending one above it.
            if (label->toPlainText() == QStringLiteral("Paragraph No.%1").arg(c.dlmt + 2))
                EXPECT_GE(label->y(), line->line().y1());
            else
                EXPECT_LT(label->y(), line->line().y1());
        }
        texts.sort();
        EXPECT_EQ(c.labels, texts) << c.dlmt;
        EXPECT_EQ(Qt::DashDotDotLine, line->pen().style());
    }
    // Too close to the bottom for the next row.
    int bottom = 0;
    // At y 845 in the 900 px scene, the delimiter row reports the bottom reached.
    EXPECT_TRUE(m_Scene->AddDlmtRow(0, 900 - 55, &bottom));
}

TEST_F(ScriptSceneTest, PictureRowsShowTheirPicturesAndAnArrowOnlyBetweenTwo)
{
    // With VobSub, each non-empty half names a picture: four pictures, P1, Q1, P2 and Q4.
    Open({"P1/Q1", "P2/", "/", "/Q4"}, kDilgKind_VobSub);
    ASSERT_EQ(4, m_Scene->RowList().size());
    auto pictures = ItemsOfType<TDilgItemPixmap>(kItemType_DilgPixmap);
    EXPECT_EQ(4u, pictures.size());
    for (TDilgItemPixmap* picture : pictures) {
        EXPECT_FALSE(picture->pixmap().isNull());
        EXPECT_NE(-1, picture->m_BitmapIndx);
        EXPECT_TRUE(picture->GetTxt().isEmpty());
    }
    // Only dialogue 0 has both pictures, so it has the only arrow.
    EXPECT_EQ(1u, ItemsOfType<TDilgItemArrow>(kItemType_DilgArrow).size());
    EXPECT_TRUE(Line(kDilgItemLang_Target, 0)->m_pArrow);
    EXPECT_FALSE(Line(kDilgItemLang_Target, 1)->m_pArrow);
    EXPECT_FALSE(Line(kDilgItemLang_Native, 3)->m_pArrow);
    // Without pictures the row is 25 px high and holds nothing.
    EXPECT_EQ(25, m_Scene->RowList()[2].mBottom - m_Scene->RowList()[2].mTop);
    EXPECT_FALSE(Line(kDilgItemLang_Target, 2) || Line(kDilgItemLang_Native, 2));
    // The target picture ends where the left column ends, the native one starts after the gap.
    QGraphicsItem* target = AsGraphicsItem(Line(kDilgItemLang_Target, 0));
    QGraphicsItem* native = AsGraphicsItem(Line(kDilgItemLang_Native, 0));
    // The target picture is aligned to the column's right edge, 5 + 345 = 350, within a pixel.
    EXPECT_NEAR(5 + 345, target->sceneBoundingRect().right(), 1);
    EXPECT_EQ(5 + 345 + 100, native->x());
    // A click on a transparent pixel of a picture still hits it.
    EXPECT_TRUE(target->contains(QPointF(1, 0)));
}

// ---- Modes ---------------------------------------------------------------------------------

TEST_F(ScriptSceneTest, EachModeSetsWhatItsItemsLetTheUserDo)
{
    Open({"a/b"});
    struct SCase {
        int mode;
        Qt::TextInteractionFlags text;
        bool textSelectable, textFocusable, arrowSelectable;
    } cases[] = {
        {kSceneMode_Connect, Qt::NoTextInteraction, false, false, true},
        {kSceneMode_ModifyTxt, Qt::TextEditorInteraction, true, true, false},
        {kSceneMode_SeleDilg, Qt::NoTextInteraction, true, false, false},
    };
    auto* text = static_cast<TDilgItemText*>(Line(kDilgItemLang_Target, 0));
    TDilgItemArrow* arrow = text->m_pArrow;
    for (const SCase& c : cases) {
        m_Scene->SetSceneMode(c.mode);
        EXPECT_EQ(c.mode, m_Scene->SceneMode());
        EXPECT_EQ(c.text, text->textInteractionFlags()) << c.mode;
        EXPECT_EQ(c.textSelectable, bool(text->flags() & QGraphicsItem::ItemIsSelectable)) << c.mode;
        EXPECT_EQ(c.textFocusable, bool(text->flags() & QGraphicsItem::ItemIsFocusable)) << c.mode;
        EXPECT_EQ(c.arrowSelectable, bool(arrow->flags() & QGraphicsItem::ItemIsSelectable)) << c.mode;
    }
    // New rows get the mode the scene is in.
    m_Scene->SetSceneMode(kSceneMode_ModifyTxt);
    // Rows laid out after the mode change are created in that mode.
    LayoutAll(m_Scene.get(), 1);
    EXPECT_EQ(kSceneMode_ModifyTxt, Line(kDilgItemLang_Native, 0)->m_SceneMode);
}

TEST_F(ScriptSceneTest, AModeIsOnlySetOnASceneWithAMaterial)
{
    WDrawScriptModi scene;
    scene.SetSceneMode(kSceneMode_Connect);
    // Without a material, the mode request is ignored and the default, the dialogue-selecting
    // mode, stays.
    EXPECT_EQ(kSceneMode_SeleDilg, scene.SceneMode());
}

TEST_F(ScriptSceneTest, AClickInTheSelectingModeReportsTheDialogueAndSelectsNothing)
{
    Open({"a/b", "c/d"});
    QSignalSpy clicked(m_Scene.get(), &WDrawScriptModi::sigDilgItemClicked);
    SendMouse(m_Scene.get(), QEvent::GraphicsSceneMousePress, Centre(Line(kDilgItemLang_Native, 1)));
    SendMouse(m_Scene.get(), QEvent::GraphicsSceneMouseRelease, Centre(Line(kDilgItemLang_Native, 1)));
    ASSERT_EQ(1, clicked.size());
    EXPECT_EQ(1, clicked[0][0].toInt());
    // Clicking reports the dialogue without selecting its line.
    EXPECT_TRUE(m_Scene->selectedItems().isEmpty());
    // A press on empty space below the rows reports nothing.
    SendMouse(m_Scene.get(), QEvent::GraphicsSceneMousePress, QPointF(400, 800));
    EXPECT_EQ(1, clicked.size());
}

TEST_F(ScriptSceneTest, ArrowAndPageKeysReachTheSceneOnlyWhileATextIsEdited)
{
    Open({"abc/def"});
    m_View->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_View.get()));
    auto* text = static_cast<TDilgItemText*>(Line(kDilgItemLang_Target, 0));
    auto press = [this](int aKey) {
        QKeyEvent event(QEvent::KeyPress, aKey, Qt::NoModifier);
        QCoreApplication::sendEvent(m_View.get(), &event);
        return event.isAccepted();
    };
    // In the selecting mode, the view does not accept these keys.
    for (int key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_PageUp})
        EXPECT_FALSE(press(key)) << key;

    m_Scene->SetSceneMode(kSceneMode_ModifyTxt);
    m_Scene->setFocusItem(text);
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(3);
    text->setTextCursor(cursor);
    // With a text focused for editing, Left is accepted and moves the cursor from 3 to 2.
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(2, text->textCursor().position());
}

// ---- Typing in place -----------------------------------------------------------------------

TEST_F(ScriptSceneTest, TypingWritesEveryChangedKeystrokeAndUndoTakesItBack)
{
    Open({"line/Zeile"});
    m_View->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_View.get()));
    QSignalSpy written(m_Scene.get(), &WDrawScriptModi::sigDilgTxtChanged);
    m_Scene->SetSceneMode(kSceneMode_ModifyTxt);
    auto* native = static_cast<TDilgItemText*>(Line(kDilgItemLang_Native, 0));
    m_Scene->setFocusItem(native);
    QTextCursor cursor = native->textCursor();
    cursor.movePosition(QTextCursor::End);
    native->setTextCursor(cursor);
    // Each keystroke writes the line: two writes, both for dialogue 0, and the target line
    // untouched.
    QTest::keyClicks(m_View->viewport(), "n!");
    EXPECT_EQ(QStringLiteral("Zeilen!"), Fixed()->getDilgTranTxt(0));
    EXPECT_EQ(QStringLiteral("line"), Fixed()->getDilgOrigTxt(0));
    EXPECT_EQ(2, written.size());
    EXPECT_EQ(0, written[0][0].toInt());

    // Deleting the leading blank only changes what is shown, not the line.
    cursor.setPosition(0);
    native->setTextCursor(cursor);
    // Delete at position 0 removes the display blank. The stored text is unchanged and nothing is
    // written.
    QTest::keyClick(m_View->viewport(), Qt::Key_Delete);
    EXPECT_EQ(QStringLiteral("Zeilen!"), native->toPlainText());
    EXPECT_EQ(2, written.size());

    // Both keystrokes are one edit of the dialogue's line.
    ExpectOneUndoStep();
}

// ---- Regrouping by dragging ----------------------------------------------------------------

enum EnGrab { kNewLine, kNativeEnd };
struct SEnd {
    int lang;
    int dilg;
};
// Rows are numbered from 1 in the cases; T(2) is dialogue 1's target line.
const SEnd T(int aRow) { return SEnd{kDilgItemLang_Target, aRow - 1}; }
const SEnd N(int aRow) { return SEnd{kDilgItemLang_Native, aRow - 1}; }

struct SRegroupCase {
    const char* what;
    Rows before;
    EnGrab grab;
    SEnd from; // the line a new connection starts at, or the dialogue whose arrow is grabbed
    SEnd to;
    Rows after;
    // Cases marked false are run on text only.
    bool alsoPictures; // the same holds for a VobSub material with these pictures
};

const std::vector<SRegroupCase>& RegroupCases()
{
    static const Rows three = {"T1/N1", "T2/N2", "T3/N3"};
    static const std::vector<SRegroupCase> cases = {
        {"target to the next native", three, kNewLine, T(2), N(3), {"T1/N1", "/N2", "T2/N3", "T3/"}, true},
        {"target to the previous native", three, kNewLine, T(3), N(2), {"T1/N1", "T2/", "T3/N2", "/N3"}, true},
        {"dragged from the native line", three, kNewLine, N(3), T(2), {"T1/N1", "/N2", "T2/N3", "T3/"}, true},
        {"arrow end moved to another native", three, kNativeEnd, T(2), N(3), {"T1/N1", "/N2", "T2/N3", "T3/"}, true},
        {"a run of native-only lines moves past the pair",
         {"T1/N1", "/A", "/B", "T4/N4"},
         kNewLine,
         T(1),
         N(4),
         {"/N1", "/A", "/B", "T1/N4", "T4/"},
         false},
        {"a native line paired with a target line between them stops the moving",
         {"T1/N1", "T2/N2", "T3/N3", "T4/N4"},
         kNewLine,
         T(1),
         N(4),
         {"T1/N4", "/N1", "T2/N2", "T3/N3", "T4/"},
         true},
        {"already connected", three, kNewLine, T(1), N(1), three, true},
        {"two lines of one column", three, kNewLine, T(1), T(2), three, true},
        {"an arrow end dropped on its own column", three, kNativeEnd, T(2), T(3), three, true},
        {"empty target with empty native", {"/X", "Y/"}, kNewLine, T(1), N(2), {"/X", "Y/"}, false},
        // Where the plain steps would lose a line:
        {"an arrow end put back on the native-only dialogue's own line",
         {"A/X", "/B"},
         kNativeEnd,
         T(2),
         N(2),
         {"A/X", "/B"},
         false},
        {"the target's dialogue still holds a native line",
         {"T1/N1", "/N2", "T3/N3"},
         kNewLine,
         T(2),
         N(3),
         {"T1/N1", "/N2", "/N3", "T3/"},
         false},
        {"the empty native line's dialogue still holds a target line",
         {"A/B", "C/"},
         kNewLine,
         T(1),
         N(2),
         {"/B", "A/", "C/"},
         false},
    };
    return cases;
}

TEST_F(ScriptSceneTest, DraggingAConnectionRegroupsTheDialoguesAsOneUndoStep)
{
    for (EnDilgKind kind : {kDilgKind_Txt, kDilgKind_VobSub}) {
        // Each case starts from a freshly opened material.
        for (const SRegroupCase& c : RegroupCases()) {
            if (kind == kDilgKind_VobSub && !c.alsoPictures)
                continue;
            SCOPED_TRACE(std::string(c.what) + (kind == kDilgKind_VobSub ? " (pictures)" : " (text)"));
            Open(c.before, kind);
            m_Scene->SetSceneMode(kSceneMode_Connect);
            QSignalSpy changed(m_Scene.get(), &WDrawScriptModi::ConnectionChanged);
            CDilgItemBase* from = Line(c.from.lang, c.from.dilg);
            CDilgItemBase* to = Line(c.to.lang, c.to.dilg);
            ASSERT_TRUE(from && to);
            const QPointF start = c.grab == kNewLine ? Centre(from) : NearArrowEnd(from->m_pArrow, true);
            Drag(m_Scene.get(), start, Centre(to));
            EXPECT_EQ(c.after, Now());
            // Every drop ends the drag.
            EXPECT_EQ(kDrag_None, m_Scene->DragState());
            // Every arrow from a target line joins two lines of one dialogue (an empty target
            // line keeps its arrow to a moved native line until the rows are laid out again).
            for (TDilgItemArrow* arrow : ItemsOfType<TDilgItemArrow>(kItemType_DilgArrow)) {
                CDilgItemBase* target = AsDilgItem(arrow->TargetItem());
                // Target lines with no text and no picture are skipped, for the reason given
                // above.
                if (!target->GetTxt().isEmpty() || target->m_BitmapIndx != -1) {
                    EXPECT_EQ(AsDilgItem(arrow->NativeItem())->m_DilgIndx, target->m_DilgIndx);
                }
            }
            // A drop that changes nothing need not signal.
            if (c.after != c.before) {
                EXPECT_EQ(1, changed.size());
            }
            ExpectOneUndoStep();
        }
    }
}

TEST_F(ScriptSceneTest, AMovedPairAndTheLineItLeftKeepTheirDialoguesTimes)
{
    Open({"T1/N1", "T2/N2", "T3/N3"});
    m_Scene->SetSceneMode(kSceneMode_Connect);
    Drag(m_Scene.get(), Centre(Line(kDilgItemLang_Target, 1)), Centre(Line(kDilgItemLang_Native, 2)));
    ASSERT_EQ((Rows{"T1/N1", "/N2", "T2/N3", "T3/"}), Now());
    // The moved pair T2/N3 and the line it left, /N2, both take T2's old times, 1000..1800. T3
    // keeps 2000..2800.
    const std::pair<int, int> times[] = {{0, 800}, {1000, 1800}, {1000, 1800}, {2000, 2800}};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(times[d].first, Fixed()->getDilgBeginMs(d)) << d;
        EXPECT_EQ(times[d].second, Fixed()->getDilgEndMs(d)) << d;
    }
    // The lines left on the screen name the dialogues they now belong to.
    EXPECT_EQ(QStringLiteral("N3"), Line(kDilgItemLang_Native, 2)->GetTxt());
    EXPECT_EQ(QStringLiteral("T3"), Line(kDilgItemLang_Target, 3)->GetTxt());
}

// ---- Deleting connections ------------------------------------------------------------------

struct SDeleteCase {
    const char* what;
    EnDilgKind kind;
    Rows before;
    int row;
    Rows after;
};

TEST_F(ScriptSceneTest, DeletingAConnectionSplitsItsDialogue)
{
    const SDeleteCase cases[] = {
        {"two text lines", kDilgKind_Txt, {"A/B", "C/D"}, 0, {"A/", "/B", "C/D"}},
        {"an empty target line", kDilgKind_Txt, {"A/B", "/D"}, 1, {"A/B", "/D"}},
        {"an empty native line", kDilgKind_Txt, {"A/", "C/D"}, 0, {"A/", "C/D"}},
        {"two pictures", kDilgKind_VobSub, {"A/B", "C/D"}, 1, {"A/B", "C/", "/D"}},
    };
    for (const SDeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.before, c.kind);
        m_Scene->SetSceneMode(kSceneMode_Connect);
        QSignalSpy selected(m_Scene.get(), &WDrawScriptModi::SelectedConnectChange);
        QSignalSpy changed(m_Scene.get(), &WDrawScriptModi::ConnectionChanged);
        TDilgItemArrow* arrow = Line(kDilgItemLang_Target, c.row)->m_pArrow;
        ASSERT_TRUE(arrow);
        // A click on the middle of the arrow selects it.
        const QLineF line = arrow->line();
        // A press and release at the arrow's midpoint select it and report a selected connection.
        SendMouse(m_Scene.get(), QEvent::GraphicsSceneMousePress, line.pointAt(0.5));
        SendMouse(m_Scene.get(), QEvent::GraphicsSceneMouseRelease, line.pointAt(0.5));
        ASSERT_TRUE(arrow->isSelected());
        ASSERT_FALSE(selected.isEmpty());
        EXPECT_TRUE(selected.last()[0].toBool());

        // Bracketed as one command, so the deletion is one undo step.
        Modify()->BeginCommand();
        m_Scene->DeleteSelConnections();
        Modify()->EndCommand();
        EXPECT_EQ(c.after, Now());
        ASSERT_EQ(1, changed.size());
        // The signal carries the scene's new row count.
        EXPECT_EQ(m_Scene->RowList().size(), changed[0][0].toInt());
        // The arrow is gone even when no split happened.
        EXPECT_FALSE(Line(kDilgItemLang_Target, c.row)->m_pArrow);
        if (c.after.size() > c.before.size()) {
            // The split-off native dialogue has the times of the dialogue it came from.
            EXPECT_EQ(Fixed()->getDilgBeginMs(c.row), Fixed()->getDilgBeginMs(c.row + 1));
            EXPECT_EQ(Fixed()->getDilgEndMs(c.row), Fixed()->getDilgEndMs(c.row + 1));
        }
        ExpectOneUndoStep();
    }
}

// ---- Row list and layouts ------------------------------------------------------------------

TEST_F(ScriptSceneTest, TheRowListFollowsTheTargetLinesOrElseTheNativeOnes)
{
    Open({"T1/N1", "T2/N2"});
    m_Scene->SetSceneMode(kSceneMode_Connect);
    const SRowRange first = m_Scene->RowList()[0];
    const SRowRange second = m_Scene->RowList()[1];
    // Splitting the first dialogue puts its native line into a row of its own.
    Line(kDilgItemLang_Target, 0)->m_pArrow->setSelected(true);
    m_Scene->DeleteSelConnections();
    ASSERT_EQ(3, m_Scene->RowList().size());
    EXPECT_EQ(first.mTop, m_Scene->RowList()[0].mTop);
    // Until the rows are laid out again, the split-off native row shares the top of its old row.
    // The second dialogue's row keeps its place.
    EXPECT_EQ(first.mTop, m_Scene->RowList()[1].mTop);
    EXPECT_EQ(second.mTop, m_Scene->RowList()[2].mTop);
}

TEST_F(ScriptSceneTest, ALayoutDuringADragForgetsTheDraggedItems)
{
    Open({"T1/N1", "T2/N2"});
    m_Scene->SetSceneMode(kSceneMode_Connect);
    for (EnGrab grab : {kNewLine, kNativeEnd}) {
        CDilgItemBase* from = Line(kDilgItemLang_Target, 0);
        const QPointF start = grab == kNewLine ? Centre(from) : NearArrowEnd(from->m_pArrow, true);
        SendMouse(m_Scene.get(), QEvent::GraphicsSceneMousePress, start);
        ASSERT_NE(kDrag_None, m_Scene->DragState());
        // Laying out in the middle of a drag drops the drag. The later move and release then
        // connect nothing, and both arrows remain.
        LayoutAll(m_Scene.get(), 2);
        EXPECT_EQ(kDrag_None, m_Scene->DragState());
        const QPointF end = Centre(Line(kDilgItemLang_Native, 1));
        SendMouse(m_Scene.get(), QEvent::GraphicsSceneMouseMove, end);
        SendMouse(m_Scene.get(), QEvent::GraphicsSceneMouseRelease, end);
        EXPECT_EQ(m_Rows, Now());
        EXPECT_EQ(2u, ItemsOfType<TDilgItemArrow>(kItemType_DilgArrow).size());
    }
}

TEST_F(ScriptSceneTest, RefreshedTimesReachTheLinesOfTheRange)
{
    Open({"a/b", "c/d", "e/f"});
    Modify()->setDilgBeginMs(1, 1100);
    Modify()->setDilgBeginMs(2, 2100);
    // The range (1, 1) covers only dialogue 1. Dialogue 2's line keeps 2000 although the material
    // now holds 2100.
    m_Scene->RefreshDilgTimes(1, 1);
    EXPECT_EQ(1100, Line(kDilgItemLang_Native, 1)->m_BeginMs);
    EXPECT_EQ(2000, Line(kDilgItemLang_Native, 2)->m_BeginMs);
}

} // namespace
