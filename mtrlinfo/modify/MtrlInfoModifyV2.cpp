// Recording, merging and grouping of the edit commands, and undo and redo of whole steps.
#include "mtrlinfo/modify/MtrlInfoModifyV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/blocks/BlockPrgpV2.h"
#include "mtrlinfo/container/DilgMgrV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"

#include <climits>
#include <new>

// Pastes a method name onto the class prefix as one string literal, so that a log written by a
// shared helper can carry the name of the operation it serves (ExecuteCmd or UndoCmd, Undo or
// Redo).
#define MODI_FN(name) "NmMtrlInfoV2::CMtrlInfoModifyV2::" #name

namespace NmMtrlInfoV2 {

namespace {

// "++" on entry and "--" on the way out of an operation or an inner step.
class CTraceScope {
public:
    // Logs "++" when built and "--" when destroyed, so each operation or inner step shows as a
    // bracketed pair at the given level and indent, even when it returns early or throws.
    CTraceScope(int aLevel, int aIndent, const char* aFunc) : m_Level(aLevel), m_Indent(aIndent), m_Func(aFunc)
    {
        DBG_LOG_AS(m_Func, m_Level, NmDbg::kDbgCat_MtrlInfo, m_Indent, "++\n");
    }
    ~CTraceScope() { DBG_LOG_AS(m_Func, m_Level, NmDbg::kDbgCat_MtrlInfo, m_Indent, "--\n"); }
    // Copying is deleted so that each scope writes exactly one "--".
    CTraceScope(const CTraceScope&) = delete;
    CTraceScope& operator=(const CTraceScope&) = delete;

private:
    int m_Level;
    int m_Indent;
    const char* m_Func;
};

void LogBadDilgIndx(const char* aFunc, int aIndx)
{
    DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Dilg indx out of range %d!\n", aIndx);
}

void LogBadPrgpIndx(const char* aFunc, int aIndx)
{
    DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Prgp indx out of range %d!\n", aIndx);
}

// Takes a long long so that the 64-bit sums built by AdjustGroupTime are logged whole rather than
// cut to int.
void LogBadTime(const char* aFunc, long long aMs)
{
    DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Dilg time out of range %lld!\n", aMs);
}

} // namespace

// Wraps an edit: traces it at level 1, runs the body, turns std::bad_alloc into
// kMtrlErr_Unexpected, and then always calls RebuildUnlessGrouping, even after a failure. The
// body's own error wins over the rebuild's: body -1 with rebuild 0 gives -1, while body 0 with a
// failing rebuild gives the rebuild's code.
template <typename F>
int CMtrlInfoModifyV2::RunOper(const char* aFunc, F aBody)
{
    CTraceScope trace(1, 0, aFunc);
    int result = 0;
    try {
        result = aBody();
    } catch (const std::bad_alloc&) {
        DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Out of memory!\n");
        result = kMtrlErr_Unexpected;
    }
    const int rebuilt = RebuildUnlessGrouping();
    return result != 0 ? result : rebuilt;
}

// aFixed is dereferenced here, so it must not be null; its dialogue manager and paragraph block
// are cached for every later edit.
CMtrlInfoModifyV2::CMtrlInfoModifyV2(CMtrlInfoFixedV2* aFixed, CMtrlInfoHistV2* aHist)
    : m_pFixed(aFixed), m_pHist(aHist), m_pDilgMgr(aFixed->GetDilgMgr()), m_pPrgp(aFixed->GetPrgpBlock())
{}

CMtrlInfoModifyV2::~CMtrlInfoModifyV2() = default;

// ---- recording --------------------------------------------------------------------------

void CMtrlInfoModifyV2::ProcessCurCmd()
{
    CTraceScope trace(0, 2, DBG_FUNC_NAME);
    // With nothing pending there is nothing to file. Inside a group the pending command joins the
    // open group; outside one it becomes a step of its own, together with anything left in the
    // group.
    if (!m_pCurCmd)
        return;
    if (m_Grouping)
        m_CurGroup.push_back(std::move(m_pCurCmd));
    else
        AddToUndoListIfExist();
}

void CMtrlInfoModifyV2::AddToUndoListIfExist()
{
    CTraceScope trace(0, 3, DBG_FUNC_NAME);
    // The open group counts too: an edit refused inside a group leaves its earlier commands
    // there without a pending one, and they must still become a step.
    if (!m_pCurCmd && m_CurGroup.empty())
        return;
    // Room is reserved before anything is moved, so an out-of-memory failure happens while the
    // pending command and the group are still in place, and the push_back below cannot lose them.
    m_UndoList.reserve(m_UndoList.size() + 1);
    // A saved state that was undone lies in the redo list, which the new step replaces.
    if (m_SavedStep > int(m_UndoList.size()))
        m_SavedStep = -1;
    if (m_pCurCmd)
        m_CurGroup.push_back(std::move(m_pCurCmd));
    m_UndoList.push_back(std::move(m_CurGroup));
    // Resets the group, which is in a moved-from state after the move, to a known empty state.
    m_CurGroup = Step();
    // A new step discards every redone path, in the usual undo-stack manner.
    ClearRedoList();
}

void CMtrlInfoModifyV2::ClearUndoList()
{
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_MtrlInfo, 1, "\n");
    m_UndoList.clear();
}

