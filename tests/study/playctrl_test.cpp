// The playback controllers of intensive listening (by dialogue, within a learning scope of
// difficulty marks) and of extensive listening (by time), driven step by step through scripts
// of user actions and ends of play on small materials written through the creation interfaces
// and opened with the material object, as the program does.
#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/setting/SettingParts.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/playctrl/PlayCtrlDilg.h"
#include "study/playctrl/PlayCtrlTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

using namespace NmPlayCtrl;
using NmSetting::EnCmpRltn;
using NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlDilg;
using NmSetting::NmSettingPlayCtrl::CSettingPlayCtrlTime;

namespace {

// D and T shorten the answer structs' names, so the scripts below can spell each expected next
// operation as D::kNxtOper_... or T::kNxtOper_....
typedef SNxtOperDilg D;
typedef SNxtOperTime T;

// The plan of a test material, which CTestMtrl writes through the creation interface and reads
// back. Dialogues past the end of the marks list get no mark set by the test.
struct SMtrlShape {
    std::vector<std::pair<int, int>> dilgs; // begin, end
    std::vector<std::pair<int, int>> prgps; // begin, end; none gives one paragraph
    std::vector<int> marks;                 // difficulty marks of the first dialogues
    // This is not written into the material file; CTestMtrl sets it on the loaded object after
    // loading.
    int durationMs = 0;
};

// 10 dialogues of 800 ms with 200 ms gaps, paragraphs 0-3, 4-6 and 7-9. With the scope ">= 2"
// dialogues 1 and 2 (paragraph 0), 4 (paragraph 1) and 7 (paragraph 2) are played.
SMtrlShape TenDilgs()
{
    // Dialogue i spans i*1000 to i*1000+800. For example, dialogue 4 is 4000..4800, which falls
    // inside paragraph 1's range 4000..7000.
    SMtrlShape s;
    for (int i = 0; i < 10; ++i)
        s.dilgs.emplace_back(i * 1000, i * 1000 + 800);
    // The paragraph ranges meet end to end, so each dialogue's begin lies in exactly one of them,
    // and the last one ends at the material's duration.
    s.prgps = {{0, 4000}, {4000, 7000}, {7000, 10000}};
    // These are the marks stored under kDilgMark_Ls. With the relation ">= 2", only indices 1, 2,
    // 4 and 7 pass; the relation table in LearningScopeFollowsTheComparison lists the other
    // levels.
    s.marks = {0, 2, 2, 0, 3, 0, 0, 2, 0, 1};
    s.durationMs = 10000;
    return s;
}

// A material written by the creation side and loaded by the material object.
class CTestMtrl {
public:
    // The material is created, filled with times, texts, paragraph ranges and marks, then saved,
    // and only then loaded into a separate material object, so the controllers read what the file
    // holds. The checks are EXPECTs, so a failing step is reported and the remaining steps still
    // run.
    explicit CTestMtrl(const SMtrlShape& aShape)
    {
        // The base path inside the temporary directory is passed in two forms: as a QString and as
        // the file-system bytes from QFile::encodeName.
        const QString base = m_Dir.filePath(QStringLiteral("mtrl"));
        const QByteArray base8 = QFile::encodeName(base);
        // The creation object is owned here and destroyed when the constructor returns, after the
        // save.
        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        // The paragraph count comes from prgps.size(), so an empty list passes 0. The
        // one-paragraph tests then expect the controller to report a paragraph count of 1.
        EXPECT_EQ(0, create->CreateMtrl(base, base8.constData(), int(aShape.prgps.size()), int(aShape.dilgs.size()),
                                        QStringLiteral("ogg"), "mha", kDilgKind_Txt));
        // This pointer is not owned and is used only while the creation object exists.
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < int(aShape.dilgs.size()); ++i) {
            fixed->setDilgBeginMs(i, aShape.dilgs[i].first);
            fixed->setDilgEndMs(i, aShape.dilgs[i].second);
            fixed->setDilgOrigTxt(i, QStringLiteral("line %1").arg(i));
        }
        // Only the paragraph range setter's result is checked; the dialogue setters' results are
        // ignored.
        for (int p = 0; p < int(aShape.prgps.size()); ++p)
            EXPECT_EQ(0, fixed->setPrgpTimeRange(p, aShape.prgps[p].first, aShape.prgps[p].second));
        // The marks are stored under the kDilgMark_Ls type only, so a controller built for another
        // mark type sees none of them.
        for (int i = 0; i < int(aShape.marks.size()); ++i)
            create->GetMtrlInfoCreateHist()->setDilgMark(kDilgMark_Ls, i, aShape.marks[i]);
        EXPECT_EQ(0, create->SaveToMtrlFile());

        // The loaded object stays alive with CTestMtrl; the rigs hand its raw pointer to their
        // controllers.
        m_Info.reset(NmMtrlInfo::CreateMtrlInfo());
        EXPECT_EQ(0, m_Info->LoadFromMtrlFile(base, base8.constData()));
        // The main window takes the audio file's duration.
        m_Info->GetMtrlInfoFixed()->setMtrlDurationMs(aShape.durationMs);
    }

    // Returns a non-owning pointer that is valid while this CTestMtrl exists.
    NmMtrlInfo::IMtrlInfo* Info() { return m_Info.get(); }

private:
    // m_Dir is declared before m_Info, so the directory exists before the material is written and
    // outlives the loaded object. QTemporaryDir removes the directory when it is destroyed.
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Info;
};

