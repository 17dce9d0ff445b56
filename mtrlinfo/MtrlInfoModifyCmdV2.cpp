// What each command kind does forward and back, its time for the view and its log name.
#include "mtrlinfo/MtrlInfoModifyV2.h"

#include "foundation/DbgLogMain.h"
#include "mtrlinfo/BlockPrgpV2.h"
#include "mtrlinfo/DilgMgrV2.h"
#include "mtrlinfo/MtrlErr.h"
#include "mtrlinfo/MtrlFileV2.h"
#include "mtrlinfo/MtrlInfoHistV2.h"

namespace NmMtrlInfoV2 {

namespace {

// One row per named command kind. m_Name holds at most 11 characters plus the terminator.
struct SCmdName {
    int m_Type;
    char m_Name[12];
};

// Searched from the first row; kinds 8 to 10 have no row.
const SCmdName kCmdNames[] = {
    {CMtrlInfoModifyV2::kCmd_InsertDilg, "InsertDilg"}, {CMtrlInfoModifyV2::kCmd_DelDilg, "DelDilg"},
    {CMtrlInfoModifyV2::kCmd_GroupTime, "GroupTime"},   {CMtrlInfoModifyV2::kCmd_SingleTime, "SingleTime"},
    {CMtrlInfoModifyV2::kCmd_OrigTxt, "OrigTxt"},       {CMtrlInfoModifyV2::kCmd_TranTxt, "TranTxt"},
    {CMtrlInfoModifyV2::kCmd_OrigBmpIdx, "OrigBmpIdx"}, {CMtrlInfoModifyV2::kCmd_TranBmpIdx, "TranBmpIdx"},
    {CMtrlInfoModifyV2::kCmd_None, "None"},
};

} // namespace

const char* CMtrlInfoModifyV2::GetCmdName(int aType)
{
    for (const SCmdName& row : kCmdNames) {
        if (row.m_Type == aType)
            return row.m_Name;
    }
    // Unlisted kinds get an empty name rather than null, so the %s in the log calls always has a
    // string.
    return "";
}

// Dispatches on m_Type and downcasts with static_cast, so aCmd must really be the struct that
// matches its type. Returns 0 or a material status code.
int CMtrlInfoModifyV2::ExecuteCmd(const SCommand& aCmd)
{
    g_DbgLogMain.Log(0, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfoV2::CMtrlInfoModifyV2::ExecuteCmd", "%s\n",
                     GetCmdName(aCmd.m_Type));
    switch (aCmd.m_Type) {
    case kCmd_InsertDilg: {
        const auto& cmd = static_cast<const SCmdInsertDilg&>(aCmd);
        // A false result from InsertDilgAndRecord is reported as kMtrlErr_Format.
        return InsertDilgAndRecord(cmd.m_DilgIndx, cmd.m_BeginMs, cmd.m_EndMs) ? 0 : int(kMtrlErr_Format);
    }
    case kCmd_DelDilg: {
        const auto& cmd = static_cast<const SCmdDelDilg&>(aCmd);
        // The same index is removed from m_pFixed and from m_pHist, one after the other.
        m_pFixed->DelDialogue(cmd.m_DilgIndx);
        m_pHist->DelDilg(cmd.m_DilgIndx);
        return 0;
    }
    case kCmd_SingleTime: {
        const auto& cmd = static_cast<const SCmdSingleTime&>(aCmd);
        // Only the ends that the command changed are written, so an unchanged end keeps whatever
        // the material holds at that time.
        if (cmd.m_BeginChanged)
            m_pFixed->SetDilgBeginMs(cmd.m_DilgIndx, cmd.m_NewBeginMs);
        if (cmd.m_EndChanged)
            m_pFixed->SetDilgEndMs(cmd.m_DilgIndx, cmd.m_NewEndMs);
        return 0;
    }
    case kCmd_GroupTime: {
        const auto& cmd = static_cast<const SCmdGroupTime&>(aCmd);
        // One delta moves every dialogue from first to last; UndoCmd applies the negated delta.
        m_pFixed->AdjustGroupTime(cmd.m_FirstIndx, cmd.m_LastIndx, cmd.m_DeltaMs);
        return 0;
    }
    case kCmd_OrigTxt:
        // Text edits return the manager's result directly; with no text block that result is 0.
        return m_pDilgMgr->setDilgOrigTxt(static_cast<const SCmdText&>(aCmd).m_DilgIndx,
                                          static_cast<const SCmdText&>(aCmd).m_NewTxt);
    case kCmd_TranTxt:
        return m_pDilgMgr->setDilgTranTxt(static_cast<const SCmdText&>(aCmd).m_DilgIndx,
                                          static_cast<const SCmdText&>(aCmd).m_NewTxt);
    case kCmd_OrigBmpIdx: {
        const auto& cmd = static_cast<const SCmdBtmpIndx&>(aCmd);
        // The picture-number setter's result is not passed on, so this always returns 0.
        m_pDilgMgr->setDilgOrigBitmapIndx(cmd.m_DilgIndx, cmd.m_NewBmpIndx);
        return 0;
    }
    case kCmd_TranBmpIdx: {
        const auto& cmd = static_cast<const SCmdBtmpIndx&>(aCmd);
        m_pDilgMgr->setDilgTranBitmapIndx(cmd.m_DilgIndx, cmd.m_NewBmpIndx);
        return 0;
    }
    case kCmd_PrgpInsert: {
        const auto& cmd = static_cast<const SCmdPrgpInsert&>(aCmd);
        const int count = m_pPrgp->getPrgpCount();
        m_pFixed->InsertPrgp(cmd.m_PrgpIndx, cmd.m_Ms);
        // Success is judged by the paragraph count growing, for example from 3 to 4. If the count
        // stays the same, kMtrlErr_Format is returned.
        return m_pPrgp->getPrgpCount() > count ? 0 : int(kMtrlErr_Format);
    }
    case kCmd_PrgpMerge: {
        const auto& cmd = static_cast<const SCmdPrgpMerge&>(aCmd);
        m_pFixed->MergePrgp(cmd.m_FirstIndx, cmd.m_LastIndx);
        return 0;
    }
    case kCmd_PrgpDlmtTime: {
        const auto& cmd = static_cast<const SCmdPrgpDlmtTime&>(aCmd);
        m_pFixed->SetPrgpDelimitMs(cmd.m_PrgpIndx, cmd.m_NewMs);
        return 0;
    }
    default:
        // Unknown kinds do nothing and report success.
        return 0;
    }
}

int CMtrlInfoModifyV2::UndoCmd(const SCommand& aCmd)
{
    g_DbgLogMain.Log(0, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfoV2::CMtrlInfoModifyV2::UndoCmd", "%s\n",
                     GetCmdName(aCmd.m_Type));
    switch (aCmd.m_Type) {
    case kCmd_InsertDilg: {
        const auto& cmd = static_cast<const SCmdInsertDilg&>(aCmd);
        // Undoing an insert deletes at the same index from both the material and the history, as
        // executing a delete does.
        m_pFixed->DelDialogue(cmd.m_DilgIndx);
        m_pHist->DelDilg(cmd.m_DilgIndx);
        break;
    }
    case kCmd_DelDilg: {
        // The dialogue comes back with its times, texts and pictures; its history record
        // comes back empty.
        const auto& cmd = static_cast<const SCmdDelDilg&>(aCmd);
        // The dialogue has to exist before its texts and picture numbers can be set at that index,
        // so the insert comes first.
        InsertDilgAndRecord(cmd.m_DilgIndx, cmd.m_BeginMs, cmd.m_EndMs);
        m_pDilgMgr->setDilgOrigTxt(cmd.m_DilgIndx, cmd.m_OrigTxt);
        m_pDilgMgr->setDilgTranTxt(cmd.m_DilgIndx, cmd.m_TranTxt);
        m_pDilgMgr->setDilgOrigBitmapIndx(cmd.m_DilgIndx, cmd.m_OrigBmpIndx);
        m_pDilgMgr->setDilgTranBitmapIndx(cmd.m_DilgIndx, cmd.m_TranBmpIndx);
        break;
    }
    case kCmd_SingleTime: {
        const auto& cmd = static_cast<const SCmdSingleTime&>(aCmd);
        if (cmd.m_BeginChanged)
            m_pFixed->SetDilgBeginMs(cmd.m_DilgIndx, cmd.m_OldBeginMs);
        if (cmd.m_EndChanged)
            m_pFixed->SetDilgEndMs(cmd.m_DilgIndx, cmd.m_OldEndMs);
        break;
    }
    case kCmd_GroupTime: {
        const auto& cmd = static_cast<const SCmdGroupTime&>(aCmd);
        if (cmd.m_FirstIndx <= cmd.m_LastIndx)
            m_pFixed->AdjustGroupTime(cmd.m_FirstIndx, cmd.m_LastIndx, -cmd.m_DeltaMs);
        break;
    }
    case kCmd_OrigTxt:
        m_pDilgMgr->setDilgOrigTxt(static_cast<const SCmdText&>(aCmd).m_DilgIndx,
                                   static_cast<const SCmdText&>(aCmd).m_OldTxt);
        break;
    case kCmd_TranTxt:
        m_pDilgMgr->setDilgTranTxt(static_cast<const SCmdText&>(aCmd).m_DilgIndx,
                                   static_cast<const SCmdText&>(aCmd).m_OldTxt);
        break;
    case kCmd_OrigBmpIdx: {
        const auto& cmd = static_cast<const SCmdBtmpIndx&>(aCmd);
        m_pDilgMgr->setDilgOrigBitmapIndx(cmd.m_DilgIndx, cmd.m_OldBmpIndx);
        break;
    }
    case kCmd_TranBmpIdx: {
        const auto& cmd = static_cast<const SCmdBtmpIndx&>(aCmd);
        m_pDilgMgr->setDilgTranBitmapIndx(cmd.m_DilgIndx, cmd.m_OldBmpIndx);
        break;
    }
    case kCmd_PrgpInsert: {
        const auto& cmd = static_cast<const SCmdPrgpInsert&>(aCmd);
        // Merging the paragraph at m_PrgpIndx + 1 back into m_PrgpIndx gives the first one the
        // second one's end, so the range from before the split comes back.
        m_pFixed->MergePrgp(cmd.m_PrgpIndx, cmd.m_PrgpIndx + 1);
        break;
    }
    case kCmd_PrgpMerge: {
        // Splitting at the former ends, first to last, gives back every delimiter.
        const auto& cmd = static_cast<const SCmdPrgpMerge&>(aCmd);
        // The last entry is not split at: with three entries, two splits run, at the first two
        // ends, in order.
        for (size_t i = 0; i + 1 < cmd.m_Ends.size(); ++i)
            m_pFixed->InsertPrgp(cmd.m_Ends[i].m_PrgpIndx, cmd.m_Ends[i].m_EndMs);
        break;
    }
    case kCmd_PrgpDlmtTime: {
        const auto& cmd = static_cast<const SCmdPrgpDlmtTime&>(aCmd);
        m_pFixed->SetPrgpDelimitMs(cmd.m_PrgpIndx, cmd.m_OldMs);
        break;
    }
    default:
        break;
    }
    // Every kind reports 0, whatever the calls it made returned.
    return 0;
}

int CMtrlInfoModifyV2::GetCurMs(const SCommand* aCmd)
{
    g_DbgLogMain.Log(0, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfoV2::CMtrlInfoModifyV2::GetCurMs", "\n");
    // Yields -1 for a null command, for a time edit that left the begin alone, and for kinds
    // without a case, such as group time and merge.
    if (aCmd == nullptr)
        return -1;
    switch (aCmd->m_Type) {
    case kCmd_InsertDilg:
        return static_cast<const SCmdInsertDilg*>(aCmd)->m_BeginMs;
    case kCmd_DelDilg:
        return static_cast<const SCmdDelDilg*>(aCmd)->m_BeginMs;
    case kCmd_SingleTime: {
        const auto* cmd = static_cast<const SCmdSingleTime*>(aCmd);
        return cmd->m_BeginChanged ? cmd->m_NewBeginMs : -1;
    }
    case kCmd_OrigTxt:
    case kCmd_TranTxt:
        // Text and picture commands store no time, so the dialogue's begin time is read now, after
        // the execute or undo has run.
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
