/*
 * Holds the three files and the name of the single-text wizard's one material. The grouping counts
 * as one ready material only after MakeMtrlName; until then the getters of files and name clear
 * their outputs and return -1. Every method ignores the index.
 */
#include "mtrlmake/grouping/Single2SubsGrouping.h"

#include "foundation/files/PathText.h"
#include "mtrlmake/grouping/MtrlName.h"

namespace NmMtrlMake {
namespace NmCommon {

// m_bReady is only ever 0 or 1, so it doubles as the material count.
int CSingle2SubsGrouping::Count() { return m_bReady; }

int CSingle2SubsGrouping::GetMediaFile(int, QString& aFile)
{
    if (m_bReady != 1) {
        aFile.clear();
        return -1;
    }
    aFile = m_MediaFile;
    return 0;
}

int CSingle2SubsGrouping::GetMtrlName(int, QString& aName)
{
    if (m_bReady != 1) {
        aName.clear();
        return -1;
    }
    aName = m_MtrlName;
    return 0;
}

// Accepted whether or not the grouping is ready; the next MakeMtrlName replaces it.
int CSingle2SubsGrouping::SetMtrlName(int, const QString& aName)
{
    if (!IsValidMtrlName(aName))
        return -1;
    m_MtrlName = aName;
    return 0;
}

int CSingle2SubsGrouping::SetAudioStreamIndx(int, int aStream)
{
    // A negative stream is ignored, yet the call still answers 0.
    if (aStream >= 0)
        m_AudioStreamIndx = aStream;
    return 0;
}

int CSingle2SubsGrouping::GetAudioStreamIndx(int) { return m_AudioStreamIndx; }

// Leaves every output unchanged: this grouping has no VobSub input.
int CSingle2SubsGrouping::GetVobSubFile(int, QString&, int&, int&) { return 0; }

int CSingle2SubsGrouping::GetTextSubFiles(int, QString& aTargetFile, QString& aNativeFile)
{
    if (m_bReady != 1) {
        aTargetFile.clear();
        aNativeFile.clear();
        return -1;
    }
    aTargetFile = m_TargetSubFile;
    aNativeFile = m_NativeSubFile;
    return 0;
}

int CSingle2SubsGrouping::SetTargetSubFile(const QString& aFile)
{
    m_TargetSubFile = aFile;
    return 0;
}

int CSingle2SubsGrouping::SetNativeSubFile(const QString& aFile)
{
    m_NativeSubFile = aFile;
    return 0;
}

int CSingle2SubsGrouping::SetMediaFile(const QString& aFile)
{
    m_MediaFile = aFile;
    return 0;
}

int CSingle2SubsGrouping::MakeMtrlName()
{
    m_MtrlName = CleanMtrlName(GetPathNoExt(GetFileNameOfPath(m_MediaFile)));
    m_bReady = 1;
    return 0;
}

// m_bReady and the name stay as they were.
int CSingle2SubsGrouping::Reset()
{
    m_TargetSubFile.clear();
    m_NativeSubFile.clear();
    m_MediaFile.clear();
    return 0;
}

} // namespace NmCommon
} // namespace NmMtrlMake
