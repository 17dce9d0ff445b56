// The paragraph-to-dialogue table and the edits of the fixed part that rebuild it.
#include "mtrlinfo/container/DilgMgrV2.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace NmMtrlInfoV2;
using namespace ParlaTest;

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Each test loads a material through Load and then reads back two views. Table gives the
// paragraph-to-dialogue ranges that m_Fixed keeps, and Prgps gives the paragraph times from the
// paragraph block itself. Load can run many times in one test, because it closes the previous
// fixed file before it loads the new one.
class PrgpDilg : public ::testing::Test {
protected:
    // Loads a material with these paragraphs and dialogues.
    void Load(const Ranges& aPrgps, const Ranges& aDilgs, int aDurationMs = 100000)
    {
        SMf2Fixture fx;
        fx.durationMs = aDurationMs;
        for (const auto& p : aPrgps)
            fx.prgps.push_back({p.first, p.second, {}, {}});
        for (const auto& d : aDilgs) {
            STxtDilgFixture f;
            f.beginMs = d.first;
            f.endMs = d.second;
            fx.dilgs.push_back(f);
        }
        // Every Load writes to the same path, so the file of a loop's previous round is
        // overwritten rather than piling up.
        const QString path = m_Dir.filePath("m.mf2");
        ASSERT_TRUE(WriteAll(path, Mf2FileBytes(fx)));
        // Closing first makes each LoadFromFixedFile start from a closed reader, even when the
        // object already holds an earlier material.
        m_Fixed.CloseFixedFile();
        ASSERT_EQ(0, m_Fixed.LoadFromFixedFile(path));
    }

    // Asks for paragraphs 0, 1, 2 and so on until GetPrgpDilgRange returns non-zero, so the result
    // has one entry per paragraph the table answers for. A paragraph without dialogues shows up as
    // {-1, -1}, which is what the expected tables use.
    Ranges Table() const
    {
        Ranges table;
        int first = 0;
        int last = 0;
        for (int p = 0; m_Fixed.GetPrgpDilgRange(p, first, last) == 0; ++p)
            table.emplace_back(first, last);
        return table;
    }

    // Reads the times straight from the paragraph block, so the tests can see edits to delimiters
    // apart from the dialogue table.
    Ranges Prgps()
    {
        Ranges prgps;
        for (int p = 0; p < m_Fixed.GetPrgpBlock()->getPrgpCount(); ++p) {
            int b = 0, e = 0;
            m_Fixed.GetPrgpBlock()->getPrgpTimeRange(p, b, e);
            prgps.emplace_back(b, e);
        }
        return prgps;
    }

    QTemporaryDir m_Dir;
    CMtrlInfoFixedV2 m_Fixed;
};

// One row of the Assignment test: a label printed on failure, the paragraphs, the dialogues, and
// the expected first and last dialogue index of each paragraph.
struct TableCase {
    const char* what;
    Ranges prgps;
    Ranges dilgs;
    Ranges table;
};

TEST_F(PrgpDilg, Assignment)
{
    const Ranges twoPrgps = {{0, 10000}, {10000, 20000}};
    // Worked case for "larger part decides": dialogue 9000-10600 has 1000 ms before the boundary
    // at 10000 and 600 ms after it, so it stays in paragraph 0. In the tie case, 9500-10500 has
    // 500 ms on each side and stays. For 9400-10700, 600 ms before is less than 700 ms after, so
    // it moves to paragraph 1. In "over a whole paragraph", 900-4000 moves only to the next
    // paragraph (1), not to 2.
    const TableCase cases[] = {
        {"larger part decides", twoPrgps, {{9000, 10600}, {10600, 12000}}, {{0, 0}, {1, 1}}},
        {"a tie stays in the earlier paragraph", twoPrgps, {{9500, 10500}}, {{0, 0}, {-1, -1}}},
        {"more after the boundary goes to the later", twoPrgps, {{9400, 10700}}, {{-1, -1}, {0, 0}}},
        {"a paragraph without dialogues",
         {{0, 1000}, {1000, 2000}, {2000, 3000}},
         {{100, 900}, {2100, 2900}},
         {{0, 0}, {-1, -1}, {1, 1}}},
        {"dialogues after the last paragraph belong to none",
         twoPrgps,
         {{500, 900}, {20000, 21000}, {25000, 26000}},
         {{0, 0}, {-1, -1}}},
        {"before the first and in a gap: the next paragraph",
         {{1000, 2000}, {3000, 4000}},
         {{100, 500}, {1200, 1800}, {2200, 2600}, {3100, 3200}},
         {{0, 1}, {2, 3}}},
        {"straddling a begin", {{1000, 2000}}, {{800, 1500}}, {{0, 0}}},
        {"over a whole paragraph and more",
         {{0, 1000}, {1000, 2000}, {2000, 5000}},
         {{900, 4000}},
         {{-1, -1}, {0, 0}, {-1, -1}}},
        {"longer than a paragraph",
         {{0, 1000}, {1000, 2000}, {2000, 3000}},
         {{500, 2600}},
         {{-1, -1}, {0, 0}, {-1, -1}}},
    };
    // Each case reloads the file, so every expected table comes from the load alone and not from
    // an earlier case.
    for (const auto& c : cases) {
        Load(c.prgps, c.dilgs);
        EXPECT_EQ(c.table, Table()) << c.what;
    }
}

