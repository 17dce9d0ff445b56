// The time field and the two dialogue time editors, offscreen, on small materials written by
// the independent file writer: carries, bounds, refusals and their delayed messages, and what
// each typed time writes into the material (checked again after undo).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/widgets/ZorSpinBox.h"
#include "modify/timeedit/ModiCurDilgTime.h"
#include "modify/timeedit/ModiGroupDilgTime.h"
#include "modify/timeedit/ModifyPosWidget.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "support/MsgBoxWatcher.h"
#include "support/ThumbMtrl.h"

using namespace NmPlayMtrlModi;
using namespace NmGlblDef::NmModiDilg;
using NmComm::TModifyPosWidget;
using UIBase::QZorSpinBox;

namespace {

// The spin boxes of a widget, left to right.
std::vector<QZorSpinBox*> Boxes(QWidget* aWidget)
{
    // Takes direct children only, so an editor's list leaves out the boxes nested inside its time
    // fields. The boxes are sorted by x to get left-to-right order.
    auto list = aWidget->findChildren<QZorSpinBox*>(QString(), Qt::FindDirectChildrenOnly);
    std::vector<QZorSpinBox*> boxes(list.begin(), list.end());
    std::sort(boxes.begin(), boxes.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return boxes;
}

// Reads the four boxes as {hours, minutes, seconds, milliseconds}.
std::vector<int> Shown(TModifyPosWidget& aField)
{
    std::vector<int> v;
    for (QZorSpinBox* box : Boxes(&aField))
        v.push_back(box->value());
    return v;
}

// The texts of the non-modal message boxes the widget shows, oldest first; closes them.
QStringList TakeMsgBoxes(QWidget* aOwner)
{
    // Searches all descendants and skips hidden boxes. Closing each box means a later call sees
    // only newer messages.
    QStringList texts;
    for (QMessageBox* box : aOwner->findChildren<QMessageBox*>()) {
        if (!box->isVisible())
            continue;
        EXPECT_FALSE(box->isModal());
        EXPECT_EQ(QStringLiteral("Error"), box->windowTitle());
        texts << box->text();
        box->close();
    }
    return texts;
}

class TimeEdit : public ::testing::Test {
protected:
    // One application for the whole suite, made before any widget.
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }
};

// ---------------------------------------------------------------------------------------------
// The time field

TEST_F(TimeEdit, FieldStepsCarryIntoTheNextUnitAndStayBelowTheBound)
{
    // Indexes into Boxes(), left to right.
    enum { H, M, S, MS };
    struct SRow {
        const char* what;
        int startMs, maxMs, box, steps;
        int expectMs; // -1: refused
    };
    // The millisecond box steps by 50: 950 + 50 carries to 1000, and 3599999 + 50 = 3600049
    // carries through seconds and minutes into hours. Steps below zero stop at 0, so 30 s minus a
    // minute gives 0. A result at or above maxMs is refused: 1000 under a bound of 1000 is
    // refused, 1000 under 1001 is not.
    const SRow rows[] = {
        {"59 s, seconds up", 59000, 10000000, S, 1, 60000},
        {"0, milliseconds down", 0, 10000000, MS, -1, 0},
        {"950 ms, milliseconds up", 950, 10000000, MS, 1, 1000},
        {"1:00, seconds down", 60000, 10000000, S, -1, 59000},
        {"30 s, minutes down", 30000, 10000000, M, -1, 0},
        {"59:59,999, milliseconds up", 3599999, 10000000, MS, 1, 3600049},
        {"5 ms, hours up", 5, 10000000, H, 1, 3600005},
        {"1,500 under 61 s, minutes up", 1500, 61000, M, 1, -1},
        {"reaching the bound exactly", 0, 1000, S, 1, -1},
        {"just below the bound", 0, 1001, S, 1, 1000},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.what);
        TModifyPosWidget field;
        field.SetMaxMs(r.maxMs);
        field.SetTimeMs(r.startMs);
        QSignalSpy spy(&field, &TModifyPosWidget::sigTimeChanged);
        // stepBy acts like an arrow press on that one box.
        Boxes(&field)[size_t(r.box)]->stepBy(r.steps);
        // Refused rows expect the start time to stay.
        const int now = r.expectMs < 0 ? r.startMs : r.expectMs;
        EXPECT_EQ(now, field.GetTimeMs());
        // Splits the time the way the boxes show it: 3600049 gives {1, 0, 0, 49}.
        const std::vector<int> shown = {now / 3600000, now / 60000 % 60, now / 1000 % 60, now % 1000};
        EXPECT_EQ(shown, Shown(field));
        if (r.expectMs < 0) {
            EXPECT_EQ(0, spy.count());
            EXPECT_TRUE(TakeMsgBoxes(&field).isEmpty()) << "the message waits for the spin box to finish";
            // The refusal message is not there right after the step; waiting 40 ms lets the event
            // loop show it.
            QTest::qWait(40);
            EXPECT_EQ(QStringList{"Exceed the file length.\n"}, TakeMsgBoxes(&field));
        } else {
            ASSERT_EQ(1, spy.count());
            EXPECT_EQ(r.expectMs, spy.at(0).at(0).toInt());
        }
    }
}

