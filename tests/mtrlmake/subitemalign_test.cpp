// Matching native subtitle items to target items by time: the text rules (align, group, merge)
// and the picture rules (align with ratios, spread same-begin pictures, pair, combine), as tables.
#include "mtrlmake/sub2mtrl/SubItemAlign.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace NmMtrlMake;

namespace {

using Spans = std::vector<std::pair<int, int>>;

// Builds timed subtitle items from (begin, end) spans, runs the alignment functions in their
// chained order and prints each result as one string for comparison with a table. Text items go
// through AlignNativeToTarget, GroupNativeItems and MergeDilgs. Picture items go through
// AlignVobSubNativeToTarget, SpreadSameBeginItems, PairItems and CombineSingleItems. Items numbers
// each span by its input position before sorting by begin, so printed item numbers always refer to
// input order. The overlap ratio functions are also checked on their own.
std::vector<SSubItemTime> Items(const Spans& aSpans)
{
    std::vector<SSubItemTime> items;
    for (size_t i = 0; i < aSpans.size(); ++i)
        items.push_back({aSpans[i].first, aSpans[i].second, static_cast<int>(i)});
    SortItemsByBegin(items);
    return items;
}

// Empty input gives an empty string, which prints as a bare "T" or "N".
std::string List(const std::vector<int>& aItems)
{
    std::string text;
    for (const int item : aItems)
        text += (text.empty() ? "" : ",") + std::to_string(item);
    return text;
}

// "begin-end T<targets> N<natives>" per dialogue, "; " between them.
std::string TxtDilgs(const Spans& aTargets, const Spans& aNatives)
{
    const std::vector<SSubItemTime> targets = Items(aTargets);
    std::vector<SSubItemTime> natives = Items(aNatives);
    // Natives are changed in place, hence not const; targets are only read.
    AlignNativeToTarget(targets, natives);
    std::ostringstream out;
    // out.tellp() is 0 until something is written, so "; " goes only between dialogues.
    for (const STxtSubDilg& d : MergeDilgs(GroupNativeItems(natives), targets))
        out << (out.tellp() > 0 ? "; " : "") << d.mBeginMs << "-" << d.mEndMs << " T" << List(d.mTargetItems) << " N"
            << List(d.mNativeItems);
    return out.str();
}

// Spans are given in input order, and expected uses TxtDilgs's format.
struct STxtCase {
    const char* what;
    Spans targets;
    Spans natives;
    const char* expected;
};

// The case's words only: the printed value becomes part of the test's name in CTest, where
// a ';' would split it.
void PrintTo(const STxtCase& c, std::ostream* os)
{
    for (const char* p = c.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)) || *p == ' ' || *p == '-')
            *os << *p;
}

class TxtAlignTest : public ::testing::TestWithParam<STxtCase> {};

} // namespace

TEST_P(TxtAlignTest, MakesTheExpectedDialogues)
{
    const STxtCase& c = GetParam();
    EXPECT_EQ(TxtDilgs(c.targets, c.natives), c.expected) << c.what;
}