void CMtrlInfoModifyV2::ClearRedoList()
{
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_MtrlInfo, 1, "\n");
    m_RedoList.clear();
}

// Returns the pending command when the new edit may merge into it: aMergeable is set, the type
// matches, and the target matches (the same dialogue, paragraph, or first and last pair).
// Otherwise the pending command is filed through ProcessCurCmd and nullptr tells the caller to
// start a new command. Types not named in the switch never merge. Example: a second setDilgBeginMs
// on dialogue 4 returns the pending command; one on dialogue 5 files it.
CMtrlInfoModifyV2::SCommand* CMtrlInfoModifyV2::CheckProcCurCmd(int aType, int aIndx, int aIndx2, bool aMergeable)
{
    CTraceScope trace(0, 1, DBG_FUNC_NAME);
    bool same = false;
    if (aMergeable && m_pCurCmd && m_pCurCmd->m_Type == aType) {
        switch (aType) {
        case kCmd_SingleTime:
            same = static_cast<SCmdSingleTime*>(m_pCurCmd.get())->m_DilgIndx == aIndx;
            break;
        case kCmd_GroupTime: {
            const auto* cmd = static_cast<SCmdGroupTime*>(m_pCurCmd.get());
            same = cmd->m_FirstIndx == aIndx && cmd->m_LastIndx == aIndx2;
            break;
        }
        case kCmd_OrigTxt:
        case kCmd_TranTxt:
            same = static_cast<SCmdText*>(m_pCurCmd.get())->m_DilgIndx == aIndx;
            break;
        case kCmd_OrigBmpIdx:
        case kCmd_TranBmpIdx:
            same = static_cast<SCmdBtmpIndx*>(m_pCurCmd.get())->m_DilgIndx == aIndx;
            break;
        case kCmd_PrgpDlmtTime:
            same = static_cast<SCmdPrgpDlmtTime*>(m_pCurCmd.get())->m_PrgpIndx == aIndx;
            break;
        default:
            break;
        }
    }
    if (same)
        return m_pCurCmd.get();
    ProcessCurCmd();
    return nullptr;
}

// ---- undo and redo ----------------------------------------------------------------------

int CMtrlInfoModifyV2::ApplyCmd(const SCommand& aCmd, bool aBack)
{
    try {
        // Injects faults: once m_FaultFirst is positive, every applied command is counted, and
        // applications m_FaultFirst through m_FaultFirst + m_FaultRun - 1 throw. Example: first 3
        // and run 2 make the 3rd and 4th applications fail, and later ones succeed.
        if (m_FaultFirst > 0) {
            ++m_FaultCount;
            if (m_FaultCount >= m_FaultFirst && m_FaultCount - m_FaultFirst < m_FaultRun)
                throw std::bad_alloc();
        }
        return aBack ? UndoCmd(aCmd) : ExecuteCmd(aCmd);
    } catch (const std::bad_alloc&) {
        // The failure is logged under the name of the command routine that was being run, not
        // under ApplyCmd.
        DBG_LOG_AS(aBack ? MODI_FN(UndoCmd) : MODI_FN(ExecuteCmd), NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1,
                   "Out of memory!\n");
        return int(kMtrlErr_Unexpected);
    }
}