TEST_F(TimeEdit, FieldSetInCodeOrLeftAsItWasEmitsNothing)
{
    TModifyPosWidget field;
    field.SetMaxMs(100000);
    QSignalSpy spy(&field, &TModifyPosWidget::sigTimeChanged);
    // A negative time shows as all zeros.
    field.SetTimeMs(-5);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Shown(field));
    // 3723456 ms is 1 h 2 min 3 s 456 ms.
    field.SetTimeMs(3723456);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 456}), Shown(field));
    // A zero step leaves every value as it is; neither this nor SetTimeMs emits sigTimeChanged.
    for (QZorSpinBox* box : Boxes(&field))
        box->stepBy(0);
    EXPECT_EQ(0, spy.count());
}

TEST_F(TimeEdit, FieldTakesBackARefusalOfItsOwnerAndShowsOneMessageForTwoQuickErrors)
{
    TModifyPosWidget field;
    field.SetMaxMs(100000);
    field.SetTimeMs(1000);
    // A user step moves 1000 to 2000 ms; the owner then refuses it twice in quick succession.
    Boxes(&field)[2]->stepBy(1);
    EXPECT_EQ(2000, field.GetTimeMs());
    field.ShowErrorLater(NmComm::kModiPosErr_BeginBelowZero);
    field.ShowErrorLater(NmComm::kModiPosErr_EndExceedFile);
    // The refusal restores the time held before the step, 1000 ms, both in value and in the boxes.
    EXPECT_EQ(1000, field.GetTimeMs());
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0}), Shown(field));
    QTest::qWait(40);
    // Only one box appears, and it carries the text of the later error.
    EXPECT_EQ(QStringList{"The end time of selected dialogue exceed the file length.\n"}, TakeMsgBoxes(&field));
}

// ---------------------------------------------------------------------------------------------
// The editors

struct SDilgTimes {
    // Begin and end of each dialogue in material order; == compares the whole material in one
    // expectation.
    std::vector<std::pair<int, int>> times;
    bool operator==(const SDilgTimes& o) const { return times == o.times; }
};

SDilgTimes Times(NmMtrlInfo::IMtrlInfo* aInfo)
{
    SDilgTimes t;
    NmMtrlInfo::IMtrlInfoFixed* fixed = aInfo->GetMtrlInfoFixed();
    for (int i = 0; i < fixed->getDilgCount(); ++i)
        t.times.push_back({fixed->getDilgBeginMs(i), fixed->getDilgEndMs(i)});
    return t;
}

// Lets gtest print both sides of a failed comparison as (begin,end) pairs.
std::ostream& operator<<(std::ostream& os, const SDilgTimes& t)
{
    for (const auto& p : t.times)
        os << "(" << p.first << "," << p.second << ")";
    return os;
}

// The editor's time fields, in layout order.
std::vector<TModifyPosWidget*> Fields(QWidget* aEditor)
{
    auto list = aEditor->findChildren<TModifyPosWidget*>();
    return {list.begin(), list.end()};
}