// What the debug log received while aRun ran.
template <class F>
QByteArray LoggedBy(F aRun)
{
    // The global debug log is opened on a fresh file, aRun is called, and the log is closed. The
    // file is read only after CloseLogFile has run.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("appdbg.log")));
    EXPECT_EQ(0, g_DbgLogMain.OpenLogFile(path.constData()));
    aRun();
    g_DbgLogMain.CloseLogFile();
    QFile f(QString::fromUtf8(path));
    // If the file cannot be opened, the result is an empty array, the same as a log that received
    // nothing. The temporary directory is removed after the read, when dir goes out of scope.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---------------------------------------------------------------------------------------------
// Dialogue controller

struct SDilgScope {
    // The defaults give whole-material play, a single pass per paragraph, and a scope of "mark >=
    // 2".
    bool prgpMode = false;
    int repeatTimes = 1;
    // The relation is kept as an int so the tests can pass values outside the enumeration, such as
    // -1 or kCmpRltn_Count.
    int cmpRltn = NmSetting::kCmpRltn_GE;
    int cmpNum = 2;
};

// Member order matters here. The material and the setting are constructed before the controller
// that points at them, and they are destroyed after it.
class CDilgRig {
public:
    // The setting starts from g_ListenPlayCtrlDefaults and the scope is written over it before
    // opening. aMarkType selects which mark type the controller reads; the end-of-play test
    // expects kDilgMark_Pr always to answer Seek.
    explicit CDilgRig(const SMtrlShape& aShape, const SDilgScope& aScope = {}, int aMarkType = kDilgMark_Ls)
        : m_Mtrl(aShape), m_Setting(NmSetting::NmSettingPlayCtrl::g_ListenPlayCtrlDefaults), m_Ctrl(aMarkType)
    {
        // The scope is applied first. Then the controller is given the material and the setting,
        // and only after both is it opened.
        SetScope(aScope);
        m_Ctrl.iSetMtrl(m_Mtrl.Info());
        m_Ctrl.iSetSetting(&m_Setting);
        m_Ctrl.iOpenMtrl();
    }

    // This can also be called on an open controller. LearningScopeFollowsTheComparison changes the
    // scope between cases without reopening and expects the new counts at once.
    void SetScope(const SDilgScope& aScope)
    {
        m_Setting.SetPrgpMode(aScope.prgpMode);
        m_Setting.SetPrgpRepeatTimes(aScope.repeatTimes);
        m_Setting.SetCmpRltn(EnCmpRltn(aScope.cmpRltn));
        m_Setting.SetCmpNum(aScope.cmpNum);
    }

    CTestMtrl m_Mtrl;
    CSettingPlayCtrlDilg m_Setting;
    CPlayCtrlDilg m_Ctrl;
};

// There is one operation for each dialogue-controller entry point that a script can call;
// RunDilgOp maps each one to its call.
enum EnDilgOp {
    // This is the stored-position seek: it may land on a dialogue outside the scope, such as
    // dialogue 0 or 5 in TenDilgs.
    kSeekIndx,        // arg: index, no scope test (the stored position, a click)
    kSeekIndxInScope, // arg: index
    kFwdDilg,
    kBwdDilg,
    kPlayEnded,
    kFwdPrgp,
    kBwdPrgp,
    kPrgpBegin,
    kPrgpEnd,
    kMtrlBegin,
    kMtrlEnd,
};

// One script step. code and indx are checked against the answer; indx is also checked against the
// controller's current dialogue, and prgp against its current paragraph.
struct SDilgStep {
    EnDilgOp op;
    int arg;
    int code; // expected answer
    int indx;
    int prgp; // current paragraph afterwards
};

struct SDilgScript {
    const char* name;
    SDilgScope scope;
    std::vector<SDilgStep> steps;
};

// Returns the controller's own result. The value -2 is left only for an operation outside the
// enumeration, which the caller's check for 0 then reports.
int RunDilgOp(CPlayCtrlDilg& aCtrl, const SDilgStep& aStep, SNxtOperDilg* aOut)
{
    switch (aStep.op) {
    case kSeekIndx:
        return aCtrl.iSeekToDilgIndx(aStep.arg, false, aOut);
    case kSeekIndxInScope:
        return aCtrl.iSeekToDilgIndx(aStep.arg, true, aOut);
    case kFwdDilg:
        return aCtrl.iFwdDilg(aOut);
    case kBwdDilg:
        return aCtrl.iBwdDilg(aOut);
    case kPlayEnded:
        return aCtrl.iPlayEnded(aOut);
    case kFwdPrgp:
        return aCtrl.iFwdPrgp(aOut);
    case kBwdPrgp:
        return aCtrl.iBwdPrgp(aOut);
    case kPrgpBegin:
        return aCtrl.iSeekToPrgpBegin(aOut);
    case kPrgpEnd:
        return aCtrl.iSeekToPrgpEnd(aOut);
    case kMtrlBegin:
        return aCtrl.iSeekToMtrlBegin(aOut);
    case kMtrlEnd:
        return aCtrl.iSeekToMtrlEnd(aOut);
    }
    return -2;
}

// Each script gets a fresh rig, so no paragraph pass count or position carries over from the
// previous script.
void RunDilgScript(const SMtrlShape& aShape, const SDilgScript& aScript)
{
    // The script's name and the step's number appear in any failure message, which tells which
    // table row broke.
    SCOPED_TRACE(aScript.name);
    CDilgRig rig(aShape, aScript.scope);
    for (size_t k = 0; k < aScript.steps.size(); ++k) {
        const SDilgStep& step = aScript.steps[k];
        SCOPED_TRACE("step " + std::to_string(k));
        // The answer's fields are mNxtOper, mDilgIndx, mBeginMs and mEndMs. They start at 0 and
        // -1, so an answer that leaves the index or times unset fails the checks.
        SNxtOperDilg out = {0, -1, -1, -1};
        EXPECT_EQ(0, RunDilgOp(rig.m_Ctrl, step, &out));
        EXPECT_EQ(step.code, out.mNxtOper);
        EXPECT_EQ(step.indx, out.mDilgIndx);
        EXPECT_EQ(step.prgp, rig.m_Ctrl.iGetCurPrgpIndx());
        EXPECT_EQ(step.indx, rig.m_Ctrl.iGetCurDilgIndx());
        // Every answer carries its dialogue's times.
        if (step.indx >= 0 && step.indx < int(aShape.dilgs.size())) {
            EXPECT_EQ(aShape.dilgs[step.indx], std::make_pair(out.mBeginMs, out.mEndMs));
        }
    }
}

// The scopes are: on (paragraph mode, ">= 2", one pass), twice (two passes), off (the whole
// material), onlyFour ("== 3", which matches only dialogue 4), and emptyOff and emptyOn ("< 0",
// which matches nothing).
TEST(PlayCtrlDilg, ScriptsOnTenDialogues)
{
    const SDilgScope on{true, 1, NmSetting::kCmpRltn_GE, 2};
    const SDilgScope twice{true, 2, NmSetting::kCmpRltn_GE, 2};
    const SDilgScope off{false, 1, NmSetting::kCmpRltn_GE, 2};
    const SDilgScope onlyFour{true, 1, NmSetting::kCmpRltn_EQ, 3};
    const SDilgScope emptyOff{false, 1, NmSetting::kCmpRltn_LT, 0};
    const SDilgScope emptyOn{true, 1, NmSetting::kCmpRltn_LT, 0};

    // Traced on TenDilgs with "on": MtrlBegin lands on 1, FwdDilg moves to 2, and the next FwdDilg
    // answers PrgpEnded but stays on 2. FwdPrgp then jumps to 4 in paragraph 1. In the last
    // paragraph FwdDilg answers MtrlEnded, and BwdPrgp in paragraph 0 answers None. With "twice",
    // the first FwdDilg from 2 goes back to 1 for the second pass.
    const SDilgScript scripts[] = {
        {"paragraph mode plays each paragraph once",
         on,
         {{kMtrlBegin, 0, D::kNxtOper_Seek, 1, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 2, 0},
          {kFwdPrgp, 0, D::kNxtOper_Seek, 4, 1},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 4, 1},
          {kFwdPrgp, 0, D::kNxtOper_Seek, 7, 2},
          {kFwdDilg, 0, D::kNxtOper_MtrlEnded, 7, 2},
          {kBwdPrgp, 0, D::kNxtOper_Seek, 4, 1},
          {kBwdPrgp, 0, D::kNxtOper_Seek, 1, 0},
          {kBwdPrgp, 0, D::kNxtOper_None, 1, 0}}},
        {"repeat count 2 plays each paragraph twice",
         twice,
         {{kMtrlBegin, 0, D::kNxtOper_Seek, 1, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 1, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 2, 0},
          {kFwdPrgp, 0, D::kNxtOper_Seek, 4, 1},
          {kFwdDilg, 0, D::kNxtOper_Seek, 4, 1},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 4, 1},
          {kFwdPrgp, 0, D::kNxtOper_Seek, 7, 2},
          {kFwdDilg, 0, D::kNxtOper_Seek, 7, 2},
          {kFwdDilg, 0, D::kNxtOper_MtrlEnded, 7, 2}}},
        {"a replay from the paragraph's begin counts afresh",
         on,
         {{kMtrlBegin, 0, D::kNxtOper_Seek, 1, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 2, 0},
          {kPrgpBegin, 0, D::kNxtOper_Seek, 1, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 2, 0},
          {kPrgpEnd, 0, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 2, 0}}},
        {"a seek inside the paragraph keeps its count, one outside restarts it",
         twice,
         {{kMtrlBegin, 0, D::kNxtOper_Seek, 1, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 1, 0},
          {kSeekIndx, 2, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_PrgpEnded, 2, 0},
          {kSeekIndx, 5, D::kNxtOper_Seek, 5, 1},
          {kSeekIndx, 2, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 1, 0}}},
        {"outside paragraph mode the whole material plays",
         off,
         {{kMtrlBegin, 0, D::kNxtOper_Seek, 1, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kFwdDilg, 0, D::kNxtOper_Seek, 4, 1},
          {kFwdDilg, 0, D::kNxtOper_Seek, 7, 2},
          {kFwdDilg, 0, D::kNxtOper_MtrlEnded, 7, 2},
          {kBwdDilg, 0, D::kNxtOper_Seek, 4, 1},
          {kBwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kBwdDilg, 0, D::kNxtOper_Seek, 1, 0},
          {kBwdDilg, 0, D::kNxtOper_Seek, 1, 0},
          {kSeekIndx, 0, D::kNxtOper_Seek, 0, 0},
          {kBwdDilg, 0, D::kNxtOper_Seek, 1, 0},
          {kBwdPrgp, 0, D::kNxtOper_None, 1, 0},
          {kPrgpBegin, 0, D::kNxtOper_None, 1, 0},
          {kPrgpEnd, 0, D::kNxtOper_None, 1, 0},
          {kSeekIndx, 5, D::kNxtOper_Seek, 5, 1},
          {kMtrlEnd, 0, D::kNxtOper_Seek, 4, 1},
          {kSeekIndx, 9, D::kNxtOper_Seek, 9, 2},
          {kMtrlEnd, 0, D::kNxtOper_Seek, 7, 2},
          {kMtrlBegin, 0, D::kNxtOper_Seek, 1, 0}}},
        {"backward steps stay in the paragraph",
         on,
         {{kSeekIndx, 3, D::kNxtOper_Seek, 3, 0},
          {kBwdDilg, 0, D::kNxtOper_Seek, 2, 0},
          {kBwdDilg, 0, D::kNxtOper_Seek, 1, 0},
          {kBwdDilg, 0, D::kNxtOper_Seek, 1, 0},
          {kSeekIndx, 6, D::kNxtOper_Seek, 6, 1},
          {kBwdDilg, 0, D::kNxtOper_Seek, 4, 1},
          {kBwdDilg, 0, D::kNxtOper_Seek, 4, 1}}},
        {"seeks with and without the scope test",
         off,
         {{kSeekIndxInScope, 5, D::kNxtOper_Seek, 7, 2},
          {kSeekIndxInScope, 4, D::kNxtOper_Seek, 4, 1},
          {kSeekIndxInScope, 8, D::kNxtOper_MtrlEnded, 0, 0},
          {kSeekIndxInScope, -3, D::kNxtOper_MtrlEnded, 0, 0},
          {kSeekIndx, 8, D::kNxtOper_Seek, 8, 2},
          // A stored position behind dialogues deleted since: the last dialogue.
          {kSeekIndx, 42, D::kNxtOper_Seek, 9, 2},
          {kSeekIndx, -3, D::kNxtOper_Seek, 0, 0}}},
        {"paragraphs without in-scope dialogues are passed over",
         onlyFour,
         {{kSeekIndx, 8, D::kNxtOper_Seek, 8, 2},
          {kPrgpBegin, 0, D::kNxtOper_Seek, 4, 1},
          {kSeekIndx, 1, D::kNxtOper_Seek, 1, 0},
          {kPrgpEnd, 0, D::kNxtOper_Seek, 4, 1},
          {kSeekIndx, 8, D::kNxtOper_Seek, 8, 2},
          {kBwdDilg, 0, D::kNxtOper_Seek, 4, 1},
          {kSeekIndx, 8, D::kNxtOper_Seek, 8, 2},
          {kFwdDilg, 0, D::kNxtOper_MtrlEnded, 8, 2},
          {kBwdPrgp, 0, D::kNxtOper_Seek, 4, 1},
          {kBwdPrgp, 0, D::kNxtOper_Seek, 4, 1},
          {kFwdPrgp, 0, D::kNxtOper_MtrlEnded, 0, 0},
          {kFwdPrgp, 0, D::kNxtOper_Seek, 4, 1}}},
        {"empty scope outside paragraph mode",
         emptyOff,
         {{kMtrlBegin, 0, D::kNxtOper_NoDilg, 0, 0},
          {kFwdDilg, 0, D::kNxtOper_MtrlEnded, 0, 0},
          {kSeekIndx, 5, D::kNxtOper_Seek, 5, 1},
          {kBwdDilg, 0, D::kNxtOper_NoDilg, 0, 0},
          {kSeekIndx, 5, D::kNxtOper_Seek, 5, 1},
          {kMtrlEnd, 0, D::kNxtOper_NoDilg, 0, 0}}},
        {"empty scope in paragraph mode",
         emptyOn,
         {{kSeekIndx, 5, D::kNxtOper_Seek, 5, 1},
          {kBwdDilg, 0, D::kNxtOper_NoDilg, 5, 1},
          {kFwdDilg, 0, D::kNxtOper_MtrlEnded, 5, 1},
          {kBwdPrgp, 0, D::kNxtOper_NoDilg, 0, 0}}},
    };
    // Each script gets its own freshly built TenDilgs shape.
    for (const SDilgScript& script : scripts)
        RunDilgScript(TenDilgs(), script);
}

