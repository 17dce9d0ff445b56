/*
 * Reads the version-2 header and the dialogue-manager header of a material file. For a text or
 * VobSub dialogue kind it also reads the count field of the block that follows the manager header,
 * then closes the file. aPeek is written only when every read and check passes.
 */
#include "mtrlinfo/container/FixedFilePeek.h"

#include "foundation/files/RegularFile.h"
#include "mtrlinfo/common/DilgKind.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/container/DilgMgrHdrV2.h"
#include "mtrlinfo/container/MtrlInfoFixedHdrGlblV2.h"

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <sys/types.h>

namespace NmMtrlInfoV2 {

namespace {

// The text and the VobSub dialogue blocks both open with the 16-byte block header layout,
// whose count field holds their number of dialogues.
bool ReadBlockCount(FILE* aFile, int64_t aOffset, int& aCount)
{
    uint8_t bytes[NmMtrlInfoCommon::SBlockHdr16::kSize];
    // fseeko takes the 64-bit offset the caller computes; a failed seek or a short read gives
    // false.
    if (::fseeko(aFile, off_t(aOffset), SEEK_SET) != 0 || std::fread(bytes, 1, sizeof bytes, aFile) != sizeof bytes)
        return false;
    NmMtrlInfoCommon::SBlockHdr16 hdr;
    hdr.Parse(bytes);
    aCount = hdr.m_Count;
    return aCount >= 0;
}

} // namespace

bool PeekFixedFile(const QString& aPath, SFixedFilePeek& aPeek)
{
    FILE* file = NmUtils::OpenRegularFileForRead(QFile::encodeName(aPath).constData());
    if (file == nullptr)
        return false;
    CMtrlInfoFixedHdrGlblV2 hdr;
    CDilgMgrHdrV2 mgr;
    // The dialogue offset must lie past the 64-byte header before the manager header is read
    // there.
    bool ok = hdr.LoadFromFileStream(file) == 0 && hdr.GetDilgOffset() >= CMtrlInfoFixedHdrGlblV2::kHdrLen &&
              mgr.LoadFromFileStream(file, hdr.GetDilgOffset()) == 0 && mgr.IsMagicValid();
    int count = 0;
    // Any other dialogue kind is accepted with a count of 0.
    if (ok && (mgr.GetKind() == kDilgKind_Txt || mgr.GetKind() == kDilgKind_VobSub))
        ok = ReadBlockCount(file, int64_t(hdr.GetDilgOffset()) + CDilgMgrHdrV2::kHdrLen, count);
    std::fclose(file);
    if (!ok)
        return false;
    aPeek.m_DilgCount = count;
    aPeek.m_AudioExt = hdr.GetAudioExt();
    return true;
}

} // namespace NmMtrlInfoV2
