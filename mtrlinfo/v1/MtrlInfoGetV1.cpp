/*
 * Implements the version-1 reader facade. CIMtrlInfoGetV1::Load clears and reloads the fixed
 * reader, lets the fixed part cache the loaded kind and block, then reads the history only when
 * its file can be read. The fixed part answers from the cached block and falls back to zero or
 * empty results when no block of the asked kind is loaded. The history part forwards to its
 * reader. CreateMtrlInfoGetV1 builds the three objects and hands both parts to the facade.
 */
#include "mtrlinfo/v1/MtrlInfoGetV1.h"

#include "foundation/files/FileMode.h"
#include "mtrlinfo/common/MtrlFileMode.h"
#include "mtrlinfo/container/MtrlFileVersion.h"

#include <new>

namespace NmMtrlInfoV1 {

// Called after every load attempt, failed ones included. The reader's Reset dropped the old block,
// so the cached pointers are cleared first and taken again only from a loaded reader.
void CIMtrlInfoGetFixedV1::TakeLoaded()
{
    m_pTxt = nullptr;
    m_pVobSub = nullptr;
    m_Kind = 2;
    if (!m_Reader.IsLoaded())
        return;
    m_Kind = m_Reader.getDilgKind();
    m_pTxt = m_Reader.GetDilgInfoTxt();
    m_pVobSub = m_Reader.GetDilgInfoVobSub();
}

int CIMtrlInfoGetFixedV1::getDilgBeginMs(int aDilgIndx)
{
    // The text block is asked first, then VobSub; with neither loaded the time is 0. getDilgEndMs
    // follows the same order.
    if (m_pTxt)
        return m_pTxt->getDilgBeginMs(aDilgIndx);
    if (m_pVobSub)
        return m_pVobSub->getDilgBeginMs(aDilgIndx);
    return 0;
}

int CIMtrlInfoGetFixedV1::getDilgEndMs(int aDilgIndx)
{
    if (m_pTxt)
        return m_pTxt->getDilgEndMs(aDilgIndx);
    if (m_pVobSub)
        return m_pVobSub->getDilgEndMs(aDilgIndx);
    return 0;
}

QString CIMtrlInfoGetFixedV1::getDilgOrigTxt(int aDilgIndx)
{
    return m_pTxt ? m_pTxt->getDilgOrigTxt(aDilgIndx) : QString();
}

QString CIMtrlInfoGetFixedV1::getDilgTranTxt(int aDilgIndx)
{
    return m_pTxt ? m_pTxt->getDilgTranTxt(aDilgIndx) : QString();
}

int CIMtrlInfoGetFixedV1::getVobSubHdrTxt(QString* aOrigId, QString* aOrigName, QString* aTranId, QString* aTranName)
{
    if (m_pVobSub) {
        m_pVobSub->getVobSubHdrTxt(aOrigId, aOrigName, aTranId, aTranName);
        return 0;
    }
    // Without a VobSub block every non-null output is emptied, so the caller never keeps text from
    // before the call.
    for (QString* txt : {aOrigId, aOrigName, aTranId, aTranName})
        if (txt)
            txt->clear();
    return 0;
}

int CIMtrlInfoGetFixedV1::getVobSubPalette(uint32_t* aPalette16, bool* aUseCustom, uint32_t* aCustom4)
{
    // Without a VobSub block the outputs are left as the caller set them, and 0 is still returned.
    if (m_pVobSub)
        m_pVobSub->getVobSubPalette(aPalette16, aUseCustom, aCustom4);
    return 0;
}

int CIMtrlInfoGetFixedV1::getDilgOrigRawPacket(int aDilgIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset)
{
    if (m_pVobSub)
        return m_pVobSub->getDilgOrigRawPacket(aDilgIndx, aPacket, aSize, aCtrlOffset);
    // Without a VobSub block the result is still 0, with size and control offset zeroed and
    // *aPacket left as the caller set it.
    if (aSize)
        *aSize = 0;
    if (aCtrlOffset)
        *aCtrlOffset = 0;
    return 0;
}

int CIMtrlInfoGetFixedV1::getDilgTranRawPacket(int aDilgIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset)
{
    if (m_pVobSub)
        return m_pVobSub->getDilgTranRawPacket(aDilgIndx, aPacket, aSize, aCtrlOffset);
    if (aSize)
        *aSize = 0;
    if (aCtrlOffset)
        *aCtrlOffset = 0;
    return 0;
}

int CIMtrlInfoGetHistV1::getLrnModeLastPos(int aMode, int* aPos)
{
    // The reader returns the position directly. It is copied out only when aPos is given, and the
    // result is 0 in every case.
    if (aPos)
        *aPos = m_Reader.getLrnModeLastPos(aMode);
    return 0;
}

CIMtrlInfoGetV1::CIMtrlInfoGetV1(CIMtrlInfoGetFixedV1* aFixed, CIMtrlInfoGetHistV1* aHist)
    : m_pFixed(aFixed), m_pHist(aHist)
{}

CIMtrlInfoGetV1::~CIMtrlInfoGetV1()
{
    delete m_pFixed;
    delete m_pHist;
}

int CIMtrlInfoGetV1::getDilgCount() { return m_pFixed->GetReader().getDilgCount(); }

int CIMtrlInfoGetV1::Load(const QString& aBase, const QString& aHistExt)
{
    m_HasHist = false;
    // Both readers are cleared first, so a failed load leaves nothing of the previous material
    // behind.
    if (m_pFixed->GetReader().IsLoaded())
        m_pFixed->GetReader().Reset();
    if (m_pHist->GetReader().IsHistLoaded())
        m_pHist->GetReader().ResetHist();

    const int fixed =
        m_pFixed->GetReader().LoadFromFixedFile(aBase + QLatin1Char('.') + NmMtrlInfo::GetFixedFileExtV1());
    // Runs whether or not the load failed, so the cached kind and block always match the reader's
    // state.
    m_pFixed->TakeLoaded();
    if (fixed != 0)
        return fixed;

    const QString histPath = aBase + QLatin1Char('.') + aHistExt;
    const int mode = NmMtrlInfoCommon::NmBaseFileOper::CFileMode::GetFileMode(histPath);
    // A missing, write-only or unreadable history is no error: the load succeeds with HasHist
    // false.
    if (mode != NmUtils::CFileMode::kFileMode_ReadWrite && mode != NmUtils::CFileMode::kFileMode_ReadOnly)
        return 0;
    // The fixed file's dialogue count lets the history reader check its header. A mismatch is not
    // an error there, so HasHist becomes true over a fresh, zero-filled history.
    if (const int r = m_pHist->GetReader().LoadFromMtrlHistFile(histPath, getDilgCount()))
        return r;
    m_HasHist = true;
    return 0;
}

} // namespace NmMtrlInfoV1

namespace NmMtrlInfo {

NmV1::IMtrlInfoGetV1* CreateMtrlInfoGetV1()
{
    auto* fixed = new (std::nothrow) NmMtrlInfoV1::CIMtrlInfoGetFixedV1;
    auto* hist = new (std::nothrow) NmMtrlInfoV1::CIMtrlInfoGetHistV1;
    // Allocation uses nothrow new. If any of the three fails, the parts built so far are deleted
    // and null is returned. On success the facade owns both parts.
    auto* info = fixed && hist ? new (std::nothrow) NmMtrlInfoV1::CIMtrlInfoGetV1(fixed, hist) : nullptr;
    if (!info) {
        delete fixed;
        delete hist;
    }
    return info;
}

} // namespace NmMtrlInfo
