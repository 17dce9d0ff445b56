// Edits with undo and redo on a loaded material: each edit kind applied, undone and redone
// against the material's content, refused edits, merging of repeated edits and grouping.
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"
#include "mtrlinfo/modify/MtrlInfoModifyV2.h"
#include "mtrlinfo/object/MtrlInfoV2.h"
#include "support/HistXmlWriter.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/SubPictureBlockWriter.h"
#include "support/Tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace NmMtrlInfoV2;
using namespace ParlaTest;

namespace {

constexpr int kDilgCount = 6;
constexpr int kDurationMs = 60000;

// Dialogue i lies at [1000 + 8000 i, 6000 + 8000 i]; paragraphs [0, 20000) [20000, 40000) [40000, 60000).
int Begin(int i) { return 1000 + 8000 * i; }
int End(int i) { return Begin(i) + 5000; }

// What a person sees of a material, one line per dialogue and per paragraph, so that a
// difference shows as a readable line.
struct SState {
    std::vector<std::string> dilgs; // times, texts, picture numbers, history marks
    std::vector<std::string> prgps; // time ranges
    std::vector<std::string> table; // paragraph-to-dialogue table
    int histCount = 0;
};

std::string DilgLine(int aBegin, int aEnd, const QString& aOrig, const QString& aTran, int aOrigBmp, int aTranBmp,
                     const std::vector<int>& aMarks)
{
    std::string line = std::to_string(aBegin) + "-" + std::to_string(aEnd) + " [" + aOrig.toStdString() + "] [" +
                       aTran.toStdString() + "] pic " + std::to_string(aOrigBmp) + "," + std::to_string(aTranBmp) +
                       " marks";
    for (int m : aMarks)
        line += " " + std::to_string(m);
    return line;
}

std::string PrgpLine(int aBegin, int aEnd) { return std::to_string(aBegin) + "-" + std::to_string(aEnd); }

// Drops the marks from every dialogue line.
std::vector<std::string> WithoutMarks(std::vector<std::string> aLines)
{
    for (std::string& line : aLines)
        line = line.substr(0, line.find(" marks"));
    return aLines;
}

// Writes a text material of six dialogues, or a VobSub one whose dialogues show pictures
// (orig i % 3, tran 2 - i % 3) of three stored per language, with a history of marks.
void WriteMaterial(const QString& base, bool aVobSub)
{
    std::vector<SPrgpFixture> prgps = {{0, 20000, {}, {}}, {20000, 40000, {}, {}}, {40000, 60000, {}, {}}};
    QByteArray bytes;
    if (aVobSub) {
        SSubPictureBlockFixture fix;
        fix.pictureData = QByteArray(48, '\0');
        for (int p = 0; p < 3; ++p) {
            fix.orig.push_back({16 * p, 16, 4});
            fix.tran.push_back({16 * p, 16, 4});
        }
        for (int i = 0; i < kDilgCount; ++i) {
            SSubPictureDilgFixture d;
            d.indx = int16_t(i);
            d.beginMs = Begin(i);
            d.endMs = End(i);
            d.origPicture = i % 3;
            d.tranPicture = 2 - i % 3;
            fix.dilgs.push_back(d);
        }
        bytes = Mf2FileBytes(QStringLiteral("ogg"), kDurationMs, PrgpBlockBytes(prgps),
                             DilgMgrHdrBytes(1) + SubPictureBlockBytes(fix));
    } else {
        SMf2Fixture fx;
        fx.durationMs = kDurationMs;
        fx.prgps = prgps;
        for (int i = 0; i < kDilgCount; ++i) {
            STxtDilgFixture d;
            d.indx = int16_t(i);
            d.beginMs = Begin(i);
            d.endMs = End(i);
            d.txt[0] = QStringLiteral("orig %1").arg(i);
            d.txt[1] = QStringLiteral("tran %1 \u00e4").arg(i);
            fx.dilgs.push_back(d);
        }
        bytes = Mf2FileBytes(fx);
    }
    ASSERT_TRUE(WriteAll(base + ".mf2", bytes));
    SHistFixture hist;
    hist.dlgs.resize(kDilgCount);
    for (int i = 0; i < kDilgCount; ++i)
        hist.dlgs[size_t(i)].marks = {i + 1, 10 + i, 0, 0, 200};
    ASSERT_TRUE(WriteAll(base + ".mha", HistXmlBytes(hist)));
}

class Modify : public ::testing::Test {
protected:
    void Open(bool aVobSub = false)
    {
        const QString base = m_Dir.filePath(aVobSub ? QStringLiteral("Pictures") : QStringLiteral("Film"));
        WriteMaterial(base, aVobSub);
        ASSERT_EQ(0, m_Info.LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
    }

    // The material object's own modification part.
    CMtrlInfoModifyV2& M() { return static_cast<CMtrlInfoModifyV2&>(*m_Info.GetMtrlInfoModify()); }
    CMtrlInfoFixedV2& Fixed() { return *m_Info.GetFixedPart(); }
    CMtrlInfoHistV2& Hist() { return *m_Info.GetHistPart(); }

    SState State()
    {
        SState s;
        CDilgMgrV2& mgr = *Fixed().GetDilgMgr();
        for (int i = 0; i < mgr.getDilgCount(); ++i) {
            std::vector<int> marks;
            for (int type = 1; type <= 5; ++type)
                marks.push_back(Hist().getDilgMark(type, i));
            s.dilgs.push_back(DilgLine(mgr.getDilgBeginMs(i), mgr.getDilgEndMs(i), mgr.getDilgOrigTxt(i),
                                       mgr.getDilgTranTxt(i), mgr.getDilgOrigBitmapIndx(i),
                                       mgr.getDilgTranBitmapIndx(i), marks));
        }
        CBlockPrgpV2& prgp = *Fixed().GetPrgpBlock();
        for (int p = 0; p < prgp.getPrgpCount(); ++p) {
            int b = 0, e = 0, first = 0, last = 0;
            prgp.getPrgpTimeRange(p, b, e);
            s.prgps.push_back(PrgpLine(b, e));
            Fixed().GetPrgpDilgRange(p, first, last);
            s.table.push_back(PrgpLine(first, last));
        }
        s.histCount = Hist().GetDilgCount();
        return s;
    }

    void ExpectState(const SState& aWant, const char* aWhen, bool aMarks = true)
    {
        SCOPED_TRACE(aWhen);
        const SState now = State();
        if (aMarks)
            EXPECT_EQ(aWant.dilgs, now.dilgs);
        else
            EXPECT_EQ(WithoutMarks(aWant.dilgs), WithoutMarks(now.dilgs));
        EXPECT_EQ(aWant.prgps, now.prgps);
        EXPECT_EQ(aWant.table, now.table);
        EXPECT_EQ(int(now.dilgs.size()), now.histCount);
    }

    // Undoes every recorded step (at least one); the number of undo calls it took.
    int UndoAll()
    {
        int steps = 0;
        bool more = true;
        while (more && steps < 100000) {
            M().Undo(&more, nullptr);
            ++steps;
        }
        return steps;
    }

    QTemporaryDir m_Dir;
    CIMtrlInfoV2 m_Info;
};

// The line of a dialogue as the fixture makes it.
std::string FixtureDilg(int i, bool aVobSub = false, std::vector<int> aMarks = {})
{
    if (aMarks.empty())
        aMarks = {i + 1, 10 + i, 0, 0, 200};
    if (aVobSub)
        return DilgLine(Begin(i), End(i), {}, {}, i % 3, 2 - i % 3, aMarks);
    return DilgLine(Begin(i), End(i), QStringLiteral("orig %1").arg(i), QStringLiteral("tran %1 \u00e4").arg(i), 0, 0,
                    aMarks);
}

struct SOpCase {
    const char* name;
    bool vobSub;
    std::function<int(CMtrlInfoModifyV2&)> op;
    // Turns the content before into the content expected after (the table is checked only
    // against itself across undo and redo).
    std::function<void(SState&)> after;
    int undoMs;
    int redoMs;
    // The content expected after undo, when it is not the content before.
    std::function<void(SState&)> undone = nullptr;
};

const std::vector<int> kNoMarks = {0, 0, 0, 0, 0};

// Every edit kind once, then undone and redone: the content goes back and forth exactly,
// and undo and redo report where the view should go.
TEST_F(Modify, SingleEditUndoRedo)
{
    const std::vector<SOpCase> cases = {
        {"insert a dialogue between two", false, [](auto& m) { return m.InsertDialogue(2, 14500, 16000); },
         [](SState& s) { s.dilgs.insert(s.dilgs.begin() + 2, DilgLine(14500, 16000, {}, {}, 0, 0, kNoMarks)); }, 14500,
         14500},
        {"insert a dialogue after the last", false, [](auto& m) { return m.InsertDialogue(kDilgCount, 50000, 52000); },
         [](SState& s) { s.dilgs.push_back(DilgLine(50000, 52000, {}, {}, 0, 0, kNoMarks)); }, 50000, 50000},
        {"delete a dialogue: undo brings it back without its marks", false, [](auto& m) { return m.DelDialogue(3); },
         [](SState& s) { s.dilgs.erase(s.dilgs.begin() + 3); }, Begin(3), Begin(3),
         [](SState& s) { s.dilgs[3] = FixtureDilg(3, false, kNoMarks); }},
        {"delete a VobSub dialogue: its pictures come back", true, [](auto& m) { return m.DelDialogue(1); },
         [](SState& s) { s.dilgs.erase(s.dilgs.begin() + 1); }, Begin(1), Begin(1),
         [](SState& s) { s.dilgs[1] = FixtureDilg(1, true, kNoMarks); }},
        {"begin moved into the previous paragraph", false, [](auto& m) { return m.setDilgBeginMs(3, 19000); },
         [](SState& s) {
             s.dilgs[3] = DilgLine(19000, End(3), "orig 3", "tran 3 \u00e4", 0, 0, {4, 13, 0, 0, 200});
         },
         19000, 19000},
        {"begin set to 0", false, [](auto& m) { return m.setDilgBeginMs(0, 0); },
         [](SState& s) {
             s.dilgs[0] = DilgLine(0, End(0), "orig 0", "tran 0 \u00e4", 0, 0, {1, 10, 0, 0, 200});
         },
         0, 0},
        {"end set to the duration: no view time", false, [](auto& m) { return m.setDilgEndMs(5, kDurationMs); },
         [](SState& s) {
             s.dilgs[5] = DilgLine(Begin(5), kDurationMs, "orig 5", "tran 5 \u00e4", 0, 0, {6, 15, 0, 0, 200});
         },
         -1, -1},
        {"group shift of dialogues 1..3", false, [](auto& m) { return m.AdjustGroupTime(1, 3, 9000); },
         [](SState& s) {
             for (int i = 1; i <= 3; ++i)
                 s.dilgs[size_t(i)] =
                     DilgLine(Begin(i) + 9000, End(i) + 9000, QStringLiteral("orig %1").arg(i),
                              QStringLiteral("tran %1 \u00e4").arg(i), 0, 0, {i + 1, 10 + i, 0, 0, 200});
         },
         -1, -1},
        {"group shift of an empty range changes nothing", false, [](auto& m) { return m.AdjustGroupTime(3, 1, 700); },
         [](SState&) {}, -1, -1},
        {"target text", false, [](auto& m) { return m.setDilgOrigTxt(2, QStringLiteral("neu \u4e2d")); },
         [](SState& s) {
             s.dilgs[2] = DilgLine(Begin(2), End(2), "neu \u4e2d", "tran 2 \u00e4", 0, 0, {3, 12, 0, 0, 200});
         },
         Begin(2), Begin(2)},
        {"native text emptied", false, [](auto& m) { return m.setDilgTranTxt(0, QString()); },
         [](SState& s) {
             s.dilgs[0] = DilgLine(Begin(0), End(0), "orig 0", "", 0, 0, {1, 10, 0, 0, 200});
         },
         Begin(0), Begin(0)},
        {"text on a VobSub material changes nothing", true,
         [](auto& m) { return m.setDilgOrigTxt(2, QStringLiteral("x")); }, [](SState&) {}, Begin(2), Begin(2)},
        {"target picture", true, [](auto& m) { return m.setDilgOrigBitmapIndx(4, 0); },
         [](SState& s) {
             s.dilgs[4] = DilgLine(Begin(4), End(4), {}, {}, 0, 1, {5, 14, 0, 0, 200});
         },
         Begin(4), Begin(4)},
        {"native picture removed", true, [](auto& m) { return m.setDilgTranBitmapIndx(0, -1); },
         [](SState& s) {
             s.dilgs[0] = DilgLine(Begin(0), End(0), {}, {}, 0, -1, {1, 10, 0, 0, 200});
         },
         Begin(0), Begin(0)},
        {"picture on a text material changes nothing", false, [](auto& m) { return m.setDilgOrigBitmapIndx(1, 2); },
         [](SState&) {}, Begin(1), Begin(1)},
        {"paragraph split", false, [](auto& m) { return m.InsertPrgp(30000); },
         [](SState& s) {
             s.prgps = {PrgpLine(0, 20000), PrgpLine(20000, 30000), PrgpLine(30000, 40000), PrgpLine(40000, 60000)};
         },
         30000, 30000},
        {"split after every paragraph's end splits the last", false, [](auto& m) { return m.InsertPrgp(59000); },
         [](SState& s) {
             s.prgps = {PrgpLine(0, 20000), PrgpLine(20000, 40000), PrgpLine(40000, 59000), PrgpLine(59000, 60000)};
         },
         59000, 59000},
        {"paragraphs merged", false, [](auto& m) { return m.MergePrgp(0, 2); },
         [](SState& s) { s.prgps = {PrgpLine(0, 60000)}; }, -1, -1},
        {"two of three paragraphs merged", false, [](auto& m) { return m.MergePrgp(1, 2); },
         [](SState& s) {
             s.prgps = {PrgpLine(0, 20000), PrgpLine(20000, 60000)};
         },
         -1, -1},
        {"delimiter moved", false, [](auto& m) { return m.SetPrgpDelimitMs(0, 24000); },
         [](SState& s) { s.prgps[0] = PrgpLine(0, 24000), s.prgps[1] = PrgpLine(24000, 40000); }, 24000, 24000},
    };
    for (const SOpCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.vobSub);
        const SState before = State();
        ASSERT_EQ(0, c.op(M()));
        SState want = before;
        c.after(want);
        const SState edited = State();
        EXPECT_EQ(want.dilgs, edited.dilgs);
        EXPECT_EQ(want.prgps, edited.prgps);
        EXPECT_EQ(int(edited.dilgs.size()), edited.histCount);

        bool more = true;
        int ms = 0;
        EXPECT_EQ(0, M().Undo(&more, &ms));
        EXPECT_FALSE(more);
        EXPECT_EQ(c.undoMs, ms);
        SState undone = before;
        if (c.undone)
            c.undone(undone);
        ExpectState(undone, "undone");

        EXPECT_EQ(0, M().Redo(&more, &ms));
        EXPECT_FALSE(more);
        EXPECT_EQ(c.redoMs, ms);
        ExpectState(edited, "redone");
        m_Info.CloseMtrl();
    }
}

// Edits that name no dialogue or paragraph of the material, or would put a dialogue's time
// outside the audio, change nothing and leave nothing to undo.
TEST_F(Modify, RefusedEditsChangeAndRecordNothing)
{
    const QString tooLong(16384, QChar('x'));
    const struct {
        const char* name;
        std::function<int(CMtrlInfoModifyV2&)> op;
        int rc;
    } cases[] = {
        {"insert before the first", [](auto& m) { return m.InsertDialogue(-1, 100, 200); }, -1},
        {"insert past the end", [](auto& m) { return m.InsertDialogue(kDilgCount + 1, 100, 200); }, -1},
        {"insert with a negative begin", [](auto& m) { return m.InsertDialogue(0, -5, 200); }, -1},
        {"insert ending past the audio", [](auto& m) { return m.InsertDialogue(0, 100, kDurationMs + 1); }, -1},
        {"delete the count", [](auto& m) { return m.DelDialogue(kDilgCount); }, -1},
        {"delete -1", [](auto& m) { return m.DelDialogue(-1); }, -1},
        {"begin of a missing dialogue", [](auto& m) { return m.setDilgBeginMs(kDilgCount, 100); }, -1},
        {"end of dialogue -1", [](auto& m) { return m.setDilgEndMs(-1, 100); }, -1},
        {"negative begin", [](auto& m) { return m.setDilgBeginMs(0, -1); }, -1},
        {"end past the audio", [](auto& m) { return m.setDilgEndMs(5, kDurationMs + 1); }, -1},
        {"group to a missing dialogue", [](auto& m) { return m.AdjustGroupTime(0, kDilgCount, 10); }, -1},
        {"group from -1", [](auto& m) { return m.AdjustGroupTime(-1, 2, 10); }, -1},
        {"group shifting the first below 0", [](auto& m) { return m.AdjustGroupTime(0, 5, -Begin(0) - 1); }, -1},
        {"group shifting the last past the audio",
         [](auto& m) { return m.AdjustGroupTime(4, 5, kDurationMs - End(5) + 1); }, -1},
        {"group shift beyond any time", [](auto& m) { return m.AdjustGroupTime(1, 1, INT_MAX); }, -1},
        {"text of a missing dialogue", [](auto& m) { return m.setDilgOrigTxt(kDilgCount, "x"); }, -1},
        {"text longer than a material holds", [&](auto& m) { return m.setDilgTranTxt(1, tooLong); },
         int(kMtrlErr_Format)},
        {"picture of dialogue -1", [](auto& m) { return m.setDilgTranBitmapIndx(-1, 0); }, -1},
        {"merge to a missing paragraph", [](auto& m) { return m.MergePrgp(0, 3); }, -1},
        {"merge from -1", [](auto& m) { return m.MergePrgp(-1, 1); }, -1},
        {"delimiter after a missing paragraph", [](auto& m) { return m.SetPrgpDelimitMs(3, 100); }, -1},
        {"delimiter -1", [](auto& m) { return m.SetPrgpDelimitMs(-1, 100); }, -1},
    };
    Open();
    const SState before = State();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rc, c.op(M()));
        ExpectState(before, "after the refused edit");
        bool more = true;
        int ms = 0;
        M().Undo(&more, &ms);
        EXPECT_FALSE(more);
        EXPECT_EQ(-1, ms);
        ExpectState(before, "after undo");
    }
}

