#pragma once
// The input files of the materials a wizard is going to make, answered per material index
// (0-based). The one-material kinds ignore the index.
#include <QString>

namespace NmMtrlMake {
namespace NmCommon {

class IRawStffsGrouping {
public:
    // Number of materials ready to make.
    virtual int Count() = 0;
    // 0, or -1 with aFile emptied.
    virtual int GetMediaFile(int aIndx, QString& aFile) = 0;
    virtual int GetMtrlName(int aIndx, QString& aName) = 0;
    // -1 for a bad index or a name that is not a valid single file name (the name stays).
    virtual int SetMtrlName(int aIndx, const QString& aName) = 0;
    virtual int SetAudioStreamIndx(int aIndx, int aStream) = 0;
    virtual int GetAudioStreamIndx(int aIndx) = 0;
    virtual int GetVobSubFile(int aIndx, QString& aFile, int& aTargetLangIndx, int& aNativeLangIndx) = 0;
    virtual int GetTextSubFiles(int aIndx, QString& aTargetFile, QString& aNativeFile) = 0;
    virtual ~IRawStffsGrouping() = default;
};

} // namespace NmCommon
} // namespace NmMtrlMake
