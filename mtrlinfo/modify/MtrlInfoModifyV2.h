#pragma once
// The modification part of the version-2 material object: applies every edit at once to the
// loaded material (fixed part, dialogue manager, paragraph block, history) and keeps it as a
// command record for undo and redo. See IMtrlInfoModify.h for what the operations promise.
#include "mtrlinfo/common/IMtrlInfoModify.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace NmMtrlInfoV2 {

class CBlockPrgpV2;
class CDilgMgrV2;
class CMtrlInfoFixedV2;
class CMtrlInfoHistV2;

class CMtrlInfoModifyV2 : public NmMtrlInfo::IMtrlInfoModify {
public:
    enum EnCmdType {
        kCmd_InsertDilg = 0,
        kCmd_DelDilg = 1,
        kCmd_SingleTime = 2,
        kCmd_GroupTime = 3,
        kCmd_OrigTxt = 4,
        kCmd_TranTxt = 5,
        kCmd_OrigBmpIdx = 6,
        kCmd_TranBmpIdx = 7,
        kCmd_PrgpInsert = 8,
        kCmd_PrgpMerge = 9,
        kCmd_PrgpDlmtTime = 10,
        kCmd_None = 13,
    };

    // Fields not yet set hold -1.
    struct SCommand {
        explicit SCommand(int aType) : m_Type(aType) {}
        virtual ~SCommand() = default;
        int m_Type;
    };
    struct SCmdInsertDilg : SCommand {
        SCmdInsertDilg() : SCommand(kCmd_InsertDilg) {}
        int m_DilgIndx = -1;
        int m_BeginMs = -1;
        int m_EndMs = -1;
    };
    struct SCmdDelDilg : SCommand {
        SCmdDelDilg() : SCommand(kCmd_DelDilg) {}
        int m_DilgIndx = -1;
        int m_BeginMs = -1;
        int m_EndMs = -1;
        QString m_OrigTxt;
        QString m_TranTxt;
        int m_OrigBmpIndx = -1;
        int m_TranBmpIndx = -1;
    };
    struct SCmdSingleTime : SCommand {
        SCmdSingleTime() : SCommand(kCmd_SingleTime) {}
        int m_DilgIndx = -1;
        bool m_BeginChanged = false;
        bool m_EndChanged = false;
        int m_OldBeginMs = -1;
        int m_OldEndMs = -1;
        int m_NewBeginMs = -1;
        int m_NewEndMs = -1;
    };
    struct SCmdGroupTime : SCommand {
        SCmdGroupTime() : SCommand(kCmd_GroupTime) {}
        int m_FirstIndx = -1;
        int m_LastIndx = -1;
        int m_DeltaMs = 0; // the sum of the merged shifts
    };
    // Kinds 4 and 5.
    struct SCmdText : SCommand {
        explicit SCmdText(int aType) : SCommand(aType) {}
        int m_DilgIndx = -1;
        bool m_Changed = false;
        QString m_OldTxt;
        QString m_NewTxt;
    };
    struct SCmdOrigText : SCmdText {
        SCmdOrigText() : SCmdText(kCmd_OrigTxt) {}
    };
    struct SCmdTranText : SCmdText {
        SCmdTranText() : SCmdText(kCmd_TranTxt) {}
    };
    // Kinds 6 and 7.
    struct SCmdBtmpIndx : SCommand {
        explicit SCmdBtmpIndx(int aType) : SCommand(aType) {}
        int m_DilgIndx = -1;
        bool m_Changed = false;
        int m_OldBmpIndx = -1;
        int m_NewBmpIndx = -1;
    };
    struct SCmdOrigBtmpIndx : SCmdBtmpIndx {
        SCmdOrigBtmpIndx() : SCmdBtmpIndx(kCmd_OrigBmpIdx) {}
    };
    struct SCmdTranBtmpIndx : SCmdBtmpIndx {
        SCmdTranBtmpIndx() : SCmdBtmpIndx(kCmd_TranBmpIdx) {}
    };
    struct SCmdPrgpInsert : SCommand {
        SCmdPrgpInsert() : SCommand(kCmd_PrgpInsert) {}
        int m_PrgpIndx = -1; // the paragraph that held the split time
        int m_Ms = -1;
    };
    struct SCmdPrgpMerge : SCommand {
        SCmdPrgpMerge() : SCommand(kCmd_PrgpMerge) {}
        struct SPrgpEnd {
            int m_PrgpIndx;
            int m_EndMs;
        };
        int m_FirstIndx = -1;
        int m_LastIndx = -1;
        std::vector<SPrgpEnd> m_Ends; // one per paragraph first..last
    };
    struct SCmdPrgpDlmtTime : SCommand {
        SCmdPrgpDlmtTime() : SCommand(kCmd_PrgpDlmtTime) {}
        int m_PrgpIndx = -1;
        bool m_Changed = false;
        int m_OldMs = -1;
        int m_NewMs = -1;
    };

