#pragma once
// The access-mode checks for the user records file, which takes a wide path and logs under
// its own names.
#include <QString>

namespace NmAppBase {
namespace NmBaseFileOperUsrInfo {

class CFileMode {
public:
    // See NmUtils::CFileMode.
    static int GetFileMode(const QString& aPath);
    static int CheckChangeToRW(const QString& aPath);
};

} // namespace NmBaseFileOperUsrInfo
} // namespace NmAppBase