// Worked example from the larger-overlap case: native 800-1500 overlaps target 0-1000 by 200 ms
// and target 1000-2000 by 500 ms, so it joins T1, and T0 is left with no native.
INSTANTIATE_TEST_SUITE_P(
    Cases, TxtAlignTest,
    ::testing::Values(
        STxtCase{"no native lines: one dialogue per target line",
                 {{0, 1000}, {2000, 3000}},
                 {},
                 "0-1000 T0 N; 2000-3000 T1 N"},
        STxtCase{"no lines at all", {}, {}, ""},
        STxtCase{"no target lines: native-only dialogues", {}, {{5, 10}}, "5-10 T N0"},
        STxtCase{"two native lines that overlap one target line best join it",
                 {{0, 2000}, {3000, 4000}},
                 {{100, 900}, {1000, 1900}, {3100, 3900}},
                 "0-2000 T0 N0,1; 3000-4000 T1 N2"},
        STxtCase{"times off by up to 300 ms still pair",
                 {{1000, 2000}, {2500, 3500}},
                 {{1300, 2250}, {2200, 3300}},
                 "1000-2000 T0 N0; 2500-3500 T1 N1"},
        STxtCase{"the larger overlap wins", {{0, 1000}, {1000, 2000}}, {{800, 1500}}, "0-1000 T0 N; 1000-2000 T1 N0"},
        STxtCase{"equal overlaps go to the target met first, down from the last match",
                 {{0, 1000}, {1000, 2000}, {2000, 3000}},
                 {{1100, 1900}, {1900, 2100}},
                 "0-1000 T0 N; 1000-2000 T1 N0,1; 2000-3000 T2 N"},
        STxtCase{"a native line overlapping nothing keeps its times",
                 {{0, 1000}, {3000, 4000}},
                 {{1500, 2500}},
                 "0-1000 T0 N; 1500-2500 T N0; 3000-4000 T1 N"},
        STxtCase{"ending where a target begins is no overlap",
                 {{1000, 2000}},
                 {{500, 1000}},
                 "500-1000 T N0; 1000-2000 T0 N"},
        STxtCase{"same begin without overlap still pairs", {{1000, 2000}}, {{1000, 1000}}, "1000-2000 T0 N0"},
        STxtCase{"two target lines of one begin: only the first pairs",
                 {{1000, 2000}, {1000, 1500}},
                 {{1000, 2000}},
                 "1000-2000 T0 N0; 1000-1500 T1 N"},
        STxtCase{"lines given out of time order come out in time order",
                 {{3000, 4000}, {0, 1000}},
                 {{3100, 3900}, {100, 900}},
                 "0-1000 T1 N1; 3000-4000 T0 N0"},
        STxtCase{"crossing alignments still give dialogues in time order",
                 {{0, 400}, {500, 3000}},
                 {{100, 2900}, {300, 420}},
                 "0-400 T0 N1; 500-3000 T1 N0"}),
    [](const auto& aInfo) { return "Case" + std::to_string(aInfo.index); });

