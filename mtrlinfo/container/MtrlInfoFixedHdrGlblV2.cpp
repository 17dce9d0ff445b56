/*
 * Reads, edits and writes the 64-byte version-2 header as raw little-endian bytes at fixed
 * offsets. It holds the magic, a 16-bit version and header length, the audio extension as UTF-16
 * units, then the 32-bit duration and the offset and length of the paragraph and dialogue blocks.
 * Loading accepts only version 2.0 and clears the changed flag. The setters raise the flag, and
 * saving writes the bytes back at offset 0 and clears it again.
 */
#include "mtrlinfo/container/MtrlInfoFixedHdrGlblV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/common/MtrlErr.h"

#include <cstring>

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfoV2 {

namespace {

namespace FILE_LOCAL {
const uint8_t kMagic[4] = {'M', 'T', 'F', 'H'};
} // namespace FILE_LOCAL
// Byte offsets into the header; the audio extension uses the units from byte 16 up to the duration
// at byte 24.
const int kAtMajor = 4;
const int kAtMinor = 6;
const int kAtHdrLen = 8;
const int kAtAudioExt = 16;
const int kAtDuration = 24;
const int kAtPrgpOffset = 32;
const int kAtPrgpLen = 36;
const int kAtDilgOffset = 40;
const int kAtDilgLen = 44;

} // namespace

QString GetFixedFileExtV2() { return QStringLiteral("mf2"); }

CMtrlInfoFixedHdrGlblV2::CMtrlInfoFixedHdrGlblV2()
{
    // Zeroed first so that reserved bytes and unset fields are written as 0.
    std::memset(m_Bytes, 0, sizeof m_Bytes);
    std::memcpy(m_Bytes, FILE_LOCAL::kMagic, 4);
    LePutI16(m_Bytes + kAtMajor, 2);
    LePutI16(m_Bytes + kAtMinor, 0);
    LePutI16(m_Bytes + kAtHdrLen, kHdrLen);
}

int CMtrlInfoFixedHdrGlblV2::LoadFromFileStream(FILE* aFile)
{
    uint8_t bytes[kHdrLen];
    if (std::fread(bytes, 1, kHdrLen, aFile) != size_t(kHdrLen)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Load fixed file hdr from file stream error!\n");
        return kMtrlErr_Read;
    }
    if (!LeMagicIs(bytes, FILE_LOCAL::kMagic)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "File header checksum error!\n");
        return kMtrlErr_Format;
    }
    if (LeGetI16(bytes + kAtMajor) != 2 || LeGetI16(bytes + kAtMinor) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1,
                "This version cannot parse version other than 2.0!\n");
        return kMtrlErr_Version;
    }
    // m_Bytes is replaced only after every check passes, so a rejected file leaves the header as
    // it was.
    std::memcpy(m_Bytes, bytes, kHdrLen);
    m_Changed = false;
    return 0;
}

int CMtrlInfoFixedHdrGlblV2::SaveToFileStream(FILE* aFile)
{
    // Seeks to offset 0 itself, so the caller's stream position does not matter.
    if (std::fseek(aFile, 0, SEEK_SET) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "fseek the file stream to save file hdr error!\n");
        return kMtrlErr_SeekWrite;
    }
    if (std::fwrite(m_Bytes, 1, kHdrLen, aFile) != size_t(kHdrLen)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Write file hdr to file stream error!\n");
        return kMtrlErr_Write;
    }
    m_Changed = false;
    return 0;
}

int CMtrlInfoFixedHdrGlblV2::GetI32(int aAt) const { return LeGetI32(m_Bytes + aAt); }

void CMtrlInfoFixedHdrGlblV2::SetI32(int aAt, int aValue) { LePutI32(m_Bytes + aAt, aValue); }

int CMtrlInfoFixedHdrGlblV2::GetHdrLen() const { return LeGetI16(m_Bytes + kAtHdrLen); }

QString CMtrlInfoFixedHdrGlblV2::GetAudioExt() const
{
    QString ext;
    // Reads up to kMaxAudioExtLen + 1 units and stops at the first 0 unit; "mp3", stored as three
    // units and a 0, reads back as "mp3".
    for (int i = 0; i <= kMaxAudioExtLen; ++i) {
        const uint16_t unit = LeGetU16(m_Bytes + kAtAudioExt + 2 * i);
        if (unit == 0)
            break;
        ext.append(QChar(unit));
    }
    return ext;
}

int CMtrlInfoFixedHdrGlblV2::SetAudioExt(const QString& aExt)
{
    if (aExt.size() > kMaxAudioExtLen)
        return -1;
    // Writes each character as one 16-bit unit and a 0 after the last one, so a shorter extension
    // ends before any older units still stored past it.
    for (int i = 0; i < aExt.size(); ++i)
        LePutU16(m_Bytes + kAtAudioExt + 2 * i, aExt.at(i).unicode());
    LePutU16(m_Bytes + kAtAudioExt + 2 * aExt.size(), 0);
    m_Changed = true;
    return 0;
}

int CMtrlInfoFixedHdrGlblV2::GetDurationMs() const { return GetI32(kAtDuration); }
int CMtrlInfoFixedHdrGlblV2::GetPrgpOffset() const { return GetI32(kAtPrgpOffset); }
int CMtrlInfoFixedHdrGlblV2::GetPrgpLen() const { return GetI32(kAtPrgpLen); }
int CMtrlInfoFixedHdrGlblV2::GetDilgOffset() const { return GetI32(kAtDilgOffset); }
int CMtrlInfoFixedHdrGlblV2::GetDilgLen() const { return GetI32(kAtDilgLen); }

void CMtrlInfoFixedHdrGlblV2::SetDurationMs(int aMs)
{
    SetI32(kAtDuration, aMs);
    m_Changed = true;
}

void CMtrlInfoFixedHdrGlblV2::SetPrgpOffset(int aOffset)
{
    SetI32(kAtPrgpOffset, aOffset);
    m_Changed = true;
}

void CMtrlInfoFixedHdrGlblV2::SetDilgOffset(int aOffset)
{
    SetI32(kAtDilgOffset, aOffset);
    m_Changed = true;
}

void CMtrlInfoFixedHdrGlblV2::SetPrgpLen(int aLen)
{
    // Marks the header changed only when the length differs, so setting the same length again does
    // not force a header save.
    if (aLen != GetPrgpLen()) {
        SetI32(kAtPrgpLen, aLen);
        m_Changed = true;
    }
}

void CMtrlInfoFixedHdrGlblV2::SetDilgLen(int aLen)
{
    if (aLen != GetDilgLen()) {
        SetI32(kAtDilgLen, aLen);
        m_Changed = true;
    }
}

} // namespace NmMtrlInfoV2