TEST_F(PrgpDilg, OpenEndTakesTheDuration)
{
    // The single paragraph is stored with end 0. After the load it ends at the 60000 ms duration,
    // so dialogues 0 and 1 fall in it and 61000-62000, past that end, belongs to no paragraph.
    Load({{0, 0}}, {{1000, 2000}, {58000, 59000}, {61000, 62000}}, 60000);
    EXPECT_EQ((Ranges{{0, 60000}}), Prgps());
    EXPECT_EQ((Ranges{{0, 1}}), Table());
    // Stored with the next save.
    EXPECT_TRUE(m_Fixed.GetPrgpBlock()->IsChanged());
}

TEST_F(PrgpDilg, NoParagraphs)
{
    Load({{0, 10000}}, {{1000, 2000}}, 30000);
    m_Fixed.GetPrgpBlock()->ClearPrgps();
    m_Fixed.RebuildPrgpDilgInfo();
    // Both values start at 5, so the checks below show that the failing call still wrote 0 to
    // them.
    int first = 5, last = 5;
    EXPECT_EQ(-1, m_Fixed.GetPrgpDilgRange(0, first, last));
    EXPECT_EQ(0, first);
    EXPECT_EQ(0, last);

    // Inserting a delimiter at 5000 into an empty block gives two paragraphs, and the second runs
    // to the 30000 ms duration. The dialogue at 1000-2000 lands in the first.
    m_Fixed.InsertPrgp(0, 5000);
    EXPECT_EQ((Ranges{{0, 5000}, {5000, 30000}}), Prgps());
    EXPECT_EQ((Ranges{{0, 0}, {-1, -1}}), Table());
}

TEST_F(PrgpDilg, ParagraphEdits)
{
    Load({{0, 10000}, {10000, 20000}, {20000, 30000}}, {{1000, 2000}, {12000, 13000}, {18000, 19000}, {25000, 26000}});
    // Moving the end of paragraph 0 from 10000 to 15000 pulls dialogue 12000-13000 into it, so the
    // table becomes {0,1},{2,2},{3,3}.
    m_Fixed.SetPrgpDelimitMs(0, 15000);
    EXPECT_EQ((Ranges{{0, 15000}, {15000, 20000}, {20000, 30000}}), Prgps());
    EXPECT_EQ((Ranges{{0, 1}, {2, 2}, {3, 3}}), Table());

    m_Fixed.SetPrgpDelimitMs(2, 40000); // after the last paragraph: only its end moves
    EXPECT_EQ((Ranges{{0, 15000}, {15000, 20000}, {20000, 40000}}), Prgps());

    // The merge joins the dialogues of paragraphs 0 and 1 into the range 0-2. The old paragraph 2
    // becomes paragraph 1.
    m_Fixed.MergePrgp(0, 1);
    EXPECT_EQ((Ranges{{0, 2}, {3, 3}}), Table());

    // The split at 5000 leaves dialogue 1000-2000 alone in paragraph 0. Dialogues 1 and 2 (12000
    // and 18000) move to the new paragraph 1.
    m_Fixed.InsertPrgp(0, 5000);
    EXPECT_EQ((Ranges{{0, 0}, {1, 2}, {3, 3}}), Table());
    int end = 0;
    EXPECT_EQ(0, m_Fixed.GetPrgpEndMs(0, end));
    EXPECT_EQ(5000, end);
}

