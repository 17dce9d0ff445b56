// The learner's history file: study periods, marks, records kept in step with the dialogues,
// loading of good, foreign and damaged files, and saving.
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"
#include "foundation/dbglog/DbgLogMain.h"
#include "support/HistXmlWriter.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace NmMtrlInfoV2;
using namespace ParlaTest;

namespace {

class History : public ::testing::Test {
protected:
    QTemporaryDir m_Dir;
    // m_Path is built from m_Dir, which is declared first and so is constructed first. The name
    // contains a space and a non-ASCII letter, and Path8 encodes it with QFile::encodeName for the
    // loader's char* argument.
    QString m_Path = m_Dir.filePath(QStringLiteral("Film \u00e9.mha"));
    QByteArray Path8() const { return QFile::encodeName(m_Path); }

    // A loaded history of aCount fresh records with nothing to write.
    void LoadFresh(CMtrlInfoHistV2& aHist, int aCount)
    {
        // For a missing file, the load makes a fresh history that is due to be written. The update
        // writes it, so the caller starts with a clean history.
        ASSERT_EQ(0, aHist.LoadFromMtrlHistFile(Path8().constData(), aCount));
        ASSERT_EQ(0, aHist.UpdateToMtrlHistFile());
        ASSERT_FALSE(aHist.IsHistDirty());
    }

    SHistParsed OnDisk() const { return ParseHistXml(ReadAll(m_Path)); }

    // The files in the folder other than the history and a debug log.
    QStringList FilesBeside() const
    {
        // QDir::Hidden makes files whose names start with a dot count too.
        QStringList names = QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden);
        // section('/', -1) is the history's own file name.
        names.removeAll(m_Path.section('/', -1));
        names.removeAll(QStringLiteral("dbg.log"));
        return names;
    }
};

SHistFixture TwoDialogues()
{
    // Each modes entry holds first time, last time, total duration and last position, in that
    // order. Mode 1's total of 600 is what the load tests expect as the listening total.
    SHistFixture fx;
    fx.modes[0] = {1600000000, 1600003600, 3600, 12345};
    fx.modes[1] = {1600000100, 1600000700, 600, 7};
    fx.modes[2] = {5, 6, 1, 2};
    fx.modes[3] = {11, 12, 13, 99000}; // only the position is used; the rest is kept as read
    fx.dlgs.resize(2);
    // Mark slot 1 of each record is what kDilgMark_Ls reads, so dialogue 0 reads 2 and dialogue 1
    // reads 44, the low byte of 300.
    fx.dlgs[0].marks = {1, 2, 3, 4, 5};
    fx.dlgs[0].cmnt = "note \xc3\xa9";
    fx.dlgs[1].marks = {0, 300, 0, 0, 255}; // a mark is stored as read
    fx.dlgs[1].wrd = "word";
    return fx;
}

enum EnOp { kBegin, kEnd };
// One step calls BeginLrnMode or EndLrnMode for a mode at a time and expects the given return
// value.
struct SStep {
    EnOp op;
    int mode;
    int64_t time;
    int result;
};

struct SStudyCase {
    const char* name;
    std::vector<SStep> steps;
    int mode; // the mode whose statistics are checked
    int64_t frst, last, total;
};

