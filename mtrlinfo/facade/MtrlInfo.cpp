#include "mtrlinfo/facade/MtrlInfo.h"

#include "mtrlinfo/container/MtrlInfoFixedHdrGlblV2.h"
#include "mtrlinfo/object/MtrlInfoV2.h"

#include <new>

namespace NmMtrlInfo {

int CIMtrlInfoFixed::getDilgMgrType() { return m_pV2->getDilgMgrType(); }
EnDilgKind CIMtrlInfoFixed::getDilgKind() { return m_pV2->getDilgKind(); }
int CIMtrlInfoFixed::getDilgCount() { return m_pV2->getDilgCount(); }
int CIMtrlInfoFixed::getMtrlDurationMs() { return m_pV2->getMtrlDurationMs(); }
int CIMtrlInfoFixed::setMtrlDurationMs(int aMs) { return m_pV2->setMtrlDurationMs(aMs); }
int CIMtrlInfoFixed::getPrgpCount() { return m_pV2->getPrgpCount(); }

int CIMtrlInfoFixed::getPrgpDilgRange(int aPrgpIndx, int* aFirstDilg, int* aLastDilg)
{
    return m_pV2->getPrgpDilgRange(aPrgpIndx, aFirstDilg, aLastDilg);
}

int CIMtrlInfoFixed::getPrgpTimeRange(int aPrgpIndx, int* aBeginMs, int* aEndMs)
{
    return m_pV2->getPrgpTimeRange(aPrgpIndx, aBeginMs, aEndMs);
}

bool CIMtrlInfoFixed::HasDilgOrig() { return m_pV2->HasDilgOrig(); }
bool CIMtrlInfoFixed::HasDilgTran() { return m_pV2->HasDilgTran(); }
bool CIMtrlInfoFixed::HasDilgExtTxt() { return m_pV2->HasDilgExtTxt(); }
bool CIMtrlInfoFixed::HasDilgExtData() { return m_pV2->HasDilgExtData(); }
int CIMtrlInfoFixed::getDilgBeginMs(int aDilgIndx) { return m_pV2->getDilgBeginMs(aDilgIndx); }
int CIMtrlInfoFixed::getDilgEndMs(int aDilgIndx) { return m_pV2->getDilgEndMs(aDilgIndx); }
QString CIMtrlInfoFixed::getDilgOrigTxt(int aDilgIndx) { return m_pV2->getDilgOrigTxt(aDilgIndx); }
QString CIMtrlInfoFixed::getDilgTranTxt(int aDilgIndx) { return m_pV2->getDilgTranTxt(aDilgIndx); }

int CIMtrlInfoFixed::getDilgOrigBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                       int* aHeight)
{
    return m_pV2->getDilgOrigBitmap(aDilgIndx, aDispWidth, aPixels, aWidth, aHeight);
}

int CIMtrlInfoFixed::getDilgTranBitmap(int aDilgIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth,
                                       int* aHeight)
{
    return m_pV2->getDilgTranBitmap(aDilgIndx, aDispWidth, aPixels, aWidth, aHeight);
}

int CIMtrlInfoFixed::getDilgOrigBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor,
                                            const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return m_pV2->getDilgOrigBitmapColor(aDilgIndx, aDispWidth, aColor, aPixels, aWidth, aHeight);
}

int CIMtrlInfoFixed::getDilgTranBitmapColor(int aDilgIndx, int aDispWidth, const uint32_t* aColor,
                                            const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return m_pV2->getDilgTranBitmapColor(aDilgIndx, aDispWidth, aColor, aPixels, aWidth, aHeight);
}

int CIMtrlInfoHist::UpdateToMtrlHistFile() { return m_pV2->UpdateToMtrlHistFile(); }
int CIMtrlInfoHist::BeginLrnMode(int aMode, int64_t aTime) { return m_pV2->BeginLrnMode(aMode, aTime); }
int CIMtrlInfoHist::EndLrnMode(int aMode, int64_t aTime) { return m_pV2->EndLrnMode(aMode, aTime); }
int64_t CIMtrlInfoHist::getLrnModeTotalDur(int aMode) { return m_pV2->getLrnModeTotalDur(aMode); }
int64_t CIMtrlInfoHist::getLrnModeFrstTime(int aMode) { return m_pV2->getLrnModeFrstTime(aMode); }
int64_t CIMtrlInfoHist::getLrnModeLastTime(int aMode) { return m_pV2->getLrnModeLastTime(aMode); }
int CIMtrlInfoHist::getLrnModeLastPos(int aMode, int* aPos) { return m_pV2->getLrnModeLastPos(aMode, aPos); }
int CIMtrlInfoHist::setLrnModeLastPos(int aMode, int aPos) { return m_pV2->setLrnModeLastPos(aMode, aPos); }

int CIMtrlInfoHist::setDilgMark(int aType, int aDilgIndx, int aValue)
{
    return m_pV2->setDilgMark(aType, aDilgIndx, aValue);
}

uint8_t CIMtrlInfoHist::getDilgMark(int aType, int aDilgIndx) { return m_pV2->getDilgMark(aType, aDilgIndx); }

CIMtrlInfo::CIMtrlInfo(NmV2::IMtrlInfo* aV2)
    : m_pV2(aV2), m_Fixed(aV2->GetMtrlInfoFixed()), m_Hist(aV2->GetMtrlInfoHist()), m_Modify(aV2->GetMtrlInfoModify())
{}

CIMtrlInfo::~CIMtrlInfo() = default;

IMtrlInfoFixed* CIMtrlInfo::GetMtrlInfoFixed() { return &m_Fixed; }
IMtrlInfoHist* CIMtrlInfo::GetMtrlInfoHist() { return &m_Hist; }
IMtrlInfoModify* CIMtrlInfo::GetMtrlInfoModify() { return &m_Modify; }
bool CIMtrlInfo::IsMtrlLoaded() { return m_pV2->IsMtrlLoaded(); }
int CIMtrlInfo::SetHistFileExt(const char* aExt) { return m_pV2->SetHistFileExt(aExt); }

int CIMtrlInfo::LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase)
{
    return m_pV2->LoadFromMtrlFile(aFixedBase, aHistBase);
}

int CIMtrlInfo::CloseMtrl() { return m_pV2->CloseMtrl(); }
int CIMtrlInfo::UpdateToMtrlFile() { return m_pV2->UpdateToMtrlFile(); }
int CIMtrlInfo::ReloadMtrlFile() { return m_pV2->ReloadMtrlFile(); }
QString CIMtrlInfo::GetAudioFilePath() { return m_pV2->GetAudioFilePath(); }
QString CIMtrlInfo::GetMtrlName() { return m_pV2->GetMtrlName(); }
QString CIMtrlInfo::GetMtrlFileBase() { return m_pV2->GetMtrlFileBase(); }

bool CIMtrlInfo::IsMtrlOpenElsewhere() { return m_pV2->IsMtrlOpenElsewhere(); }

QString CIMtrlInfoGlbl::GetFixedFileExt() { return NmMtrlInfoV2::GetFixedFileExtV2(); }

IMtrlInfo* CreateMtrlInfo()
{
    std::unique_ptr<NmV2::IMtrlInfo> v2(NmMtrlInfoV2::CreateMtrlInfoV2());
    if (!v2)
        return nullptr;
    CIMtrlInfo* info = new (std::nothrow) CIMtrlInfo(v2.get());
    if (info != nullptr)
        v2.release();
    return info;
}

IMtrlInfoGlbl* GetMtrlInfoGlbl()
{
    static CIMtrlInfoGlbl s_Glbl;
    return &s_Glbl;
}

} // namespace NmMtrlInfo
