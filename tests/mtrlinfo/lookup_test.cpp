// Time and index lookups over dialogues and paragraphs.
#include "mtrlinfo/container/DilgPosLookup.h"
#include "support/FakeMtrlFixed.h"

#include <gtest/gtest.h>

#include <random>

using namespace NmGlblDef::NmModiDilg;
using namespace NmGlblDef::NmModiPrgp;
using ParlaTest::CFakeMtrlFixed;

namespace {

// Each dialogue is 1000 ms long with a 1000 ms gap before, between and after it, so every position
// case has a clear gap on either side, and the duration ends 1000 ms past the last end.
CFakeMtrlFixed ThreeDilgs()
{
    CFakeMtrlFixed f;
    f.mDilgs = {{1000, 2000}, {3000, 4000}, {5000, 6000}};
    f.mDurationMs = 7000;
    return f;
}

// One query: ms is the time looked up, hint is a starting dialogue index with -1 for none, and
// type and indx are the expected answer.
struct PosCase {
    int ms;
    int hint;
    int type;
    int indx;
};

// Lets gtest name a failing parameter by its time and hint instead of printing raw bytes.
void PrintTo(const PosCase& c, std::ostream* os) { *os << "ms " << c.ms << " hint " << c.hint; }

class ThreeDilgsPos : public ::testing::TestWithParam<PosCase> {};

TEST_P(ThreeDilgsPos, Answer)
{
    const PosCase c = GetParam();
    CFakeMtrlFixed f = ThreeDilgs();
    // The index and time start at -7 so a lookup that leaves a field untouched fails the index and
    // time checks below.
    SDilgPos pos = {kDilgPos_Unset, -7, -7};
    EXPECT_EQ(0, CalcDilgPosByMs(c.ms, &f, &pos, c.hint));
    EXPECT_EQ(c.type, pos.mType);
    EXPECT_EQ(c.indx, pos.mDilgIndx);
    EXPECT_EQ(c.ms, pos.mMs);
}

// Both ends of a dialogue count as inside it, so 3000 and 4000 land in dialogue 1, while 2500
// falls between 2000 and 3000 and reports the gap by the dialogue before it, index 0; hints of 3,
// 99 and -5 lie outside the three dialogues and must give the same answers as no hint.
INSTANTIATE_TEST_SUITE_P(Lookup, ThreeDilgsPos,
                         ::testing::Values(
                             // with a hint
                             PosCase{2500, 0, kDilgPos_BetweenDilgs, 0}, PosCase{3000, 0, kDilgPos_InDilg, 1},
                             PosCase{4000, 0, kDilgPos_InDilg, 1}, PosCase{1500, 2, kDilgPos_InDilg, 0},
                             PosCase{4500, 2, kDilgPos_BetweenDilgs, 1},
                             PosCase{500, 1, kDilgPos_BeforeFirst, 0},   // nothing near the hint: whole search
                             PosCase{6500, 2, kDilgPos_BetweenDilgs, 2}, // past the last dialogue
                             // hints outside the material are ignored
                             PosCase{2500, 3, kDilgPos_BetweenDilgs, 0}, PosCase{5500, 99, kDilgPos_InDilg, 2},
                             PosCase{2500, -5, kDilgPos_BetweenDilgs, 0},
                             // without a hint
                             PosCase{500, -1, kDilgPos_BeforeFirst, 0}, PosCase{1000, -1, kDilgPos_InDilg, 0},
                             PosCase{2500, -1, kDilgPos_BetweenDilgs, 0}, PosCase{4500, -1, kDilgPos_BetweenDilgs, 1},
                             PosCase{6000, -1, kDilgPos_InDilg, 2}, PosCase{7000, -1, kDilgPos_BetweenDilgs, 2},
                             PosCase{-300, -1, kDilgPos_BeforeFirst, 0}, PosCase{90000, -1, kDilgPos_BetweenDilgs, 2}));

// With a single dialogue a time past its end reports AfterLast, whereas with three dialogues it
// reports BetweenDilgs with the last index; the index stays 0 for all three times and both hints.
TEST(Lookup, SingleDialogue)
{
    CFakeMtrlFixed f;
    f.mDilgs = {{1000, 2000}};
    f.mDurationMs = 5000;
    const struct {
        int ms, type;
    } cases[] = {{500, kDilgPos_BeforeFirst}, {1500, kDilgPos_InDilg}, {3000, kDilgPos_AfterLast}};
    for (const auto& c : cases) {
        for (int hint : {-1, 0}) {
            SDilgPos pos;
            CalcDilgPosByMs(c.ms, &f, &pos, hint);
            EXPECT_EQ(c.type, pos.mType) << c.ms << " hint " << hint;
            EXPECT_EQ(0, pos.mDilgIndx);
        }
    }
    // Past the only dialogue the derived index is the last one, 0, not one past it.
    int indx = -9;
    CalcDilgIndxByMs(3000, &f, &indx);
    EXPECT_EQ(0, indx);
}

// With no dialogues a time lookup reports BeforeFirst with index 0, but an index lookup reports
// -1.
TEST(Lookup, NoDialogues)
{
    CFakeMtrlFixed f;
    f.mDurationMs = 5000;
    SDilgPos pos;
    CalcDilgPosByMs(1000, &f, &pos, 0);
    EXPECT_EQ(kDilgPos_BeforeFirst, pos.mType);
    EXPECT_EQ(0, pos.mDilgIndx);
    int indx = -9;
    CalcDilgIndxByMs(1000, &f, &indx);
    EXPECT_EQ(0, indx);
    CalcDilgPosByIndx(5, &f, &pos);
    EXPECT_EQ(-1, pos.mDilgIndx);
}

// A material whose duration is missing or wrong must still be searched, never divided by 0.
TEST(Lookup, DurationGivesNoGuess)
{
    // A zero, a negative and a one-millisecond duration all disagree with the dialogue times, and
    // each must still yield the same answers as the full material.
    for (int duration : {0, -40, 1}) {
        CFakeMtrlFixed f = ThreeDilgs();
        f.mDurationMs = duration;
        for (const auto& c :
             {PosCase{500, -1, kDilgPos_BeforeFirst, 0}, PosCase{3500, -1, kDilgPos_InDilg, 1},
              PosCase{4500, -1, kDilgPos_BetweenDilgs, 1}, PosCase{9000, -1, kDilgPos_BetweenDilgs, 2}}) {
            SDilgPos pos;
            CalcDilgPosByMs(c.ms, &f, &pos, -1);
            EXPECT_EQ(c.type, pos.mType) << "duration " << duration << " ms " << c.ms;
            EXPECT_EQ(c.indx, pos.mDilgIndx) << "duration " << duration << " ms " << c.ms;
        }
    }
}

// Dialogue 1 begins at 3500 but ends at 3000; the lookup from hint 2 must compare 3200 with that
// end and report the gap after dialogue 1.
TEST(Lookup, DialogueThatEndsBeforeItBegins)
{
    CFakeMtrlFixed f;
    f.mDilgs = {{1000, 2000}, {3500, 3000}, {5000, 6000}};
    f.mDurationMs = 7000;
    SDilgPos pos;
    CalcDilgPosByMs(3200, &f, &pos, 2); // looking backward from 2: dialogue 1 ends before 3200
    EXPECT_EQ(kDilgPos_BetweenDilgs, pos.mType);
    EXPECT_EQ(1, pos.mDilgIndx);
}

// Gaps map to the dialogue before them, a time before the first to 0 and a time past the last to
// 2.
TEST(Lookup, DerivedIndexes)
{
    CFakeMtrlFixed f = ThreeDilgs();
    const struct {
        int ms, indx;
    } cases[] = {{500, 0}, {2500, 0}, {3500, 1}, {5500, 2}, {9000, 2}};
    for (const auto& c : cases) {
        int indx = -9;
        CalcDilgIndxByMs(c.ms, &f, &indx);
        EXPECT_EQ(c.indx, indx) << c.ms;
    }

    const struct {
        int in, indx, ms;
    } byIndx[] = {{-4, 0, 1500}, {1, 1, 3500}, {7, 2, 5500}};
    for (const auto& c : byIndx) {
        SDilgPos pos;
        CalcDilgPosByIndx(c.in, &f, &pos);
        EXPECT_EQ(kDilgPos_InDilg, pos.mType);
        EXPECT_EQ(c.indx, pos.mDilgIndx) << c.in;
        EXPECT_EQ(c.ms, pos.mMs) << c.in;
        SActvModiDilgPos modi;
        // By index the active modification always exists and carries the chosen dialogue's own
        // begin and end.
        CalcActvModiDilgPosByIndx(c.in, &f, &modi);
        EXPECT_EQ(kActvModiDilgPos_Exist, modi.mType);
        EXPECT_EQ(c.indx, modi.mDilgIndx);
        EXPECT_EQ(f.mDilgs[c.indx].first, modi.mBeginMs);
        EXPECT_EQ(f.mDilgs[c.indx].second, modi.mEndMs);
    }
}

// Inside a dialogue the modification exists with that dialogue's bounds; outside one it is None
// with begin and end both set to the queried time, and the index follows the time lookup, e.g. 500
// gives 0 and 6500 gives 2.
TEST(Lookup, ActiveModificationPosition)
{
    CFakeMtrlFixed f = ThreeDilgs();
    const struct {
        int ms, hint, type, indx, begin, end;
    } cases[] = {
        {3500, 0, kActvModiDilgPos_Exist, 1, 3000, 4000}, {3500, -1, kActvModiDilgPos_Exist, 1, 3000, 4000},
        {4500, 1, kActvModiDilgPos_None, 1, 4500, 4500},  {500, -1, kActvModiDilgPos_None, 0, 500, 500},
        {6500, -1, kActvModiDilgPos_None, 2, 6500, 6500},
    };
    for (const auto& c : cases) {
        // Every field starts at -1 so each must be written by the lookup.
        SActvModiDilgPos pos = {-1, -1, -1, -1};
        CalcActvModiDilgPosByMs(c.ms, &f, &pos, c.hint);
        EXPECT_EQ(c.type, pos.mType) << c.ms;
        EXPECT_EQ(c.indx, pos.mDilgIndx) << c.ms;
        EXPECT_EQ(c.begin, pos.mBeginMs) << c.ms;
        EXPECT_EQ(c.end, pos.mEndMs) << c.ms;
    }
}

// Paragraph begins are inclusive and ends exclusive, so 9999 is in paragraph 0 and 10000 in
// paragraph 1; 25000 and -5 lie in no paragraph and give 0.
TEST(Lookup, Paragraphs)
{
    CFakeMtrlFixed f;
    f.mPrgps = {{0, 10000}, {10000, 20000}};
    const struct {
        int ms, prgp;
    } byMs[] = {{0, 0}, {9999, 0}, {10000, 1}, {25000, 0}, {-5, 0}};
    for (const auto& c : byMs) {
        int p = -9;
        CalcPrgpIndxByMs(c.ms, &f, &p);
        EXPECT_EQ(c.prgp, p) << c.ms;
    }

    // The delimiter index starts at 77 so the cases at 0 and 25000, which expect 77, show the
    // lookup left it untouched.
    const int kCallerIndx = 77;
    const struct {
        // A shared boundary such as 10000 is an existing delimiter numbered by the paragraph it
        // ends; a time inside paragraph k gives a new delimiter numbered k - 1, so 15000 gives 0
        // and 5000 gives -1.
        int ms, type, indx;
    } dlmt[] = {
        {10000, kActvPrgpDlmt_Exist, 0},         {20000, kActvPrgpDlmt_Exist, 1},     {15000, kActvPrgpDlmt_New, 0},
        {5000, kActvPrgpDlmt_New, -1},           {0, kActvPrgpDlmt_New, kCallerIndx}, // the first paragraph's begin
        {25000, kActvPrgpDlmt_New, kCallerIndx},                                      // after the last end
    };
    for (const auto& c : dlmt) {
        SActvPrgpDlmt d = {kActvPrgpDlmt_None, kCallerIndx, -1};
        CalcActvPrgpDlmtByMs(c.ms, &f, &d);
        EXPECT_EQ(c.type, d.mType) << c.ms;
        EXPECT_EQ(c.indx, d.mDlmtIndx) << c.ms;
        EXPECT_EQ(c.ms, d.mMs);
    }

    // A material without paragraphs gives paragraph index 0.
    CFakeMtrlFixed none;
    int p = -9;
    CalcPrgpIndxByMs(100, &none, &p);
    EXPECT_EQ(0, p);
}

// What a time's place among sorted, separated dialogues must be, found by looking at each one.
SDilgPos SlowReference(const CFakeMtrlFixed& f, int ms)
{
    const auto& d = f.mDilgs;
    const int n = int(d.size());
    // An empty list or a time before the first begin is BeforeFirst with index 0, matching the
    // fast lookup's empty case.
    if (n == 0 || ms < d[0].first)
        return {kDilgPos_BeforeFirst, 0, ms};
    for (int i = 0; i < n; ++i) {
        if (d[i].first <= ms && ms <= d[i].second)
            return {kDilgPos_InDilg, i, ms};
        // The gap test uses strict bounds because equal times were already claimed by the
        // inclusive dialogue test above.
        if (i + 1 < n && d[i].second < ms && ms < d[i + 1].first)
            return {kDilgPos_BetweenDilgs, i, ms};
    }
    // After the last one: a single dialogue says so, several report the gap after the last.
    return {n == 1 ? kDilgPos_AfterLast : kDilgPos_BetweenDilgs, n - 1, ms};
}

TEST(Lookup, RandomMaterialsMatchSlowReference)
{
    // A fixed seed makes any failing round repeat exactly.
    std::mt19937 rng(20261214);
    for (int round = 0; round < 300; ++round) {
        CFakeMtrlFixed f;
        // The first 50 rounds use at most six dialogues so empty and tiny materials come up often;
        // later rounds reach 400.
        const int n = std::uniform_int_distribution<int>(0, round < 50 ? 6 : 400)(rng);
        int t = std::uniform_int_distribution<int>(0, 3000)(rng);
        for (int i = 0; i < n; ++i) {
            // Each begin is at least 1 ms past the previous end, so dialogues stay sorted and
            // separated, though one may have zero length.
            const int b = t + std::uniform_int_distribution<int>(1, 4000)(rng);
            const int e = b + std::uniform_int_distribution<int>(0, 5000)(rng);
            f.mDilgs.emplace_back(b, e);
            t = e;
        }
        // Durations that fit, fall short of the last dialogue, or are missing.
        const int kind = round % 4;
        // Kind 1 makes the duration a third of the last end and kind 3 five times it, so any guess
        // scaled from the duration lands far from the answer.
        f.mDurationMs = kind == 0 ? t + 1000 : kind == 1 ? t / 3 : kind == 2 ? 0 : t * 5;

        for (int q = 0; q < 60; ++q) {
            // Times run from 1000 ms before zero to 3000 ms past the last end, covering
            // BeforeFirst and the gap after the last.
            const int ms = std::uniform_int_distribution<int>(-1000, t + 3000)(rng);
            const SDilgPos want = SlowReference(f, ms);
            // Besides no hint and a random one that may lie outside the list, hints sit on the
            // answer, two before it and four after it, so the search must move both ways.
            const int hints[] = {-1, std::uniform_int_distribution<int>(-3, n + 3)(rng), want.mDilgIndx,
                                 want.mDilgIndx - 2, want.mDilgIndx + 4};
            for (int hint : hints) {
                SDilgPos got;
                CalcDilgPosByMs(ms, &f, &got, hint);
                ASSERT_EQ(want.mType, got.mType) << "n " << n << " ms " << ms << " hint " << hint;
                ASSERT_EQ(want.mDilgIndx, got.mDilgIndx) << "n " << n << " ms " << ms << " hint " << hint;
                ASSERT_EQ(ms, got.mMs);
            }
        }
    }
}

// While a material plays, the previous answer as hint finds the next one without a search.
TEST(Lookup, HintNearTheAnswerReadsFewDialogues)
{
    CFakeMtrlFixed f;
    // 5000 dialogues of 2000 ms, each followed by a 1000 ms gap and starting 500 ms into its 3000
    // ms slot.
    for (int i = 0; i < 5000; ++i)
        f.mDilgs.emplace_back(i * 3000 + 500, i * 3000 + 2500);
    f.mDurationMs = 5000 * 3000;
    SDilgPos pos = {kDilgPos_Unset, 0, 0};
    // The first lookup runs without a hint to seed the index used as the hint for every later one.
    CalcDilgPosByMs(0, &f, &pos, -1);
    for (int ms = 0; ms < 300000; ms += 20) {
        // The fake counts dialogue reads; it is reset so each lookup is measured alone, and 20 ms
        // steps move the answer at most one dialogue past the hint.
        f.mDilgReads = 0;
        CalcDilgPosByMs(ms, &f, &pos, pos.mDilgIndx);
        ASSERT_LE(f.mDilgReads, 10) << ms; // the hint and at most three more, two times each
    }
}

} // namespace
