/*
 * Forwards each creation call unchanged to the version-2 creation object and returns its result.
 * The history part wraps the version-2 history pointer taken at construction. While that pointer
 * is null, every history setter stores nothing and returns 0. CreateMtrlInfoCreate builds both
 * objects with nothrow new and returns null if either allocation fails.
 */
#include "mtrlinfo/facade/MtrlInfoCreate.h"

#include "mtrlinfo/object/MtrlInfoCreateV2.h"

#include <new>

namespace NmMtrlInfo {

int CIMtrlInfoCreateHist::setLrnModeTotalDur(int aMode, int64_t aValue)
{
    return m_pV2 != nullptr ? m_pV2->setLrnModeTotalDur(aMode, aValue) : 0;
}

int CIMtrlInfoCreateHist::setLrnModeFrstTime(int aMode, int64_t aValue)
{
    return m_pV2 != nullptr ? m_pV2->setLrnModeFrstTime(aMode, aValue) : 0;
}

int CIMtrlInfoCreateHist::setLrnModeLastTime(int aMode, int64_t aValue)
{
    return m_pV2 != nullptr ? m_pV2->setLrnModeLastTime(aMode, aValue) : 0;
}

int CIMtrlInfoCreateHist::setLrnModeLastPos(int aMode, int aPos)
{
    return m_pV2 != nullptr ? m_pV2->setLrnModeLastPos(aMode, aPos) : 0;
}

int CIMtrlInfoCreateHist::setDilgMark(int aType, int aDilgIndx, int aValue)
{
    return m_pV2 != nullptr ? m_pV2->setDilgMark(aType, aDilgIndx, aValue) : 0;
}

// aV2 is dereferenced right here in the initializer list to fetch its history part, so it must not
// be null.
CIMtrlInfoCreate::CIMtrlInfoCreate(NmV2::IMtrlInfoCreate* aV2) : m_pV2(aV2), m_Hist(aV2->GetMtrlInfoCreateHist()) {}

CIMtrlInfoCreate::~CIMtrlInfoCreate() = default;

IMtrlInfoCreateFixed* CIMtrlInfoCreate::GetMtrlInfoCreateFixed() { return m_pV2->GetMtrlInfoCreateFixed(); }
IMtrlInfoCreateHist* CIMtrlInfoCreate::GetMtrlInfoCreateHist() { return &m_Hist; }

int CIMtrlInfoCreate::CreateMtrl(const QString& aFixedBase, const char* aHistBase, int aPrgpCount, int aDilgCount,
                                 const QString& aAudioExt, const char* aHistExt, EnDilgKind aKind)
{
    return m_pV2->CreateMtrl(aFixedBase, aHistBase, aPrgpCount, aDilgCount, aAudioExt, aHistExt, aKind);
}

int CIMtrlInfoCreate::SaveToMtrlFile() { return m_pV2->SaveToMtrlFile(); }

IMtrlInfoCreate* CreateMtrlInfoCreate()
{
    // v2 stays under unique_ptr until the facade exists. If the facade cannot be allocated, v2 is
    // deleted on return. Once the facade exists it owns v2, so release prevents a second delete.
    std::unique_ptr<NmV2::IMtrlInfoCreate> v2(new (std::nothrow) NmMtrlInfoV2::CIMtrlInfoCreateV2());
    if (!v2)
        return nullptr;
    CIMtrlInfoCreate* create = new (std::nothrow) CIMtrlInfoCreate(v2.get());
    if (create != nullptr)
        v2.release();
    return create;
}

} // namespace NmMtrlInfo
