// The script panes of the learning modes, shown offscreen over materials written through the
// creation interfaces and opened with the material object: delimiter lists, layout around the
// current dialogue, paging and its key guard, hidden languages, clicks, the difficulty menu,
// wrapping in several scripts, picture rows and the extensive pane's highlight and marker.
#include "foundation/app/DiffColor.h"
#include "foundation/setting/SettingParts.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/script/CalcPrgpDlmt.h"
#include "study/script/DilgPixmapItemDiff.h"
#include "study/script/DilgTextItemDilg.h"
#include "study/script/DilgTextItemTime.h"
#include "study/script/DrawLabelDiff.h"
#include "study/script/DrawLabelDilgIndx.h"
#include "study/script/DrawLabelLrnPos.h"
#include "study/script/DrawMtrlLrnDilg.h"
#include "study/script/DrawMtrlLrnTime.h"
#include "study/script/DrawScriptLrnDilg.h"
#include "study/script/DrawScriptLrnTime.h"
#include "support/DlmtRowCheck.h"
#include "support/ScriptFixture.h"
#include "support/ScriptMtrl.h"
#include "support/SideColumnScan.h"

#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace UIDrawMtrl;
using namespace UIDrawMtrl::UiDrawScriptLrn;
using namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn;
using namespace UIDrawMtrl::UiDrawLabel;
using ParlaTest::CTestMtrl;
using ParlaTest::Dilgs;
using ParlaTest::SMtrlShape;

