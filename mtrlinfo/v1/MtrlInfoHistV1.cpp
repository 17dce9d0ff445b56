/*
 * Reads a version-1 learning history. CMtrlInfoHistHdr holds the 256-byte file header as raw bytes
 * and decodes the per-mode times and positions from fixed offsets. CMtrlInfoHistDilg parses the
 * dialogue block into one record per dialogue. CMtrlInfoHist checks the file's mode, reads the
 * header and then the block from one stream, and compares the header's dialogue count with the
 * fixed file's. On each failure or mismatch a fresh, zero-filled history replaces the old one, so
 * the getters still have data to answer from.
 */
#include "mtrlinfo/v1/MtrlInfoHistV1.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileMode.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/common/MtrlFileMode.h"
#include "foundation/files/RegularFile.h"
#include "mtrlinfo/v1/MtrlErrV1.h"
#include "mtrlinfo/v1/V1Stream.h"

#include <QFile>
#include <cstring>

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV1 {

namespace {

namespace FILE_LOCAL {
const uint8_t kHdrMagic[4] = {'M', 'T', 'H', 'H'};
const uint8_t kBlockMagic[4] = {'M', 'T', 'H', 'F'};
} // namespace FILE_LOCAL
// Every record header must start with these four bytes; a record without them ends the load with a
// read error.
const uint8_t kRecordMagic[4] = {0xDA, 0x3B, 0x7B, 0xA1};

// Per learning mode 0..2, four i32 from offset 32: first time, last time, total, last position.
constexpr int kModeBase = 32;
// Example: the total duration of mode 2 sits at 32 + 2*16 + 8 = 72.
constexpr int kModeLen = 16;
enum { kFrstTime = 0, kLastTime = 4, kTotalDur = 8, kLastPos = 12 };
// Mode 3 keeps only a last position, at the offset a fourth mode block's kLastPos would have (32 +
// 3*16 + 12 = 92). Its times read as 0.
constexpr int kModifyLastPos = 92;

} // namespace

CMtrlInfoHistHdr::CMtrlInfoHistHdr()
{
    std::memset(m_Bytes, 0, sizeof m_Bytes);
    std::memcpy(m_Bytes, FILE_LOCAL::kHdrMagic, 4);
    // Offsets: 4 major version, 6 minor version, 8 header size, 10 dialogue count.
    LePutU16(m_Bytes + 4, 1);
    LePutU16(m_Bytes + 6, 1);
    LePutU16(m_Bytes + 8, kSize);
}

int CMtrlInfoHistHdr::LoadFromFileStream(FILE* aFile)
{
    uint8_t bytes[kSize];
    if (!NmV1Stream::ReadExact(aFile, bytes, kSize))
        return kMtrlErrV1_HistRead;
    if (!LeMagicIs(bytes, FILE_LOCAL::kHdrMagic))
        return kMtrlErrV1_HistFormat;
    if (LeGetU16(bytes + 4) != 1 || LeGetU16(bytes + 6) != 1)
        return kMtrlErrV1_HistVersion;
    std::memcpy(m_Bytes, bytes, kSize);
    return 0;
}

int CMtrlInfoHistHdr::GetDilgCount() const { return LeGetI16(m_Bytes + 10); }

void CMtrlInfoHistHdr::SetDilgCount(int aCount) { LePutI16(m_Bytes + 10, static_cast<int16_t>(aCount)); }

int CMtrlInfoHistHdr::ModeValue(int aMode, int aField) const
{
    // Modes outside 0..2 read as 0 instead of reading beyond the per-mode area.
    if (aMode < 0 || aMode > 2)
        return 0;
    return LeGetI32(m_Bytes + kModeBase + aMode * kModeLen + aField);
}

int CMtrlInfoHistHdr::GetTotalDur(int aMode) const { return ModeValue(aMode, kTotalDur); }

int CMtrlInfoHistHdr::GetFrstTime(int aMode) const { return ModeValue(aMode, kFrstTime); }

int CMtrlInfoHistHdr::GetLastTime(int aMode) const { return ModeValue(aMode, kLastTime); }

int CMtrlInfoHistHdr::GetLastPos(int aMode) const
{
    if (aMode == 3)
        return LeGetI32(m_Bytes + kModifyLastPos);
    return ModeValue(aMode, kLastPos);
}

void CMtrlInfoHistDilg::MakeFresh(int aCount)
{
    // A negative count gives no records rather than being turned into a huge size_t.
    m_Records.assign(static_cast<size_t>(aCount > 0 ? aCount : 0), SHistDilgV1());
}

int CMtrlInfoHistDilg::LoadFromFileStream(FILE* aFile)
{
    m_Records.clear();
    const int64_t fileSize = NmV1Stream::Size(aFile);
    uint8_t hdr[kBlockHdrLen];
    if (!NmV1Stream::ReadExact(aFile, hdr, kBlockHdrLen))
        return kMtrlErrV1_HistRead;
    if (!LeMagicIs(hdr, FILE_LOCAL::kBlockMagic))
        return kMtrlErrV1_HistFormat;
    if (LeGetU16(hdr + 4) != 1 || LeGetU16(hdr + 6) != 0)
        return kMtrlErrV1_HistVersion;
    const int count = LeGetI16(hdr + 10);
    // An empty block ends here, before the size check.
    if (count == 0)
        return 0;
    // Every record needs at least its header: refuse a count the file cannot hold.
    if (count < 0 || !NmV1Stream::Fits(aFile, fileSize, int64_t(count) * kRecordHdrLen))
        return kMtrlErrV1_HistRead;
    // Records are built in a local vector and replace m_Records only after all of them are read.
    // Together with the clear at the start, this leaves no records on failure.
    std::vector<SHistDilgV1> records(static_cast<size_t>(count));
    for (SHistDilgV1& record : records) {
        uint8_t bytes[kRecordHdrLen];
        if (!NmV1Stream::ReadExact(aFile, bytes, kRecordHdrLen) || !LeMagicIs(bytes, kRecordMagic))
            return kMtrlErrV1_HistRead;
        // Record header: magic at 0, seven marks at 4..10, comment byte length at 16. The comment
        // text follows the 32-byte header.
        std::memcpy(record.m_Marks, bytes + 4, 7);
        if (!NmV1Stream::ReadText(aFile, fileSize, LeGetI16(bytes + 16), record.m_Comment))
            return kMtrlErrV1_HistRead;
    }
    m_Records.swap(records);
    return 0;
}

uint8_t CMtrlInfoHistDilg::GetMark(int aKind, int aDilgIndx) const
{
    // An index outside the records gives 0 before the kind is looked at. Kind 0 also gives 0, and
    // kinds outside 1..7 give 255.
    if (aDilgIndx < 0 || aDilgIndx >= GetCount())
        return 0;
    if (aKind == 0)
        return 0;
    if (aKind < 0 || aKind > 7)
        return 255;
    return m_Records[aDilgIndx].m_Marks[aKind - 1];
}

CMtrlInfoHist::CMtrlInfoHist()
    : m_pHdr(std::make_unique<CMtrlInfoHistHdr>()), m_pDilg(std::make_unique<CMtrlInfoHistDilg>())
{}

CMtrlInfoHist::~CMtrlInfoHist() = default;

void CMtrlInfoHist::ResetHist()
{
    // Only the path and flags are cleared. Header and records stay, so the getters keep returning
    // the last data until the next load.
    m_Path.clear();
    m_PathSet = false;
    m_Loaded = false;
}

void CMtrlInfoHist::MakeFresh(int aDilgCount)
{
    m_pHdr = std::make_unique<CMtrlInfoHistHdr>();
    m_pHdr->SetDilgCount(aDilgCount);
    m_pDilg->MakeFresh(aDilgCount);
}

int CMtrlInfoHist::LoadFromMtrlHistFile(const QString& aPath, int aDilgCount)
{
    using NmUtils::CFileMode;
    m_Loaded = false;
    // The path is recorded before any check, so it is set even when the load fails.
    m_Path = aPath;
    m_PathSet = true;
    const QByteArray path = QFile::encodeName(aPath);
    // Only the mode is asked: a read-only history is read as it is, never made writable.
    switch (NmMtrlInfoCommon::NmBaseFileOper::CFileMode::GetFileMode(aPath)) {
    case CFileMode::kFileMode_NotExist:
        // No history yet: a fresh one with one empty record per dialogue, reported as success but
        // with IsHistLoaded false.
        MakeFresh(aDilgCount);
        return 0;
    case CFileMode::kFileMode_ReadWrite:
    case CFileMode::kFileMode_ReadOnly:
        break;
    case CFileMode::kFileMode_WriteOnly:
    case CFileMode::kFileMode_Neither:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "hist file %s is not readable.\n", path.constData());
        // An unreadable file leaves a fresh history without records, and an error code is
        // returned.
        MakeFresh(0);
        return kMtrlErrV1_HistUnreadable;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "prog bug!\n");
        MakeFresh(0);
        return kMtrlErrV1_ProgBug;
    }

    FILE* file = NmUtils::OpenRegularFileForRead(path.constData());
    if (!file) {
        MakeFresh(0);
        return kMtrlErrV1_HistOpenRead;
    }
    const int result = Load(file, aDilgCount);
    std::fclose(file);
    return result;
}