    // Neither part is owned; both must outlive this object.
    CMtrlInfoModifyV2(CMtrlInfoFixedV2* aFixed, CMtrlInfoHistV2* aHist);
    ~CMtrlInfoModifyV2() override;
    CMtrlInfoModifyV2(const CMtrlInfoModifyV2&) = delete;
    CMtrlInfoModifyV2& operator=(const CMtrlInfoModifyV2&) = delete;

    int Undo(bool* aMore, int* aMs) override;
    int Redo(bool* aMore, int* aMs) override;
    int ClearUndoRedoList() override;
    int BeginCommand() override;
    int EndCommand() override;
    int InsertDialogue(int aDilgIndx, int aBeginMs, int aEndMs) override;
    int DelDialogue(int aDilgIndx) override;
    int setDilgBeginMs(int aDilgIndx, int aMs) override;
    int setDilgEndMs(int aDilgIndx, int aMs) override;
    int AdjustGroupTime(int aFirst, int aLast, int aDeltaMs) override;
    int setDilgOrigTxt(int aDilgIndx, const QString& aTxt) override;
    int setDilgTranTxt(int aDilgIndx, const QString& aTxt) override;
    int setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx) override;
    int setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx) override;
    int getDilgOrigBitmapIndx(int aDilgIndx) override;
    int getDilgTranBitmapIndx(int aDilgIndx) override;
    int InsertPrgp(int aMs) override;
    int MergePrgp(int aFirst, int aLast) override;
    int getPrgpEndMs(int aPrgpIndx, int* aMs) override;
    int SetPrgpDelimitMs(int aPrgpIndx, int aMs) override;
    int MarkSavedState() override;
    bool IsAtSavedState() override;

    // The log name of a command kind; empty for a kind without a name.
    static const char* GetCmdName(int aType);

    // For tests: the number of recorded steps, and whether an edit is still open for merging.
    int GetUndoStepCount() const { return int(m_UndoList.size()); }
    int GetRedoStepCount() const { return int(m_RedoList.size()); }
    bool HasPendingCmd() const { return m_pCurCmd != nullptr; }
    // For tests: from now on, the aFirst-th command that Undo or Redo applies (forward or
    // back, rollbacks counted) and the aRun - 1 after it fail as memory running out would.
    // 0 turns the faults off.
    void SetCmdFaultForTest(int aFirst, int aRun = 1)
    {
        m_FaultFirst = aFirst;
        m_FaultRun = aRun;
        m_FaultCount = 0;
    }