// Applies the commands of a step, forward for redo and back to front for undo. At the first
// failure it reverses the commands already applied, in the opposite order, and returns that first
// failure's code. aRestored turns false only when this rollback itself fails.
int CMtrlInfoModifyV2::ApplyStep(const Step& aStep, bool aBack, bool& aRestored)
{
    aRestored = true;
    const size_t count = aStep.size();
    // The k-th command in the order of application.
    auto nth = [&](size_t k) -> const SCommand& { return aBack ? *aStep[count - 1 - k] : *aStep[k]; };
    size_t done = 0;
    int result = 0;
    for (; done < count; ++done) {
        result = ApplyCmd(nth(done), aBack);
        if (result != 0)
            break;
    }
    if (result == 0)
        return 0;
    // done + 1 is the 1-based position, in order of application, of the command that failed.
    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "%s of command %d of %d failed (%d), rolling back!\n",
            aBack ? "Undo" : "Redo", int(done) + 1, int(count), result);
    // Commands are reversed newest first; past one that cannot be, the older ones would
    // meet a material they were not made for, so the rollback stops there.
    while (done > 0) {
        --done;
        // Example: with 4 commands and the third failing, done is 2, so the second command is
        // reversed and then the first.
        const int undone = ApplyCmd(nth(done), !aBack);
        if (undone != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Rollback of command %d failed (%d)!\n",
                    int(done) + 1, undone);
            aRestored = false;
            break;
        }
    }
    return result;
}

// Once a rollback has failed, the material matches neither list, so both lists are emptied. A
// saved index of -1 can never equal a list size, so IsAtSavedState stays false.
void CMtrlInfoModifyV2::DropAllSteps()
{
    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1,
            "Material left part way through a step, every recorded step dropped!\n");
    ClearUndoList();
    ClearRedoList();
    m_SavedStep = -1;
}

// Shared body of Undo and Redo. Pending edits and the open group are filed first, so an undo first
// takes back the latest edits. A redo with edits pending finds the redo list already cleared by
// that filing, and moves nothing. A successful step moves to the other list; a failed step that
// was rolled back stays where it was.
int CMtrlInfoModifyV2::MoveStep(bool aBack, bool* aMore, int* aMs)
{
    std::vector<Step>& from = aBack ? m_UndoList : m_RedoList;
    std::vector<Step>& to = aBack ? m_RedoList : m_UndoList;
    // The view goes to the command that was applied last.
    const SCommand* shown = nullptr;
    int result = 0;
    try {
        AddToUndoListIfExist();
        if (!from.empty()) {
            // Room first, so that a step that was applied always reaches the other list.
            to.reserve(to.size() + 1);
            bool restored = true;
            result = ApplyStep(from.back(), aBack, restored);
            if (result == 0) {
                to.push_back(std::move(from.back()));
                from.pop_back();
                const Step& moved = to.back();
                // Undo applies a step back to front, so its front command was applied last; redo
                // applies it forward, so its back command was. An empty step shows nothing.
                shown = moved.empty() ? nullptr : (aBack ? moved.front() : moved.back()).get();
            } else if (!restored) {
                DropAllSteps();
            }
        }
    } catch (const std::bad_alloc&) {
        DBG_LOG_AS(aBack ? MODI_FN(Undo) : MODI_FN(Redo), NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                   "Out of memory!\n");
        result = int(kMtrlErr_Unexpected);
    }
    // The rebuild runs whether or not the step moved; the step's own error takes precedence over
    // the rebuild's.
    const int rebuilt = RebuildIfStale();
    if (result == 0)
        result = rebuilt;
    // Undo and redo always end any open group, which was filed as a step above.
    m_Grouping = false;
    // The position is computed even when no step moved, with shown left null.
    const int ms = GetCurMs(shown);
    if (aMore != nullptr)
        *aMore = !from.empty();
    if (aMs != nullptr)
        *aMs = ms;
    return result;
}

