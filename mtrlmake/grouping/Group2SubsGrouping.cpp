/*
 * Pairs media files with a target and a native text subtitle by file name. The three lists are
 * stored sorted. AutoGrouping makes one candidate per media file and takes at most one matching
 * subtitle of each kind out of working copies, so no subtitle serves two media. Candidate names
 * can be edited before FinishGrouping copies the candidates whose status is not kGroupStatus_NoSub
 * into the groups. Getters clear their outputs and return -1 when IsGroupIndx or IsCandidateIndx
 * rejects the index.
 */
#include "mtrlmake/grouping/Group2SubsGrouping.h"

#include "foundation/files/PathText.h"
#include "mtrlmake/grouping/MtrlName.h"

namespace NmMtrlMake {
namespace NmCommon {
namespace {

// Takes the first path of aFiles named after aMediaBase out of the list; empty when none is.
QString TakeSubOfMedia(QStringList& aFiles, const QString& aMediaBase)
{
    // The lists are sorted case-sensitively, so the first match wins: for base "ep1", both
    // "ep1.en.srt" and "ep1.srt" match, and "ep1.en.srt" is taken.
    for (int i = 0; i < aFiles.size(); ++i) {
        if (CGroup2SubsGrouping::IsSubOfMedia(aFiles.at(i), aMediaBase))
            return aFiles.takeAt(i);
    }
    return QString();
}

} // namespace

bool CGroup2SubsGrouping::IsSubOfMedia(const QString& aSubFile, const QString& aMediaBase)
{
    // Whole file names only, taken literally: "a" must not claim "ab.srt", and brackets or
    // stars in a release name are plain characters.
    const QString name = GetFileNameOfPath(aSubFile);
    if (aMediaBase.isEmpty() || !name.startsWith(aMediaBase))
        return false;
    // After the prefix, the name must end or go on with a dot: base "a" accepts "a" and "a.srt"
    // but not "ab.srt". The comparison is case-sensitive.
    return name.size() == aMediaBase.size() || name.at(aMediaBase.size()) == u'.';
}

int CGroup2SubsGrouping::Count() { return m_Groups.size(); }

int CGroup2SubsGrouping::GetMediaFile(int aIndx, QString& aFile)
{
    if (!IsGroupIndx(aIndx)) {
        aFile.clear();
        return -1;
    }
    aFile = m_Groups.at(aIndx).mMediaFile;
    return 0;
}

int CGroup2SubsGrouping::GetMtrlName(int aIndx, QString& aName)
{
    if (!IsGroupIndx(aIndx)) {
        aName.clear();
        return -1;
    }
    aName = m_Groups.at(aIndx).mMtrlName;
    return 0;
}

int CGroup2SubsGrouping::SetMtrlName(int aIndx, const QString& aName)
{
    if (!IsGroupIndx(aIndx) || !IsValidMtrlName(aName))
        return -1;
    m_Groups[aIndx].mMtrlName = aName;
    return 0;
}

int CGroup2SubsGrouping::SetAudioStreamIndx(int aIndx, int aStream)
{
    if (!IsGroupIndx(aIndx))
        return -1;
    m_Groups[aIndx].mAudioStreamIndx = aStream;
    return 0;
}

int CGroup2SubsGrouping::GetAudioStreamIndx(int aIndx)
{
    // An index out of range gives stream 0, not an error code.
    return IsGroupIndx(aIndx) ? m_Groups.at(aIndx).mAudioStreamIndx : 0;
}

int CGroup2SubsGrouping::GetVobSubFile(int, QString&, int&, int&) { return 0; }

int CGroup2SubsGrouping::GetTextSubFiles(int aIndx, QString& aTargetFile, QString& aNativeFile)
{
    if (!IsGroupIndx(aIndx)) {
        aTargetFile.clear();
        aNativeFile.clear();
        return -1;
    }
    aTargetFile = m_Groups.at(aIndx).mTargetSubFile;
    aNativeFile = m_Groups.at(aIndx).mNativeSubFile;
    return 0;
}

int CGroup2SubsGrouping::SetTargetSubFiles(const QStringList& aFiles)
{
    m_TargetSubFiles = aFiles;
    m_TargetSubFiles.sort(Qt::CaseSensitive);
    return 0;
}

int CGroup2SubsGrouping::SetNativeSubFiles(const QStringList& aFiles)
{
    m_NativeSubFiles = aFiles;
    m_NativeSubFiles.sort(Qt::CaseSensitive);
    return 0;
}

int CGroup2SubsGrouping::SetMediaFiles(const QStringList& aFiles)
{
    m_MediaFiles = aFiles;
    m_MediaFiles.sort(Qt::CaseSensitive);
    return 0;
}

int CGroup2SubsGrouping::AutoGrouping()
{
    // Working copies leave the stored lists whole, so AutoGrouping can run again on the same
    // input.
    QStringList targets = m_TargetSubFiles;
    QStringList natives = m_NativeSubFiles;
    m_Candidates.clear();
    for (const QString& media : m_MediaFiles) {
        SRawStffsGroup group;
        const QString base = GetPathNoExt(GetFileNameOfPath(media));
        group.mMediaFile = media;
        group.mMtrlName = CleanMtrlName(base);
        group.mTargetSubFile = TakeSubOfMedia(targets, base);
        group.mNativeSubFile = TakeSubOfMedia(natives, base);
        // Counts the subtitles found: two gives kGroupStatus_BothSubs, one gives
        // kGroupStatus_OneSub, and none leaves the group's default status.
        const int found = (group.mTargetSubFile.isEmpty() ? 0 : 1) + (group.mNativeSubFile.isEmpty() ? 0 : 1);
        if (found == 2)
            group.mStatus = kGroupStatus_BothSubs;
        else if (found == 1)
            group.mStatus = kGroupStatus_OneSub;
        // Every media file yields a candidate, even one without subtitles, so candidate indexes
        // follow the sorted media list.
        m_Candidates.append(group);
    }
    return 0;
}

int CGroup2SubsGrouping::GetCandidateCount() { return m_Candidates.size(); }

int CGroup2SubsGrouping::GetCandidate(int aIndx, QString& aTargetSubFile, QString& aNativeSubFile, QString& aMediaFile,
                                      QString& aMtrlName, int& aStatus)
{
    if (!IsCandidateIndx(aIndx)) {
        aTargetSubFile.clear();
        aNativeSubFile.clear();
        aMediaFile.clear();
        aMtrlName.clear();
        aStatus = -1;
        return -1;
    }
    const SRawStffsGroup& group = m_Candidates.at(aIndx);
    aTargetSubFile = group.mTargetSubFile;
    aNativeSubFile = group.mNativeSubFile;
    aMediaFile = group.mMediaFile;
    aMtrlName = group.mMtrlName;
    aStatus = group.mStatus;
    return 0;
}

int CGroup2SubsGrouping::GetCandidateName(int aIndx, QString& aName)
{
    if (!IsCandidateIndx(aIndx)) {
        aName.clear();
        return -1;
    }
    aName = m_Candidates.at(aIndx).mMtrlName;
    return 0;
}

int CGroup2SubsGrouping::SetCandidateName(int aIndx, const QString& aName)
{
    if (!IsCandidateIndx(aIndx) || !IsValidMtrlName(aName))
        return -1;
    m_Candidates[aIndx].mMtrlName = aName;
    return 0;
}

int CGroup2SubsGrouping::FinishGrouping()
{
    m_Groups.clear();
    // The groups are rebuilt from scratch, so a group's index can differ from its candidate's
    // index once some candidates are dropped.
    for (const SRawStffsGroup& group : m_Candidates) {
        if (group.mStatus != kGroupStatus_NoSub)
            m_Groups.append(group);
    }
    return 0;
}

QStringList CGroup2SubsGrouping::GetSameFiles(const QStringList& aFirst, const QStringList& aSecond)
{
    // Keeps aFirst's order and its duplicates. The test is an exact, case-sensitive string
    // compare, so two spellings of one path count as different.
    QStringList same;
    for (const QString& path : aFirst) {
        if (aSecond.contains(path, Qt::CaseSensitive))
            same.append(path);
    }
    return same;
}

} // namespace NmCommon
} // namespace NmMtrlMake