namespace {

class ScriptTest : public ParlaTest::CScriptFixture {
protected:
    // A pane over aShape, shown at 700 x 400 (about nine text rows).
    template <class TPane>
    void Open(TPane* aPane, const SMtrlShape& aShape, bool aShow = true)
    {
        m_Mtrl = std::make_unique<CTestMtrl>(aShape);
        aPane->SetMtrl(m_Mtrl->Info());
        aPane->SetSetting(&m_Setting);
        aPane->LoadSetting();
        aPane->MtrlOpened();
        aPane->resize(700, 400);
        if (aShow) {
            aPane->show();
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<WDrawMtrlLrnDilg> DilgPane(const SMtrlShape& aShape, bool aShow = true)
    {
        auto pane = std::make_unique<WDrawMtrlLrnDilg>(kDilgMark_Ls);
        Open(pane.get(), aShape, aShow);
        return pane;
    }

    NmSetting::CSettingDrawDilg m_Setting;
};

// The dialogue row items of a column, by dialogue.
template <class TItem>
std::vector<TItem*> RowItems(QGraphicsScene* aScene, int aDilg = -1)
{
    std::vector<TItem*> rows;
    for (QGraphicsItem* item : aScene->items(Qt::AscendingOrder)) {
        auto* row = dynamic_cast<TItem*>(item);
        if (row && (aDilg < 0 || row->DilgIndx() == aDilg))
            rows.push_back(row);
    }
    return rows;
}

std::vector<QString> LabelTexts(QGraphicsScene* aScene)
{
    std::vector<QString> texts;
    for (QGraphicsItem* item : aScene->items(Qt::AscendingOrder)) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && !dynamic_cast<WDilgItemBase*>(item))
            texts.push_back(text->toPlainText());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// ----------------------------------------------------------------------------------------------
// Delimiter lists

TEST_F(ScriptTest, DelimiterListsPutEachDelimiterBetweenItsNeighbours)
{
    struct SCase {
        const char* name;
        SMtrlShape shape;
        std::vector<std::pair<int, std::vector<int>>> before; // dialogue, list
        std::vector<std::pair<int, std::vector<int>>> after;
    };
    SMtrlShape emptyFirst = Dilgs(4);
    emptyFirst.prgps = {{0, 100}, {100, 2000}, {2000, 4000}}; // dialogue 0 lies mostly in paragraph 1
    SMtrlShape emptyMiddle = Dilgs(4);
    emptyMiddle.prgps = {{0, 2000}, {2000, 2100}, {2100, 4000}};
    SMtrlShape noDilgs = Dilgs(0);
    noDilgs.prgps = {{0, 1000}, {1000, 2000}, {2000, 3000}};
    const std::vector<SCase> cases = {
        {"one paragraph", Dilgs(10), {{0, {}}, {5, {}}}, {{4, {}}, {9, {}}}},
        {"two paragraphs", Dilgs(10, 5), {{0, {-1}}, {5, {0}}, {4, {}}}, {{4, {0}}, {9, {}}, {0, {}}}},
        {"empty first paragraph", emptyFirst, {{0, {0}}, {1, {-1}}, {2, {1}}}, {{0, {-1}}, {1, {1}}}},
        {"empty middle paragraph", emptyMiddle, {{0, {-1}}, {2, {0, 1}}}, {{1, {0, 1}}, {3, {}}}},
        {"no dialogues", noDilgs, {{0, {}}}, {{0, {}}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestMtrl mtrl(c.shape);
        CCalcPrgpDlmt lists;
        lists.SetMtrl(mtrl.Info());
        ASSERT_EQ(0, lists.Calculate());
        for (const auto& b : c.before)
            EXPECT_EQ(QList<int>(b.second.begin(), b.second.end()), lists.GetDlmtBeforeDilg(b.first)) << b.first;
        for (const auto& a : c.after)
            EXPECT_EQ(QList<int>(a.second.begin(), a.second.end()), lists.GetDlmtAfterDilg(a.first)) << a.first;
        EXPECT_TRUE(lists.GetDlmtBeforeDilg(-1).isEmpty());
        EXPECT_TRUE(lists.GetDlmtAfterDilg(c.shape.dilgCount).isEmpty());
    }
}

TEST_F(ScriptTest, MaterialWithoutDialoguesLaysOutNothing)
{
    SMtrlShape shape = Dilgs(0);
    shape.prgps = {{0, 1000}, {1000, 2000}, {2000, 3000}};
    auto pane = DilgPane(shape);
    EXPECT_EQ(0, pane->SetCurDilg(0));
    EXPECT_EQ(-1, pane->FirstVisibleDilg());
    EXPECT_EQ(-1, pane->ScrollToDilg(3));
    EXPECT_EQ(-1, pane->PageUp());
    EXPECT_TRUE(pane->TargetColumn()->Scene()->items().isEmpty());
    EXPECT_TRUE(pane->PosLabel()->Rows().isEmpty());
}

// ----------------------------------------------------------------------------------------------
// Layout around the current dialogue

TEST_F(ScriptTest, CurrentDialogueIsTheThirdRowWhenTheRowsMove)
{
    auto pane = DilgPane(Dilgs(200));
    QGraphicsScene* scene = pane->TargetColumn()->Scene();

    struct SStep {
        int dilg;
        int first;
    };
    for (const SStep& s : {SStep{0, 0}, SStep{1, 0}, SStep{10, 8}, SStep{199, 197}, SStep{50, 48}}) {
        SCOPED_TRACE(s.dilg);
        pane->SetCurDilg(s.dilg);
        EXPECT_EQ(s.first, pane->FirstVisibleDilg());
        EXPECT_EQ(s.dilg, pane->CurDilg());
        EXPECT_EQ(s.dilg, pane->ScrollBar()->value());
        EXPECT_GE(pane->VisibleDilgCount(), 3);
        // The rows are the laid-out dialogues in order, one item per dialogue.
        const auto rows = RowItems<WDilgItemBase>(scene);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(s.first, rows.front()->DilgIndx());
    }
    // The end of the material: every row fits, the count reaches one past the last dialogue.
    pane->SetCurDilg(199);
    EXPECT_EQ(200 - 197 + 1, pane->VisibleDilgCount());
}

TEST_F(ScriptTest, NoRelayoutWhileTheNextDialogueIsFullyShown)
{
    auto pane = DilgPane(Dilgs(200));
    QGraphicsScene* scene = pane->TargetColumn()->Scene();
    pane->SetCurDilg(10);
    const int first = pane->FirstVisibleDilg();
    const int visible = pane->VisibleDilgCount();
    ASSERT_GE(visible, 5);
    const QList<QGraphicsItem*> before = scene->items();

    pane->SetCurDilg(11);
    EXPECT_EQ(before, scene->items());
    EXPECT_EQ(first, pane->FirstVisibleDilg());
    EXPECT_EQ(11, pane->ScrollBar()->value());

    // The same dialogue again moves nothing, not even the scroll bar.
    pane->ScrollBar()->setValue(3);
    pane->SetCurDilg(11);
    EXPECT_EQ(3, pane->ScrollBar()->value());
    EXPECT_EQ(before, scene->items());

    // The last, partly shown row counts as not shown: it becomes the third row.
    const int partly = first + visible - 1;
    pane->SetCurDilg(partly);
    EXPECT_EQ(partly - 2, pane->FirstVisibleDilg());
}

TEST_F(ScriptTest, HiddenPaneLaysOutAroundTheCurrentDialogueWhenShown)
{
    auto pane = DilgPane(Dilgs(200), false);
    pane->SetCurDilg(40);
    EXPECT_EQ(-1, pane->FirstVisibleDilg());
    EXPECT_TRUE(pane->TargetColumn()->Scene()->items().isEmpty());
    pane->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(38, pane->FirstVisibleDilg());
    EXPECT_EQ(40, pane->ScrollBar()->value());
}

TEST_F(ScriptTest, PagingAndScrollBarMoveTheFirstRowOnly)
{
    auto pane = DilgPane(Dilgs(200));
    pane->SetCurDilg(50);
    const int first = pane->FirstVisibleDilg();
    const int visible = pane->VisibleDilgCount();

    EXPECT_EQ(first + visible - 1, pane->PageDown());
    EXPECT_EQ(50, pane->CurDilg());
    // Paging back returns to a layout that shows the old first row again.
    const int down = pane->FirstVisibleDilg();
    const int up = pane->PageUp();
    EXPECT_LE(up, first + 1);
    EXPECT_LT(down, up + pane->VisibleDilgCount());

    // Dragging to the maximum (one past the last index) shows the last dialogue first.
    pane->ScrollBar()->setSliderPosition(pane->ScrollBar()->maximum());
    EXPECT_EQ(199, pane->FirstVisibleDilg());
    pane->ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(198, pane->FirstVisibleDilg());
}

TEST_F(ScriptTest, PagingGetsPastRowsTallerThanThePane)
{
    SMtrlShape shape = Dilgs(20);
    const QString tall = QStringLiteral("word ").repeated(600);
    shape.orig = [tall](int i) { return i == 5 || i == 9 ? tall : QStringLiteral("line %1").arg(i); };
    auto pane = DilgPane(shape);
    pane->ScrollToDilg(5);
    ASSERT_EQ(5, pane->FirstVisibleDilg());
    ASSERT_EQ(1, pane->VisibleDilgCount()); // the first row is not entirely shown
    EXPECT_EQ(6, pane->PageDown());
    // Back from the row after a tall one: the tall row is the page before.
    pane->ScrollToDilg(10);
    EXPECT_EQ(9, pane->PageUp());
    const int up = pane->PageUp();
    EXPECT_LT(up, 9);
    EXPECT_LT(9, up + pane->VisibleDilgCount());
}

TEST_F(ScriptTest, HeldPagingKeyDropsRepeatsQueuedDuringALayout)
{
    auto pane = DilgPane(Dilgs(200));
    pane->SetCurDilg(0);
    auto press = [&](bool aRepeat, unsigned long aTs, int aKey = Qt::Key_PageDown) {
        QKeyEvent ev(QEvent::KeyPress, aKey, Qt::NoModifier, QString(), aRepeat);
        ev.setTimestamp(aTs);
        return pane->KeyPress(&ev);
    };
    // Sleeps leave the short repeat guard behind; they only make the waits longer, never shorter.
    EXPECT_TRUE(press(false, 100000));
    const int afterFirst = pane->FirstVisibleDilg();
    EXPECT_GT(afterFirst, 0);
    QTest::qWait(5);
    // Stamped at the same moment as the handled key: queued while the pane was laying out.
    EXPECT_TRUE(press(true, 100000));
    EXPECT_EQ(afterFirst, pane->FirstVisibleDilg());
    QTest::qWait(5);
    // A repeat stamped after the pane was ready again is followed.
    EXPECT_TRUE(press(true, 200000));
    EXPECT_GT(pane->FirstVisibleDilg(), afterFirst);
    QTest::qWait(5);
    // Other keys are never taken.
    EXPECT_FALSE(press(false, 300000, Qt::Key_A));
    QTest::qWait(5);
    EXPECT_TRUE(press(false, 400000, Qt::Key_Period));
}

// ----------------------------------------------------------------------------------------------
// Delimiter rows and hidden languages

TEST_F(ScriptTest, DelimiterRowsShowTheParagraphNumbers)
{
    auto pane = DilgPane(Dilgs(40, 5));
    pane->ScrollToDilg(0);
    QGraphicsScene* scene = pane->TargetColumn()->Scene();
    // Delimiter -1 above dialogue 0 names only paragraph 1; delimiter 0 after dialogue 4 names 1 and 2.
    const std::vector<QString> labels = LabelTexts(scene);
    EXPECT_EQ(3, int(labels.size()));
    EXPECT_EQ(2, std::count(labels.begin(), labels.end(), QStringLiteral("Paragraph No.1")));
    EXPECT_EQ(1, std::count(labels.begin(), labels.end(), QStringLiteral("Paragraph No.2")));
    int lines = 0;
    for (QGraphicsItem* item : scene->items())
        lines += dynamic_cast<QGraphicsLineItem*>(item) ? 1 : 0;
    EXPECT_EQ(2, lines);

    // The side columns get the same rows 2 px lower, in layout order, without overlaps.
    const QList<SLabelRow>& rows = pane->PosLabel()->Rows();
    ASSERT_GE(rows.size(), 7);
    EXPECT_EQ(1, rows[0].mKind);
    EXPECT_EQ(-1, rows[0].mIndx);
    EXPECT_EQ(12, rows[0].mTop);
    EXPECT_EQ(0, rows[6].mKind == 1 ? 0 : 1);
    EXPECT_EQ(0, rows[6].mIndx);
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i].mTop, rows[i - 1].mBottom + 10);
    EXPECT_EQ(rows.size(), pane->DiffLabel()->Rows().size());

    // Starting at dialogue 5 draws the "before" list of the first row only.
    pane->ScrollToDilg(5);
    EXPECT_EQ(1, pane->PosLabel()->Rows()[0].mKind);
    EXPECT_EQ(0, pane->PosLabel()->Rows()[0].mIndx);
    EXPECT_EQ(5, pane->PosLabel()->Rows()[1].mIndx);
}

// The line runs between the two labels, through neither, and the next row starts below the
// lower one, whatever the height of the font standing in for the labels' font. Ratio 2 is in
// script_hidpi_test.
TEST_F(ScriptTest, DelimiterLineRunsBetweenItsLabels)
{
    CTestMtrl mtrl(Dilgs(20, 2));
    for (const ParlaTest::SDlmtRowCase& c : ParlaTest::DlmtRowCases()) {
        SCOPED_TRACE(c.what);
        WDrawScriptLrnTime column;
        column.SetMtrl(mtrl.Info());
        column.SetLanguage(1);
        column.MtrlOpened();
        column.resize(c.columnWidth, ParlaTest::kDlmtColumnHeight);
        column.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(1.0, column.devicePixelRatioF());
        column.BeginLayout(0);
        int bottom = 0;
        const int full = column.AddDlmtRow(c.dlmt, ParlaTest::kDlmtRowTop, &bottom);
        EXPECT_EQ(bottom + 20 > ParlaTest::kDlmtColumnHeight ? 1 : 0, full);
        for (const std::string& overlap : ParlaTest::DlmtRowOverlaps(*column.Scene(), bottom + ParlaTest::kDlmtRowGap))
            ADD_FAILURE() << overlap;
    }
}

TEST_F(ScriptTest, HiddenLanguageColumnsStayEmpty)
{
    auto pane = DilgPane(Dilgs(200));
    pane->SetCurDilg(20);
    const int first = pane->FirstVisibleDilg();

    m_Setting.SetShowTarget(false);
    pane->SettingChanged();
    EXPECT_TRUE(pane->TargetColumn()->Scene()->items().isEmpty());
    EXPECT_FALSE(RowItems<WDilgItemBase>(pane->NativeColumn()->Scene()).empty());
    EXPECT_EQ(first, pane->FirstVisibleDilg());

    // Both hidden: every dialogue from the first on gets a 25-px row, to the end of the material.
    m_Setting.SetShowNative(false);
    pane->SettingChanged();
    EXPECT_TRUE(pane->NativeColumn()->Scene()->items().isEmpty());
    EXPECT_EQ(200 - first + 1, pane->VisibleDilgCount());
    const QList<SLabelRow>& rows = pane->PosLabel()->Rows();
    ASSERT_EQ(200 - first, rows.size());
    EXPECT_EQ(25, rows[0].mBottom - rows[0].mTop);

    // A change of nothing lays nothing out again.
    const QList<QGraphicsItem*> none = pane->TargetColumn()->Scene()->items();
    pane->ScrollToDilg(first);
    const int rowCount = int(pane->PosLabel()->Rows().size());
    pane->SettingChanged();
    EXPECT_EQ(rowCount, pane->PosLabel()->Rows().size());

    m_Setting.SetShowTarget(true);
    m_Setting.SetShowNative(true);
    pane->SettingChanged();
    EXPECT_FALSE(RowItems<WDilgItemBase>(pane->TargetColumn()->Scene()).empty());
    EXPECT_LT(pane->VisibleDilgCount(), 20);
}

// ----------------------------------------------------------------------------------------------
// Clicks and the difficulty menu

TEST_F(ScriptTest, ClickOnALineAsksForItsDialogue)
{
    SMtrlShape shape = Dilgs(200);
    shape.orig = [](int i) {
        return i == 12 ? QStringLiteral("a long line that wraps well past the width of the column at this size, "
                                        "and a little more\nx")
                       : QStringLiteral("line %1").arg(i);
    };
    auto pane = DilgPane(shape);
    pane->SetCurDilg(12);
    QSignalSpy seek(pane.get(), &WDrawMtrlBase::sigSynchSeek);
    WDrawScriptLrnDilg* column = pane->TargetColumn();

    const auto rows = RowItems<WDilgTextItemDilg>(column->Scene(), 12);
    ASSERT_EQ(1u, rows.size());
    const QRectF rect = rows[0]->mapRectToScene(rows[0]->boundingRect());
    const QPoint onText = column->mapFromScene(rect.topLeft() + QPointF(12, 12));
    QTest::mouseClick(column->viewport(), Qt::LeftButton, Qt::NoModifier, onText);
    ASSERT_EQ(1, seek.count());
    EXPECT_EQ(12, seek.takeFirst().at(0).toInt());

    // Beside the short last line of the wrapped row there is no text, so no row.
    const QPoint beside = column->mapFromScene(QPointF(rect.right() - 8, rect.bottom() - 12));
    QTest::mouseClick(column->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_EQ(0, seek.count());

    // The position column relays its clicks too; its rows sit 2 px lower.
    const SLabelRow row = pane->PosLabel()->Rows()[3];
    QTest::mouseClick(pane->PosLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(5, (row.mTop + row.mBottom) / 2));
    ASSERT_EQ(1, seek.count());
    EXPECT_EQ(row.mIndx, seek.takeFirst().at(0).toInt());
    QTest::mouseClick(pane->PosLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(5, row.mTop));
    EXPECT_EQ(0, seek.count());
}

TEST_F(ScriptTest, DifficultyMenuStoresTheLevelAndRecoloursTheRow)
{
    SMtrlShape shape = Dilgs(200);
    shape.marks = {0, 1, 9};
    auto pane = DilgPane(shape);
    pane->SetCurDilg(0);
    NmMtrlInfo::IMtrlInfoHist* hist = m_Mtrl->Info()->GetMtrlInfoHist();
    WDrawLabelDiff* diff = pane->DiffLabel();

    // Opens the menu on dialogue aDilg's row and picks level aLevel (or closes it at -1);
    // returns the level that was ticked.
    auto choose = [&](int aDilg, int aLevel) {
        int ticked = -1;
        QTimer::singleShot(0, [&] {
            QMenu* menu = diff->LevelMenu();
            for (int i = 0; i < menu->actions().size(); ++i)
                if (menu->actions()[i]->isChecked())
                    ticked = i;
            if (aLevel < 0) {
                menu->close();
                return;
            }
            menu->setActiveAction(menu->actions()[aLevel]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const SLabelRow row = diff->Rows()[aDilg];
        QTest::mouseClick(diff, Qt::LeftButton, Qt::NoModifier, QPoint(10, (row.mTop + row.mBottom) / 2));
        return ticked;
    };
    QSignalSpy setDiff(diff, &WDrawLabelDiff::sigSetDiff);

    EXPECT_EQ(1, choose(1, 3));
    EXPECT_EQ(3, hist->getDilgMark(kDilgMark_Ls, 1));
    ASSERT_EQ(1, setDiff.count());
    for (auto* column : {pane->TargetColumn(), pane->NativeColumn()}) {
        const auto rows = RowItems<WDilgTextItemDilg>(column->Scene(), 1);
        ASSERT_EQ(1u, rows.size());
        EXPECT_EQ(GetDiffColor(3), rows[0]->defaultTextColor());
    }
    // A stored level above the level count shows and ticks the top level; choosing it changes nothing.
    EXPECT_EQ(4, choose(2, 4));
    EXPECT_EQ(9, hist->getDilgMark(kDilgMark_Ls, 2));
    // Closing without a choice changes nothing.
    EXPECT_EQ(0, choose(0, -1));
    EXPECT_EQ(0, hist->getDilgMark(kDilgMark_Ls, 0));
    EXPECT_EQ(1, setDiff.count());
}

// ----------------------------------------------------------------------------------------------
// Texts in several scripts, and picture rows

TEST_F(ScriptTest, TextsInSeveralScriptsWrapInsideTheirColumn)
{
    const std::vector<QString> texts = {
        QString::fromUtf8("東京の夜は長い。私たちは駅の前で友達を待っていたが、電車はなかなか来なかった。"
                          "それでも誰も文句を言わなかった。"),
        QString::fromUtf8("كان الليل طويلاً في المدينة، وكنا ننتظر أصدقاءنا أمام المحطة لكن القطار لم يأت بعد"),
        QString::fromUtf8("Ve\u0301ritable cafe\u0301 cre\u0300me bru\u0302le\u0301e, n\u0303o s\u0327a "
                          "me\u0301lange\u0301e d\u2019e\u0301te\u0301 a\u0300 l\u2019ancienne"),
    };
    SMtrlShape shape = Dilgs(10);
    shape.orig = [&](int i) { return texts[size_t(i % 3)]; };
    auto pane = DilgPane(shape);
    pane->SetCurDilg(0);
    QGraphicsScene* scene = pane->TargetColumn()->Scene();
    const double width = scene->sceneRect().width() - 20;
    const auto rows = RowItems<WDilgTextItemDilg>(scene);
    ASSERT_GE(rows.size(), 3u);
    QFontMetricsF metrics(rows[0]->font());
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRectF shapeRect = rows[i]->shape().boundingRect();
        EXPECT_GT(shapeRect.width(), 0);
        EXPECT_LE(shapeRect.right(), scene->sceneRect().width());
        EXPECT_LE(rows[i]->boundingRect().width(), width + 0.5);
        EXPECT_GT(rows[i]->boundingRect().height(), 1.8 * metrics.lineSpacing()); // wrapped
    }
    // Rows follow each other without overlapping.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i]->y(), rows[i - 1]->y() + rows[i - 1]->boundingRect().height());
}

TEST_F(ScriptTest, PictureRowsShowTheDecodedPicture)
{
    SMtrlShape shape = Dilgs(30);
    shape.kind = kDilgKind_VobSub;
    shape.marks = {2};
    auto pane = DilgPane(shape);
    pane->SetCurDilg(0);
    QGraphicsScene* scene = pane->TargetColumn()->Scene();
    const auto withPicture = RowItems<WDilgPixmapItemDiff>(scene, 0);
    ASSERT_EQ(1u, withPicture.size());
    const QImage image = withPicture[0]->pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(withPicture[0]->PictureHeight(), 0);
    EXPECT_LE(image.width(), int(scene->sceneRect().width()) - 20);
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(opaque, 0);

    // A dialogue without a picture in this language is a 25-px row.
    EXPECT_TRUE(RowItems<WDilgPixmapItemDiff>(scene, 1)[0]->pixmap().isNull());
    const QList<SLabelRow>& rows = pane->PosLabel()->Rows();
    EXPECT_EQ(25, rows[1].mBottom - rows[1].mTop);
    // No native pictures at all: that column has rows without pictures.
    for (auto* row : RowItems<WDilgPixmapItemDiff>(pane->NativeColumn()->Scene()))
        EXPECT_TRUE(row->pixmap().isNull());
}

// ----------------------------------------------------------------------------------------------
// Extensive listening

TEST_F(ScriptTest, TimePaneHighlightsTheDialogueBeingPlayed)
{
    WDrawMtrlLrnTime pane;
    Open(&pane, Dilgs(200));
    auto color = [&](int aDilg) {
        const auto rows = RowItems<WDilgTextItemTime>(pane.TargetColumn()->Scene(), aDilg);
        return rows.empty() ? QColor() : rows[0]->defaultTextColor();
    };
    pane.SetPlayPos(kDilgPos_InDilg, 10, 10400);
    EXPECT_EQ(8, pane.FirstVisibleDilg());
    EXPECT_EQ(QColor(0, 0, 255), color(10));
    EXPECT_EQ(QColor(Qt::black), color(9));
    ASSERT_TRUE(pane.PosLabel()->HasMarker());

    // Between dialogues 10 and 11: no highlight, the marker fills the gap of the two rows.
    pane.SetPlayPos(kDilgPos_BetweenDilgs, 10, 10900);
    EXPECT_EQ(QColor(Qt::black), color(10));
    const QList<SLabelRow>& rows = pane.PosLabel()->Rows();
    ASSERT_TRUE(pane.PosLabel()->HasMarker());
    EXPECT_EQ(rows[2].mBottom, pane.PosLabel()->MarkerTop());
    EXPECT_EQ(rows[3].mTop, pane.PosLabel()->MarkerBottom());

    // The highlight survives a layout; a dialogue that is not laid out is not highlighted.
    pane.SetPlayPos(kDilgPos_InDilg, 11, 11400);
    pane.ScrollToDilg(11);
    EXPECT_EQ(QColor(0, 0, 255), color(11));
    EXPECT_EQ(1, pane.TargetColumn()->SetCurDilg(3));
    EXPECT_EQ(QColor(Qt::black), color(11));

    // After the last dialogue, with its row laid out last, a 20-px marker hangs under it.
    pane.SetPlayPos(kDilgPos_AfterLast, 199, 199900);
    const SLabelRow last = pane.PosLabel()->Rows().last();
    EXPECT_EQ(199, last.mIndx);
    EXPECT_EQ(last.mBottom, pane.PosLabel()->MarkerTop());
    EXPECT_EQ(last.mBottom + 20, pane.PosLabel()->MarkerBottom());
}

// ----------------------------------------------------------------------------------------------
// Side columns of the modification panes

TEST_F(ScriptTest, DialogueNumberColumnReportsClickedRows)
{
    m_Mtrl = std::make_unique<CTestMtrl>(Dilgs(10));
    WDrawLabelDilgIndx column;
    column.resize(40, 400);
    column.SetMtrl(m_Mtrl->Info());
    column.AddDilgRow(-1, 10, 40);
    column.AddDilgRow(3, 50, 80);
    column.SetCurDilg(3);
    ASSERT_TRUE(column.HasMarker());
    EXPECT_EQ(52, column.MarkerTop());
    QSignalSpy clicked(&column, &WDrawLabelPosBase::sigLabelDilgClicked);
    QTest::mouseClick(&column, Qt::LeftButton, Qt::NoModifier, QPoint(5, 25));
    EXPECT_EQ(0, clicked.count());
    QTest::mouseClick(&column, Qt::LeftButton, Qt::NoModifier, QPoint(5, 60));
    ASSERT_EQ(1, clicked.count());
    EXPECT_EQ(3, clicked.takeFirst().at(0).toInt());
}

// The lines and outlines the side columns paint at ratio 1; the same scans at ratio 2 are in
// script_hidpi_test.
TEST_F(ScriptTest, SideColumnLinesFallOnTheirPixels)
{
    for (const ParlaTest::SSideScan& scan : ParlaTest::SideColumnScans()) {
        SCOPED_TRACE(scan.what);
        std::unique_ptr<WDrawLabelPosBase> column;
        if (scan.positionColumn)
            column = std::make_unique<WDrawLabelLrnPos>();
        else
            column = std::make_unique<WDrawLabelDilgIndx>();
        column->resize(ParlaTest::kSideColumnWidth, ParlaTest::kSideColumnHeight);
        for (const ParlaTest::SSideRow& row : ParlaTest::SideColumnRows())
            row.dlmt ? column->AddDlmtRow(row.indx, row.top, row.bottom)
                     : column->AddDilgRow(row.indx, row.top, row.bottom);
        column->SetPos(kDilgPos_InDilg, 1, 0);
        ASSERT_EQ(1.0, column->devicePixelRatioF());
        const QImage image = ParlaTest::PaintWithoutBackground(*column);
        EXPECT_EQ(ParlaTest::ExpectedAlong(scan, 1), ParlaTest::PaintedAlong(image, scan, 0));
    }
}

} // namespace