int CMtrlInfoModifyV2::Undo(bool* aMore, int* aMs)
{
    CTraceScope trace(1, 0, DBG_FUNC_NAME);
    return MoveStep(true, aMore, aMs);
}

int CMtrlInfoModifyV2::Redo(bool* aMore, int* aMs)
{
    CTraceScope trace(1, 0, DBG_FUNC_NAME);
    return MoveStep(false, aMore, aMs);
}

// Drops every step, the pending command and the open group. The present state is then taken as
// saved, because 0 equals the size of the empty undo list.
int CMtrlInfoModifyV2::ClearUndoRedoList()
{
    CTraceScope trace(1, 0, DBG_FUNC_NAME);
    ClearUndoList();
    ClearRedoList();
    m_CurGroup.clear();
    m_pCurCmd.reset();
    m_SavedStep = 0;
    return 0;
}

int CMtrlInfoModifyV2::MarkSavedState()
{
    // Outside a group, pending edits are filed first so that the saved index counts them. Example:
    // 3 steps plus a pending edit gives a saved index of 4. Inside a group, the group stays open
    // and the index is the list size before it.
    return RunOper(DBG_FUNC_NAME, [&] {
        if (!m_Grouping)
            AddToUndoListIfExist();
        m_SavedStep = int(m_UndoList.size());
        return 0;
    });
}

bool CMtrlInfoModifyV2::IsAtSavedState()
{
    // True only with nothing pending, the group empty, and the undo list exactly as long as it was
    // at the save. A saved index of -1 never matches.
    return !m_pCurCmd && m_CurGroup.empty() && m_SavedStep == int(m_UndoList.size());
}

int CMtrlInfoModifyV2::BeginCommand()
{
    return RunOper(DBG_FUNC_NAME, [&] {
        // Whatever was pending becomes its own step, so that later edits gather in m_CurGroup
        // until EndCommand. A second BeginCommand closes the earlier group as a step.
        AddToUndoListIfExist();
        m_Grouping = true;
        return 0;
    });
}

int CMtrlInfoModifyV2::EndCommand()
{
    return RunOper(DBG_FUNC_NAME, [&] {
        // The gathered group becomes one step. An empty group with nothing pending adds no step.
        AddToUndoListIfExist();
        m_Grouping = false;
        return 0;
    });
}

// ---- checks -----------------------------------------------------------------------------

bool CMtrlInfoModifyV2::IsDilgIndx(int aDilgIndx) { return aDilgIndx >= 0 && aDilgIndx < m_pDilgMgr->getDilgCount(); }

// Accepts 0 to INT_MAX, and no more than the material's length when the header gives a positive
// length. Example: with a length of 60000, 60000 passes and 60001 is refused. A length of 0 or
// less leaves INT_MAX as the only limit.
bool CMtrlInfoModifyV2::IsDilgTime(int64_t aMs)
{
    const int duration = m_pFixed->GetHdr()->GetDurationMs();
    if (aMs < 0 || aMs > INT_MAX)
        return false;
    return duration <= 0 || aMs <= duration;
}

// ---- edits that never merge -------------------------------------------------------------

int CMtrlInfoModifyV2::InsertDialogue(int aDilgIndx, int aBeginMs, int aEndMs)
{
    static const char* const kFunc = DBG_FUNC_NAME;
    return RunOper(kFunc, [&] {
        // The index may equal the count, which appends the dialogue after the last one.
        if (aDilgIndx < 0 || aDilgIndx > m_pDilgMgr->getDilgCount()) {
            LogBadDilgIndx(kFunc, aDilgIndx);
            return -1;
        }
        for (int ms : {aBeginMs, aEndMs}) {
            if (!IsDilgTime(ms)) {
                LogBadTime(kFunc, ms);
                return -1;
            }
        }
        auto cmd = std::make_unique<SCmdInsertDilg>();
        cmd->m_DilgIndx = aDilgIndx;
        cmd->m_BeginMs = aBeginMs;
        cmd->m_EndMs = aEndMs;
        // Insertion never merges: the pending command is filed first, so it stays a step or group
        // entry before this one.
        ProcessCurCmd();
        // Executed before it is recorded, so a refused insertion leaves no command behind.
        const int result = ExecuteCmd(*cmd);
        if (result != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Cannot insert dilg at %d!\n", aDilgIndx);
            return result;
        }
        m_pCurCmd = std::move(cmd);
        return 0;
    });
}

