// Automatic paragraphing: delimiter times computed from dialogue times for the worked cases
// (a long gap that attracts a delimiter, evenly spaced dialogues, too few dialogues, a paragraph
// that grows too long and is split), and two delimiters that converge on one gap giving one
// delimiter.
#include "modify/prgp/AutoPrgpCalc.h"
#include "modify/prgp/PlayMtrlModiPrgpAutoPrgp.h"
#include "support/FakeMtrlFixed.h"
#include "support/MsgBoxWatcher.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

using NmPlayMtrlModi::NmChpt::CalcAutoPrgpDlmtTimes;
using ParlaTest::CFakeMtrlFixed;

namespace {

// aCount dialogues of aLength ms; the gap before dialogue k (k >= 1) is aGap(k) ms.
CFakeMtrlFixed Dialogues(int aCount, int aFirstBegin, int aLength, const std::function<int(int)>& aGap)
{
    CFakeMtrlFixed fixed;
    int t = aFirstBegin;
    for (int k = 0; k < aCount; ++k) {
        if (k > 0)
            t += aGap(k);
        fixed.mDilgs.push_back({t, t + aLength});
        t += aLength;
    }
    fixed.mDurationMs = t + 1000;
    fixed.mPrgps.push_back({0, fixed.mDurationMs});
    return fixed;
}

TEST(AutoPrgp, DelimiterTimesFromDialogueTimes)
{
    const struct {
        const char* name;
        CFakeMtrlFixed fixed;
        int n;
        std::vector<int> times;
    } cases[] = {
        // Dialogue k at k s .. k + 0.8 s, from dialogue 11 on 1.3 s later: the one candidate
        // (at 10) moves to the long gap before 11.
        {"one long gap", Dialogues(20, 0, 800, [](int k) { return k == 11 ? 1500 : 200; }), 10, {11550}},
        // Equal gaps everywhere: every pass moves each delimiter to the first dialogue of its
        // window; the first one, pushed against dialogue 1, ends up before it.
        {"even gaps",
         Dialogues(100, 0, 800, [](int) { return 200; }),
         10,
         {900, 9900, 19900, 29900, 39900, 49900, 59900, 69900}},
        {"43 dialogues of 22", Dialogues(43, 0, 800, [](int) { return 200; }), 22, {}},
        {"fewer than 2 N", Dialogues(19, 0, 800, [](int) { return 200; }), 10, {}},
        {"one paragraph's worth", Dialogues(10, 0, 800, [](int) { return 200; }), 10, {}},
        // Gaps grow towards dialogue 15: the candidates at 10 and 20 meet there in the third
        // pass. Two equal delimiters would make an empty paragraph; one remains.
        {"two candidates converge",
         Dialogues(30, 500, 1000, [](int k) { return 100 + 100 * (10 - std::abs(k - 15)); }),
         10,
         {20950}},
        // 50 abutting dialogues of 1 s; positive gaps only before 6 and 8 (200, 100 ms), and
        // 22, 24, 26 (100, 200, 300 ms). Candidates 10, 20, 30, 40. Pass 1 moves them to
        // 8, 22, 30, 40; pass 2 to 6, 24, 30, 40 (18 apart: not split); pass 3 moves 24 to 26,
        // 20 after 6, and the split puts 16 between them. Nothing is dropped, nothing moves
        // after that: 6, 16, 26, 30, 40, each at the middle of the gap before it.
        {"a paragraph that grew past L is split",
         Dialogues(50, 0, 1000,
                   [](int k) {
                       switch (k) {
                       case 6:
                           return 200;
                       case 8:
                       case 22:
                           return 100;
                       case 24:
                           return 200;
                       case 26:
                           return 300;
                       default:
                           return 0;
                       }
                   }),
         10,
         {6100, 16300, 26750, 30900, 40900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeMtrlFixed fixed = c.fixed;
        EXPECT_EQ(c.times, CalcAutoPrgpDlmtTimes(&fixed, c.n));
    }
}

// However the dialogues lie (overlapping, zero-length, equal times), the list is strictly
// increasing, so no paragraph comes out empty.
TEST(AutoPrgp, TimesAreStrictlyIncreasing)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        srand(seed);
        CFakeMtrlFixed fixed =
            Dialogues(200 + rand() % 300, 0, rand() % 3 == 0 ? 0 : 900, [](int) { return rand() % 5 * 300 - 300; });
        for (int n : NmPlayMtrlModi::NmChpt::kAutoPrgpDilgCounts) {
            const std::vector<int> times = CalcAutoPrgpDlmtTimes(&fixed, n);
            for (size_t i = 1; i < times.size(); ++i)
                ASSERT_LT(times[i - 1], times[i]) << "N " << n << " at " << i;
        }
    }
}

TEST(AutoPrgp, DialogOffersTheSevenSizes)
{
    ParlaTest::EnsureGuiApp();
    NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgpAutoPrgp dialog;
    QStringList items;
    for (int i = 0; i < dialog.ComboDilgCount()->count(); ++i)
        items << dialog.ComboDilgCount()->itemText(i);
    EXPECT_EQ(QStringList({"10", "15", "22", "30", "40", "50", "65"}), items);
    EXPECT_EQ(2, dialog.ComboDilgCount()->currentIndex());
    EXPECT_EQ(22, NmPlayMtrlModi::NmChpt::AutoPrgpDilgCountAt(-1));
    EXPECT_EQ(65, NmPlayMtrlModi::NmChpt::AutoPrgpDilgCountAt(6));
    // Without a material Start gives nothing to insert.
    dialog.mBttnStart_clicked();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_TRUE(dialog.m_DlmtTimes.empty());
}

} // namespace
