#include "mtrlmake/sub2mtrl/SubToMtrlBase.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlMake {

int CSubToMtrlBase::SetOutDir(const QString& aOutDir)
{
    m_OutDir = aOutDir;
    return 0;
}

int CSubToMtrlBase::SetAudioExt(const QString& aAudioExt)
{
    m_AudioExt = aAudioExt;
    return 0;
}

void CSubToMtrlBase::Clear()
{
    m_pMtrlInfoCreateFixed = nullptr;
    m_pMtrlInfoCreate.reset();
    m_Warnings.clear();
}

int CSubToMtrlBase::Fail(QString* aError, const QString& aText, const char* aFormat, const char* aArg)
{
    if (aError != nullptr)
        *aError = aText;
    DBG_LOG_AS(m_LogFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 4, aFormat, aArg);
    m_pMtrlInfoCreateFixed = nullptr;
    m_pMtrlInfoCreate.reset();
    return -1;
}

} // namespace NmMtrlMake