// Each row lists the dialogues played in order and the in-scope count of paragraphs 0..2. For
// example, "== 2" matches marks at 1, 2 and 7, which gives counts 2, 0 and 1. "<= 0" and "< 1"
// pick the same set, and kCmpRltn_Count and -1 give an empty scope.
TEST(PlayCtrlDilg, LearningScopeFollowsTheComparison)
{
    const struct {
        int rltn, num;
        std::vector<int> played;  // in order, outside paragraph mode
        std::vector<int> perPrgp; // in-scope dialogues of paragraphs 0..2
    } cases[] = {
        {NmSetting::kCmpRltn_GE, 2, {1, 2, 4, 7}, {2, 1, 1}},
        {NmSetting::kCmpRltn_GT, 2, {4}, {0, 1, 0}},
        {NmSetting::kCmpRltn_EQ, 2, {1, 2, 7}, {2, 0, 1}},
        {NmSetting::kCmpRltn_LE, 0, {0, 3, 5, 6, 8}, {2, 2, 1}},
        {NmSetting::kCmpRltn_LT, 1, {0, 3, 5, 6, 8}, {2, 2, 1}},
        {NmSetting::kCmpRltn_EQ, 1, {9}, {0, 0, 1}},
        {NmSetting::kCmpRltn_GE, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {4, 3, 3}},
        {NmSetting::kCmpRltn_LT, 0, {}, {0, 0, 0}},
        {NmSetting::kCmpRltn_Count, 2, {}, {0, 0, 0}},
        {-1, 2, {}, {0, 0, 0}},
    };
    // One rig serves every row, since SetScope takes effect without reopening.
    CDilgRig rig(TenDilgs());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "relation " << c.rltn << " number " << c.num);
        rig.SetScope({false, 1, c.rltn, c.num});
        EXPECT_EQ(int(c.played.size()), rig.m_Ctrl.iGetScopeDilgCount());
        for (int p = 0; p < 3; ++p) {
            // The seek targets are dialogues 0, 4 and 7, each the first of its paragraph, so the
            // controller sits in paragraph p. Because the seek does no scope test, an out-of-scope
            // target still lands. A failed ASSERT ends the whole test.
            rig.m_Ctrl.iSeekToDilgIndx(p == 0 ? 0 : p * 3 + 1, false, nullptr);
            ASSERT_EQ(p, rig.m_Ctrl.iGetCurPrgpIndx());
            EXPECT_EQ(c.perPrgp[p], rig.m_Ctrl.iGetPrgpScopeDilgCount()) << "paragraph " << p;
        }
        SNxtOperDilg out = {0, -1, -1, -1};
        rig.m_Ctrl.iSeekToMtrlBegin(&out);
        std::vector<int> played;
        // The cap of 20 stops the loop if the controller keeps answering Seek; TenDilgs has only
        // 10 dialogues.
        while (out.mNxtOper == D::kNxtOper_Seek && played.size() < 20) {
            played.push_back(out.mDilgIndx);
            rig.m_Ctrl.iFwdDilg(&out);
        }
        EXPECT_EQ(c.played, played);
        // With an empty scope, MtrlBegin already answers NoDilg and the loop never runs. Otherwise
        // the walk ends with MtrlEnded.
        EXPECT_EQ(c.played.empty() ? D::kNxtOper_NoDilg : D::kNxtOper_MtrlEnded, out.mNxtOper);
    }
}