TEST_F(History, StudyPeriods)
{
    const int64_t y2100 = 4102444800; // past the 32-bit seconds
    // Worked cases: the two periods 100 to 200 and 300 to 450 add up to 250, with the first time
    // still 100. A second begin of the already open mode at 150 is ignored. Beginning mode 1 while
    // mode 0 is open drops mode 0's period, so mode 0 keeps only its first time and its end
    // returns -1. Ending kLrnMode_None returns 0 even with nothing open.
    const SStudyCase cases[] = {
        {"one period", {{kBegin, 1, 1000, 0}, {kEnd, 1, 1600, 0}}, 1, 1000, 1600, 600},
        {"second end refused", {{kBegin, 1, 1000, 0}, {kEnd, 1, 1600, 0}, {kEnd, 1, 1700, -1}}, 1, 1000, 1600, 600},
        {"periods add up, first time stays",
         {{kBegin, 0, 100, 0}, {kEnd, 0, 200, 0}, {kBegin, 0, 300, 0}, {kEnd, 0, 450, 0}},
         0,
         100,
         450,
         250},
        {"begin of the open mode changes nothing",
         {{kBegin, 1, 100, 0}, {kBegin, 1, 150, 0}, {kEnd, 1, 200, 0}},
         1,
         100,
         200,
         100},
        {"another mode's open period is dropped",
         {{kBegin, 0, 100, 0}, {kBegin, 1, 200, 0}, {kEnd, 0, 300, -1}, {kEnd, 1, 400, 0}},
         0,
         100,
         0,
         0},
        {"the dropping mode counts its own",
         {{kBegin, 0, 100, 0}, {kBegin, 1, 200, 0}, {kEnd, 1, 400, 0}},
         1,
         200,
         400,
         200},
        {"no open period", {{kEnd, kLrnMode_None, 10, 0}, {kEnd, 1, 10, -1}}, 1, 0, 0, 0},
        {"modification mode keeps no times", {{kBegin, 3, 100, 0}, {kEnd, 3, 200, 0}}, 3, 0, 0, 0},
        {"times after 2038", {{kBegin, 2, y2100, 0}, {kEnd, 2, y2100 + 3600, 0}}, 2, y2100, y2100 + 3600, 3600},
    };
    for (const SStudyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMtrlInfoHistV2 hist;
        for (const SStep& s : c.steps)
            EXPECT_EQ(s.result, s.op == kBegin ? hist.BeginLrnMode(s.mode, s.time) : hist.EndLrnMode(s.mode, s.time));
        EXPECT_EQ(c.frst, hist.getLrnModeFrstTime(c.mode));
        EXPECT_EQ(c.last, hist.getLrnModeLastTime(c.mode));
        EXPECT_EQ(c.total, hist.getLrnModeTotalDur(c.mode));
    }
}

TEST_F(History, StatisticsOfModesOutsideTheirRange)
{
    CMtrlInfoHistV2 hist;
    const struct {
        int mode;
        int posResult;
        bool timed;
    } cases[] = {
        {-1, -1, false}, {0, 0, true}, {2, 0, true}, {3, 0, false}, {4, -1, false}, {kLrnMode_None, -1, false},
    };
    // Time setters return 0 for any mode, but only modes 0 to 2 keep the value. Positions are kept
    // for modes 0 to 3 and refused with -1 elsewhere. getLrnModeLastPos always returns 0 and
    // yields position 0 for a refused mode.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(0, hist.setLrnModeFrstTime(c.mode, 77));
        EXPECT_EQ(0, hist.setLrnModeLastTime(c.mode, 78));
        EXPECT_EQ(0, hist.setLrnModeTotalDur(c.mode, 79));
        EXPECT_EQ(c.timed ? 77 : 0, hist.getLrnModeFrstTime(c.mode));
        EXPECT_EQ(c.timed ? 78 : 0, hist.getLrnModeLastTime(c.mode));
        EXPECT_EQ(c.timed ? 79 : 0, hist.getLrnModeTotalDur(c.mode));
        EXPECT_EQ(c.posResult, hist.setLrnModeLastPos(c.mode, 500));
        int pos = -9;
        EXPECT_EQ(0, hist.getLrnModeLastPos(c.mode, &pos));
        EXPECT_EQ(c.posResult == 0 ? 500 : 0, pos);
    }
    // Setting mode 0's first time touches nothing else.
    CMtrlInfoHistV2 other;
    other.setLrnModeFrstTime(0, 42);
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(m == 0 ? 42 : 0, other.getLrnModeFrstTime(m));
        EXPECT_EQ(0, other.getLrnModeLastTime(m));
        EXPECT_EQ(0, other.getLrnModeTotalDur(m));
    }
}

