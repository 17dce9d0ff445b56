#pragma once
// One material from a media file and one VobSub file carrying a target and a native language
// stream (VobSub and DVD wizards).
#include "mtrlmake/grouping/IRawStffsGrouping.h"

namespace NmMtrlMake {
namespace NmCommon {

class C1SubGrouping : public IRawStffsGrouping {
public:
    int Count() override;
    int GetMediaFile(int aIndx, QString& aFile) override;
    int GetMtrlName(int aIndx, QString& aName) override;
    int SetMtrlName(int aIndx, const QString& aName) override;
    int SetAudioStreamIndx(int aIndx, int aStream) override;
    int GetAudioStreamIndx(int aIndx) override;
    int GetVobSubFile(int aIndx, QString& aFile, int& aTargetLangIndx, int& aNativeLangIndx) override;
    int GetTextSubFiles(int aIndx, QString& aTargetFile, QString& aNativeFile) override;

    int SetVobSubFile(const QString& aFile);
    int SetMediaFile(const QString& aFile);
    int SetLangIndx(int aTargetLangIndx, int aNativeLangIndx);
    // The media file's base name, cleaned into a valid material name; the grouping is ready.
    int MakeMtrlName();
    // Forgets the files, the stream and the languages; the name stays.
    int Reset();

private:
    QString m_VobSubFile; // the ".idx" path
    QString m_MediaFile;
    int m_AudioStreamIndx = 0;
    int m_TargetLangIndx = -1;
    int m_NativeLangIndx = -1;
    QString m_MtrlName;
    int m_bReady = 0;
};

} // namespace NmCommon
} // namespace NmMtrlMake