// The scope is read at every step, so a new mark or a new level counts at once.
TEST(PlayCtrlDilg, ChangedMarksAndLevelsCountAtTheNextStep)
{
    // The rig starts on dialogue 1 with marks 0,2,2,0,3,... and the scope ">= 2".
    CDilgRig rig(TenDilgs());
    SNxtOperDilg out = {0, -1, -1, -1};
    rig.m_Ctrl.iSeekToMtrlBegin(&out);
    ASSERT_EQ(1, out.mDilgIndx);
    // Dialogue 2 drops to mark 0 and dialogue 3 rises to 5. FwdDilg from 1 then skips 2 and lands
    // on 3.
    rig.m_Mtrl.Info()->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 2, 0);
    rig.m_Mtrl.Info()->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 3, 5);
    rig.m_Ctrl.iFwdDilg(&out);
    EXPECT_EQ(3, out.mDilgIndx);
    // With "mark >= 5", only dialogue 3 (mark 5) remains in scope, so the count is 1. There is
    // nothing after 3, so the next FwdDilg answers MtrlEnded.
    rig.m_Setting.SetCmpNum(5);
    EXPECT_EQ(1, rig.m_Ctrl.iGetScopeDilgCount());
    rig.m_Ctrl.iFwdDilg(&out);
    EXPECT_EQ(D::kNxtOper_MtrlEnded, out.mNxtOper);
    // Another mark type does not count for the scope.
    rig.m_Mtrl.Info()->GetMtrlInfoHist()->setDilgMark(kDilgMark_Pr, 9, 5);
    EXPECT_EQ(1, rig.m_Ctrl.iGetScopeDilgCount());
}

