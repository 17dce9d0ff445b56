/*
 * Free functions that move a block's bytes between the material file and a memory image.
 * LoadBlockImage reads a file range into a buffer and then replaces the image's content with it.
 * SaveBlockImage checks the image's length against the room and the cap, reads the whole image
 * back, and writes it at the offset. It maps each failure to a material status code and logs it
 * with the block's own texts.
 */
#include "mtrlinfo/blocks/BlockImageIO.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/common/MtrlErr.h"

#include <new>
#include <sys/stat.h>

namespace NmMtrlInfoCommon {

int64_t StreamFileSize(FILE* aFile)
{
    struct stat st;
    // A null stream or a failed fstat gives -1.
    if (!aFile || ::fstat(::fileno(aFile), &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

EnBlockIO LoadBlockImage(FILE* aFile, int aOffset, int aLength, NmDataBuf::IFile& aImage)
{
    if (!aFile || aOffset < 0 || fseek(aFile, aOffset, SEEK_SET) != 0)
        return kBlockIO_Seek;
    std::vector<uint8_t> bytes;
    try {
        // A buffer that cannot be allocated is reported as kBlockIO_File.
        bytes.resize(static_cast<size_t>(aLength));
    } catch (const std::bad_alloc&) {
        return kBlockIO_File;
    }
    // A zero length reads nothing, but the image below is still emptied.
    if (aLength > 0 && fread(bytes.data(), 1, bytes.size(), aFile) != bytes.size())
        return kBlockIO_File;
    // An image reused from an earlier load must not keep that load's bytes past the end.
    if (aImage.SetSize(0) != 0 || aImage.Seek(0) != 0)
        return kBlockIO_Image;
    if (aLength > 0 && aImage.Write(bytes.data(), aLength) != aLength)
        return kBlockIO_Image;
    return kBlockIO_Ok;
}

int ReadWholeImage(NmDataBuf::IFile& aImage, std::vector<uint8_t>& aBytes)
{
    const int size = aImage.GetSize();
    try {
        aBytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (aImage.Seek(0) != 0)
        return 0;
    // An allocation or seek failure also returns 0. For an empty image that matches its size of 0,
    // so callers comparing against the size accept it.
    return size > 0 ? aImage.Read(aBytes.data(), size) : 0;
}

EnBlockIO WriteBlockAt(FILE* aFile, int aOffset, const std::vector<uint8_t>& aBytes)
{
    if (!aFile || aOffset < 0 || fseek(aFile, aOffset, SEEK_SET) != 0)
        return kBlockIO_Seek;
    if (!aBytes.empty() && fwrite(aBytes.data(), 1, aBytes.size(), aFile) != aBytes.size())
        return kBlockIO_File;
    return kBlockIO_Ok;
}

int SaveBlockImage(FILE* aFile, int aOffset, int aRoom, int aMaxLen, NmDataBuf::IFile& aImage, int aLogIndent,
                   const SBlockSaveTexts& aTexts)
{
    const auto log = [&](const char* aFormat, auto... aArgs) {
        DBG_LOG_AS(aTexts.m_FuncName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, aLogIndent, aFormat, aArgs...);
    };
    const int len = aImage.GetSize();
    // The room is checked before the cap. A 120-byte image with 100 bytes of room fails as
    // kMtrlErr_ProgBug and logs 120 and 100.
    if (aRoom < len) {
        log(aTexts.m_TooLong, len, aRoom);
        return kMtrlErr_ProgBug;
    }
    if (len > aMaxLen) {
        log(aTexts.m_TooBig, len);
        return kMtrlErr_Unexpected;
    }
    std::vector<uint8_t> bytes;
    const int got = ReadWholeImage(aImage, bytes);
    if (got != len) {
        log(aTexts.m_ReadImage, len, got);
        return kMtrlErr_ProgBug;
    }
    // A seek failure maps to kMtrlErr_SeekWrite; any other failure maps to kMtrlErr_Write.
    switch (WriteBlockAt(aFile, aOffset, bytes)) {
    case kBlockIO_Ok:
        return 0;
    case kBlockIO_Seek:
        log("%s", aTexts.m_Seek);
        return kMtrlErr_SeekWrite;
    default:
        log("%s", aTexts.m_Write);
        return kMtrlErr_Write;
    }
}

} // namespace NmMtrlInfoCommon
