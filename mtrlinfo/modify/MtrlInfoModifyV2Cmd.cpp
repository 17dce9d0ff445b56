// What each command kind does forward and back, its time for the view and its log name.
#include "mtrlinfo/modify/MtrlInfoModifyV2.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "mtrlinfo/blocks/BlockPrgpV2.h"
#include "mtrlinfo/container/DilgMgrV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"

namespace NmMtrlInfoV2 {

namespace {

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
    return "";
}

// The same changes as the fixed part's primitives make, the table rebuild left to the end.

bool CMtrlInfoModifyV2::InsertDilgAndRecord(int aDilgIndx, int aBeginMs, int aEndMs)
{
    // A manager without a dialogue block (an unknown kind, nothing loaded) inserts nothing
    // and says 0: the history must not get a record of its own then.
    const int count = m_pDilgMgr->getDilgCount();
    if (m_pDilgMgr->InsertDilg(aDilgIndx) != 0 || m_pDilgMgr->getDilgCount() != count + 1)
        return false;
    m_pDilgMgr->setDilgBeginMs(aDilgIndx, aBeginMs);
    m_pDilgMgr->setDilgEndMs(aDilgIndx, aEndMs);
    m_pHist->InsertDilg(aDilgIndx);
    m_TableStale = true;
    return true;
}

void CMtrlInfoModifyV2::DelDilgAndRecord(int aDilgIndx)
{
    m_pDilgMgr->DelDilg(aDilgIndx);
    m_pHist->DelDilg(aDilgIndx);
    m_TableStale = true;
}

void CMtrlInfoModifyV2::SetDilgTimes(int aDilgIndx, bool aSetBegin, int aBeginMs, bool aSetEnd, int aEndMs)
{
    if (aSetBegin)
        m_pDilgMgr->setDilgBeginMs(aDilgIndx, aBeginMs);
    if (aSetEnd)
        m_pDilgMgr->setDilgEndMs(aDilgIndx, aEndMs);
    m_TableStale = true;
}

void CMtrlInfoModifyV2::ShiftDilgs(int aFirst, int aLast, int aDeltaMs)
{
    for (int i = aFirst; i <= aLast; ++i) {
        const int begin = m_pDilgMgr->getDilgBeginMs(i);
        const int end = m_pDilgMgr->getDilgEndMs(i);
        m_pDilgMgr->setDilgBeginMs(i, begin + aDeltaMs);
        m_pDilgMgr->setDilgEndMs(i, end + aDeltaMs);
    }
    m_TableStale = true;
}

bool CMtrlInfoModifyV2::SplitPrgp(int aPrgpIndx, int aMs)
{
    const int count = m_pPrgp->getPrgpCount();
    m_pPrgp->InsertPrgp(aPrgpIndx, aMs);
    if (m_pPrgp->getPrgpCount() <= count)
        return false;
    // The first split of a material without paragraphs: the second one ends with the material.
    if (count == 0)
        m_pPrgp->setPrgpEndMs(1, m_pFixed->GetHdr()->GetDurationMs());
    m_TableStale = true;
    return true;
}

void CMtrlInfoModifyV2::JoinPrgps(int aFirst, int aLast)
{
    m_pPrgp->MergePrgp(aFirst, aLast);
    m_TableStale = true;
}

void CMtrlInfoModifyV2::MovePrgpDelimit(int aPrgpIndx, int aMs)
{
    const int count = m_pPrgp->getPrgpCount();
    if (aPrgpIndx >= 0 && aPrgpIndx < count)
        m_pPrgp->setPrgpEndMs(aPrgpIndx, aMs);
    if (aPrgpIndx + 1 >= 0 && aPrgpIndx + 1 < count)
        m_pPrgp->setPrgpBeginMs(aPrgpIndx + 1, aMs);
    m_TableStale = true;
}

void CMtrlInfoModifyV2::RebuildIfStale()
{
    if (!m_TableStale)
        return;
    m_TableStale = false;
    m_pFixed->RebuildPrgpDilgInfo();
}

int CMtrlInfoModifyV2::ExecuteCmd(const SCommand& aCmd)
{
    g_DbgLogMain.Log(0, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfoV2::CMtrlInfoModifyV2::ExecuteCmd", "%s\n",
                     GetCmdName(aCmd.m_Type));
    switch (aCmd.m_Type) {
    case kCmd_InsertDilg: {
        const auto& cmd = static_cast<const SCmdInsertDilg&>(aCmd);
        return InsertDilgAndRecord(cmd.m_DilgIndx, cmd.m_BeginMs, cmd.m_EndMs) ? 0 : int(kMtrlErr_Format);
    }
    case kCmd_DelDilg: {
        const auto& cmd = static_cast<const SCmdDelDilg&>(aCmd);
        DelDilgAndRecord(cmd.m_DilgIndx);
        return 0;
    }
    case kCmd_SingleTime: {
        const auto& cmd = static_cast<const SCmdSingleTime&>(aCmd);
        SetDilgTimes(cmd.m_DilgIndx, cmd.m_BeginChanged, cmd.m_NewBeginMs, cmd.m_EndChanged, cmd.m_NewEndMs);
        return 0;
    }
    case kCmd_GroupTime: {
        const auto& cmd = static_cast<const SCmdGroupTime&>(aCmd);
        ShiftDilgs(cmd.m_FirstIndx, cmd.m_LastIndx, cmd.m_DeltaMs);
        return 0;
    }
    case kCmd_OrigTxt:
        return m_pDilgMgr->setDilgOrigTxt(static_cast<const SCmdText&>(aCmd).m_DilgIndx,
                                          static_cast<const SCmdText&>(aCmd).m_NewTxt);
    case kCmd_TranTxt:
        return m_pDilgMgr->setDilgTranTxt(static_cast<const SCmdText&>(aCmd).m_DilgIndx,
                                          static_cast<const SCmdText&>(aCmd).m_NewTxt);
    case kCmd_OrigBmpIdx: {
        const auto& cmd = static_cast<const SCmdBtmpIndx&>(aCmd);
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
        return SplitPrgp(cmd.m_PrgpIndx, cmd.m_Ms) ? 0 : int(kMtrlErr_Format);
    }
    case kCmd_PrgpMerge: {
        const auto& cmd = static_cast<const SCmdPrgpMerge&>(aCmd);
        JoinPrgps(cmd.m_FirstIndx, cmd.m_LastIndx);
        return 0;
    }
    case kCmd_PrgpDlmtTime: {
        const auto& cmd = static_cast<const SCmdPrgpDlmtTime&>(aCmd);
        MovePrgpDelimit(cmd.m_PrgpIndx, cmd.m_NewMs);
        return 0;
    }
    default:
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
        DelDilgAndRecord(cmd.m_DilgIndx);
        break;
    }
    case kCmd_DelDilg: {
        // The dialogue comes back with its times, texts and pictures; its history record
        // comes back empty.
        const auto& cmd = static_cast<const SCmdDelDilg&>(aCmd);
        InsertDilgAndRecord(cmd.m_DilgIndx, cmd.m_BeginMs, cmd.m_EndMs);
        m_pDilgMgr->setDilgOrigTxt(cmd.m_DilgIndx, cmd.m_OrigTxt);
        m_pDilgMgr->setDilgTranTxt(cmd.m_DilgIndx, cmd.m_TranTxt);
        m_pDilgMgr->setDilgOrigBitmapIndx(cmd.m_DilgIndx, cmd.m_OrigBmpIndx);
        m_pDilgMgr->setDilgTranBitmapIndx(cmd.m_DilgIndx, cmd.m_TranBmpIndx);
        break;
    }
    case kCmd_SingleTime: {
        const auto& cmd = static_cast<const SCmdSingleTime&>(aCmd);
        SetDilgTimes(cmd.m_DilgIndx, cmd.m_BeginChanged, cmd.m_OldBeginMs, cmd.m_EndChanged, cmd.m_OldEndMs);
        break;
    }
    case kCmd_GroupTime: {
        const auto& cmd = static_cast<const SCmdGroupTime&>(aCmd);
        if (cmd.m_FirstIndx <= cmd.m_LastIndx)
            ShiftDilgs(cmd.m_FirstIndx, cmd.m_LastIndx, -cmd.m_DeltaMs);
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
        JoinPrgps(cmd.m_PrgpIndx, cmd.m_PrgpIndx + 1);
        break;
    }
    case kCmd_PrgpMerge: {
        // Splitting at the former ends, first to last, gives back every delimiter.
        const auto& cmd = static_cast<const SCmdPrgpMerge&>(aCmd);
        for (size_t i = 0; i + 1 < cmd.m_Ends.size(); ++i)
            SplitPrgp(cmd.m_Ends[i].m_PrgpIndx, cmd.m_Ends[i].m_EndMs);
        break;
    }
    case kCmd_PrgpDlmtTime: {
        const auto& cmd = static_cast<const SCmdPrgpDlmtTime&>(aCmd);
        MovePrgpDelimit(cmd.m_PrgpIndx, cmd.m_OldMs);
        break;
    }
    default:
        break;
    }
    return 0;
}

int CMtrlInfoModifyV2::GetCurMs(const SCommand* aCmd)
{
    g_DbgLogMain.Log(0, NmDbg::kDbgCat_MtrlInfo, 1, "NmMtrlInfoV2::CMtrlInfoModifyV2::GetCurMs", "\n");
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