// Two dialogues with a given gap: does the player run on into the second one?
TEST(PlayCtrlDilg, EndOfPlayContinuesOnlyOverGapsBelow500Ms)
{
    // Dialogue 0 is 1000..2000 and dialogue 1 begins at 2000+gap. Gaps of 0, 200 and 499 expect
    // Continue. A gap of 500 and an overlap of -100 expect Seek.
    const struct {
        int gapMs;
        int markType;
        int code;
    } cases[] = {
        {0, kDilgMark_Ls, D::kNxtOper_Continue},   {200, kDilgMark_Ls, D::kNxtOper_Continue},
        {499, kDilgMark_Ls, D::kNxtOper_Continue}, {500, kDilgMark_Ls, D::kNxtOper_Seek},
        {-100, kDilgMark_Ls, D::kNxtOper_Seek}, // overlapping dialogues
        {200, kDilgMark_Pr, D::kNxtOper_Seek},  // that mode always seeks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gapMs << " mark type " << c.markType);
        SMtrlShape shape;
        shape.dilgs = {{1000, 2000}, {2000 + c.gapMs, 3000 + c.gapMs}};
        shape.durationMs = 5000;
        // The scope "mark >= 0" and whole-material play are used; the test expects dialogue 1 to
        // be the next one played in every row.
        CDilgRig rig(shape, {false, 1, NmSetting::kCmpRltn_GE, 0}, c.markType);
        rig.m_Ctrl.iSeekToMtrlBegin(nullptr);
        SNxtOperDilg out = {0, -1, -1, -1};
        EXPECT_EQ(0, rig.m_Ctrl.iPlayEnded(&out));
        EXPECT_EQ(c.code, out.mNxtOper);
        EXPECT_EQ(1, out.mDilgIndx);
        EXPECT_EQ(2000 + c.gapMs, out.mBeginMs);
        // The controller itself remembers a seek.
        SNxtOperDilg cur = {0, -1, -1, -1};
        // Even after a Continue answer, the controller's stored next operation is expected to be
        // Seek.
        EXPECT_EQ(0, rig.m_Ctrl.iGetNxtOper(&cur));
        EXPECT_EQ(D::kNxtOper_Seek, cur.mNxtOper);
        // The end of dialogue 1, the last dialogue, answers MtrlEnded.
        rig.m_Ctrl.iPlayEnded(&out);
        EXPECT_EQ(D::kNxtOper_MtrlEnded, out.mNxtOper);
    }
    CDilgRig rig(TenDilgs());
    // A null output pointer is answered with -1.
    EXPECT_EQ(-1, rig.m_Ctrl.iGetNxtOper(nullptr));
}

