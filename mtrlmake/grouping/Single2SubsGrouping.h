#pragma once
// One material from a media file and two text subtitle files (single-text wizard).
#include "mtrlmake/grouping/IRawStffsGrouping.h"

namespace NmMtrlMake {
namespace NmCommon {

class CSingle2SubsGrouping : public IRawStffsGrouping {
public:
    int Count() override;
    int GetMediaFile(int aIndx, QString& aFile) override;
    int GetMtrlName(int aIndx, QString& aName) override;
    int SetMtrlName(int aIndx, const QString& aName) override;
    int SetAudioStreamIndx(int aIndx, int aStream) override;
    int GetAudioStreamIndx(int aIndx) override;
    int GetVobSubFile(int aIndx, QString& aFile, int& aTargetLangIndx, int& aNativeLangIndx) override;
    int GetTextSubFiles(int aIndx, QString& aTargetFile, QString& aNativeFile) override;

    int SetTargetSubFile(const QString& aFile);
    int SetNativeSubFile(const QString& aFile);
    int SetMediaFile(const QString& aFile);
    // The media file's base name, cleaned into a valid material name; the grouping is ready.
    int MakeMtrlName();
    // Forgets the three files only; the input page makes the name again right after.
    int Reset();

private:
    QString m_TargetSubFile;
    QString m_NativeSubFile;
    QString m_MediaFile;
    int m_AudioStreamIndx = 0;
    QString m_MtrlName;
    int m_bReady = 0;
};

} // namespace NmCommon
} // namespace NmMtrlMake