int CMtrlInfoModifyV2::DelDialogue(int aDilgIndx)
{
    static const char* const kFunc = DBG_FUNC_NAME;
    return RunOper(kFunc, [&] {
        if (!IsDilgIndx(aDilgIndx)) {
            LogBadDilgIndx(kFunc, aDilgIndx);
            return -1;
        }
        auto cmd = std::make_unique<SCmdDelDilg>();
        cmd->m_DilgIndx = aDilgIndx;
        // Everything the dialogue holds (times, texts and bitmap indices) is copied before
        // deletion, so that undo can rebuild it.
        cmd->m_BeginMs = m_pDilgMgr->getDilgBeginMs(aDilgIndx);
        cmd->m_EndMs = m_pDilgMgr->getDilgEndMs(aDilgIndx);
        cmd->m_OrigTxt = m_pDilgMgr->getDilgOrigTxt(aDilgIndx);
        cmd->m_TranTxt = m_pDilgMgr->getDilgTranTxt(aDilgIndx);
        cmd->m_OrigBmpIndx = m_pDilgMgr->getDilgOrigBitmapIndx(aDilgIndx);
        cmd->m_TranBmpIndx = m_pDilgMgr->getDilgTranBitmapIndx(aDilgIndx);
        ProcessCurCmd();
        const int result = ExecuteCmd(*cmd);
        if (result != 0)
            return result;
        m_pCurCmd = std::move(cmd);
        return 0;
    });
}

int CMtrlInfoModifyV2::InsertPrgp(int aMs)
{
    static const char* const kFunc = DBG_FUNC_NAME;
    return RunOper(kFunc, [&] {
        auto cmd = std::make_unique<SCmdPrgpInsert>();
        // The paragraph index is taken from aMs before the split and stored with the command for
        // undo.
        cmd->m_PrgpIndx = m_pPrgp->GetPrgpIndxByMs(aMs);
        cmd->m_Ms = aMs;
        ProcessCurCmd();
        const int result = ExecuteCmd(*cmd);
        if (result != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Cannot split prgp at %d!\n", aMs);
            return result;
        }
        m_pCurCmd = std::move(cmd);
        return 0;
    });
}

// Does its own bracketing in place of RunOper. An empty range returns 0 at once, with no trace
// pair, no filing of the pending command and no rebuild.
int CMtrlInfoModifyV2::MergePrgp(int aFirst, int aLast)
{
    static const char* const kFunc = DBG_FUNC_NAME;
    // Nothing to merge: only the entry record is written.
    if (aFirst >= aLast) {
        DBG_LOG(NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_MtrlInfo, 0, "++\n");
        return 0;
    }
    CTraceScope trace(1, 0, kFunc);
    try {
        const int count = m_pPrgp->getPrgpCount();
        for (int indx : {aFirst, aLast}) {
            if (indx < 0 || indx >= count) {
                LogBadPrgpIndx(kFunc, indx);
                return -1;
            }
        }
        auto cmd = std::make_unique<SCmdPrgpMerge>();
        cmd->m_FirstIndx = aFirst;
        cmd->m_LastIndx = aLast;
        // Positive here, because aFirst < aLast; for example, 2..5 keeps 4 ends.
        cmd->m_Ends.reserve(size_t(aLast - aFirst + 1));
        for (int i = aFirst; i <= aLast; ++i) {
            int endMs = 0;
            // The end of every paragraph in the range is kept, so that undo can split them again
            // where they were. endMs starts at 0.
            m_pFixed->GetPrgpEndMs(i, endMs);
            cmd->m_Ends.push_back({i, endMs});
        }
        ProcessCurCmd();
        const int result = ExecuteCmd(*cmd);
        if (result == 0)
            m_pCurCmd = std::move(cmd);
        // The rebuild runs even after a failed merge, as in RunOper.
        const int rebuilt = RebuildUnlessGrouping();
        return result != 0 ? result : rebuilt;
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Out of memory!\n");
        return int(kMtrlErr_Unexpected);
    }
}