TEST_F(History, Marks)
{
    CMtrlInfoHistV2 hist;
    LoadFresh(hist, 3);
    const struct {
        int type, indx, value, result;
    } sets[] = {
        {2, 0, 300, 0},                // the low byte: 44
        {1, 2, 255, 0}, {5, 1, -1, 0}, // 255
        {0, 1, 9, 0},                  // no mark of type 0
        {6, 1, 9, 0},   {2, -1, 1, -1}, {2, 3, 1, -1},
    };
    for (const auto& s : sets)
        EXPECT_EQ(s.result, hist.setDilgMark(s.type, s.indx, s.value)) << s.type << " " << s.indx;
    const struct {
        int type, indx, mark;
    } gets[] = {
        {2, 0, 44},  {1, 2, 255},  {5, 1, 255}, {3, 0, 0},  {0, 0, 0},
        {6, 0, 255}, {-4, 0, 255}, {2, 3, 0},   {2, -1, 0}, {6, 3, 0},
    };
    // Reads at index -1 or the count return 0. The type 6 and -4 reads at index 0 pin the values
    // as they come back.
    for (const auto& g : gets)
        EXPECT_EQ(g.mark, hist.getDilgMark(g.type, g.indx)) << g.type << " " << g.indx;
}

TEST_F(History, RecordsFollowInsertedAndDeletedDialogues)
{
    CMtrlInfoHistV2 hist;
    LoadFresh(hist, 3);
    for (int i = 0; i < 3; ++i)
        hist.setDilgMark(kDilgMark_Ls, i, 10 + i);
    // The lambda lists the Ls mark of every record, so the effect of an insert or delete on record
    // order is visible.
    auto marks = [&] {
        std::vector<int> out;
        for (int i = 0; i < hist.GetDilgCount(); ++i)
            out.push_back(hist.getDilgMark(kDilgMark_Ls, i));
        return out;
    };
    // The record inserted at 1 starts at 0 and the later records shift up by one.
    hist.InsertDilg(1);
    EXPECT_EQ((std::vector<int>{10, 0, 11, 12}), marks());
    // An index below 0 inserts at the front, and one past the end appends.
    hist.InsertDilg(-5);
    hist.InsertDilg(99);
    EXPECT_EQ((std::vector<int>{0, 10, 0, 11, 12, 0}), marks());
    hist.DelDilg(0);
    // Deleting at the count removes the last record, so {0,10,0,11,12,0} loses its first and last
    // entries.
    hist.DelDilg(hist.GetDilgCount()); // past the end: the last one
    EXPECT_EQ((std::vector<int>{10, 0, 11, 12}), marks());

    CMtrlInfoHistV2 empty;
    // Deleting from an empty history leaves it empty, and an insert there gives one record.
    empty.DelDilg(0);
    EXPECT_EQ(0, empty.GetDilgCount());
    empty.InsertDilg(0);
    EXPECT_EQ(1, empty.GetDilgCount());
}