// First case: 500 ms of the native's 1000 ms lie inside the target, which gives 0.5. Natives of 2
// ms or less answer 1.0, even 100-100 against a target that ends at 50.
TEST(VobSubAlign, OverlapRatios)
{
    struct {
        int nb, ne, tb, te;
        double ratio;
    } const cases[] = {
        {0, 1000, 500, 2000, 0.5}, // half covered
        {0, 1000, 0, 400, 0.4},    // same begin: the shorter duration
        {100, 102, 0, 1000, 1.0},  // at most 2 ms: fully covered
        {100, 100, 0, 50, 1.0},    {0, 1000, -500, 5000, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CalcVobSubOverlapRatio(c.nb, c.ne, c.tb, c.te), c.ratio) << c.nb << "-" << c.ne;
    EXPECT_DOUBLE_EQ(CalcTxtOverlapRatio(0, 1000, 500, 2000), 0.5);
}

namespace {

// Each picture's mItem is its input position, and the double is its ratio.
std::vector<SVobSubItem> VobItems(const std::vector<std::tuple<int, int, double>>& aItems)
{
    std::vector<SVobSubItem> items;
    for (size_t i = 0; i < aItems.size(); ++i)
        items.push_back({std::get<0>(aItems[i]), std::get<1>(aItems[i]), std::get<2>(aItems[i]), static_cast<int>(i)});
    return items;
}

// Prints in the order left after spreading, which can change: a run at the start puts item 1
// before item 0.
std::string Spread(const std::vector<std::tuple<int, int, double>>& aItems)
{
    std::vector<SVobSubItem> items = VobItems(aItems);
    SpreadSameBeginItems(items);
    std::ostringstream out;
    for (const SVobSubItem& item : items)
        out << (out.tellp() > 0 ? " " : "") << item.mItem << ":" << item.mBeginMs << "-" << item.mEndMs;
    return out.str();
}

} // namespace

// In each same-begin run the highest ratio keeps the begin. The others take 20 ms slots before or
// after it, or fill the gap to a neighbour. In the start-run case, item 2 (0.9) keeps 1000, item 0
// takes 980-1000 and item 1 takes 960-980.
TEST(VobSubAlign, SpreadsPicturesOfOneBegin)
{
    struct {
        const char* what;
        std::vector<std::tuple<int, int, double>> items;
        const char* expected;
    } const cases[] = {
        {"best in the middle: the others fill the gaps before and after",
         {{0, 500, 0}, {1000, 2000, 0.3}, {1000, 2000, 0.9}, {1000, 2000, 0.5}, {3000, 3500, 0}},
         "0:0-500 1:500-1000 2:1000-2000 3:2000-3000 4:3000-3500"},
        {"a narrow gap still gives 20 ms slots",
         {{0, 995, 0}, {1000, 2000, 0.3}, {1000, 2000, 0.9}},
         "0:0-995 1:995-1015 2:1000-2000"},
        {"a run at the start moves its first pictures before it",
         {{1000, 2000, 0.2}, {1000, 2000, 0.5}, {1000, 2000, 0.9}},
         "1:960-980 0:980-1000 2:1000-2000"},
        {"a run at the start near 0 stops at 0", {{10, 2000, 0.2}, {10, 2000, 0.9}}, "0:0-10 1:10-2000"},
        {"a run at the end moves its last pictures after it",
         {{1000, 2000, 0.9}, {1000, 2000, 0.1}, {1000, 2000, 0.1}},
         "0:1000-2000 1:2000-2020 2:2020-2040"},
        {"equal ratios: the first keeps the place", {{1000, 2000, 0.5}, {1000, 2000, 0.5}}, "0:1000-2000 1:2000-2020"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Spread(c.items), c.expected) << c.what;
}

namespace {

// Every native picture starts with ratio 0, and the four steps then run in their fixed order.
std::string VobDilgs(const Spans& aTargets, const Spans& aNatives)
{
    const std::vector<SSubItemTime> targets = Items(aTargets);
    std::vector<SVobSubItem> natives;
    for (const SSubItemTime& item : Items(aNatives))
        natives.push_back({item.mBeginMs, item.mEndMs, 0, item.mItem});
    AlignVobSubNativeToTarget(targets, natives);
    SpreadSameBeginItems(natives);
    std::ostringstream out;
    // -1 marks a dialogue side that has no picture.
    for (const SVobSubDilg& d : CombineSingleItems(PairItems(targets, natives)))
        out << (out.tellp() > 0 ? "; " : "") << d.mBeginMs << "-" << d.mEndMs << " T" << d.mTargetItem << " N"
            << d.mNativeItem;
    return out.str();
}

} // namespace

// Three-on-one case: 1100-2000 pairs with target 1000-2000. Natives 700-1300 and 1800-2400 stand
// alone, stretched to fill 400-1000 and 2000-5000.
TEST(VobSubAlign, PairsAndCombinesPictures)
{
    struct {
        const char* what;
        Spans targets;
        Spans natives;
        const char* expected;
    } const cases[] = {
        {"no native stream: one dialogue per target picture",
         {{0, 1000}, {2000, 3000}},
         {},
         "0-1000 T0 N-1; 2000-3000 T1 N-1"},
        {"overlapping pictures pair on the target's times",
         {{0, 1000}, {2000, 3000}},
         {{100, 1100}, {1900, 2800}},
         "0-1000 T0 N0; 2000-3000 T1 N1"},
        {"a lone native picture before a lone target picture joins it", {{2000, 3000}}, {{0, 1000}}, "2000-3000 T0 N0"},
        {"a lone target picture before a lone native picture takes it", {{0, 1000}}, {{2000, 3000}}, "0-1000 T0 N0"},
        {"three native pictures on one target: the best pairs, the others stand alone",
         {{0, 400}, {1000, 2000}, {5000, 6000}},
         {{0, 400}, {700, 1300}, {1100, 2000}, {1800, 2400}, {5000, 6000}},
         "0-400 T0 N0; 400-1000 T-1 N1; 1000-2000 T1 N2; 2000-5000 T-1 N3; 5000-6000 T2 N4"},
        {"a picture of 2 ms counts as fully inside", {{0, 1000}}, {{500, 502}}, "0-1000 T0 N0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VobDilgs(c.targets, c.natives), c.expected) << c.what;
}