TEST_F(PrgpDilg, DialogueEdits)
{
    Load({{0, 10000}, {10000, 20000}}, {{1000, 2000}, {12000, 13000}});
    // The new dialogue takes index 1 and pushes 12000-13000 to index 2. Because 5000-6000 lies in
    // paragraph 0, the table becomes {0,1},{2,2}.
    m_Fixed.InsertDialogue(1, 5000, 6000);
    EXPECT_EQ(5000, m_Fixed.GetDilgMgr()->getDilgBeginMs(1));
    EXPECT_EQ(6000, m_Fixed.GetDilgMgr()->getDilgEndMs(1));
    EXPECT_EQ((Ranges{{0, 1}, {2, 2}}), Table());

    // Retiming dialogue 1 to 10500-11000 moves it across the delimiter into paragraph 1.
    m_Fixed.SetDilgBeginMs(1, 10500);
    m_Fixed.SetDilgEndMs(1, 11000);
    EXPECT_EQ((Ranges{{0, 0}, {1, 2}}), Table());

    // Deleting dialogue 0 leaves paragraph 0 empty and renumbers the remaining two as 0 and 1.
    m_Fixed.DelDialogue(0);
    EXPECT_EQ((Ranges{{-1, -1}, {0, 1}}), Table());

    m_Fixed.SetMtrlDurationMs(20000);
    EXPECT_EQ(20000, m_Fixed.GetHdr()->GetDurationMs());
}

