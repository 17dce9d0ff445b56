#pragma once
// Turns a version-1 material (".mtf" with its binary ".mha" history) into a version-2
// material (".mf2" with its XML history). The version-1 files are only read.
#include <QString>

namespace NmMtrlInfo {

class CMtrlUpdateV1ToV2 {
public:
    virtual ~CMtrlUpdateV1ToV2() = default;

    // "mtf": the extension of the files the update looks for, without the dot.
    static QString GetSrcFileExt();

    // Reads aV1Base + ".mtf" (and its history aV1Base + ".mha") and writes aV2Base + ".mf2"
    // with, when the version-1 material had a history, aV2HistBase + ".mha" (UTF-8). aUnused
    // is not looked at. 0 on success; -1 on failure, with aErrText set to the user's text
    // unless aV1Base is no version-1 material at all. A target that would overwrite the
    // version-1 history (the same base path) is refused before anything is written.
    static int UpdateMtrl(const QString& aV1Base, const char* aUnused, const QString& aV2Base, const char* aV2HistBase,
                          QString& aErrText);
};

} // namespace NmMtrlInfo
