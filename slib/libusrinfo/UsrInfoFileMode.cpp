#include "slib/libusrinfo/UsrInfoFileMode.h"

#include "foundation/files/FileMode.h"

namespace NmAppBase {
namespace NmBaseFileOperUsrInfo {

namespace {
const char* const kGetFileModeName = "NmAppBase::NmBaseFileOperUsrInfo::CFileMode::GetFileMode";
const char* const kCheckChangeToRWName = "NmAppBase::NmBaseFileOperUsrInfo::CFileMode::CheckChangeToRW";
} // namespace

int CFileMode::GetFileMode(const QString& aPath) { return NmUtils::CFileMode::GetFileMode(aPath, kGetFileModeName); }

int CFileMode::CheckChangeToRW(const QString& aPath)
{
    return NmUtils::CFileMode::CheckChangeToRW(aPath, kGetFileModeName, kCheckChangeToRWName);
}

} // namespace NmBaseFileOperUsrInfo
} // namespace NmAppBase