// A refused edit in the middle of a drag neither ends the drag's command nor records itself.
TEST_F(Modify, RefusedEditKeepsTheDragGoing)
{
    Open();
    const SState before = State();
    ASSERT_EQ(0, M().setDilgBeginMs(2, 16000));
    ASSERT_EQ(-1, M().setDilgBeginMs(2, -20));
    ASSERT_EQ(0, M().setDilgBeginMs(2, 15000));
    bool more = true;
    int ms = 0;
    M().Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(15000, ms);
    ExpectState(before, "undone");
}

// While the duration is not known, only the lower bound holds.
TEST_F(Modify, UnknownDurationBoundsOnlyBelow)
{
    Open();
    Fixed().SetMtrlDurationMs(0);
    EXPECT_EQ(0, M().setDilgEndMs(5, 10 * kDurationMs));
    EXPECT_EQ(10 * kDurationMs, Fixed().GetDilgMgr()->getDilgEndMs(5));
    EXPECT_EQ(-1, M().setDilgBeginMs(5, -1));
}

// How many undo steps some sequences of edits make.
TEST_F(Modify, RepeatedEditsOfOneTargetMerge)
{
    const struct {
        const char* name;
        std::function<void(CMtrlInfoModifyV2&)> edits;
        int steps;
    } cases[] = {
        {"begin and end of one dialogue",
         [](auto& m) {
             m.setDilgBeginMs(3, 24000);
             m.setDilgEndMs(3, 31000);
             m.setDilgBeginMs(3, 23000);
         },
         1},
        {"begins of two dialogues",
         [](auto& m) {
             m.setDilgBeginMs(3, 24000);
             m.setDilgBeginMs(4, 32000);
         },
         2},
        {"one range shifted twice",
         [](auto& m) {
             m.AdjustGroupTime(2, 5, 100);
             m.AdjustGroupTime(2, 5, 50);
         },
         1},
        {"then another range",
         [](auto& m) {
             m.AdjustGroupTime(2, 5, 100);
             m.AdjustGroupTime(2, 5, 50);
             m.AdjustGroupTime(2, 4, 50);
         },
         2},
        {"keystrokes in one text, then the other text, then the first again",
         [](auto& m) {
             m.setDilgOrigTxt(1, "a");
             m.setDilgOrigTxt(1, "ab");
             m.setDilgOrigTxt(1, "abc");
             m.setDilgTranTxt(1, "z");
             m.setDilgOrigTxt(1, "abcd");
         },
         3},
        {"target and native text of one dialogue",
         [](auto& m) {
             m.setDilgOrigTxt(1, "a");
             m.setDilgTranTxt(1, "b");
         },
         2},
        {"a delimiter dragged",
         [](auto& m) {
             for (int t = 20100; t <= 21000; t += 100)
                 m.SetPrgpDelimitMs(0, t);
         },
         1},
        {"two delimiters",
         [](auto& m) {
             m.SetPrgpDelimitMs(0, 21000);
             m.SetPrgpDelimitMs(1, 39000);
         },
         2},
        {"inserts never merge",
         [](auto& m) {
             m.InsertDialogue(0, 100, 200);
             m.InsertDialogue(0, 100, 200);
             m.InsertPrgp(5000);
             m.InsertPrgp(6000);
         },
         4},
        {"an empty group between two drags of one dialogue",
         [](auto& m) {
             m.setDilgEndMs(0, 7000);
             m.BeginCommand();
             m.EndCommand();
             m.setDilgEndMs(0, 7500);
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        const SState before = State();
        c.edits(M());
        const SState edited = State();
        EXPECT_EQ(c.steps, UndoAll());
        ExpectState(before, "all undone");
        bool more = true;
        while (more)
            M().Redo(&more, nullptr);
        ExpectState(edited, "all redone");
        m_Info.CloseMtrl();
    }
}

// A drag of 20 mouse steps over both ends of a dialogue is one undo step that goes back to
// the times before the first step and reports the last begin.
TEST_F(Modify, DragIsOneStep)
{
    Open();
    const SState before = State();
    for (int step = 1; step <= 20; ++step) {
        ASSERT_EQ(0, M().setDilgBeginMs(2, Begin(2) - 50 * step));
        ASSERT_EQ(0, M().setDilgEndMs(2, End(2) + 30 * step));
    }
    const SState dragged = State();
    EXPECT_EQ(Begin(2) - 1000, Fixed().GetDilgMgr()->getDilgBeginMs(2));

    bool more = true;
    int ms = 0;
    M().Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(Begin(2) - 1000, ms);
    ExpectState(before, "undone");
    M().Redo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(Begin(2) - 1000, ms);
    ExpectState(dragged, "redone");
}

TEST_F(Modify, MergedGroupShiftIsUndoneByTheSum)
{
    Open();
    ASSERT_EQ(0, M().AdjustGroupTime(2, 5, 100));
    ASSERT_EQ(0, M().AdjustGroupTime(2, 5, 50));
    EXPECT_EQ(Begin(2) + 150, Fixed().GetDilgMgr()->getDilgBeginMs(2));
    bool more = true;
    M().Undo(&more, nullptr);
    for (int i = 0; i < kDilgCount; ++i) {
        EXPECT_EQ(Begin(i), Fixed().GetDilgMgr()->getDilgBeginMs(i)) << i;
        EXPECT_EQ(End(i), Fixed().GetDilgMgr()->getDilgEndMs(i)) << i;
    }
    M().Redo(&more, nullptr);
    EXPECT_EQ(End(5) + 150, Fixed().GetDilgMgr()->getDilgEndMs(5));
}

// Adding a dialogue: the insert with its text is one step; undo removes the text, then the
// dialogue, and reports where it was.
TEST_F(Modify, GroupIsOneStep)
{
    Open();
    const SState before = State();
    M().BeginCommand();
    ASSERT_EQ(0, M().InsertDialogue(4, 31000, 32000));
    ASSERT_EQ(0, M().setDilgOrigTxt(4, "new"));
    ASSERT_EQ(0, M().setDilgOrigTxt(4, "new line"));
    ASSERT_EQ(0, M().setDilgTranTxt(4, "neue Zeile"));
    M().EndCommand();
    const SState edited = State();
    EXPECT_EQ(DilgLine(31000, 32000, "new line", "neue Zeile", 0, 0, kNoMarks), edited.dilgs[4]);

    bool more = true;
    int ms = 0;
    M().Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(31000, ms);
    ExpectState(before, "undone");
    M().Redo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(31000, ms); // the newest command, the native text, reports its dialogue's begin
    ExpectState(edited, "redone");
}

TEST_F(Modify, GroupMarks)
{
    Open();
    const SState before = State();
    bool more = true;
    int ms = 0;

    // An empty group makes no step: undo takes back the edit before it.
    ASSERT_EQ(0, M().setDilgOrigTxt(0, "x"));
    M().BeginCommand();
    M().EndCommand();
    M().Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(Begin(0), ms);
    ExpectState(before, "empty group");

    // Undo inside a group records and undoes the open group and ends the grouping.
    ASSERT_EQ(0, M().setDilgOrigTxt(0, "kept"));
    const SState kept = State();
    M().BeginCommand();
    ASSERT_EQ(0, M().InsertDialogue(1, 7000, 8000));
    ASSERT_EQ(0, M().setDilgEndMs(3, 23000));
    M().Undo(&more, &ms);
    EXPECT_TRUE(more);
    EXPECT_EQ(7000, ms);
    ExpectState(kept, "group undone");
    M().EndCommand(); // nothing to record
    ASSERT_EQ(0, M().setDilgTranTxt(5, "single"));
    ASSERT_EQ(0, M().setDilgTranTxt(4, "single"));
    M().Undo(&more, &ms);
    M().Undo(&more, &ms);
    ExpectState(kept, "two single edits undone");
    M().Undo(&more, &ms);
    EXPECT_FALSE(more);
    ExpectState(before, "all undone");

    // Merging goes on inside a group: one command whose old begin is the one before the first call.
    M().BeginCommand();
    M().setDilgBeginMs(3, 24000);
    M().setDilgBeginMs(3, 24100);
    M().EndCommand();
    M().Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(24100, ms);
    ExpectState(before, "merged in a group");
}

// After an undo, a new edit ends what could be redone; the edit itself stays undoable.
TEST_F(Modify, EditAfterUndoEndsRedo)
{
    Open();
    const SState before = State();
    ASSERT_EQ(0, M().setDilgBeginMs(1, 8500));
    bool more = true;
    int ms = 0;
    M().Undo(&more, &ms);
    ASSERT_EQ(0, M().setDilgEndMs(1, 14500));
    const SState edited = State();
    M().Redo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(-1, ms);
    ExpectState(edited, "redo finds nothing");
    M().Undo(&more, &ms);
    EXPECT_FALSE(more);
    ExpectState(before, "the edit undone");
}

TEST_F(Modify, NothingToUndoOrRedo)
{
    Open();
    const SState before = State();
    bool more = true;
    int ms = 0;
    EXPECT_EQ(0, M().Undo(&more, &ms));
    EXPECT_FALSE(more);
    EXPECT_EQ(-1, ms);
    more = true;
    EXPECT_EQ(0, M().Redo(&more, &ms));
    EXPECT_FALSE(more);
    EXPECT_EQ(-1, ms);

    // Forgotten edits cannot be undone.
    ASSERT_EQ(0, M().setDilgBeginMs(1, 8500));
    ASSERT_EQ(0, M().InsertPrgp(10000));
    M().ClearUndoRedoList();
    const SState edited = State();
    M().Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(-1, ms);
    ExpectState(edited, "cleared");
    EXPECT_NE(before.prgps, edited.prgps);
}

// Merging paragraphs 1 to 3 of five and undoing puts the delimiters back at the former ends.
TEST_F(Modify, MergeUndoRestoresDelimiters)
{
    Open();
    ASSERT_EQ(0, M().InsertPrgp(10000));
    ASSERT_EQ(0, M().InsertPrgp(30000));
    const SState five = State();
    ASSERT_EQ(5u, five.prgps.size());
    ASSERT_EQ(0, M().MergePrgp(1, 3));
    EXPECT_EQ((std::vector<std::string>{"0-10000", "10000-40000", "40000-60000"}), State().prgps);
    EXPECT_EQ(0, M().MergePrgp(3, 3));
    EXPECT_EQ(0, M().MergePrgp(2, 0));
    bool more = true;
    int ms = 0;
    M().Undo(&more, &ms);
    EXPECT_TRUE(more);
    ExpectState(five, "merge undone");
}

TEST_F(Modify, ReadersRecordNothing)
{
    Open(true);
    EXPECT_EQ(2, M().getDilgOrigBitmapIndx(2));
    EXPECT_EQ(0, M().getDilgTranBitmapIndx(2));
    EXPECT_EQ(-1, M().getDilgOrigBitmapIndx(kDilgCount));
    int ms = 0;
    EXPECT_EQ(0, M().getPrgpEndMs(1, &ms));
    EXPECT_EQ(40000, ms);
    EXPECT_EQ(-1, M().getPrgpEndMs(3, &ms));
    EXPECT_EQ(60000, ms);
    bool more = true;
    M().Undo(&more, &ms);
    EXPECT_EQ(-1, ms);
    m_Info.CloseMtrl();
    Open(false);
    EXPECT_EQ(0, M().getDilgOrigBitmapIndx(2));
}

// A long seeded run of every kind of edit, drags and groups included, on both kinds of
// material: undoing everything gives back the material (the marks of deleted dialogues
// excepted), redoing everything gives back the edited one.
TEST_F(Modify, RandomEditsUndoneAndRedone)
{
    for (bool vobSub : {false, true}) {
        SCOPED_TRACE(vobSub ? "VobSub" : "text");
        Open(vobSub);
        const SState original = State();
        std::mt19937 rng(20261214u + (vobSub ? 1u : 0u));
        auto pick = [&](int aLo, int aHi) { return std::uniform_int_distribution<int>(aLo, aHi)(rng); };
        CDilgMgrV2& mgr = *Fixed().GetDilgMgr();
        bool grouping = false;
        for (int n = 0; n < 600; ++n) {
            const int count = mgr.getDilgCount();
            const int prgps = Fixed().GetPrgpBlock()->getPrgpCount();
            const int dilg = count > 0 ? pick(0, count - 1) : 0;
            int rc = 0;
            switch (pick(0, 12)) {
            case 0: {
                const int b = pick(0, kDurationMs - 1);
                rc = M().InsertDialogue(pick(0, count), b, std::min(kDurationMs, b + pick(0, 3000)));
                break;
            }
            case 1:
                rc = count > 2 ? M().DelDialogue(dilg) : 0;
                break;
            case 2: // a drag of both ends
                for (int step = 0; step < 5; ++step) {
                    rc |= M().setDilgBeginMs(dilg, pick(0, kDurationMs));
                    rc |= M().setDilgEndMs(dilg, pick(0, kDurationMs));
                }
                break;
            case 3: {
                const int last = pick(dilg, count - 1);
                for (int step = 0; step < 3; ++step)
                    M().AdjustGroupTime(dilg, last, pick(-400, 400)); // may leave the audio: refused
                break;
            }
            case 4:
                for (int step = 1; step <= 3; ++step)
                    rc |= M().setDilgOrigTxt(dilg, QStringLiteral("typed %1").arg(n).left(3 + step));
                break;
            case 5:
                rc = M().setDilgTranTxt(dilg, QStringLiteral("\u00fcbersetzt %1").arg(pick(0, 99)));
                break;
            case 6:
                rc = M().setDilgOrigBitmapIndx(dilg, pick(-1, 2));
                break;
            case 7:
                rc = M().setDilgTranBitmapIndx(dilg, pick(-1, 2));
                break;
            case 8:
                rc = M().InsertPrgp(pick(1, kDurationMs - 1));
                break;
            case 9: {
                const int first = pick(0, prgps - 1);
                rc = M().MergePrgp(first, std::min(prgps - 1, first + pick(1, 2)));
                break;
            }
            case 10: {
                const int p = pick(0, prgps - 1);
                for (int step = 0; step < 4; ++step)
                    rc |= M().SetPrgpDelimitMs(p, pick(1, kDurationMs - 1));
                break;
            }
            default:
                grouping ? M().EndCommand() : M().BeginCommand();
                grouping = !grouping;
                break;
            }
            ASSERT_EQ(0, rc) << "edit " << n;
            // Between commands the table is what a whole rebuild gives, however it followed the
            // edit: one retimed dialogue alone, or once at the end of a group.
            if (!grouping) {
                const std::vector<std::string> followed = State().table;
                Fixed().RebuildPrgpDilgInfo();
                ASSERT_EQ(followed, State().table) << "edit " << n;
            }
        }
        if (grouping)
            M().EndCommand();
        const SState edited = State();
        ASSERT_NE(original.dilgs, edited.dilgs);

        UndoAll();
        ExpectState(original, "everything undone", false);
        bool more = true;
        while (more)
            M().Redo(&more, nullptr);
        ExpectState(edited, "everything redone");
        m_Info.CloseMtrl();
    }
}

// One compound step touching every kind of command, each edit a command of its own.
const std::vector<std::function<int(CMtrlInfoModifyV2&)>> kStepEdits = {
    [](auto& m) { return m.setDilgOrigTxt(1, QStringLiteral("a")); },
    [](auto& m) { return m.InsertDialogue(2, 14500, 16000); },
    [](auto& m) { return m.setDilgTranTxt(2, QStringLiteral("new")); },
    [](auto& m) { return m.DelDialogue(4); },
    [](auto& m) { return m.AdjustGroupTime(0, 1, 100); },
    [](auto& m) { return m.InsertPrgp(30000); },
    [](auto& m) { return m.SetPrgpDelimitMs(0, 21000); },
    [](auto& m) { return m.MergePrgp(2, 3); },
    [](auto& m) { return m.setDilgBeginMs(5, 42000); },
    [](auto& m) { return m.setDilgOrigBitmapIndx(3, 1); },
};

class ModifyFault : public Modify {
protected:
    // A step of its own before the compound one, then the first aEdits edits as one step.
    void Edit(size_t aEdits = kStepEdits.size())
    {
        ASSERT_EQ(0, M().setDilgEndMs(0, 7000));
        M().BeginCommand();
        for (size_t i = 0; i < aEdits; ++i)
            ASSERT_EQ(0, kStepEdits[i](M())) << "edit " << i;
        M().EndCommand();
    }
    void ExpectLists(int aUndo, int aRedo)
    {
        EXPECT_EQ(aUndo, M().GetUndoStepCount());
        EXPECT_EQ(aRedo, M().GetRedoStepCount());
        EXPECT_FALSE(M().HasPendingCmd());
    }
};

// Memory running out at any command of an undo or a redo: the commands of the step already
// applied are reversed, the material is as before the call, the step stays in its list for a
// later try, and the failure is reported.
TEST_F(ModifyFault, FailedStepIsRolledBack)
{
    const int cmds = int(kStepEdits.size());
    for (bool vobSub : {false, true}) {
        for (bool undo : {true, false}) {
            for (int fail = 1; fail <= cmds; ++fail) {
                SCOPED_TRACE(std::string(vobSub ? "VobSub " : "text ") + (undo ? "undo" : "redo") + ", command " +
                             std::to_string(fail) + " fails");
                Open(vobSub);
                Edit();
                bool more = false;
                int ms = 0;
                if (!undo) {
                    ASSERT_EQ(0, M().Undo(&more, &ms));
                }
                const SState before = State();
                M().SetCmdFaultForTest(fail);
                const int rc = undo ? M().Undo(&more, &ms) : M().Redo(&more, &ms);
                EXPECT_EQ(int(kMtrlErr_Unexpected), rc);
                EXPECT_TRUE(more);
                EXPECT_EQ(-1, ms);
                ExpectState(before, "after the failure");
                ExpectLists(undo ? 2 : 1, undo ? 0 : 1);

                // Once memory is back the same step goes through.
                M().SetCmdFaultForTest(0);
                EXPECT_EQ(0, undo ? M().Undo(&more, &ms) : M().Redo(&more, &ms));
                ExpectLists(undo ? 1 : 2, undo ? 1 : 0);
                EXPECT_EQ(0, undo ? M().Redo(&more, &ms) : M().Undo(&more, &ms));
                ExpectState(before, "done and undone again", false);
                m_Info.CloseMtrl();
            }
        }
    }
}

// When the rollback fails too, the material keeps the commands applied before the failure
// (each whole), and since no recorded step fits it any more, all of them are forgotten:
// none is in both lists, none half applied is recorded as done.
TEST_F(ModifyFault, FailedRollbackForgetsEveryStep)
{
    const size_t cmds = kStepEdits.size();
    for (bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        // Commands 1 and 2 are applied, 3 fails, and so does every command after it.
        Open();
        Edit(undo ? cmds - 2 : 2);
        const SState want = State();
        m_Info.CloseMtrl();

        Open();
        Edit();
        bool more = true;
        int ms = 0;
        if (!undo) {
            ASSERT_EQ(0, M().Undo(&more, &ms));
            ASSERT_EQ(0, M().Undo(&more, &ms));
            ASSERT_EQ(0, M().Redo(&more, &ms));
        }
        M().SetCmdFaultForTest(3, 1000);
        EXPECT_EQ(int(kMtrlErr_Unexpected), undo ? M().Undo(&more, &ms) : M().Redo(&more, &ms));
        EXPECT_FALSE(more);
        EXPECT_EQ(-1, ms);
        ExpectState(want, "part of the step applied", false);
        ExpectLists(0, 0);

        M().SetCmdFaultForTest(0);
        EXPECT_EQ(0, M().Undo(&more, &ms));
        EXPECT_EQ(0, M().Redo(&more, &ms));
        EXPECT_FALSE(more);
        EXPECT_EQ(-1, ms);
        ExpectState(want, "nothing left to undo or redo", false);
        m_Info.CloseMtrl();
    }
}

// Through the material object as the program uses it: edits reach the material and its
// saved files, and no recorded edit survives the material it was made on.
TEST(ModifyMaterialObject, EditsBelongToTheirMaterial)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A"));
    const QString b = dir.filePath(QStringLiteral("B"));
    WriteMaterial(a, false);
    WriteMaterial(b, false);
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    ASSERT_TRUE(info);
    NmMtrlInfo::IMtrlInfoModify* modify = info->GetMtrlInfoModify();
    ASSERT_NE(nullptr, modify);
    EXPECT_EQ(modify, info->GetMtrlInfoModify());
    NmMtrlInfo::IMtrlInfoFixed* fixed = info->GetMtrlInfoFixed();
    auto load = [&](const QString& aBase) {
        return info->LoadFromMtrlFile(aBase, QFile::encodeName(aBase).constData());
    };
    auto undoChangesNothing = [&](const char* aWhen) {
        SCOPED_TRACE(aWhen);
        const int count = fixed->getDilgCount();
        const QString txt = fixed->getDilgOrigTxt(0);
        bool more = true;
        int ms = 0;
        EXPECT_EQ(0, modify->Undo(&more, &ms));
        EXPECT_FALSE(more);
        EXPECT_EQ(-1, ms);
        EXPECT_EQ(count, fixed->getDilgCount());
        EXPECT_EQ(txt, fixed->getDilgOrigTxt(0));
    };

    // An added dialogue with its text is saved with a history record of its own.
    ASSERT_EQ(0, load(a));
    info->GetMtrlInfoHist()->setDilgMark(2, 1, 33);
    modify->BeginCommand();
    ASSERT_EQ(0, modify->InsertDialogue(1, 7000, 8000));
    ASSERT_EQ(0, modify->setDilgOrigTxt(1, QStringLiteral("added")));
    modify->EndCommand();
    ASSERT_EQ(0, modify->setDilgOrigTxt(0, QStringLiteral("changed in A")));
    EXPECT_EQ(kDilgCount + 1, fixed->getDilgCount());
    ASSERT_EQ(0, info->UpdateToMtrlFile());

    // Opening B forgets A's edits.
    ASSERT_EQ(0, load(b));
    undoChangesNothing("B opened");
    ASSERT_EQ(0, modify->setDilgOrigTxt(0, QStringLiteral("changed in B")));
    info->CloseMtrl();
    ASSERT_EQ(0, load(a));
    undoChangesNothing("A opened again after B was closed");
    EXPECT_EQ(kDilgCount + 1, fixed->getDilgCount());
    EXPECT_EQ(QStringLiteral("added"), fixed->getDilgOrigTxt(1));
    EXPECT_EQ(QStringLiteral("changed in A"), fixed->getDilgOrigTxt(0));
    EXPECT_EQ(0, info->GetMtrlInfoHist()->getDilgMark(2, 1));
    EXPECT_EQ(33, info->GetMtrlInfoHist()->getDilgMark(2, 2));
    EXPECT_EQ(12, info->GetMtrlInfoHist()->getDilgMark(2, 3));

    // Reloading discards the edits and their commands.
    ASSERT_EQ(0, modify->DelDialogue(1));
    ASSERT_EQ(0, info->ReloadMtrlFile());
    undoChangesNothing("reloaded");
    EXPECT_EQ(QStringLiteral("added"), fixed->getDilgOrigTxt(1));
}

constexpr int kFullCount = 32767;

// As many dialogues and paragraphs as the file can hold: dialogue i at [20 i, 20 i + 10],
// paragraph i [20 i, 20 i + 20); dialogues 5 and 6 have texts.
void WriteFullMaterial(const QString& aBase)
{
    SMf2Fixture fx;
    fx.durationMs = 2 * kFullCount * 10;
    for (int i = 0; i < kFullCount; ++i) {
        fx.prgps.push_back({20 * i, 20 * i + 20, {}, {}});
        STxtDilgFixture d;
        d.indx = int16_t(i);
        d.beginMs = 20 * i;
        d.endMs = 20 * i + 10;
        fx.dilgs.push_back(d);
    }
    fx.dilgs[5].txt[0] = QStringLiteral("five");
    fx.dilgs[5].txt[1] = QStringLiteral("f\u00fcnf");
    fx.dilgs[6].txt[0] = QStringLiteral("six");
    fx.dilgs[6].txt[1] = QStringLiteral("sechs");
    ASSERT_TRUE(WriteAll(aBase + ".mf2", Mf2FileBytes(fx)));
}

// A material as full as its file allows: an insert the blocks refuse is reported, changes
// nothing and records nothing, and the edits grouped before it stay one undoable step.
TEST(ModifyFullMaterial, RefusedInsertsRecordNothing)
{
    constexpr int kMax = kFullCount;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Full"));
    WriteFullMaterial(base);
    CIMtrlInfoV2 info;
    ASSERT_EQ(0, info.LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
    auto& m = static_cast<CMtrlInfoModifyV2&>(*info.GetMtrlInfoModify());
    CDilgMgrV2& mgr = *info.GetFixedPart()->GetDilgMgr();
    ASSERT_EQ(kMax, mgr.getDilgCount());

    m.BeginCommand();
    ASSERT_EQ(0, m.setDilgOrigTxt(1, QStringLiteral("kept")));
    EXPECT_EQ(int(kMtrlErr_Format), m.InsertDialogue(1, 5, 8));
    EXPECT_EQ(int(kMtrlErr_Format), m.InsertPrgp(30));
    m.EndCommand();
    EXPECT_EQ(kMax, mgr.getDilgCount());
    EXPECT_EQ(kMax, info.GetHistPart()->GetDilgCount());
    EXPECT_EQ(20, mgr.getDilgBeginMs(1));
    // The fixed part itself refuses too, without writing the times onto dialogue 1.
    EXPECT_NE(0, info.GetFixedPart()->InsertDialogue(1, 5, 8));
    EXPECT_EQ(kMax, mgr.getDilgCount());
    EXPECT_EQ(20, mgr.getDilgBeginMs(1));
    EXPECT_EQ(30, mgr.getDilgEndMs(1));
    EXPECT_EQ(30, mgr.getDilgEndMs(1));
    EXPECT_EQ(kMax, info.GetFixedPart()->GetPrgpBlock()->getPrgpCount());
    EXPECT_EQ(QStringLiteral("kept"), mgr.getDilgOrigTxt(1));

    bool more = true;
    int ms = 0;
    m.Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ(20, ms);
    EXPECT_EQ(QString(), mgr.getDilgOrigTxt(1));
}

// A full material where another part of the program adds a dialogue between the edits (the
// modification part is not told): undo of a delete and redo of an insert then meet a real
// refusal. The step is reversed and reported, and no text lands on another dialogue.
class ModifyFullRefusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString base = m_Dir.filePath(QStringLiteral("Full"));
        WriteFullMaterial(base);
        ASSERT_EQ(0, m_Info.LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
    }
    CMtrlInfoModifyV2& M() { return static_cast<CMtrlInfoModifyV2&>(*m_Info.GetMtrlInfoModify()); }
    CDilgMgrV2& Mgr() { return *m_Info.GetFixedPart()->GetDilgMgr(); }

    // The other part fills the material up, or takes its dialogue back out.
    void AddOutside()
    {
        const int at = Mgr().getDilgCount();
        ASSERT_EQ(0, m_Info.GetFixedPart()->InsertDialogue(at, 655330, 655335));
        m_Info.GetHistPart()->InsertDilg(at);
    }
    void RemoveOutside()
    {
        const int at = Mgr().getDilgCount() - 1;
        m_Info.GetFixedPart()->DelDialogue(at);
        m_Info.GetHistPart()->DelDilg(at);
    }

    // The first dialogues as the learner sees them, and the counts.
    std::vector<std::string> Head()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < 10; ++i)
            lines.push_back(DilgLine(Mgr().getDilgBeginMs(i), Mgr().getDilgEndMs(i), Mgr().getDilgOrigTxt(i),
                                     Mgr().getDilgTranTxt(i), 0, 0, {}));
        lines.push_back("count " + std::to_string(Mgr().getDilgCount()) + " history " +
                        std::to_string(m_Info.GetHistPart()->GetDilgCount()));
        return lines;
    }

    QTemporaryDir m_Dir;
    CIMtrlInfoV2 m_Info;
};

