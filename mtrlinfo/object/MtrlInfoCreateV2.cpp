/*
 * Builds a new version-2 material. CIMtrlInfoCreateV2 owns a fixed-part builder and a history
 * builder and hands them out as the creation interfaces. CreateMtrl must come first: it makes the
 * fixed part at the base path plus the version-2 extension and loads a history only when a history
 * extension is given. The setters called in between forward to whatever CreateMtrl made.
 * SaveToMtrlFile writes the fixed file and then any prepared history, holding back each folder
 * sync so a folder the two share is synced once at the end.
 */
#include "mtrlinfo/object/MtrlInfoCreateV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileReplace.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"

#include <QFile>

#include <new>

namespace NmMtrlInfoV2 {

CIMtrlInfoFixedCreateV2::CIMtrlInfoFixedCreateV2() = default;
CIMtrlInfoFixedCreateV2::~CIMtrlInfoFixedCreateV2() = default;

int CIMtrlInfoFixedCreateV2::setPrgpTimeRange(int aPrgpIndx, int aBeginMs, int aEndMs)
{
    return m_pPrgp != nullptr ? m_pPrgp->setPrgpTimeRange(aPrgpIndx, aBeginMs, aEndMs) : -1;
}

int CIMtrlInfoFixedCreateV2::setDilgBeginMs(int aDilgIndx, int aMs)
{
    return m_pDilgMgr != nullptr ? m_pDilgMgr->setDilgBeginMs(aDilgIndx, aMs) : 0;
}

int CIMtrlInfoFixedCreateV2::setDilgEndMs(int aDilgIndx, int aMs)
{
    return m_pDilgMgr != nullptr ? m_pDilgMgr->setDilgEndMs(aDilgIndx, aMs) : 0;
}

int CIMtrlInfoFixedCreateV2::setDilgOrigTxt(int aDilgIndx, const QString& aTxt)
{
    return m_pDilgMgr != nullptr ? m_pDilgMgr->setDilgOrigTxt(aDilgIndx, aTxt) : 0;
}

int CIMtrlInfoFixedCreateV2::setDilgTranTxt(int aDilgIndx, const QString& aTxt)
{
    return m_pDilgMgr != nullptr ? m_pDilgMgr->setDilgTranTxt(aDilgIndx, aTxt) : 0;
}

int CIMtrlInfoFixedCreateV2::setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                                             const QString& aTranName)
{
    return m_pDilgMgr != nullptr ? m_pDilgMgr->setVobSubHdrTxt(aOrigId, aOrigName, aTranId, aTranName) : 0;
}

int CIMtrlInfoFixedCreateV2::setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4)
{
    return m_pDilgMgr != nullptr ? m_pDilgMgr->setVobSubPalette(aPalette16, aUseCustom, aCustom4) : 0;
}

int CIMtrlInfoFixedCreateV2::AddDilgOrigGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset)
{
    return m_pDilgMgr != nullptr ? m_pDilgMgr->AddDilgOrigGlyph(aDilgIndx, aPacket, aSize, aCtrlOffset) : 0;
}

int CIMtrlInfoFixedCreateV2::AddDilgTranGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset)
{
    return m_pDilgMgr != nullptr ? m_pDilgMgr->AddDilgTranGlyph(aDilgIndx, aPacket, aSize, aCtrlOffset) : 0;
}

int CIMtrlInfoFixedCreateV2::CreateFixedFile(const QString& aPath, int aPrgpCount, int aDilgCount,
                                             const QString& aAudioExt, int aKind)
{
    // These two pointers into the old part are cleared before the reset below destroys that part.
    // If the allocation then fails, the setters find null rather than pointers to a freed object.
    m_pDilgMgr = nullptr;
    m_pPrgp = nullptr;
    // With nothrow new a failed allocation leaves m_pFixed null. The old part is already gone, and
    // the setters fall back to their defaults.
    m_pFixed.reset(new (std::nothrow) CMtrlInfoFixedCreateV2());
    if (!m_pFixed) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 1, "%s", "new CMtrlInfoFixedCreate();\terror");
        return 0;
    }
    m_pFixed->Prepare(aPath, aPrgpCount, aDilgCount, aAudioExt, aKind);
    // Both are owned by m_pFixed. They stay valid until the next CreateFixedFile or the
    // destruction of this object.
    m_pDilgMgr = m_pFixed->GetDilgMgr();
    m_pPrgp = m_pFixed->GetPrgpBlock();
    return 0;
}

int CIMtrlInfoFixedCreateV2::SaveToMtrlFixedFile(bool aDeferFolderSync)
{
    if (!m_pFixed) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "No material created yet!\n");
        return kMtrlErr_ProgBug;
    }
    return m_pFixed->SaveToMtrlFixedFile(aDeferFolderSync);
}

CIMtrlInfoHistCreateV2::CIMtrlInfoHistCreateV2() = default;
CIMtrlInfoHistCreateV2::~CIMtrlInfoHistCreateV2() = default;

int CIMtrlInfoHistCreateV2::setLrnModeTotalDur(int aMode, int64_t aValue)
{
    // m_pHist is null before PrepareHist and after DropHist; each setter then does nothing and
    // answers 0.
    return m_pHist ? m_pHist->setLrnModeTotalDur(aMode, aValue) : 0;
}