// The user types aMs into the one box in which it differs from the field's time.
void Type(TModifyPosWidget* aField, int aMs)
{
    // Splits the current and the wanted time into the four box values. For example, 1000 to 10000
    // differs only in the seconds box, 1 to 10.
    const int t = aField->GetTimeMs();
    const int was[] = {t / 3600000, t / 60000 % 60, t / 1000 % 60, t % 1000};
    const int now[] = {aMs / 3600000, aMs / 60000 % 60, aMs / 1000 % 60, aMs % 1000};
    const std::vector<QZorSpinBox*> boxes = Boxes(aField);
    int changed = 0;
    for (size_t b = 0; b < 4; ++b) {
        if (was[b] == now[b])
            continue;
        ++changed;
        // Sets the box, then emits sigUserAct on it as for a user edit.
        boxes[b]->setValue(now[b]);
        emit boxes[b]->sigUserAct();
    }
    // This ASSERT leaves only the helper, so the calling test still runs its later checks; each
    // row must change exactly one box.
    ASSERT_EQ(1, changed) << "a row types into one box";
}

bool UndoOnce(NmMtrlInfo::IMtrlInfo* aInfo)
{
    bool more = false;
    int ms = 0;
    // The outputs more and ms are discarded; a return of 0 counts as one step undone.
    return aInfo->GetMtrlInfoModify()->Undo(&more, &ms) == 0;
}

TEST_F(TimeEdit, CurrentDialogueEditorWritesTheTypedEndAndWithTheOptionTheOtherOne)
{
    const std::vector<std::pair<int, int>> dilgs = {{1000, 3000}, {5000, 6000}};
    struct SRow {
        const char* what;
        bool keep;
        int field; // 0 begin, 1 end
        int ms;
        std::pair<int, int> expect; // dialogue 0 afterwards
        const char* refusal;        // the message, or null when written
    };
    // With keep checked the 2000 ms length holds. Begin 10000 gives end 12000, and end 4000 gives
    // begin 2000. End 1000 would put the begin at -1000 and is refused. Begin 18000 would put the
    // end at 20000, the length, and is refused. Unchecked, each end is written alone, even a begin
    // of 4000 past the end of 3000.
    const SRow rows[] = {
        {"keep, begin to 10 s", true, 0, 10000, {10000, 12000}, nullptr},
        {"keep, end to 4 s", true, 1, 4000, {2000, 4000}, nullptr},
        {"keep, end before the length",
         true,
         1,
         1000,
         {1000, 3000},
         "The begin time of selected dialogue less than zero.\n"},
        {"keep, begin pushing the end to the bound",
         true,
         0,
         18000,
         {1000, 3000},
         "The end time of selected dialogue exceed the file length.\n"},
        {"begin alone, past the end", false, 0, 4000, {4000, 3000}, nullptr},
        {"end alone", false, 1, 7000, {1000, 7000}, nullptr},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.what);
        // A 20 s material with dialogue 0 at 1–3 s and dialogue 1 at 5–6 s, rebuilt for each row
        // so no row sees another's edits.
        ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture(dilgs, {}, 20000), 20000);
        ASSERT_TRUE(mtrl.Loaded());
        const SDilgTimes before = Times(mtrl.Info());
        NmDilg::FModiCurDilgTime editor;
        editor.SetMtrl(mtrl.Info());
        editor.OpenMtrl();
        // Makes dialogue 0, with its own times, the edited one.
        editor.SetActvPos({kActvModiDilgPos_Exist, 0, 1000, 3000});
        // The editor's only checkbox takes the row's keep option.
        editor.findChild<QCheckBox*>()->setChecked(r.keep);
        QSignalSpy spy(&editor, &NmDilg::FModiCurDilgTime::sigCurTimeChanged);

        Type(Fields(&editor)[size_t(r.field)], r.ms);
        EXPECT_EQ(r.expect, Times(mtrl.Info()).times[0]);
        // Dialogue 1 stays as it was in every row, whether written or refused.
        EXPECT_EQ(before.times[1], Times(mtrl.Info()).times[1]);
        // After a refusal the fields show the material's unchanged times again.
        EXPECT_EQ(Fields(&editor)[0]->GetTimeMs(), r.expect.first);
        EXPECT_EQ(Fields(&editor)[1]->GetTimeMs(), r.expect.second);
        QTest::qWait(40);
        // The message box is looked for under the field the row typed into.
        const QStringList msgs = TakeMsgBoxes(Fields(&editor)[size_t(r.field)]);
        if (r.refusal) {
            EXPECT_EQ(0, spy.count());
            EXPECT_EQ(QStringList{r.refusal}, msgs);
        } else {
            EXPECT_TRUE(msgs.isEmpty());
            ASSERT_EQ(1, spy.count());
            EXPECT_EQ(0, spy.at(0).at(0).toInt());
            // Both ends came back in one step.
            EXPECT_TRUE(UndoOnce(mtrl.Info()));
            EXPECT_EQ(before, Times(mtrl.Info()));
        }
    }
}