TEST_F(ModifyFullRefusal, UndoOfDeleteOnFullMaterial)
{
    const std::vector<std::string> original = Head();
    M().BeginCommand();
    ASSERT_EQ(0, M().DelDialogue(5));
    ASSERT_EQ(0, M().setDilgOrigTxt(2, QStringLiteral("edited")));
    M().EndCommand();
    AddOutside();
    const std::vector<std::string> full = Head();

    bool more = false;
    int ms = 0;
    EXPECT_EQ(int(kMtrlErr_Format), M().Undo(&more, &ms));
    EXPECT_TRUE(more);
    EXPECT_EQ(-1, ms);
    EXPECT_EQ(full, Head());
    EXPECT_EQ(1, M().GetUndoStepCount());
    EXPECT_EQ(0, M().GetRedoStepCount());

    // With room again the same step is undone whole.
    RemoveOutside();
    EXPECT_EQ(0, M().Undo(&more, &ms));
    EXPECT_FALSE(more);
    EXPECT_EQ(100, ms);
    EXPECT_EQ(original, Head());
}

TEST_F(ModifyFullRefusal, RedoOfInsertOnFullMaterial)
{
    ASSERT_EQ(0, M().DelDialogue(10));
    M().BeginCommand();
    ASSERT_EQ(0, M().setDilgOrigTxt(1, QStringLiteral("x")));
    ASSERT_EQ(0, M().InsertDialogue(3, 50, 55));
    ASSERT_EQ(0, M().setDilgTranTxt(3, QStringLiteral("new")));
    M().EndCommand();
    const std::vector<std::string> edited = Head();
    bool more = false;
    int ms = 0;
    ASSERT_EQ(0, M().Undo(&more, &ms));
    AddOutside();
    const std::vector<std::string> full = Head();

    EXPECT_EQ(int(kMtrlErr_Format), M().Redo(&more, &ms));
    EXPECT_TRUE(more);
    EXPECT_EQ(-1, ms);
    EXPECT_EQ(full, Head());
    EXPECT_EQ(1, M().GetUndoStepCount());
    EXPECT_EQ(1, M().GetRedoStepCount());

    RemoveOutside();
    EXPECT_EQ(0, M().Redo(&more, &ms));
    EXPECT_FALSE(more);
    EXPECT_EQ(edited, Head());
}