// Dialogue 8 has mark 0 and is reached with the stored-position seek. Each row expects the result
// -1, a Stop answer at dialogue 8 with its begin of 8000, an unchanged current dialogue, and
// exactly one Err line naming the mode, the current paragraph and the paragraph count.
TEST(PlayCtrlDilg, ParagraphStepForwardWhereItDoesNotApplyIsLoggedAndStops)
{
    const struct {
        const char* name;
        bool prgpMode;
        SMtrlShape shape;
        const char* line;
    } cases[] = {
        {"last paragraph", true, TenDilgs(),
         "Err: NmPlayCtrl::CPlayCtrlDilg::iFwdPrgp:: should not be called, prgpMode: 1; curPrgpIndx:2, prgpCount:3\n"},
        {"outside paragraph mode", false, TenDilgs(),
         "Err: NmPlayCtrl::CPlayCtrlDilg::iFwdPrgp:: should not be called, prgpMode: 0; curPrgpIndx:2, prgpCount:3\n"},
        {"one-paragraph material", true,
         [] {
             // This copies TenDilgs without paragraph ranges, which the controller reports as a
             // single paragraph 0 of 1.
             SMtrlShape s = TenDilgs();
             s.prgps.clear();
             return s;
         }(),
         "Err: NmPlayCtrl::CPlayCtrlDilg::iFwdPrgp:: should not be called, prgpMode: 1; curPrgpIndx:0, prgpCount:1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDilgRig rig(c.shape, {c.prgpMode, 1, NmSetting::kCmpRltn_GE, 2});
        rig.m_Ctrl.iSeekToDilgIndx(8, false, nullptr);
        SNxtOperDilg out = {0, -1, -1, -1};
        int result = 0;
        const QByteArray log = LoggedBy([&] { result = rig.m_Ctrl.iFwdPrgp(&out); });
        EXPECT_EQ(-1, result);
        EXPECT_EQ(D::kNxtOper_Stop, out.mNxtOper);
        EXPECT_EQ(8, out.mDilgIndx);
        EXPECT_EQ(8000, out.mBeginMs);
        // The log is compared byte for byte, including the trailing newline, and printed on
        // failure.
        EXPECT_EQ(c.line, log) << log.constData();
        EXPECT_EQ(8, rig.m_Ctrl.iGetCurDilgIndx());
    }
}

TEST(PlayCtrlDilg, OneParagraphMaterialRepeatsItselfThenEnds)
{
    // The in-scope dialogues are 1, 2, 4 and 7, all in the one paragraph, with two passes.
    SMtrlShape shape = TenDilgs();
    shape.prgps.clear();
    CDilgRig rig(shape, {true, 2, NmSetting::kCmpRltn_GE, 2});
    SNxtOperDilg out = {0, -1, -1, -1};
    // Dialogue 7 passes the scope test, so the seek stays on it.
    rig.m_Ctrl.iSeekToDilgIndx(7, true, &out);
    ASSERT_EQ(7, out.mDilgIndx);
    // FwdDilg from 7, the last in-scope dialogue, completes pass one and returns to 1 for pass
    // two.
    rig.m_Ctrl.iFwdDilg(&out);
    EXPECT_EQ(D::kNxtOper_Seek, out.mNxtOper);
    EXPECT_EQ(1, out.mDilgIndx);
    // The end step lands on 7 and restarts the count, so the next FwdDilg again counts as the end
    // of pass one and returns to 1.
    rig.m_Ctrl.iSeekToPrgpEnd(&out);
    EXPECT_EQ(7, out.mDilgIndx);
    rig.m_Ctrl.iFwdDilg(&out); // the end step restarted the count
    EXPECT_EQ(1, out.mDilgIndx);
    // A seek inside the paragraph keeps the count at one pass. FwdDilg from 7 then completes pass
    // two, and since there is no next paragraph it answers MtrlEnded instead of PrgpEnded.
    rig.m_Ctrl.iSeekToDilgIndx(7, false, &out);
    rig.m_Ctrl.iFwdDilg(&out);
    EXPECT_EQ(D::kNxtOper_MtrlEnded, out.mNxtOper);
    EXPECT_EQ(7, out.mDilgIndx);
}

TEST(PlayCtrlDilg, EmptyMaterialHasNothingToPlay)
{
    // The material has no dialogues and no paragraph ranges, only a duration.
    SMtrlShape shape;
    shape.durationMs = 3000;
    for (bool prgpMode : {false, true}) {
        SCOPED_TRACE(prgpMode ? "paragraph mode" : "whole material");
        CDilgRig rig(shape, {prgpMode, 1, NmSetting::kCmpRltn_GE, 0});
        SNxtOperDilg out = {0, -1, -1, -1};
        const QByteArray log = LoggedBy([&] {
            // Indices 0 and 5, with and without the scope test, are all expected to answer NoDilg
            // with index 0.
            for (int i : {0, 5}) {
                for (bool inScope : {false, true}) {
                    rig.m_Ctrl.iSeekToDilgIndx(i, inScope, &out);
                    EXPECT_EQ(D::kNxtOper_NoDilg, out.mNxtOper);
                    EXPECT_EQ(0, out.mDilgIndx);
                }
            }
            rig.m_Ctrl.iSeekToMtrlBegin(&out);
            EXPECT_EQ(D::kNxtOper_NoDilg, out.mNxtOper);
            rig.m_Ctrl.iBwdDilg(&out);
            EXPECT_EQ(D::kNxtOper_NoDilg, out.mNxtOper);
            // Forward is the one step that answers MtrlEnded instead of NoDilg.
            rig.m_Ctrl.iFwdDilg(&out);
            EXPECT_EQ(D::kNxtOper_MtrlEnded, out.mNxtOper);
            rig.m_Ctrl.iSeekToMtrlEnd(&out);
            EXPECT_EQ(D::kNxtOper_NoDilg, out.mNxtOper);
        });
        EXPECT_EQ(0, rig.m_Ctrl.iGetScopeDilgCount());
        EXPECT_EQ(0, rig.m_Ctrl.iGetPrgpScopeDilgCount());
        // No dialogue's times were asked for.
        EXPECT_EQ(QByteArray(), log);
    }
}

// ---------------------------------------------------------------------------------------------
// Time controller

class CTimeRig {
public:
    // Unlike CDilgRig, the setting starts default-constructed. Only the mode and the repeat count
    // are set, and the set, set, open order is kept.
    CTimeRig(const SMtrlShape& aShape, bool aPrgpMode, int aRepeatTimes) : m_Mtrl(aShape)
    {
        m_Setting.SetPrgpMode(aPrgpMode);
        m_Setting.SetPrgpRepeatTimes(aRepeatTimes);
        m_Ctrl.iSetMtrl(m_Mtrl.Info());
        m_Ctrl.iSetSetting(&m_Setting);
        m_Ctrl.iOpenMtrl();
    }

    CTestMtrl m_Mtrl;
    CSettingPlayCtrlTime m_Setting;
    CPlayCtrlTime m_Ctrl;
};

// There is one operation for each time-controller entry point, plus kTSetPrgpMode, which changes
// the setting alone. This lets a script check what the controller does before and after it is told
// through kTSettingChanged.
enum EnTimeOp {
    kTSeekToMs,       // arg: ms
    kTSetCurPos,      // arg: ms; answers nothing, only the position is checked
    kTSetPrgpMode,    // arg: 0/1 in the setting, the controller is not told
    kTSettingChanged, // arg: expected result 0/1
    kTPlayEnded,
    kTBwdPrgp,
    kTFwdPrgp,
    kTPrgpBegin,
    kTMtrlBegin,
    kTBwd5S,
    kTFwd5S,
};

// A field set to kAny is not checked. INT_MIN is far from every code and millisecond value the
// scripts use.
const int kAny = INT_MIN;

// code, beginMs and endMs are checked against the answer; posMs is checked against iGetCurPosMs.
struct STimeStep {
    EnTimeOp op;
    int arg;
    int code;
    int beginMs;
    int endMs;
    int posMs; // the controller's position afterwards
};

struct STimeScript {
    const char* name;
    bool prgpMode;
    int repeatTimes;
    std::vector<STimeStep> steps;
};

// Each script gets a fresh rig, so pass counts and positions start anew.
void RunTimeScript(const SMtrlShape& aShape, const STimeScript& aScript)
{
    SCOPED_TRACE(aScript.name);
    CTimeRig rig(aShape, aScript.prgpMode, aScript.repeatTimes);
    for (size_t k = 0; k < aScript.steps.size(); ++k) {
        const STimeStep& s = aScript.steps[k];
        SCOPED_TRACE("step " + std::to_string(k));
        // The answer's fields are mNxtOper, mBeginMs and mEndMs. kTSetCurPos and kTSetPrgpMode
        // leave them untouched, which is why their rows give kAny as the code.
        SNxtOperTime out = {0, -1, -1};
        switch (s.op) {
        case kTSeekToMs:
            EXPECT_EQ(0, rig.m_Ctrl.iSeekToMs(s.arg, &out));
            break;
        case kTSetCurPos:
            EXPECT_EQ(0, rig.m_Ctrl.iSetCurPosMs(s.arg));
            break;
        case kTSetPrgpMode:
            rig.m_Setting.SetPrgpMode(s.arg != 0);
            break;
        case kTSettingChanged:
            EXPECT_EQ(s.arg != 0, rig.m_Ctrl.iSettingChanged(&out));
            break;
        case kTPlayEnded:
            EXPECT_EQ(0, rig.m_Ctrl.iPlayEnded(&out));
            break;
        case kTBwdPrgp:
            EXPECT_EQ(0, rig.m_Ctrl.iBwdPrgp(&out));
            break;
        case kTFwdPrgp:
            EXPECT_EQ(0, rig.m_Ctrl.iFwdPrgp(&out));
            break;
        case kTPrgpBegin:
            EXPECT_EQ(0, rig.m_Ctrl.iSeekToPrgpBegin(&out));
            break;
        case kTMtrlBegin:
            EXPECT_EQ(0, rig.m_Ctrl.iSeekToMtrlBegin(&out));
            break;
        case kTBwd5S:
            EXPECT_EQ(0, rig.m_Ctrl.iSeekBwd5S(&out));
            break;
        case kTFwd5S:
            EXPECT_EQ(0, rig.m_Ctrl.iSeekFwd5S(&out));
            break;
        }
        // A code of kAny skips all three answer checks together, so the 0, 0 in those rows is
        // never compared.
        if (s.code != kAny) {
            EXPECT_EQ(s.code, out.mNxtOper);
            EXPECT_EQ(s.beginMs, out.mBeginMs);
            EXPECT_EQ(s.endMs, out.mEndMs);
        }
        if (s.posMs != kAny) {
            EXPECT_EQ(s.posMs, rig.m_Ctrl.iGetCurPosMs());
        }
    }
}

// Traced with three passes: a seek to 500 plays 500..4000, to the end of paragraph 0. Each end of
// play then replays 0..4000 from the paragraph's begin, and the third end answers PrgpEnded. A
// seek to 8000 leaves paragraph 1 and restarts the count in paragraph 2, so it takes three ends to
// reach MtrlEnded. Outside paragraph mode the ranges run to 10000, and the five-second steps are
// clamped to the paragraph or to 0..10000.
TEST(PlayCtrlTime, ScriptsOnTenDialogues)
{
    // In the switching scripts, an unchanged mode makes kTSettingChanged return false and leave
    // the stored Seek. Switching on at 5000 answers Continue 5000..7000, finishing paragraph 1
    // before its next pass from 4000.
    const STimeScript scripts[] = {
        {"repeat count 3 plays each paragraph three times",
         true,
         3,
         {{kTSeekToMs, 500, T::kNxtOper_Seek, 500, 4000, 500},
          {kTSetCurPos, 4000, kAny, 0, 0, 4000},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 0, 4000, 4000},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 0, 4000, kAny},
          {kTPlayEnded, 0, T::kNxtOper_PrgpEnded, 0, 4000, kAny},
          {kTFwdPrgp, 0, T::kNxtOper_Seek, 4000, 7000, 4000},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 4000, 7000, kAny},
          {kTSeekToMs, 8000, T::kNxtOper_Seek, 8000, 10000, 8000},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 7000, 10000, kAny},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 7000, 10000, kAny},
          {kTPlayEnded, 0, T::kNxtOper_MtrlEnded, 7000, 10000, kAny}}},
        {"a seek inside the paragraph keeps its count, one outside restarts it",
         true,
         2,
         {{kTSeekToMs, 500, T::kNxtOper_Seek, 500, 4000, 500},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 0, 4000, kAny},
          {kTSeekToMs, 1000, T::kNxtOper_Seek, 1000, 4000, 1000},
          {kTPlayEnded, 0, T::kNxtOper_PrgpEnded, 1000, 4000, kAny},
          {kTSeekToMs, 5000, T::kNxtOper_Seek, 5000, 7000, 5000},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 4000, 7000, kAny},
          {kTPrgpBegin, 0, T::kNxtOper_Seek, 4000, 7000, 4000},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 4000, 7000, kAny}}},
        {"paragraph steps stop at the first and last paragraph",
         true,
         1,
         {{kTSeekToMs, 500, T::kNxtOper_Seek, 500, 4000, 500},
          {kTBwdPrgp, 0, T::kNxtOper_None, 500, 4000, 500},
          {kTFwdPrgp, 0, T::kNxtOper_Seek, 4000, 7000, 4000},
          {kTFwdPrgp, 0, T::kNxtOper_Seek, 7000, 10000, 7000},
          {kTFwdPrgp, 0, T::kNxtOper_None, 7000, 10000, 7000},
          {kTBwdPrgp, 0, T::kNxtOper_Seek, 4000, 7000, 4000},
          {kTSetCurPos, 6000, kAny, 0, 0, 6000},
          {kTPrgpBegin, 0, T::kNxtOper_Seek, 4000, 7000, 4000},
          {kTPlayEnded, 0, T::kNxtOper_PrgpEnded, 4000, 7000, kAny},
          {kTMtrlBegin, 0, T::kNxtOper_Seek, 0, 4000, 0}}},
        {"outside paragraph mode the whole material plays",
         false,
         3,
         {{kTSeekToMs, 4500, T::kNxtOper_Seek, 4500, 10000, 4500},
          {kTPlayEnded, 0, T::kNxtOper_MtrlEnded, 4500, 10000, kAny},
          {kTBwdPrgp, 0, T::kNxtOper_None, 4500, 10000, 4500},
          {kTFwdPrgp, 0, T::kNxtOper_None, 4500, 10000, 4500},
          {kTPrgpBegin, 0, T::kNxtOper_Seek, 4000, 10000, 4000},
          {kTMtrlBegin, 0, T::kNxtOper_Seek, 0, 10000, 0},
          {kTSetCurPos, 8000, kAny, 0, 0, 8000}}},
        {"five-second steps in paragraph mode stay in the paragraph",
         true,
         1,
         {{kTSeekToMs, 8000, T::kNxtOper_Seek, 8000, 10000, 8000},
          {kTBwd5S, 0, T::kNxtOper_Seek, 7000, 10000, 7000},
          {kTSetCurPos, 9000, kAny, 0, 0, 9000},
          {kTFwd5S, 0, T::kNxtOper_Seek, 10000, 10000, 10000},
          {kTSeekToMs, 5000, T::kNxtOper_Seek, 5000, 7000, 5000},
          {kTFwd5S, 0, T::kNxtOper_Seek, 7000, 7000, 7000},
          {kTSetCurPos, 6500, kAny, 0, 0, 6500},
          {kTBwd5S, 0, T::kNxtOper_Seek, 4000, 7000, 4000},
          {kTSetCurPos, 7500, kAny, 0, 0, 7000}}},
        {"five-second steps outside paragraph mode stay in the material",
         false,
         1,
         {{kTSeekToMs, 3000, T::kNxtOper_Seek, 3000, 10000, 3000},
          {kTBwd5S, 0, T::kNxtOper_Seek, 0, 10000, 0},
          {kTFwd5S, 0, T::kNxtOper_Seek, 5000, 10000, 5000},
          {kTSetCurPos, 8000, kAny, 0, 0, 8000},
          {kTFwd5S, 0, T::kNxtOper_Seek, 10000, 10000, 10000},
          {kTBwd5S, 0, T::kNxtOper_Seek, 5000, 10000, 5000}}},
        {"switching paragraph mode on finishes the paragraph being played",
         false,
         2,
         {{kTSeekToMs, 500, T::kNxtOper_Seek, 500, 10000, 500},
          {kTSetCurPos, 5000, kAny, 0, 0, 5000},
          {kTSettingChanged, 0, T::kNxtOper_Seek, 500, 10000, 5000},
          {kTSetPrgpMode, 1, kAny, 0, 0, 5000},
          {kTSettingChanged, 1, T::kNxtOper_Continue, 5000, 7000, 5000},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 4000, 7000, kAny},
          {kTSettingChanged, 0, T::kNxtOper_Seek, 4000, 7000, kAny},
          {kTSetPrgpMode, 0, kAny, 0, 0, kAny},
          {kTSetCurPos, 4200, kAny, 0, 0, 4200},
          {kTSettingChanged, 1, T::kNxtOper_Continue, 4200, 10000, 4200},
          {kTPlayEnded, 0, T::kNxtOper_MtrlEnded, 4200, 10000, kAny}}},
        {"switching paragraph mode restarts the paragraph's count",
         true,
         2,
         {{kTSeekToMs, 500, T::kNxtOper_Seek, 500, 4000, 500},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 0, 4000, kAny},
          {kTSetCurPos, 1500, kAny, 0, 0, 1500},
          {kTSetPrgpMode, 0, kAny, 0, 0, 1500},
          {kTSettingChanged, 1, T::kNxtOper_Continue, 1500, 10000, 1500},
          {kTSetPrgpMode, 1, kAny, 0, 0, 1500},
          {kTSettingChanged, 1, T::kNxtOper_Continue, 1500, 4000, 1500},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 0, 4000, kAny},
          {kTPlayEnded, 0, T::kNxtOper_PrgpEnded, 0, 4000, kAny}}},
        // The material's end lies in no paragraph's begin..end; it is the last paragraph's end.
        {"a seek to the material's end stays in the last paragraph",
         true,
         2,
         {{kTSeekToMs, 5000, T::kNxtOper_Seek, 5000, 7000, 5000},
          {kTSeekToMs, 10000, T::kNxtOper_Seek, 10000, 10000, 10000},
          {kTSetCurPos, 10000, kAny, 0, 0, 10000},
          {kTPlayEnded, 0, T::kNxtOper_Seek, 7000, 10000, kAny},
          {kTPlayEnded, 0, T::kNxtOper_MtrlEnded, 7000, 10000, kAny},
          {kTFwdPrgp, 0, T::kNxtOper_None, 7000, 10000, 10000}}},
        {"switching paragraph mode on at the material's end",
         false,
         1,
         {{kTSeekToMs, 8000, T::kNxtOper_Seek, 8000, 10000, 8000},
          {kTSetCurPos, 10000, kAny, 0, 0, 10000},
          {kTSetPrgpMode, 1, kAny, 0, 0, 10000},
          {kTSettingChanged, 1, T::kNxtOper_Continue, 10000, 10000, 10000},
          {kTPlayEnded, 0, T::kNxtOper_MtrlEnded, 10000, 10000, kAny}}},
    };
    // Each script gets its own freshly built TenDilgs shape.
    for (const STimeScript& script : scripts)
        RunTimeScript(TenDilgs(), script);
}

