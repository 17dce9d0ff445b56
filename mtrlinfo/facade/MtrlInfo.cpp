#include "mtrlinfo/facade/MtrlInfo.h"

#include "mtrlinfo/container/MtrlInfoFixedHdrGlblV2.h"
#include "mtrlinfo/object/MtrlInfoV2.h"

#include <new>

namespace NmMtrlInfo {

CIMtrlInfo::CIMtrlInfo(NmV2::IMtrlInfo* aV2) : m_pV2(aV2), m_Modify(aV2->GetMtrlInfoModify()) {}

CIMtrlInfo::~CIMtrlInfo() = default;

IMtrlInfoFixed* CIMtrlInfo::GetMtrlInfoFixed() { return m_pV2->GetMtrlInfoFixed(); }
IMtrlInfoHist* CIMtrlInfo::GetMtrlInfoHist() { return m_pV2->GetMtrlInfoHist(); }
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
