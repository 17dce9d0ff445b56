// What each command kind does forward and back, its time for the view and its log name.
#include "mtrlinfo/modify/MtrlInfoModifyV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/blocks/BlockPrgpV2.h"
#include "mtrlinfo/container/DilgMgrV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"

#include <new>

namespace NmMtrlInfoV2 {

namespace {

// One row of the name table: a command kind and its log name, stored inline so the table needs no
// pointers; the longest name here has 10 characters, which leaves room for the terminator in 12.
struct SCmdName {
    int m_Type;
    char m_Name[12];
};

// Searched from the first row; kinds 8 to 10 have no row.
const SCmdName kCmdNames[] = {
    {CMtrlInfoModifyV2::kCmd_InsertDilg, "InsertDilg"},
    {CMtrlInfoModifyV2::kCmd_DelDilg, "DelDilg"},
    {CMtrlInfoModifyV2::kCmd_GroupTime, "GroupTime"},
    {CMtrlInfoModifyV2::kCmd_SingleTime, "SingleTime"},
    {CMtrlInfoModifyV2::kCmd_OrigTxt, "OrigTxt"},
    {CMtrlInfoModifyV2::kCmd_TranTxt, "TranTxt"},
    {CMtrlInfoModifyV2::kCmd_OrigBmpIdx, "OrigBmpIdx"},
    {CMtrlInfoModifyV2::kCmd_TranBmpIdx, "TranBmpIdx"},
    {CMtrlInfoModifyV2::kCmd_None, "None"},
};

} // namespace

// Looks up the name by a linear scan of the table, so the returned pointer points into static
// storage and stays valid. ExecuteCmd and UndoCmd log this name, so paragraph commands log an
// empty line.
const char* CMtrlInfoModifyV2::GetCmdName(int aType)
{
    for (const SCmdName& row : kCmdNames) {
        if (row.m_Type == aType)
            return row.m_Name;
    }
    // Any kind without a row, such as kCmd_PrgpInsert (8) or an unknown value, gets the empty
    // string, never null.
    return "";
}

// The same changes as the fixed part's primitives make, the table rebuild left to the end.
// Each checks what it names first: on a material that is not as the command expects, a block
// would clamp the index and change some other dialogue or paragraph.

int CMtrlInfoModifyV2::InsertDilgAndRecord(int aDilgIndx, int aBeginMs, int aEndMs)
{
    // The count before the insert serves two checks: aDilgIndx may equal count, which appends
    // after the last dialogue, and afterwards the manager must have grown by exactly one.
    const int count = m_pDilgMgr->getDilgCount();
    if (aDilgIndx < 0 || aDilgIndx > count)
        return -1;
    // A manager without a dialogue block (an unknown kind, nothing loaded) inserts nothing
    // and says 0: the history must not get a record of its own then.
    const int result = m_pDilgMgr->InsertDilg(aDilgIndx);
    if (result != 0)
        return result;
    // A manager that returned 0 but did not grow is treated as a format error, so the history gets
    // no record for a dialogue that does not exist.
    if (m_pDilgMgr->getDilgCount() != count + 1)
        return int(kMtrlErr_Format);
    // If the history record cannot be allocated, the new dialogue is deleted again before the
    // exception goes on. The manager and the history therefore keep the same dialogue count, and
    // the caller's bad_alloc handling sees an unchanged material.
    try {
        m_pHist->InsertDilg(aDilgIndx);
    } catch (const std::bad_alloc&) {
        // Without its record the dialogue would shift every later dialogue's marks.
        m_pDilgMgr->DelDilg(aDilgIndx);
        throw;
    }
    // The times are written only after both the dialogue and its record exist, so a failed insert
    // leaves nothing half set.
    m_pDilgMgr->setDilgBeginMs(aDilgIndx, aBeginMs);
    m_pDilgMgr->setDilgEndMs(aDilgIndx, aEndMs);
    // An insert shifts the index of every later dialogue, so the whole table must be rebuilt;
    // updating one dialogue would not be enough.
    m_TableStale = true;
    return 0;
}

// Removes the dialogue and its history record at the same index, keeping the two lists aligned.
// The index is checked first because the blocks would otherwise clamp it.
int CMtrlInfoModifyV2::DelDilgAndRecord(int aDilgIndx)
{
    if (!IsDilgIndx(aDilgIndx))
        return -1;
    m_pDilgMgr->DelDilg(aDilgIndx);
    m_pHist->DelDilg(aDilgIndx);
    m_TableStale = true;
    return 0;
}

// Writes only the times whose flag is set, so a begin-only drag leaves the end untouched. It marks
// the dialogue as retimed instead of marking the table stale, so a lone drag can update just that
// dialogue's table entries.
int CMtrlInfoModifyV2::SetDilgTimes(int aDilgIndx, bool aSetBegin, int aBeginMs, bool aSetEnd, int aEndMs)
{
    if (!IsDilgIndx(aDilgIndx))
        return -1;
    if (aSetBegin)
        m_pDilgMgr->setDilgBeginMs(aDilgIndx, aBeginMs);
    if (aSetEnd)
        m_pDilgMgr->setDilgEndMs(aDilgIndx, aEndMs);
    MarkDilgRetimed(aDilgIndx);
    return 0;
}

// For example, with a fresh table, retiming dialogue 5 records 5, and retiming 5 again keeps it.
// Retiming dialogue 7 after that, or any retime while the table is already stale, sets stale so
// the next rebuild is full.
void CMtrlInfoModifyV2::MarkDilgRetimed(int aDilgIndx)
{
    if (!m_TableStale && (m_RetimedDilg < 0 || m_RetimedDilg == aDilgIndx))
        m_RetimedDilg = aDilgIndx;
    else
        m_TableStale = true;
}

// An empty range (aFirst > aLast) succeeds without checking anything. Otherwise both ends must be
// dialogues, and the range is inclusive. For example, with 2, 4 and +500, the begin and end of
// dialogues 2, 3 and 4 each move 500 ms later.
int CMtrlInfoModifyV2::ShiftDilgs(int aFirst, int aLast, int aDeltaMs)
{
    if (aFirst > aLast)
        return 0;
    if (!IsDilgIndx(aFirst) || !IsDilgIndx(aLast))
        return -1;
    for (int i = aFirst; i <= aLast; ++i) {
        const int begin = m_pDilgMgr->getDilgBeginMs(i);
        const int end = m_pDilgMgr->getDilgEndMs(i);
        m_pDilgMgr->setDilgBeginMs(i, begin + aDeltaMs);
        m_pDilgMgr->setDilgEndMs(i, end + aDeltaMs);
    }
    m_TableStale = true;
    return 0;
}

// The block checks the range itself. Comparing the counts afterwards catches a block that reported
// 0 without adding a paragraph.
int CMtrlInfoModifyV2::SplitPrgp(int aPrgpIndx, int aMs)
{
    const int count = m_pPrgp->getPrgpCount();
    const int result = m_pPrgp->InsertPrgp(aPrgpIndx, aMs);
    if (result != 0)
        return result;
    if (m_pPrgp->getPrgpCount() <= count)
        return int(kMtrlErr_Format);
    // The first split of a material without paragraphs: the second one ends with the material.
    if (count == 0)
        m_pPrgp->setPrgpEndMs(1, m_pFixed->GetHdr()->GetDurationMs());
    m_TableStale = true;
    return 0;
}

// The block checks aFirst..aLast itself; a refusal comes back unchanged and leaves the table flags
// alone.
int CMtrlInfoModifyV2::JoinPrgps(int aFirst, int aLast)
{
    const int result = m_pPrgp->MergePrgp(aFirst, aLast);
    if (result != 0)
        return result;
    m_TableStale = true;
    return 0;
}

// Moves the boundary after paragraph aPrgpIndx: that paragraph's end and the next one's begin both
// become aMs. For the last paragraph (for example index 2 of 3) only its end is set.
int CMtrlInfoModifyV2::MovePrgpDelimit(int aPrgpIndx, int aMs)
{
    const int count = m_pPrgp->getPrgpCount();
    if (aPrgpIndx < 0 || aPrgpIndx >= count)
        return -1;
    m_pPrgp->setPrgpEndMs(aPrgpIndx, aMs);
    if (aPrgpIndx + 1 < count)
        m_pPrgp->setPrgpBeginMs(aPrgpIndx + 1, aMs);
    m_TableStale = true;
    return 0;
}

// A stale table gets a full rebuild, which takes precedence over a single-dialogue update; only
// success clears both flags.
int CMtrlInfoModifyV2::RebuildIfStale()
{
    if (!m_TableStale && m_RetimedDilg < 0)
        return 0;
    try {
        if (m_TableStale)
            m_pFixed->RebuildPrgpDilgInfo();
        else
            m_pFixed->UpdatePrgpDilgInfoForDilg(m_RetimedDilg);
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Out of memory!\n");
        // Forcing stale makes the next call do the full rebuild rather than retry the
        // single-dialogue update.
        m_TableStale = true;
        return int(kMtrlErr_Unexpected);
    }
    m_TableStale = false;
    m_RetimedDilg = -1;
    return 0;
}

// The static_casts rely on m_Type matching the struct, which each command struct's constructor
// fixes. Text and picture commands call the manager directly, so they check the index here, and
// they never touch the table flags.
int CMtrlInfoModifyV2::ExecuteCmd(const SCommand& aCmd)
{
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_MtrlInfo, 1, "%s\n", GetCmdName(aCmd.m_Type));
    switch (aCmd.m_Type) {
    case kCmd_InsertDilg: {
        const auto& cmd = static_cast<const SCmdInsertDilg&>(aCmd);
        return InsertDilgAndRecord(cmd.m_DilgIndx, cmd.m_BeginMs, cmd.m_EndMs);
    }
    case kCmd_DelDilg:
        return DelDilgAndRecord(static_cast<const SCmdDelDilg&>(aCmd).m_DilgIndx);
    case kCmd_SingleTime: {
        const auto& cmd = static_cast<const SCmdSingleTime&>(aCmd);
        return SetDilgTimes(cmd.m_DilgIndx, cmd.m_BeginChanged, cmd.m_NewBeginMs, cmd.m_EndChanged, cmd.m_NewEndMs);
    }
    case kCmd_GroupTime: {
        const auto& cmd = static_cast<const SCmdGroupTime&>(aCmd);
        return ShiftDilgs(cmd.m_FirstIndx, cmd.m_LastIndx, cmd.m_DeltaMs);
    }
    case kCmd_OrigTxt:
    case kCmd_TranTxt: {
        const auto& cmd = static_cast<const SCmdText&>(aCmd);
        if (!IsDilgIndx(cmd.m_DilgIndx))
            return -1;
        // The setter's own code is returned, so a text the material cannot hold is refused with
        // the setter's code.
        return cmd.m_Type == kCmd_OrigTxt ? m_pDilgMgr->setDilgOrigTxt(cmd.m_DilgIndx, cmd.m_NewTxt)
                                          : m_pDilgMgr->setDilgTranTxt(cmd.m_DilgIndx, cmd.m_NewTxt);
    }
    case kCmd_OrigBmpIdx:
    case kCmd_TranBmpIdx: {
        const auto& cmd = static_cast<const SCmdBtmpIndx&>(aCmd);
        if (!IsDilgIndx(cmd.m_DilgIndx))
            return -1;
        if (cmd.m_Type == kCmd_OrigBmpIdx)
            m_pDilgMgr->setDilgOrigBitmapIndx(cmd.m_DilgIndx, cmd.m_NewBmpIndx);
        else
            m_pDilgMgr->setDilgTranBitmapIndx(cmd.m_DilgIndx, cmd.m_NewBmpIndx);
        // The picture setters report nothing, so a valid index always yields 0.
        return 0;
    }
    case kCmd_PrgpInsert: {
        const auto& cmd = static_cast<const SCmdPrgpInsert&>(aCmd);
        return SplitPrgp(cmd.m_PrgpIndx, cmd.m_Ms);
    }
    case kCmd_PrgpMerge: {
        const auto& cmd = static_cast<const SCmdPrgpMerge&>(aCmd);
        return JoinPrgps(cmd.m_FirstIndx, cmd.m_LastIndx);
    }
    case kCmd_PrgpDlmtTime: {
        const auto& cmd = static_cast<const SCmdPrgpDlmtTime&>(aCmd);
        return MovePrgpDelimit(cmd.m_PrgpIndx, cmd.m_NewMs);
    }
    // kCmd_None and unknown kinds change nothing and count as success.
    default:
        return 0;
    }
}