TEST(PlayCtrlTime, OneParagraphMaterialNeverRepeats)
{
    // With no paragraph ranges, the whole 0..10000 is one paragraph. The script expects MtrlEnded
    // at the first end of play despite the repeat count of 3, and None for a paragraph step.
    SMtrlShape shape = TenDilgs();
    shape.prgps.clear();
    const STimeScript script = {"one paragraph",
                                true,
                                3,
                                {{kTSeekToMs, 2000, T::kNxtOper_Seek, 2000, 10000, 2000},
                                 {kTPlayEnded, 0, T::kNxtOper_MtrlEnded, 2000, 10000, kAny},
                                 {kTPlayEnded, 0, T::kNxtOper_MtrlEnded, 2000, 10000, kAny},
                                 {kTFwdPrgp, 0, T::kNxtOper_None, 2000, 10000, 2000},
                                 {kTMtrlBegin, 0, T::kNxtOper_Seek, 0, 10000, 0}}};
    RunTimeScript(shape, script);
}

TEST(PlayCtrlTime, PositionIsLocatedAmongTheDialogues)
{
    // The position's fields are mType, mDilgIndx and mMs. 3900 lies in the gap after dialogue 3
    // (3000..3800), so its index is 3. In paragraph mode, 9950 is only reported on a fresh rig
    // still in paragraph 0, so it is clamped to 4000, which lies in dialogue 4.
    const struct {
        bool prgpMode;
        bool seek; // seek there, or only report the position
        int ms;
        int type, indx, posMs;
    } cases[] = {
        {true, true, 4500, kDilgPos_InDilg, 4, 4500},
        {false, true, 3900, kDilgPos_BetweenDilgs, 3, 3900},
        {false, false, 9950, kDilgPos_BetweenDilgs, 9, 9950}, // the lookup's answer past the last
        {true, false, 9950, kDilgPos_InDilg, 4, 4000},        // clamped to paragraph 0's end
        {false, false, 0, kDilgPos_InDilg, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << (c.seek ? " seek" : " report"));
        // A fresh rig for each case has no position yet, which gives the Unset type and -1 ms.
        CTimeRig rig(TenDilgs(), c.prgpMode, 1);
        SDilgPos pos = {-1, -1, -1};
        EXPECT_EQ(0, rig.m_Ctrl.iGetCurPos(&pos));
        EXPECT_EQ(kDilgPos_Unset, pos.mType);
        EXPECT_EQ(-1, rig.m_Ctrl.iGetCurPosMs());
        if (c.seek)
            rig.m_Ctrl.iSeekToMs(c.ms, nullptr);
        else
            rig.m_Ctrl.iSetCurPosMs(c.ms);
        EXPECT_EQ(0, rig.m_Ctrl.iGetCurPos(&pos));
        EXPECT_EQ(c.type, pos.mType);
        EXPECT_EQ(c.indx, pos.mDilgIndx);
        EXPECT_EQ(c.posMs, pos.mMs);
    }
    CTimeRig rig(TenDilgs(), true, 1);
    // A null output pointer is answered with -1 by both getters.
    EXPECT_EQ(-1, rig.m_Ctrl.iGetCurPos(nullptr));
    EXPECT_EQ(-1, rig.m_Ctrl.iGetNxtOper(nullptr));
}