// ---- edits that merge -------------------------------------------------------------------

int CMtrlInfoModifyV2::SetSingleTime(bool aBegin, int aDilgIndx, int aMs, const char* aFunc)
{
    // Consecutive time edits of the same dialogue merge into one command. Each side keeps the
    // value it had before its first change and the latest new value. Example: begin 1000, set to
    // 1200 and then 1300, records old 1000 and new 1300. An end change made later in the same
    // command captures its own old value then.
    return RunOper(aFunc, [&] {
        if (!IsDilgIndx(aDilgIndx)) {
            LogBadDilgIndx(aFunc, aDilgIndx);
            return -1;
        }
        if (!IsDilgTime(aMs)) {
            LogBadTime(aFunc, aMs);
            return -1;
        }
        // Allocated before CheckProcCurCmd, so running out of memory here leaves the pending
        // command unfiled.
        auto fresh = std::make_unique<SCmdSingleTime>();
        const int oldMs = aBegin ? m_pDilgMgr->getDilgBeginMs(aDilgIndx) : m_pDilgMgr->getDilgEndMs(aDilgIndx);
        auto* cmd = static_cast<SCmdSingleTime*>(CheckProcCurCmd(kCmd_SingleTime, aDilgIndx));
        if (cmd == nullptr) {
            fresh->m_DilgIndx = aDilgIndx;
            cmd = fresh.get();
            m_pCurCmd = std::move(fresh);
        }
        // The old value of a side is the time before its first change in this command.
        bool& changed = aBegin ? cmd->m_BeginChanged : cmd->m_EndChanged;
        if (!changed) {
            changed = true;
            (aBegin ? cmd->m_OldBeginMs : cmd->m_OldEndMs) = oldMs;
        }
        (aBegin ? cmd->m_NewBeginMs : cmd->m_NewEndMs) = aMs;

        // Only this call's side is applied, so the other side's recorded value is not applied
        // again.
        SCmdSingleTime once;
        once.m_DilgIndx = aDilgIndx;
        (aBegin ? once.m_BeginChanged : once.m_EndChanged) = true;
        (aBegin ? once.m_NewBeginMs : once.m_NewEndMs) = aMs;
        ExecuteCmd(once);
        return 0;
    });
}

int CMtrlInfoModifyV2::setDilgBeginMs(int aDilgIndx, int aMs)
{
    return SetSingleTime(true, aDilgIndx, aMs, DBG_FUNC_NAME);
}

int CMtrlInfoModifyV2::setDilgEndMs(int aDilgIndx, int aMs)
{
    return SetSingleTime(false, aDilgIndx, aMs, DBG_FUNC_NAME);
}

