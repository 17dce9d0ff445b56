#pragma once
// What a version-2 material file announces in its headers, read without loading its blocks:
// the number of dialogues in its dialogue block and the extension of its audio file. A hint
// for work done before the full load, which alone decides.
#include <QString>

namespace NmMtrlInfoV2 {

struct SFixedFilePeek {
    int m_DilgCount = 0;
    QString m_AudioExt;
};

// False when the file cannot be read or its headers are not those of a version-2 material.
bool PeekFixedFile(const QString& aPath, SFixedFilePeek& aPeek);

} // namespace NmMtrlInfoV2