TEST_F(TimeEdit, CurrentDialogueEditorEditsOnlyAnExistingDialogue)
{
    ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture({{1000, 3000}, {5000, 6000}}, {}, 20000), 20000);
    ASSERT_TRUE(mtrl.Loaded());
    NmDilg::FModiCurDilgTime editor;
    editor.SetMtrl(mtrl.Info());
    editor.OpenMtrl();
    // Dialogue index 1 is labelled No.1, so the label counts from 0.
    editor.SetActvPos({kActvModiDilgPos_Exist, 1, 5000, 6000});
    EXPECT_TRUE(editor.isEnabled());
    EXPECT_EQ(QStringLiteral("Current Dialogue No.1"), editor.findChild<QLabel*>()->text());
    EXPECT_EQ(5000, Fields(&editor)[0]->GetTimeMs());

    // A point, and the dialogue -1 of a material without dialogues, disable it and keep the
    // dialogue it had.
    for (SActvModiDilgPos pos :
         {SActvModiDilgPos{kActvModiDilgPos_None, 0, 4000, 4000}, SActvModiDilgPos{kActvModiDilgPos_Exist, -1, 0, 0}}) {
        // Each of these positions disables the editor, empties its label and shows 0 in the end
        // field.
        editor.SetActvPos(pos);
        EXPECT_FALSE(editor.isEnabled());
        EXPECT_EQ(0, Fields(&editor)[1]->GetTimeMs());
        EXPECT_TRUE(editor.findChild<QLabel*>()->text().isEmpty());
    }
    // Dialogue 1 is changed directly in the material; RefreshTimes reloads the kept dialogue, so
    // the end field reads 6500.
    mtrl.Info()->GetMtrlInfoModify()->setDilgEndMs(1, 6500);
    editor.RefreshTimes();
    EXPECT_EQ(6500, Fields(&editor)[1]->GetTimeMs());
}

// Six dialogues, dialogue i from 2 i s to 2 i + 1 s, in a 20 s material.
std::vector<std::pair<int, int>> SixDilgs()
{
    // The last dialogue, 5, ends at 11000 ms.
    std::vector<std::pair<int, int>> d;
    for (int i = 0; i < 6; ++i)
        d.push_back({i * 2000, i * 2000 + 1000});
    return d;
}

