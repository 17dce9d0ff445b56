/*
 * Builds, reads, writes and queries the 16-byte dialogue-manager header, kept as raw little-endian
 * bytes. The constructor lays out the fields. Load and save move all 16 bytes unchanged at a given
 * offset, and the getters decode single fields on demand, so bytes they never look at survive a
 * load followed by a save.
 */
#include "mtrlinfo/container/DilgMgrHdrV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/common/MtrlErr.h"

#include <cstring>

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV2 {

namespace {
namespace FILE_LOCAL {
// The four bytes the constructor writes first and IsMagicValid compares against.
const uint8_t kMagic[4] = {0xED, 0xDC, 0xCB, 0xBA};
} // namespace FILE_LOCAL
} // namespace

CDilgMgrHdrV2::CDilgMgrHdrV2() : CDilgMgrHdrV2(kDilgKind_Txt) {}

CDilgMgrHdrV2::CDilgMgrHdrV2(int aKind)
{
    // Zeroing first leaves bytes 12 to 15 as zero in a new header.
    std::memset(m_Bytes, 0, sizeof m_Bytes);
    std::memcpy(m_Bytes, FILE_LOCAL::kMagic, 4);
    // Layout: major version at offset 4, minor at 6, header length at 8 and kind at 10, each a
    // 16-bit little-endian value.
    LePutI16(m_Bytes + 4, 1);
    LePutI16(m_Bytes + 6, 0);
    LePutI16(m_Bytes + 8, kHdrLen);
    LePutI16(m_Bytes + 10, int16_t(aKind));
}

int CDilgMgrHdrV2::LoadFromFileStream(FILE* aFile, int aOffset)
{
    // A negative offset is refused before fseek is tried, with the same code as a failed seek.
    if (aOffset < 0 || std::fseek(aFile, aOffset, SEEK_SET) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1,
                "Cannot seek the file stream to load dilg mgr block!\n");
        return kMtrlErr_SeekRead;
    }
    // A short read may leave m_Bytes partly overwritten, so after a non-zero result its fields
    // mean nothing.
    if (std::fread(m_Bytes, 1, kHdrLen, aFile) != size_t(kHdrLen)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Cannot load dilg mgr hdr from the file stream!\n");
        return kMtrlErr_Read;
    }
    return 0;
}

int CDilgMgrHdrV2::SaveToFileStream(FILE* aFile, int aOffset)
{
    if (aOffset < 0 || std::fseek(aFile, aOffset, SEEK_SET) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "fseek to write hdr error!\n");
        return kMtrlErr_SeekWrite;
    }
    if (std::fwrite(m_Bytes, 1, kHdrLen, aFile) != size_t(kHdrLen)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Write hdr to file strm error!!\n");
        return kMtrlErr_Write;
    }
    return 0;
}

bool CDilgMgrHdrV2::IsMagicValid() const { return LeMagicIs(m_Bytes, FILE_LOCAL::kMagic); }

int CDilgMgrHdrV2::GetMajorVer() const { return LeGetI16(m_Bytes + 4); }
int CDilgMgrHdrV2::GetMinorVer() const { return LeGetI16(m_Bytes + 6); }
int CDilgMgrHdrV2::GetKind() const { return LeGetI16(m_Bytes + 10); }

} // namespace NmMtrlInfoV2
