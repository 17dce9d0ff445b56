#pragma once
// Many materials from three file lists (group-text wizard): each media file is paired with the
// target and native subtitle files named after it.
#include "mtrlmake/grouping/IRawStffsGrouping.h"
#include "mtrlmake/grouping/RawStffsGroup.h"

#include <QList>
#include <QStringList>

namespace NmMtrlMake {
namespace NmCommon {

class CGroup2SubsGrouping : public IRawStffsGrouping {
public:
    // Counts and serves the materials of the last FinishGrouping.
    int Count() override;
    int GetMediaFile(int aIndx, QString& aFile) override;
    int GetMtrlName(int aIndx, QString& aName) override;
    int SetMtrlName(int aIndx, const QString& aName) override;
    int SetAudioStreamIndx(int aIndx, int aStream) override;
    int GetAudioStreamIndx(int aIndx) override;
    int GetVobSubFile(int aIndx, QString& aFile, int& aTargetLangIndx, int& aNativeLangIndx) override;
    int GetTextSubFiles(int aIndx, QString& aTargetFile, QString& aNativeFile) override;

    // Each replaces its list, sorted by path (case-sensitive).
    int SetTargetSubFiles(const QStringList& aFiles);
    int SetNativeSubFiles(const QStringList& aFiles);
    int SetMediaFiles(const QStringList& aFiles);
    // One candidate per media file, in sorted order, with the first unused target and native
    // subtitle whose file name is the media's base name followed by "." or nothing.
    int AutoGrouping();
    int GetCandidateCount();
    int GetCandidate(int aIndx, QString& aTargetSubFile, QString& aNativeSubFile, QString& aMediaFile,
                     QString& aMtrlName, int& aStatus);
    int GetCandidateName(int aIndx, QString& aName);
    int SetCandidateName(int aIndx, const QString& aName);
    // The candidates with at least one subtitle become the materials.
    int FinishGrouping();
    // The paths of aFirst, in its order, that occur in aSecond with exactly the same text.
    QStringList GetSameFiles(const QStringList& aFirst, const QStringList& aSecond);

    // Whether aSubFile is named after a media file of base name aMediaBase.
    static bool IsSubOfMedia(const QString& aSubFile, const QString& aMediaBase);

private:
    bool IsGroupIndx(int aIndx) const { return aIndx >= 0 && aIndx < m_Groups.size(); }
    bool IsCandidateIndx(int aIndx) const { return aIndx >= 0 && aIndx < m_Candidates.size(); }

    QStringList m_TargetSubFiles;
    QStringList m_NativeSubFiles;
    QStringList m_MediaFiles;
    QList<SRawStffsGroup> m_Candidates;
    QList<SRawStffsGroup> m_Groups;
};

} // namespace NmCommon
} // namespace NmMtrlMake