TEST_F(TimeEdit, BatchShiftMovesTheRangeToTheTypedBeginAndNotPastTheEnd)
{
    struct SRow {
        const char* what;
        int durationMs, from, to, ms;
        int first, last, delta; // the dialogues that moved; first -1: refused
    };
    // Each row types a new begin for dialogue From, and From..To moves by the difference; To 0
    // means the last dialogue. From 3 (6000) to 7000 moves 3–5 by 1000, and From 2 (4000) to 0
    // moves 2–5 by -4000. The last end must stay below the length. In 12000 ms a shift of 999 ends
    // dialogue 5 at 11999 and passes, while 1000 ends it at 12000 and is refused. From 4 (8000) to
    // 18000 would end dialogue 5 at 21000.
    const SRow rows[] = {
        {"From 3, To 0 is to the last", 20000, 3, 0, 7000, 3, 5, 1000},
        {"inside", 20000, 1, 2, 2500, 1, 2, 500},
        {"earlier", 20000, 2, 0, 0, 2, 5, -4000},
        {"last end just below the length", 12000, 0, 5, 999, 0, 5, 999},
        {"last end at the length", 12000, 0, 0, 1000, -1, 0, 0},
        {"last end past the length", 20000, 4, 5, 18000, -1, 0, 0},
    };
    for (const SRow& r : rows) {
        SCOPED_TRACE(r.what);
        // The length differs per row to place the bound.
        ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture(SixDilgs(), {}, r.durationMs), r.durationMs);
        ASSERT_TRUE(mtrl.Loaded());
        const SDilgTimes before = Times(mtrl.Info());
        NmDilg::FModiGroupDilgTime editor;
        editor.SetMtrl(mtrl.Info());
        ASSERT_EQ(0, editor.OpenMtrl());
        const std::vector<QZorSpinBox*> boxes = Boxes(&editor);
        EXPECT_EQ(5, boxes[1]->value()) << "To: starts on the last dialogue";
        editor.SetRangeFrom(r.from);
        // To is set on its box directly, without typing.
        boxes[1]->setValue(r.to);
        EXPECT_EQ(r.from * 2000, Fields(&editor)[0]->GetTimeMs());
        QSignalSpy spy(&editor, &NmDilg::FModiGroupDilgTime::sigRangeTimeChanged);

        Type(Fields(&editor)[0], r.ms);
        SDilgTimes expect = before;
        if (r.first >= 0) {
            for (int i = r.first; i <= r.last; ++i) {
                expect.times[size_t(i)].first += r.delta;
                expect.times[size_t(i)].second += r.delta;
            }
            ASSERT_EQ(1, spy.count());
            // The signal names the first and the last dialogue that moved.
            EXPECT_EQ(r.first, spy.at(0).at(0).toInt());
            EXPECT_EQ(r.last, spy.at(0).at(1).toInt());
        } else {
            EXPECT_EQ(0, spy.count());
            QTest::qWait(40);
            EXPECT_EQ(QStringList{"The end time of selected dialogue exceed the file length.\n"},
                      TakeMsgBoxes(Fields(&editor)[0]));
        }
        // Every row compares the whole material; refused rows must leave it unchanged.
        EXPECT_EQ(expect, Times(mtrl.Info()));
        if (r.first >= 0) {
            // One undo takes back the whole shift.
            EXPECT_TRUE(UndoOnce(mtrl.Info()));
            EXPECT_EQ(before, Times(mtrl.Info()));
        }
    }
}

TEST_F(TimeEdit, BatchShiftRefusedByTheMaterialLeavesTheFieldOnTheDialogue)
{
    // Dialogue 3 begins before dialogue 2, so moving 2 to 0 s would take 3 below 0.
    ParlaTest::CLoadedMtrl mtrl(
        ParlaTest::ThumbFixture({{0, 500}, {1000, 1500}, {3000, 3500}, {2000, 4000}}, {}, 20000), 20000);
    ASSERT_TRUE(mtrl.Loaded());
    const SDilgTimes before = Times(mtrl.Info());
    NmDilg::FModiGroupDilgTime editor;
    editor.SetMtrl(mtrl.Info());
    editor.OpenMtrl();
    editor.SetRangeFrom(2);
    QSignalSpy spy(&editor, &NmDilg::FModiGroupDilgTime::sigRangeTimeChanged);
    // From 2 with To on the last dialogue, 3: typing 0 shifts by -3000, which would put dialogue
    // 3's begin at -1000.
    Type(Fields(&editor)[0], 0);
    EXPECT_EQ(0, spy.count());
    EXPECT_EQ(before, Times(mtrl.Info()));
    QTest::qWait(40);
    EXPECT_EQ(QStringList{"The begin time of selected dialogue less than zero.\n"}, TakeMsgBoxes(Fields(&editor)[0]));
}