// Opening the next material forgets where the last one was.
TEST(PlayCtrlTime, OpeningAMaterialStartsAfresh)
{
    // The rig plays from 5000 in paragraph 1 with two passes, then turns paragraph mode off before
    // reopening.
    CTimeRig rig(TenDilgs(), true, 2);
    rig.m_Ctrl.iSeekToMs(5000, nullptr);
    rig.m_Ctrl.iPlayEnded(nullptr);
    rig.m_Setting.SetPrgpMode(false);
    rig.m_Ctrl.iOpenMtrl();
    SNxtOperTime out = {-1, -1, -1};
    // Reopening clears the stored next operation to None and the position to -1.
    EXPECT_EQ(0, rig.m_Ctrl.iGetNxtOper(&out));
    EXPECT_EQ(T::kNxtOper_None, out.mNxtOper);
    EXPECT_EQ(-1, rig.m_Ctrl.iGetCurPosMs());
    // The mode at opening is the one the controller acts on: no change to apply.
    EXPECT_FALSE(rig.m_Ctrl.iSettingChanged(nullptr));
    // With no position, the paragraph begin step starts from the material's begin, 0.
    rig.m_Ctrl.iSeekToPrgpBegin(&out);
    EXPECT_EQ(0, out.mBeginMs);
}

} // namespace
