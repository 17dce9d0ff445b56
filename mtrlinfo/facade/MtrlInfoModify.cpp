/*
 * Passes every modification call, with its arguments and its result, straight to the version-2
 * object behind m_pV2. Nothing is checked, cached or translated here. The text, bitmap-index,
 * undo/redo and saved-state calls therefore behave exactly as that object defines them. A change
 * to argument order or meaning has to be made on both sides at once.
 */
#include "mtrlinfo/facade/IMtrlInfoModify.h"

namespace NmMtrlInfo {

// Both out-pointers go through as given. Whether they may be null, and what they receive, is up to
// the version-2 object.
int CIMtrlInfoModify::Undo(bool* aMore, int* aMs) { return m_pV2->Undo(aMore, aMs); }
int CIMtrlInfoModify::Redo(bool* aMore, int* aMs) { return m_pV2->Redo(aMore, aMs); }
int CIMtrlInfoModify::ClearUndoRedoList() { return m_pV2->ClearUndoRedoList(); }
// The facade only forwards these two calls. It keeps no nesting count of its own, so pairing them
// is left to the caller and the version-2 object.
int CIMtrlInfoModify::BeginCommand() { return m_pV2->BeginCommand(); }
int CIMtrlInfoModify::EndCommand() { return m_pV2->EndCommand(); }

int CIMtrlInfoModify::InsertDialogue(int aDilgIndx, int aBeginMs, int aEndMs)
{
    return m_pV2->InsertDialogue(aDilgIndx, aBeginMs, aEndMs);
}

int CIMtrlInfoModify::DelDialogue(int aDilgIndx) { return m_pV2->DelDialogue(aDilgIndx); }
int CIMtrlInfoModify::setDilgBeginMs(int aDilgIndx, int aMs) { return m_pV2->setDilgBeginMs(aDilgIndx, aMs); }
int CIMtrlInfoModify::setDilgEndMs(int aDilgIndx, int aMs) { return m_pV2->setDilgEndMs(aDilgIndx, aMs); }

int CIMtrlInfoModify::AdjustGroupTime(int aFirst, int aLast, int aDeltaMs)
{
    return m_pV2->AdjustGroupTime(aFirst, aLast, aDeltaMs);
}

int CIMtrlInfoModify::setDilgOrigTxt(int aDilgIndx, const QString& aTxt)
{
    return m_pV2->setDilgOrigTxt(aDilgIndx, aTxt);
}

int CIMtrlInfoModify::setDilgTranTxt(int aDilgIndx, const QString& aTxt)
{
    return m_pV2->setDilgTranTxt(aDilgIndx, aTxt);
}

int CIMtrlInfoModify::setDilgOrigBitmapIndx(int aDilgIndx, int aBitmapIndx)
{
    return m_pV2->setDilgOrigBitmapIndx(aDilgIndx, aBitmapIndx);
}

int CIMtrlInfoModify::setDilgTranBitmapIndx(int aDilgIndx, int aBitmapIndx)
{
    return m_pV2->setDilgTranBitmapIndx(aDilgIndx, aBitmapIndx);
}

int CIMtrlInfoModify::getDilgOrigBitmapIndx(int aDilgIndx) { return m_pV2->getDilgOrigBitmapIndx(aDilgIndx); }
int CIMtrlInfoModify::getDilgTranBitmapIndx(int aDilgIndx) { return m_pV2->getDilgTranBitmapIndx(aDilgIndx); }
// No paragraph index is passed from this side; the version-2 call receives only the time.
int CIMtrlInfoModify::InsertPrgp(int aMs) { return m_pV2->InsertPrgp(aMs); }
int CIMtrlInfoModify::MergePrgp(int aFirst, int aLast) { return m_pV2->MergePrgp(aFirst, aLast); }
// The end comes back through a pointer, which is handed on as given.
int CIMtrlInfoModify::getPrgpEndMs(int aPrgpIndx, int* aMs) { return m_pV2->getPrgpEndMs(aPrgpIndx, aMs); }
int CIMtrlInfoModify::SetPrgpDelimitMs(int aPrgpIndx, int aMs) { return m_pV2->SetPrgpDelimitMs(aPrgpIndx, aMs); }
int CIMtrlInfoModify::MarkSavedState() { return m_pV2->MarkSavedState(); }
bool CIMtrlInfoModify::IsAtSavedState() { return m_pV2->IsAtSavedState(); }

} // namespace NmMtrlInfo