int CMtrlInfoModifyV2::AdjustGroupTime(int aFirst, int aLast, int aDeltaMs)
{
    static const char* const kFunc = DBG_FUNC_NAME;
    return RunOper(kFunc, [&] {
        for (int indx : {aFirst, aLast}) {
            if (!IsDilgIndx(indx)) {
                LogBadDilgIndx(kFunc, indx);
                return -1;
            }
        }
        // Refused whole: squeezing a few dialogues would change their lengths and order.
        for (int i = aFirst; i <= aLast; ++i) {
            for (int64_t ms :
                 {int64_t(m_pDilgMgr->getDilgBeginMs(i)) + aDeltaMs, int64_t(m_pDilgMgr->getDilgEndMs(i)) + aDeltaMs}) {
                if (!IsDilgTime(ms)) {
                    LogBadTime(kFunc, ms);
                    return -1;
                }
            }
        }
        auto fresh = std::make_unique<SCmdGroupTime>();
        // A sum that no longer fits starts a command of its own.
        bool fits = true;
        if (m_pCurCmd && m_pCurCmd->m_Type == kCmd_GroupTime) {
            const int64_t sum = int64_t(static_cast<SCmdGroupTime*>(m_pCurCmd.get())->m_DeltaMs) + aDeltaMs;
            // Example: a pending delta of INT_MAX - 10 plus 20 does not fit. The pending command
            // is then filed, and a new one records only 20.
            fits = sum > INT_MIN && sum <= INT_MAX;
        }
        auto* cmd = static_cast<SCmdGroupTime*>(CheckProcCurCmd(kCmd_GroupTime, aFirst, aLast, fits));
        if (cmd != nullptr) {
            cmd->m_DeltaMs += aDeltaMs;
        } else {
            fresh->m_FirstIndx = aFirst;
            fresh->m_LastIndx = aLast;
            fresh->m_DeltaMs = aDeltaMs;
            m_pCurCmd = std::move(fresh);
        }
        // Only this call's delta is applied; the merged command holds the running sum for undo and
        // redo.
        SCmdGroupTime once;
        once.m_FirstIndx = aFirst;
        once.m_LastIndx = aLast;
        once.m_DeltaMs = aDeltaMs;
        ExecuteCmd(once);
        return 0;
    });
}

int CMtrlInfoModifyV2::SetText(int aType, int aDilgIndx, const QString& aTxt, const char* aFunc)
{
    return RunOper(aFunc, [&] {
        if (!IsDilgIndx(aDilgIndx)) {
            LogBadDilgIndx(aFunc, aDilgIndx);
            return -1;
        }
        std::unique_ptr<SCmdText> fresh;
        if (aType == kCmd_OrigTxt)
            fresh = std::make_unique<SCmdOrigText>();
        else
            fresh = std::make_unique<SCmdTranText>();
        // The text before the edit is read while it is still on the dialogue. When the edit
        // merges, this copy is dropped and the older one stays, so undo returns to the text before
        // the first edit of the run.
        fresh->m_OldTxt =
            aType == kCmd_OrigTxt ? m_pDilgMgr->getDilgOrigTxt(aDilgIndx) : m_pDilgMgr->getDilgTranTxt(aDilgIndx);
        // Applied first: a text the block refuses (too long to store) records nothing.
        SCmdText once(aType);
        once.m_DilgIndx = aDilgIndx;
        once.m_Changed = true;
        once.m_NewTxt = aTxt;
        const int result = ExecuteCmd(once);
        if (result != 0)
            return result;
        // The pending command is filed only after the text is accepted. A refused text therefore
        // leaves the pending command as it was. Example: "a", then "ab", then "abc" gives one
        // command from "a" to "abc".
        auto* cmd = static_cast<SCmdText*>(CheckProcCurCmd(aType, aDilgIndx));
        if (cmd == nullptr) {
            fresh->m_DilgIndx = aDilgIndx;
            fresh->m_Changed = true;
            cmd = fresh.get();
            m_pCurCmd = std::move(fresh);
        }
        cmd->m_NewTxt = aTxt;
        return 0;
    });
}

int CMtrlInfoModifyV2::setDilgOrigTxt(int aDilgIndx, const QString& aTxt)
{
    return SetText(kCmd_OrigTxt, aDilgIndx, aTxt, DBG_FUNC_NAME);
}

int CMtrlInfoModifyV2::setDilgTranTxt(int aDilgIndx, const QString& aTxt)
{
    return SetText(kCmd_TranTxt, aDilgIndx, aTxt, DBG_FUNC_NAME);
}