TEST_F(TimeEdit, BatchRangeFollowsAddedDialoguesOnlyFromTheLastOne)
{
    ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture(SixDilgs(), {}, 20000), 20000);
    ASSERT_TRUE(mtrl.Loaded());
    NmMtrlInfo::IMtrlInfoModify* modify = mtrl.Info()->GetMtrlInfoModify();
    NmDilg::FModiGroupDilgTime editor;
    editor.SetMtrl(mtrl.Info());
    editor.OpenMtrl();
    const std::vector<QZorSpinBox*> boxes = Boxes(&editor);

    // To is on the last dialogue, 5, so inserting dialogue 6 moves To to 6 and raises From's
    // maximum.
    modify->InsertDialogue(6, 13000, 14000);
    editor.RefreshMtrl();
    EXPECT_EQ(6, boxes[1]->value());
    EXPECT_EQ(6, boxes[0]->maximum());

    // With To moved off the last dialogue, the next insert leaves To and its maximum alone.
    boxes[1]->setValue(4);
    modify->InsertDialogue(7, 15000, 16000);
    editor.RefreshMtrl();
    EXPECT_EQ(4, boxes[1]->value());
    EXPECT_EQ(6, boxes[1]->maximum()) << "the maximum waits until To: is on the old last dialogue";

    // Back on 6, the old last dialogue, a refresh catches up: To follows the new last dialogue to
    // 7.
    boxes[1]->setValue(6);
    editor.RefreshMtrl();
    EXPECT_EQ(7, boxes[1]->value());
}

TEST_F(TimeEdit, BatchRangeBoxesAreWideEnoughForTheLargestIndexOfALongMaterial)
{
    std::vector<std::pair<int, int>> dilgs;
    // 12345 dialogues 100 ms apart; the last ends at 1234450 ms, inside the 1300 s material.
    for (int i = 0; i < 12345; ++i)
        dilgs.push_back({i * 100, i * 100 + 50});
    ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture(dilgs, {}, 1300000), 1300000);
    ASSERT_TRUE(mtrl.Loaded());
    NmDilg::FModiGroupDilgTime editor;
    editor.SetMtrl(mtrl.Info());
    ASSERT_EQ(0, editor.OpenMtrl());
    for (QZorSpinBox* box : Boxes(&editor)) {
        EXPECT_EQ(12344, box->maximum());
        // The box measures its widest number; narrower, "12344" would be cut.
        EXPECT_GE(box->width(), box->sizeHint().width());
    }
}

TEST_F(TimeEdit, BatchRangeOfAMaterialWithoutDialoguesFollowsItsFirstDialogue)
{
    ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture({}, {}, 20000), 20000);
    ASSERT_TRUE(mtrl.Loaded());
    NmDilg::FModiGroupDilgTime editor;
    editor.SetMtrl(mtrl.Info());
    // Without dialogues OpenMtrl returns -1, and a typed begin moves nothing.
    EXPECT_EQ(-1, editor.OpenMtrl());
    QSignalSpy spy(&editor, &NmDilg::FModiGroupDilgTime::sigRangeTimeChanged);
    Type(Fields(&editor)[0], 1000);
    EXPECT_EQ(0, spy.count());

    const std::vector<QZorSpinBox*> boxes = Boxes(&editor);
    // Two inserts, each followed by a refresh, so To follows the new last dialogue to 1 while
    // From's minimum is 0.
    mtrl.Info()->GetMtrlInfoModify()->InsertDialogue(0, 2000, 3000);
    editor.RefreshMtrl();
    mtrl.Info()->GetMtrlInfoModify()->InsertDialogue(1, 4000, 5000);
    editor.RefreshMtrl();
    EXPECT_EQ(0, boxes[0]->minimum());
    EXPECT_EQ(1, boxes[1]->value());
    // The field has this material's bound, not none.
    Type(Fields(&editor)[0], 2500);
    ASSERT_EQ(1, spy.count());
    // Typing 2500 over the begin of 2000 changes only the milliseconds box, and dialogue 0 now
    // begins at 2500.
    EXPECT_EQ(2500, mtrl.Info()->GetMtrlInfoFixed()->getDilgBeginMs(0));
}

} // namespace