// Every change counts, even one that fails; the creation-side time setters do not.
TEST_F(History, WhatMakesTheHistoryDueToBeWritten)
{
    const struct {
        const char* name;
        std::function<void(CMtrlInfoHistV2&)> op;
        bool dirty;
    } cases[] = {
        {"begin", [](CMtrlInfoHistV2& h) { h.BeginLrnMode(1, 5); }, true},
        {"failed end", [](CMtrlInfoHistV2& h) { h.EndLrnMode(0, 5); }, true},
        {"position", [](CMtrlInfoHistV2& h) { h.setLrnModeLastPos(1, 5); }, true},
        {"refused position", [](CMtrlInfoHistV2& h) { h.setLrnModeLastPos(4, 5); }, true},
        {"refused mark", [](CMtrlInfoHistV2& h) { h.setDilgMark(2, 9, 1); }, true},
        {"insert", [](CMtrlInfoHistV2& h) { h.InsertDilg(0); }, true},
        {"delete", [](CMtrlInfoHistV2& h) { h.DelDilg(0); }, true},
        {"reset", [](CMtrlInfoHistV2& h) { h.ResetHist(2); }, true},
        {"creation times",
         [](CMtrlInfoHistV2& h) {
             h.setLrnModeFrstTime(0, 1);
             h.setLrnModeLastTime(0, 1);
             h.setLrnModeTotalDur(0, 1);
         },
         false},
        {"reads",
         [](CMtrlInfoHistV2& h) {
             int pos = 0;
             h.getLrnModeLastPos(0, &pos);
             h.getDilgMark(2, 0);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMtrlInfoHistV2 hist;
        // Each case starts from a loaded, clean history of two records, so the dirty flag reflects
        // only the one operation.
        LoadFresh(hist, 2);
        c.op(hist);
        EXPECT_EQ(c.dirty, hist.IsHistDirty());
    }
}

TEST_F(History, SavedFileHasTheLayoutAndRoundTrips)
{
    const SHistFixture fx = TwoDialogues();
    // The file comes from the independent writer in the test support code, not from the history
    // itself.
    ASSERT_TRUE(WriteAll(m_Path, HistXmlBytes(fx)));
    CMtrlInfoHistV2 hist;
    ASSERT_EQ(0, hist.LoadFromMtrlHistFile(Path8().constData(), 2));
    EXPECT_TRUE(hist.IsHistLoaded());
    EXPECT_FALSE(hist.IsHistDirty());
    EXPECT_EQ(fx.modes[1].totalDurS, hist.getLrnModeTotalDur(1));
    // Mark 300 in the file reads back as its low byte 44.
    EXPECT_EQ(44, hist.getDilgMark(kDilgMark_Ls, 1));

    // The program's own file is exactly the text the independent writer produces.
    hist.setDilgMark(kDilgMark_Pr, 1, 7);
    SHistFixture want = fx;
    // kDilgMark_Pr is mark slot 2 of the record.
    want.dlgs[1].marks[2] = 7;
    ASSERT_EQ(0, hist.UpdateToMtrlHistFile());
    EXPECT_FALSE(hist.IsHistDirty());
    const QByteArray bytes = ReadAll(m_Path);
    // Lines end in LF only.
    EXPECT_FALSE(bytes.contains('\r'));
    const SHistParsed parsed = ParseHistXml(bytes);
    ASSERT_TRUE(parsed.ok) << parsed.error.toStdString();
    EXPECT_EQ(QStringLiteral("1"), parsed.ver);
    EXPECT_EQ(2, parsed.dilgCount);
    EXPECT_EQ(want, parsed.hist);
    // Element order and indent too, not only the values.
    EXPECT_EQ(HistXmlBytes(want), bytes);

    // Nothing changed: nothing written.
    ASSERT_TRUE(WriteAll(m_Path, "sentinel"));
    EXPECT_EQ(0, hist.UpdateToMtrlHistFile());
    EXPECT_EQ(QByteArray("sentinel"), ReadAll(m_Path));
}

TEST_F(History, TimesPast2038SurviveTheFile)
{
    const int64_t later = 4102444800;
    CMtrlInfoHistV2 hist;
    ASSERT_EQ(0, hist.LoadFromMtrlHistFile(Path8().constData(), 1));
    hist.BeginLrnMode(0, later);
    // The end lies 5000000000 seconds after the begin, so the total duration also needs 64 bits
    // and must survive a save and a reload.
    hist.EndLrnMode(0, later + 5000000000LL);
    ASSERT_EQ(0, hist.UpdateToMtrlHistFile());
    EXPECT_EQ(later, OnDisk().hist.modes[0].frstTime);
    CMtrlInfoHistV2 again;
    ASSERT_EQ(0, again.LoadFromMtrlHistFile(Path8().constData(), 1));
    EXPECT_EQ(later, again.getLrnModeFrstTime(0));
    EXPECT_EQ(later + 5000000000LL, again.getLrnModeLastTime(0));
    EXPECT_EQ(5000000000LL, again.getLrnModeTotalDur(0));
}

struct SLoadCase {
    const char* name;
    QByteArray file; // empty: no file
    int dilgCount;
    bool loaded;
    bool dirty;
    bool fileKept; // after a change and a save the old file is still there
    int lsMark0;   // kDilgMark_Ls of dialogue 0 after the load
    // listenTotal is the total duration of mode 1 after the load.
    int64_t listenTotal;
    bool keptAside; // a file the history could not use is kept beside it before it is replaced
};

// aBytes is taken by value, so the caller's array is untouched. Every occurrence of aFrom is
// replaced in the copy.
QByteArray Replaced(QByteArray aBytes, const char* aFrom, const QByteArray& aTo) { return aBytes.replace(aFrom, aTo); }

TEST_F(History, LoadingGoodForeignAndDamagedFiles)
{
    const QByteArray good = HistXmlBytes(TwoDialogues());
    // goodDlg and secondDlg locate the two records, so oneDlg is the first record's text and
    // setEnd is where extra records can be spliced in.
    const int goodDlg = good.indexOf("<Dlg>");
    const int secondDlg = good.indexOf("<Dlg>", goodDlg + 1);
    const QByteArray oneDlg = good.mid(goodDlg, secondDlg - goodDlg);
    const int setEnd = good.indexOf("</DilgSet>");
    QByteArray deep;
    // The 40000 open tags make about 120000 bytes of nesting.
    for (int i = 0; i < 40000; ++i)
        deep += "<x>";
    // Readings of the table: a file for 2 dialogues loaded for 3 is reset, due to be written and
    // kept aside. Version 2 or an empty version is neither loaded nor ever replaced. Damaged files
    // load as an empty, clean history, and they are kept aside only once a change is saved. A
    // missing header loses only the mode statistics, and a missing dialogue set loses only the
    // marks.
    const SLoadCase cases[] = {
        {"good", good, 2, true, false, false, 2, 600, false},
        {"CRLF line ends", QByteArray(good).replace("\n", "\r\n"), 2, true, false, false, 2, 600, false},
        {"no file: a fresh history to be written", {}, 3, true, true, false, 0, 0, false},
        {"count differs: reset and due", good, 3, true, true, false, 0, 0, true},
        {"negative count", Replaced(good, "<DilgCount>2<", "<DilgCount>-5<"), 2, true, true, false, 0, 0, true},
        {"huge count", Replaced(good, "<DilgCount>2<", "<DilgCount>2000000000<"), 2, true, true, false, 0, 0, true},
        {"version 2 is left alone", HistXmlBytes(TwoDialogues(), "2"), 2, false, false, true, 0, 0, false},
        {"version without a number", Replaced(good, "<Ver>1</Ver>", "<Ver></Ver>"), 2, false, false, true, 0, 0, false},
        {"no version element", Replaced(good, "<Ver>1</Ver>", ""), 2, true, false, false, 2, 600, false},
        {"not XML", "<Ver>1</Ver><Hdr><Extn>", 2, true, false, false, 0, 0, true},
        {"binary rubbish", QByteArray("\x00\xff\x13garbage", 10), 2, true, false, false, 0, 0, true},
        {"one NUL byte", Replaced(good, "note", QByteArray("no\0te", 5)), 2, true, false, false, 0, 0, true},
        // A byte that is not UTF-8 reads as U+FFFD: the file stays usable and keeps its marks.
        {"one byte that is not UTF-8", Replaced(good, "word<", "word\xe4<"), 2, true, false, false, 2, 600, false},
        {"empty file", QByteArray(""), 2, true, false, false, 0, 0, true},
        // Deep enough to overflow the parser's stack.
        {"40000 nested elements", Replaced(good, "note", deep), 2, true, false, false, 0, 0, true},
        // Records past the count are not read; a file far beyond what the material can need
        // is not even parsed.
        {"a few records past the count", good.left(setEnd) + oneDlg.repeated(3) + good.mid(setEnd), 2, true, false,
         false, 2, 600, false},
        {"far larger than the material needs", good.left(setEnd) + oneDlg.repeated(2000) + good.mid(setEnd), 2, true,
         false, false, 0, 0, true},
        {"no header", Replaced(good, "Hdr>", "Hxx>"), 2, true, false, false, 2, 0, false},
        {"no dialogue set", Replaced(good, "DilgSet>", "DilgXxx>"), 2, true, false, false, 0, 600, false},
        {"a dialogue missing", good.left(secondDlg) + "</DilgSet>\n", 2, true, false, false, 2, 600, false},
        {"no dialogue at all", good.left(goodDlg) + "</DilgSet>\n", 2, true, false, false, 0, 600, false},
    };
    for (const SLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is cleared first, so files kept aside by an earlier case cannot be counted in
        // this one.
        for (const QString& f : QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_Dir.filePath(f));
        // A null array means no file at all; the empty-file case uses QByteArray(""), which is
        // empty but not null.
        if (!c.file.isNull()) {
            ASSERT_TRUE(WriteAll(m_Path, c.file));
        }
        CMtrlInfoHistV2 hist;
        // Values of an earlier material must not leak into this one.
        hist.ResetHist(c.dilgCount);
        hist.setDilgMark(kDilgMark_Ls, 0, 77);
        hist.setLrnModeTotalDur(1, 999);

        ASSERT_EQ(0, hist.LoadFromMtrlHistFile(Path8().constData(), c.dilgCount));
        EXPECT_EQ(c.loaded, hist.IsHistLoaded());
        EXPECT_EQ(c.dirty, hist.IsHistDirty());
        EXPECT_EQ(c.dilgCount, hist.GetDilgCount());
        EXPECT_EQ(c.lsMark0, hist.getDilgMark(kDilgMark_Ls, 0));
        EXPECT_EQ(c.listenTotal, hist.getLrnModeTotalDur(1));

        // A save without a change leaves an existing file as it was.
        const QByteArray before = ReadAll(m_Path);
        ASSERT_EQ(0, hist.UpdateToMtrlHistFile());
        // Only a clean load of an existing file is compared byte for byte.
        if (!c.dirty && !c.file.isNull()) {
            EXPECT_EQ(before, ReadAll(m_Path));
        }
        // A load that was due to be written writes on the first update even without a further
        // change.
        if (c.dirty) {
            const SHistParsed parsed = OnDisk();
            ASSERT_TRUE(parsed.ok);
            EXPECT_EQ(c.dilgCount, parsed.dilgCount);
        }

        // After a change the file is written, unless it belongs to another version.
        hist.setDilgMark(kDilgMark_Wr, 0, 1);
        hist.InsertDilg(0);
        ASSERT_EQ(0, hist.UpdateToMtrlHistFile());
        if (c.fileKept) {
            EXPECT_EQ(c.file, ReadAll(m_Path));
        } else {
            const SHistParsed parsed = OnDisk();
            ASSERT_TRUE(parsed.ok);
            EXPECT_EQ(c.dilgCount + 1, parsed.dilgCount);
            EXPECT_EQ(size_t(c.dilgCount + 1), parsed.hist.dlgs.size());
        }
        const QStringList aside = FilesBeside();
        if (c.keptAside) {
            // An unusable file appears beside the history exactly once and with its original
            // bytes.
            EXPECT_EQ(1, aside.size());
            EXPECT_EQ(c.file, ReadAll(m_Dir.filePath(aside.value(0))));
        } else {
            EXPECT_EQ(QStringList(), aside);
        }
    }
}

// Every unusable file is kept: a later one never takes the name of an earlier one, and the
// log tells where it went.
TEST_F(History, UnusableFilesAreKeptAside)
{
    const QByteArray logPath = QFile::encodeName(m_Dir.filePath(QStringLiteral("dbg.log")));
    // The three files are unusable in three ways: broken XML, a good file whose count of 2 is
    // loaded for 5, and a header containing a NUL byte.
    const QByteArray damaged[] = {"<Ver>1</Ver><Hdr><Extn>", HistXmlBytes(TwoDialogues()),
                                  QByteArray("<Ver>1</Ver><Hdr>\0</Hdr>", 25)};
    for (const QByteArray& bytes : damaged) {
        ASSERT_TRUE(WriteAll(m_Path, bytes));
        CMtrlInfoHistV2 hist;
        ASSERT_EQ(0, hist.LoadFromMtrlHistFile(Path8().constData(), 5));
        hist.setDilgMark(kDilgMark_Ls, 4, 1);
        ASSERT_EQ(0, g_DbgLogMain.OpenLogFile(logPath.constData()));
        // The first update moves the unusable file aside and writes the history. The second one,
        // at 759, overwrites that new file without keeping another copy.
        ASSERT_EQ(0, hist.UpdateToMtrlHistFile());
        hist.setDilgMark(kDilgMark_Ls, 4, 2);
        ASSERT_EQ(0, hist.UpdateToMtrlHistFile()); // the file is the history's own now
        g_DbgLogMain.CloseLogFile();
    }
    const QStringList aside = FilesBeside();
    ASSERT_EQ(3, aside.size());
    QList<QByteArray> kept;
    for (const QString& name : aside) {
        kept.append(ReadAll(m_Dir.filePath(name)));
        // Each kept name must appear in the log.
        EXPECT_TRUE(ReadAll(QString::fromUtf8(logPath)).contains(QFile::encodeName(name))) << name.toStdString();
    }
    for (const QByteArray& bytes : damaged)
        EXPECT_EQ(1, kept.count(bytes));
    // The last save wrote mark 2 into record 4.
    EXPECT_EQ(2, OnDisk().hist.dlgs.at(4).marks[1]);
}

TEST_F(History, EveryCutOfAFileLoadsSafely)
{
    const QByteArray good = HistXmlBytes(TwoDialogues());
    // The cuts run from the empty file up in steps of 7 bytes, and every prefix must load with 0
    // and yield two records.
    for (int cut = 0; cut < good.size(); cut += 7) {
        ASSERT_TRUE(WriteAll(m_Path, good.left(cut)));
        CMtrlInfoHistV2 hist;
        ASSERT_EQ(0, hist.LoadFromMtrlHistFile(Path8().constData(), 2)) << cut;
        EXPECT_EQ(2, hist.GetDilgCount());
    }
}

// A material opened after another shows its own values, not the earlier ones.
TEST_F(History, SecondLoadStartsFromZero)
{
    ASSERT_TRUE(WriteAll(m_Path, HistXmlBytes(TwoDialogues())));
    const QString other = m_Dir.filePath(QStringLiteral("B.mha"));
    SHistFixture partial;
    partial.dlgs.resize(2);
    QByteArray bytes = HistXmlBytes(partial);
    // Renaming Listen and removing the zero Ls marks leaves those values absent from the second
    // file, so only a reset before loading can make them read 0.
    bytes.replace("<Listen>", "<Lxx>").replace("</Listen>", "</Lxx>");
    bytes.replace("<Ls>0</Ls>", "");
    ASSERT_TRUE(WriteAll(other, bytes));

    CMtrlInfoHistV2 hist;
    // The study period begun here stays open through both loads and CloseHist: ending it at 80
    // adds 30.
    hist.BeginLrnMode(1, 50); // an open study period survives loads
    ASSERT_EQ(0, hist.LoadFromMtrlHistFile(Path8().constData(), 2));
    ASSERT_EQ(2, hist.getDilgMark(kDilgMark_Ls, 0));
    hist.CloseHist();
    ASSERT_EQ(0, hist.LoadFromMtrlHistFile(QFile::encodeName(other).constData(), 2));
    EXPECT_TRUE(hist.IsHistLoaded());
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(0, hist.getLrnModeTotalDur(m)) << m;
        EXPECT_EQ(0, hist.getLrnModeFrstTime(m)) << m;
    }
    int pos = -1;
    // Mode 3's position from the first file, 99000, must not leak either.
    hist.getLrnModeLastPos(3, &pos);
    EXPECT_EQ(0, pos);
    EXPECT_EQ(0, hist.getDilgMark(kDilgMark_Ls, 0));
    EXPECT_EQ(0, hist.getDilgMark(kDilgMark_Im, 0));
    EXPECT_EQ(0, hist.EndLrnMode(1, 80));
    EXPECT_EQ(30, hist.getLrnModeTotalDur(1));
}

TEST_F(History, SaveWithoutAPathIsAProgramFault)
{
    CMtrlInfoHistV2 hist;
    hist.setLrnModeLastPos(0, 1);
    // Without a loaded path, the update fails as kMtrlErr_ProgBug and the change stays due.
    EXPECT_EQ(kMtrlErr_ProgBug, hist.UpdateToMtrlHistFile());
    EXPECT_TRUE(hist.IsHistDirty());

    // A load for 0 dialogues with no file writes nothing by itself. After CloseHist the path is
    // gone, so the update fails and no file is created.
    ASSERT_EQ(0, hist.LoadFromMtrlHistFile(Path8().constData(), 0));
    hist.CloseHist();
    hist.setLrnModeLastPos(0, 1);
    EXPECT_EQ(kMtrlErr_ProgBug, hist.UpdateToMtrlHistFile());
    EXPECT_FALSE(QFile::exists(m_Path));
}

TEST_F(History, FailedSaveKeepsTheOldFileAndTheChange)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to make the folder another user's";
    const QByteArray old = HistXmlBytes(TwoDialogues());
    ASSERT_TRUE(WriteAll(m_Path, old));
    OpenFolderToEverybody(m_Dir.path().toStdString());
    ASSERT_EQ(0, chmod(Path8().constData(), 0666));
    // The file stays writable by everybody while the folder refuses new entries. The expected
    // kMtrlErr_HistWrite therefore shows that the save does not simply rewrite the file in place.
    ASSERT_EQ(0, chmod(QFile::encodeName(m_Dir.path()).constData(), 0755)); // no new file in it
    const int rc = RunUnprivileged([&] {
        CMtrlInfoHistV2 hist;
        if (hist.LoadFromMtrlHistFile(Path8().constData(), 2) != 0)
            return 1;
        hist.setDilgMark(kDilgMark_Ls, 0, 5);
        if (hist.UpdateToMtrlHistFile() != kMtrlErr_HistWrite)
            return 2;
        if (!hist.IsHistDirty())
            return 3;
        // A second attempt fails the same way, and the change stays due between them.
        return hist.UpdateToMtrlHistFile() == kMtrlErr_HistWrite ? 0 : 4;
    });
    EXPECT_EQ(0, rc);
    EXPECT_EQ(old, ReadAll(m_Path));
    // No partial or temporary file is left in the folder.
    EXPECT_EQ((QStringList{m_Path.section('/', -1)}), QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden));
}

