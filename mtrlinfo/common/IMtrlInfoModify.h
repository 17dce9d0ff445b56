#pragma once
// The modification part of the material object: every change the modification mode makes to
// the loaded material, applied at once and kept as a command that can be undone and redone.
// Repeated edits of one target merge into one command; the edits between BeginCommand and
// EndCommand become one undo step. Times are ms, indexes 0-based.
//
// An edit returns 0 when it was applied and recorded. It returns -1 and changes and records
// nothing for a dialogue or paragraph index outside the material, and for a dialogue time
// below 0 or past the material's duration (when the duration is known, above 0); an edit the
// material cannot hold (its stored limits) returns the material's status code, likewise
// changing and recording nothing.
#include <QString>

namespace NmMtrlInfo {

class IMtrlInfoModify {
public:
    // Undoes the newest step. *aMore: a step is left to undo; *aMs: where the view should go,
    // -1 for nowhere in particular. 0 when the step was undone whole (or there was none).
    // A step the material refuses part way (memory, a dialogue it cannot hold again) is
    // reversed, stays where it was and its code is returned, *aMs -1. Should even the
    // reversal fail, the material keeps what was applied and every recorded step is
    // forgotten, since none of them fits the material any more.
    virtual int Undo(bool* aMore, int* aMs) = 0;
    // Redoes the newest undone step; *aMore: a step is left to redo. Failures as for Undo.
    virtual int Redo(bool* aMore, int* aMs) = 0;
    // Forgets every recorded edit.
    virtual int ClearUndoRedoList() = 0;
    virtual int BeginCommand() = 0;
    virtual int EndCommand() = 0;
    // An empty dialogue at aDilgIndx (0..count) with these times, and its history record.
    virtual int InsertDialogue(int aDilgIndx, int aBeginMs, int aEndMs) = 0;
    virtual int DelDialogue(int aDilgIndx) = 0;
    virtual int setDilgBeginMs(int aDilgIndx, int aMs) = 0;
    virtual int setDilgEndMs(int aDilgIndx, int aMs) = 0;
    // Moves dialogues aFirst..aLast by aDeltaMs (none when aFirst > aLast); refused whole
    // when any of their times would leave the material.
    virtual int AdjustGroupTime(int aFirst, int aLast, int aDeltaMs) = 0;
    virtual int setDilgOrigTxt(int aDilgIndx, const QString& aTxt) = 0;
    virtual int setDilgTranTxt(int aDilgIndx, const QString& aTxt) = 0;
    // A stored VobSub picture number, or -1 for none; nothing on a text material.
    virtual int setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx) = 0;
    virtual int setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx) = 0;
    // The picture number: 0 on a material that is not VobSub, -1 for a bad index.
    virtual int getDilgOrigBitmapIndx(int aDilgIndx) = 0;
    virtual int getDilgTranBitmapIndx(int aDilgIndx) = 0;
    // Splits the paragraph that holds aMs (the last one when none does) at aMs.
    virtual int InsertPrgp(int aMs) = 0;
    // Merges paragraphs aFirst..aLast into one; nothing when aFirst >= aLast.
    virtual int MergePrgp(int aFirst, int aLast) = 0;
    // The paragraph's end, the time of the delimiter after it; -1 for a bad index, with
    // *aMs the last paragraph's end.
    virtual int getPrgpEndMs(int aPrgpIndx, int* aMs) = 0;
    // Moves the delimiter after paragraph aPrgpIndx (its end and the next one's begin).
    virtual int SetPrgpDelimitMs(int aPrgpIndx, int aMs) = 0;
    // The material in memory now equals the one on disk (it was just saved): the edit still
    // open for merging is closed, so that later edits make steps of their own, and this place
    // in the undo history is remembered.
    virtual int MarkSavedState() = 0;
    // The undo history stands where it stood at the last MarkSavedState, or at the last
    // ClearUndoRedoList. False once that place was dropped (a new edit after undoing past it).
    virtual bool IsAtSavedState() = 0;
    virtual ~IMtrlInfoModify() = default;
};

} // namespace NmMtrlInfo