private:
    using CmdPtr = std::unique_ptr<SCommand>;
    using Step = std::vector<CmdPtr>;

    // Closes the pending command: into the open group while grouping, else recorded.
    void ProcessCurCmd();
    // The pending command, with the open group, becomes one new undo step.
    void AddToUndoListIfExist();
    void ClearUndoList();
    void ClearRedoList();
    // The pending command when it is of aType and names the same target (and aMergeable),
    // else null after closing the pending command.
    SCommand* CheckProcCurCmd(int aType, int aIndx, int aIndx2 = -1, bool aMergeable = true);

    // Apply a command forward or back, whole or not at all: 0, or the code of what refused it
    // (the material cannot hold the dialogue, paragraph or text, or a dialogue or paragraph
    // it names is not there), with the material as before the call.
    int ExecuteCmd(const SCommand& aCmd);
    int UndoCmd(const SCommand& aCmd);
    // ExecuteCmd or UndoCmd, memory running out reported as a code.
    int ApplyCmd(const SCommand& aCmd, bool aBack);
    // Applies a step back (undo, newest command first) or forward (redo, oldest first). When
    // a command fails, the ones already applied are reversed so the material is as before
    // the step; aRestored is false when even that failed.
    int ApplyStep(const Step& aStep, bool aBack, bool& aRestored);
    // Undo (aBack) or redo: the newest step of one list is applied and moves to the other.
    int MoveStep(bool aBack, bool* aMore, int* aMs);
    // After a step that could be neither applied nor reversed whole: the material matches
    // no recorded step any more, so every one of them is forgotten.
    void DropAllSteps();
    int GetCurMs(const SCommand* aCmd);

    bool IsDilgIndx(int aDilgIndx);
    bool IsDilgTime(int64_t aMs);
    // Runs an edit operation with its trace and the table rebuild; memory running out inside
    // it is reported, never thrown.
    template <typename F>
    int RunOper(const char* aFunc, F aBody);

    // The fixed part's edit primitives, without rebuilding the paragraph-to-dialogue table
    // each time: it depends only on the final times and paragraphs, so a step of thousands
    // of commands rebuilds it once, at its end (RebuildIfStale).
    // Each returns 0, or a code with nothing changed: an index that names no dialogue or
    // paragraph is -1, a block that cannot hold one more (or has no room: no dialogue block,
    // memory) its own code.
    // Inserts a dialogue (aDilgIndx 0..count) with its history record.
    int InsertDilgAndRecord(int aDilgIndx, int aBeginMs, int aEndMs);
    int DelDilgAndRecord(int aDilgIndx);
    int SetDilgTimes(int aDilgIndx, bool aSetBegin, int aBeginMs, bool aSetEnd, int aEndMs);
    int ShiftDilgs(int aFirst, int aLast, int aDeltaMs);
    int SplitPrgp(int aPrgpIndx, int aMs);
    int JoinPrgps(int aFirst, int aLast);
    int MovePrgpDelimit(int aPrgpIndx, int aMs);
    // 0, or kMtrlErr_Unexpected when memory ran out (the table is then rebuilt next time).
    int RebuildIfStale();
    // A command of many edits (automatic paragraphing inserts thousands of paragraphs) rebuilds
    // the table once, when it ends.
    int RebuildUnlessGrouping() { return m_Grouping ? 0 : RebuildIfStale(); }
    // Only dialogue aDilgIndx was retimed: a drag step follows it alone.
    void MarkDilgRetimed(int aDilgIndx);
    int SetText(int aType, int aDilgIndx, const QString& aTxt, const char* aFunc);
    int SetBmpIndx(int aType, int aDilgIndx, int aBitmapIndx, const char* aFunc);
    int SetSingleTime(bool aBegin, int aDilgIndx, int aMs, const char* aFunc);

    CMtrlInfoFixedV2* m_pFixed;
    CMtrlInfoHistV2* m_pHist;
    CDilgMgrV2* m_pDilgMgr;
    CBlockPrgpV2* m_pPrgp;
    std::vector<Step> m_UndoList;
    std::vector<Step> m_RedoList;
    CmdPtr m_pCurCmd;
    Step m_CurGroup;
    bool m_Grouping = false;
    bool m_TableStale = false;
    // The one dialogue retimed since the table was last right, -1 for none.
    int m_RetimedDilg = -1;
    // The undo list's length when the material was last saved or loaded; -1 once no undo or
    // redo can bring that state back.
    int m_SavedStep = 0;
    int m_FaultFirst = 0;
    int m_FaultRun = 0;
    int m_FaultCount = 0;
};

} // namespace NmMtrlInfoV2
