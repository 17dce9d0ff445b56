#include "mtrlmake/sub2mtrl/SubToMtrlBase.h"

#include "foundation/dbglog/DbgLogMain.h"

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
    g_DbgLogMain.Log(4, NmDbg::kDbgCat_MtrlMake, 4, m_LogFunc, aFormat, aArg);
    m_pMtrlInfoCreateFixed = nullptr;
    m_pMtrlInfoCreate.reset();
    return -1;
}

} // namespace NmMtrlMake