int CIMtrlInfoHistCreateV2::setLrnModeFrstTime(int aMode, int64_t aValue)
{
    return m_pHist ? m_pHist->setLrnModeFrstTime(aMode, aValue) : 0;
}

int CIMtrlInfoHistCreateV2::setLrnModeLastTime(int aMode, int64_t aValue)
{
    return m_pHist ? m_pHist->setLrnModeLastTime(aMode, aValue) : 0;
}

int CIMtrlInfoHistCreateV2::setLrnModeLastPos(int aMode, int aPos)
{
    return m_pHist ? m_pHist->setLrnModeLastPos(aMode, aPos) : 0;
}

int CIMtrlInfoHistCreateV2::setDilgMark(int aType, int aDilgIndx, int aValue)
{
    return m_pHist ? m_pHist->setDilgMark(aType, aDilgIndx, aValue) : 0;
}

int CIMtrlInfoHistCreateV2::PrepareHist(const char* aPath, int aDilgCount)
{
    // Plain new, so a failed allocation throws. Any earlier history is replaced even when the load
    // below fails.
    m_pHist.reset(new CMtrlInfoHistV2());
    return m_pHist->LoadFromMtrlHistFile(aPath, aDilgCount);
}

void CIMtrlInfoHistCreateV2::DropHist() { m_pHist.reset(); }

int CIMtrlInfoHistCreateV2::UpdateToMtrlHistFile(bool aDeferFolderSync)
{
    // With no history there is nothing to write, and the answer is 0.
    if (!m_pHist)
        return 0;
    NmUtils::CFileReplace out;
    const int result = m_pHist->PrepareUpdate(out);
    // A zero result with no file prepared means nothing is to be written. The old file is then
    // left untouched.
    if (result != 0 || !out.IsPrepared())
        return result;
    // This must be set before FinishUpdate renames the file, or the folder would be synced there
    // as well as by the caller.
    if (aDeferFolderSync)
        out.DeferFolderSync();
    return m_pHist->FinishUpdate(out, true);
}

CIMtrlInfoCreateV2::CIMtrlInfoCreateV2() = default;
CIMtrlInfoCreateV2::~CIMtrlInfoCreateV2() = default;

// Both are members, so the same two pointers come back for this object's whole life across every
// CreateMtrl.
NmMtrlInfo::NmV2::IMtrlInfoCreateFixed* CIMtrlInfoCreateV2::GetMtrlInfoCreateFixed() { return &m_Fixed; }
NmMtrlInfo::NmV2::IMtrlInfoCreateHist* CIMtrlInfoCreateV2::GetMtrlInfoCreateHist() { return &m_Hist; }

int CIMtrlInfoCreateV2::CreateMtrl(const QString& aFixedBase, const char* aHistBase, int aPrgpCount, int aDilgCount,
                                   const QString& aAudioExt, const char* aHistExt, EnDilgKind aKind)
{
    // Cleared first so that SaveToMtrlFile neither writes nor syncs the history of an earlier
    // CreateMtrl when this one has none.
    m_HistPrepared = false;
    // For example, a base of /m/lesson1 gives /m/lesson1 followed by a dot and the version-2
    // extension.
    const QString fixedPath = aFixedBase + QLatin1Char('.') + GetFixedFileExtV2();
    m_Fixed.CreateFixedFile(fixedPath, aPrgpCount, aDilgCount, aAudioExt, aKind);
    // Kept for the single folder sync in SaveToMtrlFile, which comes after the history's rename.
    m_FixedFolder = NmUtils::FolderOf(QFile::encodeName(fixedPath));
    if (aHistExt != nullptr && *aHistExt != '\0') {
        // A null aHistBase counts as empty, so the path is then just a dot and the extension. A
        // base of /m/lesson1 with extension hst gives /m/lesson1.hst.
        const std::string path = std::string(aHistBase != nullptr ? aHistBase : "") + "." + aHistExt;
        m_HistFolder = NmUtils::FolderOf(QByteArray::fromStdString(path));
        // A failed load is not reported here: what it left is written only if it changes.
        m_Hist.PrepareHist(path.c_str(), aDilgCount);
        m_HistPrepared = true;
    } else {
        // The history of an earlier CreateMtrl must not take setters meant for none.
        m_Hist.DropHist();
    }
    return 0;
}

int CIMtrlInfoCreateV2::SaveToMtrlFile()
{
    // Each file is synced before its rename as always; their folder, which they usually share,
    // is synced once after both renames rather than after each.
    const int result = m_Fixed.SaveToMtrlFixedFile(true);
    if (result != 0)
        return result;
    // The history is reached only after a fixed save that returned 0. A fixed failure returns
    // above, before any folder is synced.
    const int histResult = m_HistPrepared ? m_Hist.UpdateToMtrlHistFile(true) : 0;
    // The fixed folder is synced even when the history failed, because the fixed file has already
    // been renamed.
    NmUtils::SyncFolder(m_FixedFolder);
    // The history folder needs its own sync only when it differs from the fixed one. The answer is
    // the history's result.
    if (m_HistPrepared && m_HistFolder != m_FixedFolder)
        NmUtils::SyncFolder(m_HistFolder);
    return histResult;
}

} // namespace NmMtrlInfoV2