TEST_F(PrgpDilg, GroupShift)
{
    const Ranges dilgs = {{1000, 2000}, {8000, 9000}, {9000, 9900}, {15000, 16000}};
    Load({{0, 10000}, {10000, 20000}}, dilgs);
    // Shifts dialogues 1 and 2 by 1500 ms. 8000-9000 becomes 9500-10500, which has 500 ms on each
    // side of 10000; the tie keeps it in paragraph 0. 9000-9900 becomes 10500-11400, which lies in
    // paragraph 1.
    m_Fixed.AdjustGroupTime(1, 2, 1500);
    const int want[][2] = {{1000, 2000}, {9500, 10500}, {10500, 11400}, {15000, 16000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(want[i][0], m_Fixed.GetDilgMgr()->getDilgBeginMs(i));
        EXPECT_EQ(want[i][1], m_Fixed.GetDilgMgr()->getDilgEndMs(i));
    }
    EXPECT_EQ((Ranges{{0, 1}, {2, 3}}), Table());

    // Dialogues 3 and 0 keep their times, which shows that this call shifted nothing.
    m_Fixed.AdjustGroupTime(3, 0, 500); // an empty range changes nothing
    EXPECT_EQ(15000, m_Fixed.GetDilgMgr()->getDilgBeginMs(3));
    EXPECT_EQ(1000, m_Fixed.GetDilgMgr()->getDilgBeginMs(0));
}

// Each dialogue on its own: the paragraph that holds its begin or the larger part of it
// (a tie to the earlier); before a paragraph or in a gap the next one; past the last none.
Ranges SlowReference(const Ranges& aPrgps, const Ranges& aDilgs)
{
    Ranges table(aPrgps.size(), {-1, -1});
    for (int j = 0; j < int(aDilgs.size()); ++j) {
        const int db = aDilgs[j].first;
        const int de = aDilgs[j].second;
        int p = 0;
        // Skips each paragraph that ends at or before the dialogue's begin. p is then the first
        // paragraph that ends after it, which also covers a dialogue that begins before a
        // paragraph or in a gap.
        while (p < int(aPrgps.size()) && aPrgps[p].second <= db)
            ++p;
        // A dialogue is weighed only when it begins inside p and runs past p's end. For p 0-10000
        // and dialogue 9400-10700, 600 is less than 700, so p moves up by one and never by more.
        // Equal parts keep p.
        if (p < int(aPrgps.size()) && db >= aPrgps[p].first && de > aPrgps[p].second) {
            const int pe = aPrgps[p].second;
            if (pe - db < de - pe)
                ++p;
        }
        // This is reached for dialogues past the last paragraph, and also for those that move up
        // from the last paragraph.
        if (p >= int(aPrgps.size()))
            continue;
        // Dialogues are visited in index order, so first is set once and last ends at the highest
        // index assigned.
        if (table[p].first < 0)
            table[p].first = j;
        table[p].second = j;
    }
    return table;
}

// Random paragraphs, some with gaps between them, and dialogues running past the last one.
void RandomMaterial(std::mt19937& aRng, Ranges& aPrgps, Ranges& aDilgs, int& aEndMs)
{
    aPrgps.clear();
    aDilgs.clear();
    // The start is random in 0-2000. One paragraph in three, on average, gets a gap of 1-3000 ms
    // before it, and lengths run from 1000 to 20000 ms.
    int t = std::uniform_int_distribution<int>(0, 2000)(aRng);
    const int prgpCount = std::uniform_int_distribution<int>(1, 12)(aRng);
    for (int p = 0; p < prgpCount; ++p) {
        const int gap = aRng() % 3 == 0 ? std::uniform_int_distribution<int>(1, 3000)(aRng) : 0;
        const int len = std::uniform_int_distribution<int>(1000, 20000)(aRng);
        aPrgps.emplace_back(t + gap, t + gap + len);
        t += gap + len;
    }
    int d = 0;
    // Dialogues follow one another with gaps of 0-2500 ms and lengths of 0-4000 ms, so zero-length
    // ones occur. They keep coming until 5000 ms past the last paragraph's end.
    while (d < t + 5000) {
        const int b = d + std::uniform_int_distribution<int>(0, 2500)(aRng);
        const int e = b + std::uniform_int_distribution<int>(0, 4000)(aRng);
        aDilgs.emplace_back(b, e);
        d = e;
    }
    // The last paragraph's end becomes the material duration that Load uses.
    aEndMs = t;
}

TEST_F(PrgpDilg, RandomMaterialsMatchSlowReference)
{
    // The fixed seed makes every round repeat exactly, and the round number is printed on failure.
    std::mt19937 rng(77);
    for (int round = 0; round < 60; ++round) {
        Ranges prgps;
        Ranges dilgs;
        int t = 0;
        RandomMaterial(rng, prgps, dilgs, t);
        Load(prgps, dilgs, t);
        ASSERT_EQ(SlowReference(prgps, dilgs), Table()) << "round " << round;
    }
}

// A drag retimes one dialogue at a time, anywhere (over its neighbours, across delimiters, past
// the end): following that dialogue alone gives the table a whole rebuild gives.
TEST_F(PrgpDilg, OneRetimedDialogueMatchesRebuild)
{
    std::mt19937 rng(78);
    for (int round = 0; round < 40; ++round) {
        Ranges prgps;
        Ranges dilgs;
        int t = 0;
        RandomMaterial(rng, prgps, dilgs, t);
        Load(prgps, dilgs, t);
        CDilgMgrV2& mgr = *m_Fixed.GetDilgMgr();
        for (int step = 0; step < 30; ++step) {
            // RandomMaterial always produces at least one dialogue, so this range is never empty.
            const int j = std::uniform_int_distribution<int>(0, mgr.getDilgCount() - 1)(rng);
            const bool near = rng() % 2 == 0;
            // Half the moves stay within 3000 ms of the old begin. The others land anywhere up to
            // 6000 ms past the last paragraph's end. Begins are clamped at 0, and each end lies
            // 0-5000 ms after its begin.
            const int b = near ? mgr.getDilgBeginMs(j) + std::uniform_int_distribution<int>(-3000, 3000)(rng)
                               : std::uniform_int_distribution<int>(0, t + 6000)(rng);
            const int e = std::max(b, 0) + std::uniform_int_distribution<int>(0, 5000)(rng);
            mgr.setDilgBeginMs(j, std::max(b, 0));
            mgr.setDilgEndMs(j, e);
            // Only dialogue j is followed. The table is saved, then rebuilt in full and compared,
            // and each later step starts from the rebuilt table.
            m_Fixed.UpdatePrgpDilgInfoForDilg(j);
            const Ranges followed = Table();
            m_Fixed.RebuildPrgpDilgInfo();
            ASSERT_EQ(Table(), followed) << "round " << round << ", step " << step << ", dialogue " << j;
        }
    }
}

} // namespace
