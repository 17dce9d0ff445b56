/*
 * Forwards both access-mode checks to NmUtils::CFileMode and passes the calling function's name
 * for its logging. CheckChangeToRW also hands over kGetFileModeName, the fully qualified name of
 * GetFileMode here.
 */
#include "slib/libusrinfo/UsrInfoFileMode.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileMode.h"

namespace NmAppBase {
namespace NmBaseFileOperUsrInfo {

namespace {
const char* const kGetFileModeName = "NmAppBase::NmBaseFileOperUsrInfo::CFileMode::GetFileMode";
} // namespace

int CFileMode::GetFileMode(const QString& aPath) { return NmUtils::CFileMode::GetFileMode(aPath, DBG_FUNC_NAME); }

int CFileMode::CheckChangeToRW(const QString& aPath)
{
    return NmUtils::CFileMode::CheckChangeToRW(aPath, kGetFileModeName, DBG_FUNC_NAME);
}

} // namespace NmBaseFileOperUsrInfo
} // namespace NmAppBase
