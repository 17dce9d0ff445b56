/*
 * Forwards the file-mode checks to the foundation, passing the names their log lines carry. The
 * wide-path calls give their own function name; the UTF-8 calls give fixed strings in the wide
 * class's form.
 */
#include "mtrlinfo/common/MtrlFileMode.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileMode.h"

namespace NmMtrlInfoCommon {
namespace NmBaseFileOper {

namespace {
const char* const kGetFileModeName = "NmMtrlInfoCommon::NmBaseFileOper::CFileMode::GetFileMode";
const char* const kCheckChangeToRWName = "NmMtrlInfoCommon::NmBaseFileOper::CFileMode::CheckChangeToRW";
} // namespace

int CFileMode::GetFileMode(const QString& aPath) { return NmUtils::CFileMode::GetFileMode(aPath, DBG_FUNC_NAME); }

int CFileMode::CheckChangeToRW(const QString& aPath)
{
    return NmUtils::CFileMode::CheckChangeToRW(aPath, kGetFileModeName, DBG_FUNC_NAME);
}

// The UTF-8 variant logs under the wide GetFileMode's name.
int CFileMode::GetFileModeA(const char* aPath) { return NmUtils::CFileMode::GetFileMode(aPath, kGetFileModeName); }

int CFileMode::CheckChangeToRWA(const char* aPath)
{
    // Both names are fixed strings here, the mode check's and this check's.
    return NmUtils::CFileMode::CheckChangeToRW(aPath, kGetFileModeName, kCheckChangeToRWName);
}

} // namespace NmBaseFileOper
} // namespace NmMtrlInfoCommon
