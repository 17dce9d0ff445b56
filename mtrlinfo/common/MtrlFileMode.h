#pragma once
// Access checks of the material and history files: the file-mode checks of the foundation,
// logged under the material code's own names. Modes: 0 missing, 1 readable and writable,
// 2 read only, 3 write only, 4 neither, 5 unknown.
#include <QString>

namespace NmMtrlInfoCommon {
namespace NmBaseFileOper {

class CFileMode {
public:
    // Wide paths (the material file).
    static int GetFileMode(const QString& aPath);
    // The mode after adding the owner's read and write bits where they are missing.
    static int CheckChangeToRW(const QString& aPath);
    // 8-bit (UTF-8) paths (the history file).
    static int GetFileModeA(const char* aPath);
    static int CheckChangeToRWA(const char* aPath);
};

} // namespace NmBaseFileOper
} // namespace NmMtrlInfoCommon