// Without a dialogue block (a dialogue kind the program does not know, or no material at all)
// there is nowhere to add a dialogue: the insert is refused, and the history gets no record
// that no dialogue stands for.
TEST(ModifyWithoutDialogueBlock, InsertIsRefused)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Other"));
    SMf2Fixture fx;
    fx.durationMs = kDurationMs;
    fx.prgps = {{0, kDurationMs, {}, {}}};
    fx.dilgKind = 5;
    ASSERT_TRUE(WriteAll(base + ".mf2", Mf2FileBytes(fx)));
    for (bool load : {true, false}) {
        SCOPED_TRACE(load ? "unknown dialogue kind" : "nothing loaded");
        CIMtrlInfoV2 info;
        if (load) {
            ASSERT_EQ(0, info.LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
            ASSERT_EQ(kDilgKind_Other, info.GetMtrlInfoFixed()->getDilgKind());
        }
        auto& m = static_cast<CMtrlInfoModifyV2&>(*info.GetMtrlInfoModify());
        EXPECT_EQ(int(kMtrlErr_Format), m.InsertDialogue(0, 100, 200));
        EXPECT_EQ(0, info.GetFixedPart()->GetDilgMgr()->getDilgCount());
        EXPECT_EQ(0, info.GetHistPart()->GetDilgCount());
        EXPECT_EQ(0, m.GetUndoStepCount());
        EXPECT_FALSE(m.HasPendingCmd());
    }
}

