/*
 * Keeps the 32-byte header of a version-1 material file as its raw little-endian image and decodes
 * fields from it on request. The constructor writes a default image, and LoadFromFileStream reads
 * one header at the stream's position and swaps it in only after the magic and version checks
 * pass.
 */
#include "mtrlinfo/v1/MtrlInfoFixedHdrGlblV1.h"

#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/v1/MtrlErrV1.h"
#include "mtrlinfo/v1/V1Stream.h"

#include <cstring>

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV1 {

namespace {
namespace FILE_LOCAL {
const uint8_t kMagic[4] = {'M', 'T', 'F', 'H'};
} // namespace FILE_LOCAL
} // namespace

CMtrlInfoFixedHdrGlbl::CMtrlInfoFixedHdrGlbl()
{
    std::memset(m_Bytes, 0, sizeof m_Bytes);
    std::memcpy(m_Bytes, FILE_LOCAL::kMagic, 4);
    // Layout by offset: 4 major version, 6 minor version, 8 header length, 10 dialogue kind.
    LePutU16(m_Bytes + 4, 1);
    LePutU16(m_Bytes + 6, 0);
    LePutI16(m_Bytes + 8, kSize);
    LePutI16(m_Bytes + 10, 2);
}

int CMtrlInfoFixedHdrGlbl::GetHdrLen() { return LeGetI16(m_Bytes + 8); }

int CMtrlInfoFixedHdrGlbl::GetDilgKind() const { return LeGetI16(m_Bytes + 10); }

int CMtrlInfoFixedHdrGlbl::LoadFromFileStream(FILE* aFile)
{
    uint8_t bytes[kSize];
    if (!NmV1Stream::ReadExact(aFile, bytes, kSize))
        return kMtrlErrV1_Read;
    if (!LeMagicIs(bytes, FILE_LOCAL::kMagic))
        return kMtrlErrV1_Format;
    // Only version 1.0 passes. The length and kind are not checked, so GetHdrLen and GetDilgKind
    // can return any stored 16-bit value, negative ones included.
    if (LeGetU16(bytes + 4) != 1 || LeGetU16(bytes + 6) != 0)
        return kMtrlErrV1_Version;
    std::memcpy(m_Bytes, bytes, kSize);
    return 0;
}

} // namespace NmMtrlInfoV1
