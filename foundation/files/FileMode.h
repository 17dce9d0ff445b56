#pragma once
// Access mode of a file for the current user, and the repair of a read-only or write-only
// file before the program reads and rewrites it.
#include <QString>

namespace NmUtils {

class CFileMode {
public:
    enum EnFileMode : int {
        kFileMode_NotExist = 0,
        kFileMode_ReadWrite = 1,
        kFileMode_ReadOnly = 2,
        kFileMode_WriteOnly = 3,
        kFileMode_Neither = 4,
        kFileMode_Unknown = 5,
    };

    // aPath is UTF-8. Returns one of EnFileMode; a failed status query is logged.
    static int GetFileMode(const char* aPath);
    // Adds the owner's read and write bits to the file's mode when it is not readable and
    // writable. 1 when the file is (now) readable and writable, otherwise the mode found.
    static int CheckChangeToRW(const char* aPath);

    // The same checks logged under other names: the user records and the material files
    // each log under their own class name.
    static int GetFileMode(const char* aPath, const char* aLogName);
    static int CheckChangeToRW(const char* aPath, const char* aGetModeLogName, const char* aChangeLogName);

    // Wide paths, converted to the file system's encoding.
    static int GetFileMode(const QString& aPath, const char* aLogName);
    static int CheckChangeToRW(const QString& aPath, const char* aGetModeLogName, const char* aChangeLogName);
};

} // namespace NmUtils
