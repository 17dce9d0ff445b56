/*
 * Holds the single material of the VobSub and DVD wizards. Setters store the media file, the
 * VobSub path and the language indexes, and MakeMtrlName derives the name and marks the grouping
 * ready. Until then, the media, name and VobSub getters clear their outputs and return -1. The
 * index argument is ignored throughout.
 */
#include "mtrlmake/grouping/1SubGrouping.h"

#include "foundation/files/PathText.h"
#include "mtrlmake/grouping/MtrlName.h"

namespace NmMtrlMake {
namespace NmCommon {

// Count is the ready flag itself: 0 before MakeMtrlName and 1 after.
int C1SubGrouping::Count() { return m_bReady; }

int C1SubGrouping::GetMediaFile(int, QString& aFile)
{
    if (m_bReady != 1) {
        aFile.clear();
        return -1;
    }
    aFile = m_MediaFile;
    return 0;
}

int C1SubGrouping::GetMtrlName(int, QString& aName)
{
    if (m_bReady != 1) {
        aName.clear();
        return -1;
    }
    aName = m_MtrlName;
    return 0;
}

int C1SubGrouping::SetMtrlName(int, const QString& aName)
{
    if (!IsValidMtrlName(aName))
        return -1;
    m_MtrlName = aName;
    return 0;
}

int C1SubGrouping::SetAudioStreamIndx(int, int aStream)
{
    // A negative stream is ignored and the old index kept, and 0 is still returned.
    if (aStream >= 0)
        m_AudioStreamIndx = aStream;
    return 0;
}

int C1SubGrouping::GetAudioStreamIndx(int) { return m_AudioStreamIndx; }

int C1SubGrouping::GetVobSubFile(int, QString& aFile, int& aTargetLangIndx, int& aNativeLangIndx)
{
    if (m_bReady != 1) {
        aFile.clear();
        aTargetLangIndx = -1;
        aNativeLangIndx = -1;
        return -1;
    }
    aFile = m_VobSubFile;
    aTargetLangIndx = m_TargetLangIndx;
    aNativeLangIndx = m_NativeLangIndx;
    return 0;
}

int C1SubGrouping::GetTextSubFiles(int, QString&, QString&) { return 0; }

int C1SubGrouping::SetVobSubFile(const QString& aFile)
{
    m_VobSubFile = aFile;
    return 0;
}

int C1SubGrouping::SetMediaFile(const QString& aFile)
{
    m_MediaFile = aFile;
    return 0;
}

int C1SubGrouping::SetLangIndx(int aTargetLangIndx, int aNativeLangIndx)
{
    m_TargetLangIndx = aTargetLangIndx;
    m_NativeLangIndx = aNativeLangIndx;
    return 0;
}

int C1SubGrouping::MakeMtrlName()
{
    // For example, "/rip/Movie.vob" gives CleanMtrlName("Movie").
    m_MtrlName = CleanMtrlName(GetPathNoExt(GetFileNameOfPath(m_MediaFile)));
    m_bReady = 1;
    return 0;
}

int C1SubGrouping::Reset()
{
    m_VobSubFile.clear();
    m_MediaFile.clear();
    // The name survives Reset, but GetMtrlName returns -1 until MakeMtrlName runs again.
    m_bReady = 0;
    m_AudioStreamIndx = 0;
    m_TargetLangIndx = -1;
    m_NativeLangIndx = -1;
    return 0;
}

} // namespace NmCommon
} // namespace NmMtrlMake