TEST_F(History, AccessProblemsOfTheFile)
{
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to own a file the test user cannot change";
    ASSERT_TRUE(WriteAll(m_Path, HistXmlBytes(TwoDialogues())));
    OpenFolderToEverybody(m_Dir.path().toStdString());
    const struct {
        mode_t mode;
        int result;
    } cases[] = {
        {0444, kMtrlErr_HistUnwritable},
        {0222, kMtrlErr_HistUnreadable},
        {0000, kMtrlErr_HistUnreadable},
        {0666, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(0, chmod(Path8().constData(), c.mode));
        const int rc = RunUnprivileged([&] {
            CMtrlInfoHistV2 hist;
            const int r = hist.LoadFromMtrlHistFile(Path8().constData(), 2);
            if (r != c.result)
                return 1;
            // A load that fails must also leave IsHistLoaded false.
            return r == 0 || !hist.IsHistLoaded() ? 0 : 2;
        });
        EXPECT_EQ(0, rc) << std::oct << c.mode;
    }
    // The owner's read-only file is made writable and loads.
    ASSERT_EQ(0, chown(Path8().constData(), 65534, 65534));
    ASSERT_EQ(0, chmod(Path8().constData(), 0444));
    EXPECT_EQ(0, RunUnprivileged([&] {
                  CMtrlInfoHistV2 hist;
                  return hist.LoadFromMtrlHistFile(Path8().constData(), 2) == 0 && hist.IsHistLoaded() ? 0 : 1;
              }));
    struct stat st {};
    ASSERT_EQ(0, stat(Path8().constData(), &st));
    EXPECT_EQ(mode_t(0644), st.st_mode & 07777);
}

} // namespace