// Whether the material equals the saved one follows the undo history: each event, then
// whether the history stands at the saved place. e and f edit two dialogues (repeated edits
// of one merge), s saves, u undoes, r redoes, c forgets the history (a reload).
TEST_F(Modify, SavedPlaceFollowsTheUndoHistory)
{
    const struct {
        const char* events;
        const char* saved; // after each event
    } cases[] = {
        {"e", "0"},
        {"es", "01"},
        {"esu", "010"},
        {"esur", "0101"},
        // An edit of the same dialogue after the save starts a step of its own, so that one
        // undo brings back exactly what was saved.
        {"eseu", "0101"},
        {"efsuurr", "0010001"},
        {"eu", "01"},
        {"euf", "010"},
        {"eufu", "0101"},
        // The saved place was undone and a new edit replaced what could be redone.
        {"esufur", "010000"},
        {"esc", "011"},
        {"esufc", "01001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        Open();
        ASSERT_TRUE(M().IsAtSavedState());
        SState saved = State();
        int eMs = 8000, fMs = 16000;
        for (size_t i = 0; c.events[i] != '\0'; ++i) {
            bool more = false;
            int ms = 0;
            switch (c.events[i]) {
            case 'e':
                ASSERT_EQ(0, M().setDilgBeginMs(1, eMs += 100));
                break;
            case 'f':
                ASSERT_EQ(0, M().setDilgBeginMs(2, fMs += 100));
                break;
            case 's':
                ASSERT_EQ(0, M().MarkSavedState());
                saved = State();
                break;
            case 'u':
                M().Undo(&more, &ms);
                break;
            case 'r':
                M().Redo(&more, &ms);
                break;
            case 'c':
                M().ClearUndoRedoList();
                saved = State();
                break;
            }
            const bool atSaved = M().IsAtSavedState();
            EXPECT_EQ(c.saved[i] == '1', atSaved) << "after event " << i;
            if (atSaved)
                ExpectState(saved, "at the saved place");
        }
        m_Info.CloseMtrl();
    }
}

TEST(ModifyNames, LogNamesTable)
{
    const struct {
        int kind;
        const char* name;
    } rows[] = {{0, "InsertDilg"}, {1, "DelDilg"},    {2, "SingleTime"}, {3, "GroupTime"}, {4, "OrigTxt"},
                {5, "TranTxt"},    {6, "OrigBmpIdx"}, {7, "TranBmpIdx"}, {8, ""},          {9, ""},
                {10, ""},          {13, "None"},      {-1, ""}};
    for (const auto& r : rows)
        EXPECT_STREQ(r.name, CMtrlInfoModifyV2::GetCmdName(r.kind)) << r.kind;
}

} // namespace