int CMtrlInfoHist::Load(FILE* aFile, int aDilgCount)
{
    // The header is read into a temporary, so m_pHdr changes only through MakeFresh or after a
    // full success.
    auto hdr = std::make_unique<CMtrlInfoHistHdr>();
    if (const int r = hdr->LoadFromFileStream(aFile)) {
        MakeFresh(0);
        return r;
    }
    if (hdr->GetDilgCount() != aDilgCount) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0,
                "Dialogue count of hist file is not equal to that of fixed file!\n");
        // A history whose count differs is replaced by a fresh one and reported as success, with
        // IsHistLoaded false.
        MakeFresh(aDilgCount);
        return 0;
    }
    // The marks come from the block's own records; the header's count only served the check.
    if (const int r = m_pDilg->LoadFromFileStream(aFile)) {
        // The block loader has already emptied the records; MakeFresh(0) also resets the header.
        MakeFresh(0);
        return r;
    }
    m_pHdr = std::move(hdr);
    m_Loaded = true;
    return 0;
}

int CMtrlInfoHist::getLrnModeTotalDur(int aMode) const { return m_pHdr->GetTotalDur(aMode); }

int CMtrlInfoHist::getLrnModeFrstTime(int aMode) const { return m_pHdr->GetFrstTime(aMode); }

int CMtrlInfoHist::getLrnModeLastTime(int aMode) const { return m_pHdr->GetLastTime(aMode); }

int CMtrlInfoHist::getLrnModeLastPos(int aMode) const { return m_pHdr->GetLastPos(aMode); }

uint8_t CMtrlInfoHist::getDilgMark(int aKind, int aDilgIndx) const { return m_pDilg->GetMark(aKind, aDilgIndx); }

} // namespace NmMtrlInfoV1