int CMtrlInfoModifyV2::SetBmpIndx(int aType, int aDilgIndx, int aBitmapIndx, const char* aFunc)
{
    return RunOper(aFunc, [&] {
        if (!IsDilgIndx(aDilgIndx)) {
            LogBadDilgIndx(aFunc, aDilgIndx);
            return -1;
        }
        std::unique_ptr<SCmdBtmpIndx> fresh;
        if (aType == kCmd_OrigBmpIdx)
            fresh = std::make_unique<SCmdOrigBtmpIndx>();
        else
            fresh = std::make_unique<SCmdTranBtmpIndx>();
        // As with text, merging keeps the index from before the first change in the run, while the
        // new index is overwritten each time.
        fresh->m_OldBmpIndx = aType == kCmd_OrigBmpIdx ? m_pDilgMgr->getDilgOrigBitmapIndx(aDilgIndx)
                                                       : m_pDilgMgr->getDilgTranBitmapIndx(aDilgIndx);
        auto* cmd = static_cast<SCmdBtmpIndx*>(CheckProcCurCmd(aType, aDilgIndx));
        if (cmd == nullptr) {
            fresh->m_DilgIndx = aDilgIndx;
            fresh->m_Changed = true;
            cmd = fresh.get();
            m_pCurCmd = std::move(fresh);
        }
        cmd->m_NewBmpIndx = aBitmapIndx;
        SCmdBtmpIndx once(aType);
        once.m_DilgIndx = aDilgIndx;
        once.m_Changed = true;
        once.m_NewBmpIndx = aBitmapIndx;
        ExecuteCmd(once);
        return 0;
    });
}

int CMtrlInfoModifyV2::setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx)
{
    return SetBmpIndx(kCmd_OrigBmpIdx, aDilgIndx, aBitmapIndx, DBG_FUNC_NAME);
}

int CMtrlInfoModifyV2::setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx)
{
    return SetBmpIndx(kCmd_TranBmpIdx, aDilgIndx, aBitmapIndx, DBG_FUNC_NAME);
}

int CMtrlInfoModifyV2::SetPrgpDelimitMs(int aPrgpIndx, int aMs)
{
    return RunOper(DBG_FUNC_NAME, [&] {
        // Only the paragraph index is checked here; aMs goes to ExecuteCmd unchecked.
        if (aPrgpIndx < 0 || aPrgpIndx >= m_pPrgp->getPrgpCount()) {
            LogBadPrgpIndx(DBG_FUNC_NAME, aPrgpIndx);
            return -1;
        }
        auto fresh = std::make_unique<SCmdPrgpDlmtTime>();
        // The present end is read into the fresh command before the change. It is used only when
        // this edit starts a new command.
        m_pFixed->GetPrgpEndMs(aPrgpIndx, fresh->m_OldMs);
        auto* cmd = static_cast<SCmdPrgpDlmtTime*>(CheckProcCurCmd(kCmd_PrgpDlmtTime, aPrgpIndx));
        if (cmd == nullptr) {
            fresh->m_PrgpIndx = aPrgpIndx;
            fresh->m_Changed = true;
            cmd = fresh.get();
            m_pCurCmd = std::move(fresh);
        }
        cmd->m_NewMs = aMs;
        SCmdPrgpDlmtTime once;
        once.m_PrgpIndx = aPrgpIndx;
        once.m_Changed = true;
        once.m_NewMs = aMs;
        ExecuteCmd(once);
        return 0;
    });
}

// ---- readers ----------------------------------------------------------------------------

int CMtrlInfoModifyV2::getDilgOrigBitmapIndx(int aDilgIndx) { return m_pDilgMgr->getDilgOrigBitmapIndx(aDilgIndx); }

int CMtrlInfoModifyV2::getDilgTranBitmapIndx(int aDilgIndx) { return m_pDilgMgr->getDilgTranBitmapIndx(aDilgIndx); }

// aMs may be null. ms starts at 0, so *aMs gets 0 whenever GetPrgpEndMs leaves ms untouched, and
// the call's result is returned as given.
int CMtrlInfoModifyV2::getPrgpEndMs(int aPrgpIndx, int* aMs)
{
    int ms = 0;
    const int result = m_pFixed->GetPrgpEndMs(aPrgpIndx, ms);
    if (aMs != nullptr)
        *aMs = ms;
    return result;
}

} // namespace NmMtrlInfoV2