// Mirrors ExecuteCmd using the old values: an inserted dialogue is deleted at the same index, and
// a time shift runs with the delta negated.
int CMtrlInfoModifyV2::UndoCmd(const SCommand& aCmd)
{
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_MtrlInfo, 1, "%s\n", GetCmdName(aCmd.m_Type));
    switch (aCmd.m_Type) {
    case kCmd_InsertDilg:
        return DelDilgAndRecord(static_cast<const SCmdInsertDilg&>(aCmd).m_DilgIndx);
    case kCmd_DelDilg: {
        // The dialogue comes back with its times, texts and pictures; its history record
        // comes back empty. Texts and pictures go only onto the dialogue just inserted.
        const auto& cmd = static_cast<const SCmdDelDilg&>(aCmd);
        int result = InsertDilgAndRecord(cmd.m_DilgIndx, cmd.m_BeginMs, cmd.m_EndMs);
        if (result != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Cannot insert dilg at %d again!\n",
                    cmd.m_DilgIndx);
            return result;
        }
        result = m_pDilgMgr->setDilgOrigTxt(cmd.m_DilgIndx, cmd.m_OrigTxt);
        if (result == 0)
            result = m_pDilgMgr->setDilgTranTxt(cmd.m_DilgIndx, cmd.m_TranTxt);
        // If either text is refused, the reinserted dialogue is deleted again, taking any text
        // already set with it, so the material is as before the call.
        if (result != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Cannot restore the texts of dilg %d!\n",
                    cmd.m_DilgIndx);
            DelDilgAndRecord(cmd.m_DilgIndx);
            return result;
        }
        // The pictures come last because their setters cannot fail.
        m_pDilgMgr->setDilgOrigBitmapIndx(cmd.m_DilgIndx, cmd.m_OrigBmpIndx);
        m_pDilgMgr->setDilgTranBitmapIndx(cmd.m_DilgIndx, cmd.m_TranBmpIndx);
        return 0;
    }
    case kCmd_SingleTime: {
        const auto& cmd = static_cast<const SCmdSingleTime&>(aCmd);
        return SetDilgTimes(cmd.m_DilgIndx, cmd.m_BeginChanged, cmd.m_OldBeginMs, cmd.m_EndChanged, cmd.m_OldEndMs);
    }
    case kCmd_GroupTime: {
        const auto& cmd = static_cast<const SCmdGroupTime&>(aCmd);
        // m_DeltaMs is the sum of all merged shifts, so a single opposite shift reverses them all.
        return ShiftDilgs(cmd.m_FirstIndx, cmd.m_LastIndx, -cmd.m_DeltaMs);
    }
    case kCmd_OrigTxt:
    case kCmd_TranTxt: {
        const auto& cmd = static_cast<const SCmdText&>(aCmd);
        if (!IsDilgIndx(cmd.m_DilgIndx))
            return -1;
        return cmd.m_Type == kCmd_OrigTxt ? m_pDilgMgr->setDilgOrigTxt(cmd.m_DilgIndx, cmd.m_OldTxt)
                                          : m_pDilgMgr->setDilgTranTxt(cmd.m_DilgIndx, cmd.m_OldTxt);
    }
    case kCmd_OrigBmpIdx:
    case kCmd_TranBmpIdx: {
        const auto& cmd = static_cast<const SCmdBtmpIndx&>(aCmd);
        if (!IsDilgIndx(cmd.m_DilgIndx))
            return -1;
        if (cmd.m_Type == kCmd_OrigBmpIdx)
            m_pDilgMgr->setDilgOrigBitmapIndx(cmd.m_DilgIndx, cmd.m_OldBmpIndx);
        else
            m_pDilgMgr->setDilgTranBitmapIndx(cmd.m_DilgIndx, cmd.m_OldBmpIndx);
        return 0;
    }
    case kCmd_PrgpInsert: {
        const auto& cmd = static_cast<const SCmdPrgpInsert&>(aCmd);
        // A split left the paragraph that held the time and a new one right after it; joining that
        // pair undoes the split. For example, a split of paragraph 3 at 10000 ms is undone by
        // joining 3..4.
        return JoinPrgps(cmd.m_PrgpIndx, cmd.m_PrgpIndx + 1);
    }
    case kCmd_PrgpMerge: {
        // Splitting at the former ends, first to last, gives back every delimiter; a split
        // refused part way joins the pieces made so far again.
        const auto& cmd = static_cast<const SCmdPrgpMerge&>(aCmd);
        // The last end is the merged paragraph's own end, so it needs no split. For example, with
        // paragraphs 2..4 merged and ends e2, e3, e4, splitting paragraph 2 at e2 and then
        // paragraph 3 at e3 restores all three.
        for (size_t i = 0; i + 1 < cmd.m_Ends.size(); ++i) {
            const int result = SplitPrgp(cmd.m_Ends[i].m_PrgpIndx, cmd.m_Ends[i].m_EndMs);
            if (result != 0) {
                // If the failure comes at i == 0, nothing was split yet; otherwise paragraphs
                // m_Ends[0] through m_Ends[i] are the pieces made so far.
                if (i > 0)
                    JoinPrgps(cmd.m_Ends[0].m_PrgpIndx, cmd.m_Ends[i].m_PrgpIndx);
                return result;
            }
        }
        return 0;
    }
    case kCmd_PrgpDlmtTime: {
        const auto& cmd = static_cast<const SCmdPrgpDlmtTime&>(aCmd);
        return MovePrgpDelimit(cmd.m_PrgpIndx, cmd.m_OldMs);
    }
    default:
        return 0;
    }
}

