/*
 * Holds the converters' shared output settings and failure handling. MtrlFile builds the material
 * path from the folder and name. Fail and FailSave report the error, log it and drop the material
 * in progress.
 */
#include "mtrlmake/sub2mtrl/SubToMtrlBase.h"

#include "foundation/app/ErrorProcessing.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/PathText.h"
#include "mtrlinfo/common/MtrlErr.h"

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

// m_OutDir must end with a separator: "/out/" and "Film" give "/out/Film.mf2".
QString CSubToMtrlBase::MtrlFile(const QString& aMtrlName) const { return m_OutDir + aMtrlName + ".mf2"; }

void CSubToMtrlBase::Clear()
{
    m_pMtrlInfoCreateFixed = nullptr;
    m_pMtrlInfoCreate.reset();
    m_Warnings.clear();
}

int CSubToMtrlBase::Fail(QString* aError, const QString& aText, const QString& aFile, const char* aFormat,
                         const char* aArg)
{
    if (aError != nullptr)
        *aError = aFile.isEmpty() ? aText : NameTheFile(aText, aFile);
    DBG_LOG_AS(m_LogFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 4, aFormat, aArg);
    m_pMtrlInfoCreateFixed = nullptr;
    m_pMtrlInfoCreate.reset();
    return -1;
}

int CSubToMtrlBase::FailSave(QString* aError, int aCode, const QString& aBase, const char* aLog)
{
    QString text = CErrorProcessing::GetMtrlErrText(aCode, aBase);
    // A code without a text of its own is still a file that could not be written.
    if (text.isEmpty())
        text = CErrorProcessing::GetMtrlErrText(kMtrlErr_Write, aBase);
    // The file is named only when the text does not already contain aBase, so it is never named
    // twice; aLog goes through "%s" so it is never read as a format.
    return Fail(aError, text, text.contains(aBase) ? QString() : aBase + ".mf2", "%s", aLog);
}

} // namespace NmMtrlMake