// Returns the time the view should move to after a step, or -1 for none. Text and picture commands
// read the dialogue's current begin, while group shifts and merges give -1.
int CMtrlInfoModifyV2::GetCurMs(const SCommand* aCmd)
{
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_MtrlInfo, 1, "\n");
    if (aCmd == nullptr)
        return -1;
    switch (aCmd->m_Type) {
    case kCmd_InsertDilg:
        return static_cast<const SCmdInsertDilg*>(aCmd)->m_BeginMs;
    case kCmd_DelDilg:
        return static_cast<const SCmdDelDilg*>(aCmd)->m_BeginMs;
    case kCmd_SingleTime: {
        const auto* cmd = static_cast<const SCmdSingleTime*>(aCmd);
        // An end-only drag gives -1; otherwise this returns the recorded new begin.
        return cmd->m_BeginChanged ? cmd->m_NewBeginMs : -1;
    }
    case kCmd_OrigTxt:
    case kCmd_TranTxt:
        return m_pDilgMgr->getDilgBeginMs(static_cast<const SCmdText*>(aCmd)->m_DilgIndx);
    case kCmd_OrigBmpIdx:
    case kCmd_TranBmpIdx:
        return m_pDilgMgr->getDilgBeginMs(static_cast<const SCmdBtmpIndx*>(aCmd)->m_DilgIndx);
    case kCmd_PrgpInsert:
        return static_cast<const SCmdPrgpInsert*>(aCmd)->m_Ms;
    case kCmd_PrgpDlmtTime:
        return static_cast<const SCmdPrgpDlmtTime*>(aCmd)->m_NewMs;
    default:
        return -1;
    }
}

} // namespace NmMtrlInfoV2
