/*
 * Loads, edits and saves the VobSub dialogue block: a 16-byte header followed by three sub-blocks,
 * the dialogue items, a glyph index table with the original-language entries before the translated
 * ones, and the picture data. Loading reads the header straight from the file, checks each
 * sub-block against the block and file sizes, then copies the first two sub-blocks into memory
 * images it parses and the picture data into m_pStore. Edits go to m_Records and mark the dialogue
 * image and the layout stale; GetBlockLen and SaveToFileStream rebuild stale images through
 * UpdateLayout, which also recomputes the sub-block offsets, before anything is written. Reset
 * returns every part to an empty, consistent state.
 */
#include "mtrlinfo/blocks/DilgInfoVobSubBaseV2.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/blocks/BlockImageIO.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"
#include "mtrlinfo/common/WStrIO.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace NmMtrlInfoV2 {

using namespace NmMtrlInfoCommon;

namespace {

namespace FILE_LOCAL {
// Opens every dialogue item; checked when parsing and written when rebuilding.
constexpr uint8_t kItemMagic[4] = {0xED, 0xDC, 0xCB, 0xBA};
constexpr int kLogIndent = 2;
} // namespace FILE_LOCAL
// The picture data moves between file and store in pieces of this size.
constexpr int kDataPiece = 65536;

// Rounds n up to a multiple of to: RoundUp(100, 16) is 112, and 0 stays 0. Used to align the
// starts of sub-blocks.
int64_t RoundUp(int64_t n, int to) { return (n + to - 1) / to * to; }

// A file position of block offset + offset within the block, or -1 past the 32-bit range.
int FilePos(int aBlockOffset, int64_t aWithin)
{
    const int64_t pos = int64_t(aBlockOffset) + aWithin;
    return pos < 0 || pos > INT_MAX ? -1 : int(pos);
}

// False for a null file or a negative position, so a -1 from FilePos fails here as a seek error.
bool SeekFile(FILE* aFile, int aPos) { return aFile && aPos >= 0 && fseek(aFile, aPos, SEEK_SET) == 0; }

} // namespace

// Both images grow in chunks of the memory file's block chunk size.
CDilgInfoVobSubBaseV2::CDilgInfoVobSubBaseV2()
    : m_DilgImage(NmDataBuf::CMemFileV2::kBlockChunkSize), m_GlyphImage(NmDataBuf::CMemFileV2::kBlockChunkSize)
{}

CDilgInfoVobSubBaseV2::~CDilgInfoVobSubBaseV2() = default;

// Called first by every load so nothing of a previous material survives it; a fresh store and
// decoder replace the old ones. The valid flags are set because empty images do match an empty
// record list.
void CDilgInfoVobSubBaseV2::Reset()
{
    m_Hdr = SVobSubHdr();
    m_Count = 0;
    m_Records.clear();
    m_Glyphs[kOrig].clear();
    m_Glyphs[kTran].clear();
    m_pStore.reset(new NmDataBuf::CMemFile(kStoreChunkSize));
    m_pDecoder.reset(new CVobSubImageFastStretch());
    // Images of an earlier load must not reach a later save.
    m_DilgImage.SetSize(0);
    m_GlyphImage.SetSize(0);
    m_DilgImageValid = true;
    m_GlyphImageValid = true;
    m_LayoutValid = true;
}

// Passes the header's palette, its custom palette and whether m_CustomOn is non-zero; does nothing
// when there is no decoder.
void CDilgInfoVobSubBaseV2::HandPaletteToDecoder()
{
    if (m_pDecoder)
        m_pDecoder->SetPalette(m_Hdr.m_CustomOn != 0, m_Hdr.m_Palette, m_Hdr.m_Custom);
}

int CDilgInfoVobSubBaseV2::CheckDilgIndxValid(int aIndx) const
{
    if (aIndx >= 0 && aIndx < m_Count)
        return 0;
    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Dilg indx out of range %d!\n",
            aIndx);
    return -1;
}

// Record edits stale only the dialogue image and the layout derived from it; the glyph index image
// stays valid since these edits never touch glyph entries.
void CDilgInfoVobSubBaseV2::MarkDilgChanged()
{
    m_Dirty = true;
    m_DilgImageValid = false;
    m_LayoutValid = false;
}

// The order matters: header, range checks, dialogue image and its parse, glyph index image and its
// parse, then the picture data; each step relies on the checks before it.
int CDilgInfoVobSubBaseV2::LoadFromFileStream(FILE* aFile, int aOffset, int aLength)
{
    Reset();

    if (!SeekFile(aFile, aOffset)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot seek the file stream to read vobsub dilg hdr\n");
        return kMtrlErr_SeekRead;
    }
    uint8_t hdrBytes[kHdrLen];
    // The header is read directly from the file, not through an image, because its offsets say
    // where everything else lies.
    if (fread(hdrBytes, 1, kHdrLen, aFile) != size_t(kHdrLen)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot read hdr from the file stream!\n");
        return kMtrlErr_Read;
    }
    m_Hdr.Parse(hdrBytes);
    if (!m_Hdr.IsMagicValid()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Checksum of hdr error.\n");
        return kMtrlErr_Format;
    }
    if (m_Hdr.m_MajorVer != 1 || m_Hdr.m_MinorVer != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Hdr version error.\n");
        return kMtrlErr_Version;
    }
    const int count = m_Hdr.m_DilgCount;
    if (count == 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "count of dialogue is zero!\n");
        // Nothing the header points at was read: its offsets and lengths (unchecked, possibly
        // stale items and unused pictures) must not decide the block's length or what a forced
        // save copies from the empty images.
        m_DilgImageValid = false;
        m_GlyphImageValid = false;
        m_LayoutValid = false;
        return 0;
    }

    // Everything below is read from where the header says: each place must lie inside the
    // block, and each sub-block must be able to hold what the counts announce. The gaps in
    // front of the sub-blocks are never written, so an empty picture table or picture data
    // may start past the file's end; a sub-block with bytes must have them in the file.
    const int origCount = m_Hdr.m_OrigGlyphCount;
    const int tranCount = m_Hdr.m_TranGlyphCount;
    // Bytes the file holds from the block start on; this can be less than aLength.
    const int64_t inFile = StreamFileSize(aFile) - aOffset;
    // With aLength 4096 and 3000 bytes in the file, a sub-block at 2048 of 1024 bytes ends at 3072
    // and fails, while an empty one at 3500 passes. Every start is at or past the header, so no
    // sub-block overlaps it.
    auto inBlock = [aLength, inFile](int64_t off, int64_t len) {
        return len >= 0 && off >= kHdrLen && off + len <= aLength && (len == 0 || off + len <= inFile);
    };
    if (count < 0 || origCount < 0 || tranCount < 0 || !inBlock(m_Hdr.m_DilgOffset, m_Hdr.m_DilgLen) ||
        !inBlock(m_Hdr.m_GlyphIndxOffset, m_Hdr.m_GlyphIndxLen) ||
        !inBlock(m_Hdr.m_GlyphDataOffset, m_Hdr.m_GlyphDataLen) ||
        int64_t(count) * SDilgVobSubRecord::kItemHdrLen > m_Hdr.m_DilgLen ||
        int64_t(origCount + tranCount) * SGlyphEntry::kSize > m_Hdr.m_GlyphIndxLen) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Hdr counts or sub-blocks out of the block (%d bytes)!\n", aLength);
        return kMtrlErr_Format;
    }

    // The palette is handed over only once the header has passed every check.
    HandPaletteToDecoder();
    try {
        m_Records.assign(size_t(count), SDilgVobSubRecord());
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Out of memory!\n");
        return kMtrlErr_Unexpected;
    }
    // Set before parsing, since ParseDilgBlock reads m_Count items.
    m_Count = count;

    switch (LoadBlockImage(aFile, FilePos(aOffset, m_Hdr.m_DilgOffset), m_Hdr.m_DilgLen, m_DilgImage)) {
    case kBlockIO_Ok:
        break;
    case kBlockIO_Seek:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot seek the file stream to load dilg block\n");
        return kMtrlErr_SeekRead;
    case kBlockIO_File:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot read dilg block from the file stream!\n");
        return kMtrlErr_Read;
    case kBlockIO_Image:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot write dilg block to mem file!\n");
        return kMtrlErr_ProgBug;
    }
    int res = ParseDilgBlock();
    if (res != 0)
        return res;

    switch (LoadBlockImage(aFile, FilePos(aOffset, m_Hdr.m_GlyphIndxOffset), m_Hdr.m_GlyphIndxLen, m_GlyphImage)) {
    case kBlockIO_Ok:
        break;
    case kBlockIO_Seek:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot seek the file stream to load glyph indx block\n");
        return kMtrlErr_SeekRead;
    case kBlockIO_File:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot read glyph indx block from the file stream!\n");
        return kMtrlErr_Read;
    case kBlockIO_Image:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot write glyph indx block to mem file!\n");
        return kMtrlErr_ProgBug;
    }
    res = ParseGlypIndxBlock();
    if (res != 0)
        return res;

    // The picture data is most of a VobSub material: large pieces keep the load fast.
    std::vector<uint8_t> piece(size_t(std::min(kDataPiece, std::max(m_Hdr.m_GlyphDataLen, 1))));
    for (int done = 0; done < m_Hdr.m_GlyphDataLen;) {
        const int n = std::min(kDataPiece, m_Hdr.m_GlyphDataLen - done);
        // Each piece seeks again, the file to the block position and the store to offset done, so
        // no piece depends on where the previous one left either stream.
        if (!SeekFile(aFile, FilePos(aOffset, int64_t(m_Hdr.m_GlyphDataOffset) + done))) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Cannot seek the file stream to load glyph data block!\n");
            return kMtrlErr_SeekRead;
        }
        if (fread(piece.data(), 1, size_t(n), aFile) != size_t(n)) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Cannot read glyph data from the file stream!\n");
            return kMtrlErr_Read;
        }
        if (m_pStore->Seek(done) != 0 || m_pStore->Write(piece.data(), n) != n) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Write glyph data to mem file error!\n");
            return kMtrlErr_ProgBug;
        }
        done += n;
    }

    // The images and layout now match the records and header just read, so an unforced save with
    // nothing changed writes nothing, and a forced one copies the images as loaded.
    m_Dirty = false;
    m_RebuildAll = false;
    m_DilgImageValid = true;
    m_GlyphImageValid = true;
    m_LayoutValid = true;
    return 0;
}

// Item layout: magic at 0, index at 4, reserved at 6, begin and end at 8 and 12, original and
// translated glyph indices at 16 and 20, then one 16-bit byte length per text from 24 on; the
// texts follow the header in order. Any short read, wrong magic or unreadable text fails the whole
// load.
int CDilgInfoVobSubBaseV2::ParseDilgBlock()
{
    m_DilgImage.Seek(0);
    for (int i = 0; i < m_Count; ++i) {
        SDilgVobSubRecord& rec = m_Records[size_t(i)];
        uint8_t item[SDilgVobSubRecord::kItemHdrLen];
        bool ok = m_DilgImage.Read(item, sizeof item) == int(sizeof item) && LeMagicIs(item, FILE_LOCAL::kItemMagic);
        if (ok) {
            rec.m_Indx = LeGetI16(item + 4);
            rec.m_Reserved = LeGetI16(item + 6);
            rec.m_BeginMs = LeGetI32(item + 8);
            rec.m_EndMs = LeGetI32(item + 12);
            rec.m_OrigGlyphIndx = LeGetI32(item + 16);
            rec.m_TranGlyphIndx = LeGetI32(item + 20);
            for (int t = 0; ok && t < SDilgVobSubRecord::kTxtCount; ++t)
                ok = ReadWStr(&m_DilgImage, LeGetI16(item + 24 + 2 * t), rec.m_Txt[t]) == 0;
        }
        if (!ok) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Cannot load one dilg from the mem file!\n");
            return kMtrlErr_Format;
        }
    }
    return 0;
}

// Entries are read in stored order, all original-language ones and then all translated ones, each
// table sized from its header count.
int CDilgInfoVobSubBaseV2::ParseGlypIndxBlock()
{
    m_GlyphImage.Seek(0);
    const int counts[2] = {m_Hdr.m_OrigGlyphCount, m_Hdr.m_TranGlyphCount};
    for (int lang = kOrig; lang <= kTran; ++lang) {
        std::vector<SGlyphEntry>& table = m_Glyphs[lang];
        table.assign(size_t(counts[lang]), SGlyphEntry());
        for (SGlyphEntry& entry : table) {
            uint8_t bytes[SGlyphEntry::kSize];
            if (m_GlyphImage.Read(bytes, sizeof bytes) != int(sizeof bytes)) {
                DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                        "Cannot load glyph indx from the mem file!\n");
                return kMtrlErr_Format;
            }
            if (!SGlyphEntry::IsMagicAt(bytes)) {
                DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                        "Checksum of glyph indx error!\n");
                return kMtrlErr_Format;
            }
            entry.Parse(bytes);
            // A damaged entry costs its own picture, not the material: it is kept as it is
            // (and saved back unchanged), and the picture getters find it unusable.
            if (entry.HasPacket() && !PacketInStore(entry, m_Hdr.m_GlyphDataLen))
                DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                        "Glyph indx out of the glyph data: offset %d, size %d, ctrl %d!\n", entry.m_Offset,
                        entry.m_Size, entry.m_CtrlOffset);
        }
    }
    return 0;
}

// Writes the records back from the image's start in the layout ParseDilgBlock reads.
int CDilgInfoVobSubBaseV2::RefreshDilgToMemFile()
{
    m_DilgImage.Seek(0);
    for (int i = 0; i < m_Count; ++i) {
        const SDilgVobSubRecord& rec = m_Records[size_t(i)];
        uint8_t item[SDilgVobSubRecord::kItemHdrLen] = {};
        std::memcpy(item, FILE_LOCAL::kItemMagic, 4);
        LePutI16(item + 4, rec.m_Indx);
        LePutI16(item + 6, rec.m_Reserved);
        LePutI32(item + 8, rec.m_BeginMs);
        LePutI32(item + 12, rec.m_EndMs);
        LePutI32(item + 16, rec.m_OrigGlyphIndx);
        LePutI32(item + 20, rec.m_TranGlyphIndx);
        bool ok = true;
        for (int t = 0; t < SDilgVobSubRecord::kTxtCount; ++t) {
            // 16383 units make 32766 bytes, the largest even value of the signed 16-bit length; a
            // longer text fails the rebuild as a program error.
            ok = ok && rec.m_Txt[t].size() <= 16383;
            LePutI16(item + 24 + 2 * t, int16_t(2 * rec.m_Txt[t].size()));
        }
        ok = ok && m_DilgImage.Write(item, sizeof item) == int(sizeof item);
        for (int t = 0; ok && t < SDilgVobSubRecord::kTxtCount; ++t)
            ok = WriteWStr(&m_DilgImage, int(2 * rec.m_Txt[t].size()), rec.m_Txt[t]) == 0;
        if (!ok) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Write dilg info to mem file error!\n");
            return kMtrlErr_ProgBug;
        }
    }
    return 0;
}

// Writes original entries first, then translated ones, the order ParseGlypIndxBlock expects.
int CDilgInfoVobSubBaseV2::RefreshGlypIndxToMemFile()
{
    m_GlyphImage.Seek(0);
    for (int lang = kOrig; lang <= kTran; ++lang) {
        for (const SGlyphEntry& entry : m_Glyphs[lang]) {
            uint8_t bytes[SGlyphEntry::kSize];
            entry.Build(bytes);
            if (m_GlyphImage.Write(bytes, sizeof bytes) != int(sizeof bytes)) {
                if (lang == kOrig)
                    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                            "Write orig glyph indx to mem file error!\n");
                else
                    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                            "Write tran glyph indx to mem file error!\n");
                return kMtrlErr_ProgBug;
            }
        }
    }
    return 0;
}

// Counts go into the header on every call. m_RebuildAll forces both images to be rebuilt; offsets
// and lengths are recomputed only when some image was, so a block loaded and left unchanged keeps
// the layout it was read with.
int CDilgInfoVobSubBaseV2::UpdateLayout()
{
    m_Hdr.m_DilgCount = int16_t(m_Count);
    m_Hdr.m_OrigGlyphCount = int16_t(m_Glyphs[kOrig].size());
    m_Hdr.m_TranGlyphCount = int16_t(m_Glyphs[kTran].size());
    if (m_RebuildAll) {
        m_DilgImageValid = false;
        m_GlyphImageValid = false;
    }
    bool rebuilt = false;
    if (!m_DilgImageValid) {
        const int res = RefreshDilgToMemFile();
        if (res != 0)
            return res;
        m_DilgImageValid = true;
        rebuilt = true;
    }
    if (!m_GlyphImageValid) {
        const int res = RefreshGlypIndxToMemFile();
        if (res != 0)
            return res;
        m_GlyphImageValid = true;
        rebuilt = true;
    }
    if (rebuilt) {
        const int64_t dilgLen = m_DilgImage.GetSize();
        // Sub-blocks follow one another from the header on, each start rounded up to
        // kSubBlockAlign: the glyph index starts after the dialogue items' rounded length and the
        // picture data after the index's rounded length. The padding between them is never
        // written.
        const int64_t glyphOff = kHdrLen + RoundUp(dilgLen, kSubBlockAlign);
        const int64_t glyphLen = m_GlyphImage.GetSize();
        const int64_t dataOff = glyphOff + RoundUp(glyphLen, kSubBlockAlign);
        // The picture data is taken whole from the store, whose size is its stored length.
        const int64_t dataLen = m_pStore ? m_pStore->GetSize() : 0;
        // Offsets and lengths are stored as 32-bit values and used as int file positions, so a
        // block ending past INT_MAX is refused before the header changes.
        if (dataOff + dataLen > INT_MAX) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Block is too big!\n");
            return kMtrlErr_ProgBug;
        }
        m_Hdr.m_DilgOffset = kHdrLen;
        m_Hdr.m_DilgLen = int32_t(dilgLen);
        m_Hdr.m_GlyphIndxOffset = int32_t(glyphOff);
        m_Hdr.m_GlyphIndxLen = int32_t(glyphLen);
        m_Hdr.m_GlyphDataOffset = int32_t(dataOff);
        m_Hdr.m_GlyphDataLen = int32_t(dataLen);
    }
    m_LayoutValid = true;
    return 0;
}

// The block ends where the picture data ends, that being the last sub-block.
int CDilgInfoVobSubBaseV2::GetBlockLen(int& aLength)
{
    // A block being created has no layout until its images are built.
    if (!m_LayoutValid || m_RebuildAll) {
        const int res = UpdateLayout();
        if (res != 0)
            return res;
    }
    aLength = m_Hdr.m_GlyphDataOffset + m_Hdr.m_GlyphDataLen;
    return 0;
}

int CDilgInfoVobSubBaseV2::SaveToFileStream(FILE* aFile, int aOffset, int aRoom, bool aForce)
{
    // An unchanged, unforced block with no pending rebuild returns success without touching the
    // file.
    if (!m_Dirty && !aForce && !m_RebuildAll)
        return 0;
    // Keeps the header's count current even when GetBlockLen finds the layout valid and skips
    // UpdateLayout.
    m_Hdr.m_DilgCount = int16_t(m_Count);
    int len = 0;
    int res = GetBlockLen(len);
    if (res != 0)
        return res;
    // aRoom is what the caller allows at aOffset; a longer block would run over what follows, so
    // it is refused before the first write.
    if (len > aRoom) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Len of dilg block %d is bigger than the size %d!\n", len, aRoom);
        return kMtrlErr_ProgBug;
    }

    uint8_t hdrBytes[kHdrLen];
    m_Hdr.Build(hdrBytes);
    if (!SeekFile(aFile, aOffset)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "fseek to write hdr error!\n");
        return kMtrlErr_SeekWrite;
    }
    if (fwrite(hdrBytes, 1, kHdrLen, aFile) != size_t(kHdrLen)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Write hdr error!\n");
        return kMtrlErr_Write;
    }

    // One buffer serves both images and then, resized to one piece, the picture data copy.
    std::vector<uint8_t> bytes;
    if (m_Hdr.m_DilgLen > 0) {
        // The image must hold exactly the length the header announces, or the file would disagree
        // with its own header.
        if (ReadWholeImage(m_DilgImage, bytes) != m_Hdr.m_DilgLen) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Read dilg block from mem file error!\n");
            return kMtrlErr_ProgBug;
        }
        switch (WriteBlockAt(aFile, FilePos(aOffset, m_Hdr.m_DilgOffset), bytes)) {
        case kBlockIO_Ok:
            break;
        case kBlockIO_Seek:
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "fseek to write dilg block error!\n");
            return kMtrlErr_SeekWrite;
        default:
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Write dilg block to file strm error!\n");
            return kMtrlErr_Write;
        }
    }
    if (m_Hdr.m_GlyphIndxLen > 0) {
        if (ReadWholeImage(m_GlyphImage, bytes) != m_Hdr.m_GlyphIndxLen) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Read glyph indx block from mem file error!\n");
            return kMtrlErr_ProgBug;
        }
        switch (WriteBlockAt(aFile, FilePos(aOffset, m_Hdr.m_GlyphIndxOffset), bytes)) {
        case kBlockIO_Ok:
            break;
        case kBlockIO_Seek:
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "fseek to write glyph indx block error!\n");
            return kMtrlErr_SeekWrite;
        default:
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Write glyph indx to file strm error!\n");
            return kMtrlErr_Write;
        }
    }

    // Pictures are copied from the store in the same pieces the load used, each piece seeking file
    // and store again.
    bytes.resize(size_t(kDataPiece));
    for (int done = 0; done < m_Hdr.m_GlyphDataLen;) {
        const int n = std::min(kDataPiece, m_Hdr.m_GlyphDataLen - done);
        if (!SeekFile(aFile, FilePos(aOffset, int64_t(m_Hdr.m_GlyphDataOffset) + done))) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "fseek to write glyph data error!\n");
            return kMtrlErr_SeekWrite;
        }
        if (!m_pStore || m_pStore->Seek(done) != 0 || m_pStore->Read(bytes.data(), n) != n) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Read glyph data from mem file error!\n");
            return kMtrlErr_ProgBug;
        }
        if (fwrite(bytes.data(), 1, size_t(n), aFile) != size_t(n)) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                    "Write glyph data to file strm error!\n");
            return kMtrlErr_Write;
        }
        done += n;
    }
    // Only the dirty flag clears; the images stay valid for the next save.
    m_Dirty = false;
    return 0;
}

// Returns the time, or -1 after logging a bad index.
int CDilgInfoVobSubBaseV2::getDilgBeginMs(int aIndx)
{
    return CheckDilgIndxValid(aIndx) != 0 ? -1 : m_Records[size_t(aIndx)].m_BeginMs;
}

int CDilgInfoVobSubBaseV2::getDilgEndMs(int aIndx)
{
    return CheckDilgIndxValid(aIndx) != 0 ? -1 : m_Records[size_t(aIndx)].m_EndMs;
}

int CDilgInfoVobSubBaseV2::setDilgBeginMs(int aIndx, int aMs)
{
    if (CheckDilgIndxValid(aIndx) != 0)
        return -1;
    m_Records[size_t(aIndx)].m_BeginMs = aMs;
    MarkDilgChanged();
    return 0;
}

int CDilgInfoVobSubBaseV2::setDilgEndMs(int aIndx, int aMs)
{
    if (CheckDilgIndxValid(aIndx) != 0)
        return -1;
    m_Records[size_t(aIndx)].m_EndMs = aMs;
    MarkDilgChanged();
    return 0;
}

// kOrig selects the original glyph index, any other value the translated one.
int CDilgInfoVobSubBaseV2::GlyphIndx(int aIndx, EnLang aLang)
{
    if (CheckDilgIndxValid(aIndx) != 0)
        return -1;
    const SDilgVobSubRecord& rec = m_Records[size_t(aIndx)];
    return aLang == kOrig ? rec.m_OrigGlyphIndx : rec.m_TranGlyphIndx;
}

// The conditional yields the chosen field itself, so one assignment sets either index.
int CDilgInfoVobSubBaseV2::SetGlyphIndx(int aIndx, EnLang aLang, int aBitmapIndx)
{
    if (CheckDilgIndxValid(aIndx) != 0)
        return -1;
    SDilgVobSubRecord& rec = m_Records[size_t(aIndx)];
    (aLang == kOrig ? rec.m_OrigGlyphIndx : rec.m_TranGlyphIndx) = aBitmapIndx;
    MarkDilgChanged();
    return 0;
}

int CDilgInfoVobSubBaseV2::getDilgOrigBitmapIndx(int aIndx) { return GlyphIndx(aIndx, kOrig); }
int CDilgInfoVobSubBaseV2::getDilgTranBitmapIndx(int aIndx) { return GlyphIndx(aIndx, kTran); }

int CDilgInfoVobSubBaseV2::setDilgOrigBitmapIndx(int aIndx, int aBitmapIndx)
{
    return SetGlyphIndx(aIndx, kOrig, aBitmapIndx);
}

int CDilgInfoVobSubBaseV2::setDilgTranBitmapIndx(int aIndx, int aBitmapIndx)
{
    return SetGlyphIndx(aIndx, kTran, aBitmapIndx);
}

// Only the count is limited here; the block's total size is checked by UpdateLayout when the
// layout is rebuilt.
int CDilgInfoVobSubBaseV2::InsertDilg(int aIndx)
{
    if (m_Count >= kMaxDilgCount) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent,
                "Cannot hold more than %d dialogues!\n", m_Count);
        return kMtrlErr_Format;
    }
    try {
        // An empty list starts over at 128 records, a capacity of 64 or more doubles, a smaller
        // one grows to 128.
        if (m_Count >= int(m_Records.size())) {
            if (m_Count == 0)
                m_Records.assign(128, SDilgVobSubRecord());
            else
                m_Records.resize(m_Records.size() >= 64 ? 2 * m_Records.size() : 128);
        }
    } catch (const std::bad_alloc&) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, FILE_LOCAL::kLogIndent, "Out of memory!\n");
        return kMtrlErr_Unexpected;
    }
    // Clamped into 0..count; records from the insert point move up one, into the slot at m_Count
    // that the growth step guaranteed.
    const int at = std::clamp(aIndx, 0, m_Count);
    std::move_backward(m_Records.begin() + at, m_Records.begin() + m_Count, m_Records.begin() + m_Count + 1);
    m_Records[size_t(at)] = SDilgVobSubRecord();
    m_Records[size_t(at)].m_Indx = int16_t(at);
    ++m_Count;
    MarkDilgChanged();
    return 0;
}

int CDilgInfoVobSubBaseV2::DelDilg(int aIndx)
{
    if (m_Count == 0)
        return 0;
    // With count 5, an index of 9 clamps to 5 and then steps back to remove record 4; the records
    // after it move down and are renumbered.
    const int at = std::min(std::clamp(aIndx, 0, m_Count), m_Count - 1);
    for (int i = at; i + 1 < m_Count; ++i) {
        m_Records[size_t(i)] = std::move(m_Records[size_t(i) + 1]);
        m_Records[size_t(i)].m_Indx = int16_t(i);
    }
    // The freed slot is reset so a removed dialogue's texts do not stay in the spare room.
    m_Records[size_t(m_Count) - 1] = SDilgVobSubRecord();
    --m_Count;
    MarkDilgChanged();
    return 0;
}

// A negative glyph index counts as no picture; only used records are searched.
bool CDilgInfoVobSubBaseV2::HasDilgOrigGlyph() const
{
    return std::any_of(m_Records.begin(), m_Records.begin() + m_Count,
                       [](const SDilgVobSubRecord& r) { return r.m_OrigGlyphIndx >= 0; });
}

bool CDilgInfoVobSubBaseV2::HasDilgTranGlyph() const
{
    return std::any_of(m_Records.begin(), m_Records.begin() + m_Count,
                       [](const SDilgVobSubRecord& r) { return r.m_TranGlyphIndx >= 0; });
}

// Here text 0 is the one checked.
bool CDilgInfoVobSubBaseV2::HasDilgExtTxt() const
{
    return std::any_of(m_Records.begin(), m_Records.begin() + m_Count,
                       [](const SDilgVobSubRecord& r) { return !r.m_Txt[0].isEmpty(); });
}

// True when the packet lies wholly inside the store and its control offset falls inside the
// packet: offset 100, size 50 and control 10 in a 200-byte store pass, a control offset of 50
// fails. As the control offset must be at least 0 and below the size, a size of 0 or less never
// passes.
bool CDilgInfoVobSubBaseV2::PacketInStore(const SGlyphEntry& aEntry, int64_t aStoreSize)
{
    return aEntry.m_Offset >= 0 && int64_t(aEntry.m_Offset) + aEntry.m_Size <= aStoreSize && aEntry.m_CtrlOffset >= 0 &&
           aEntry.m_CtrlOffset < aEntry.m_Size;
}

// Fails without reading when the entry has no packet, there is no store or the packet lies outside
// it. The buffer only grows, so it may end up longer than the packet; only its first m_Size bytes
// are the packet.
bool CDilgInfoVobSubBaseV2::ReadPacket(const SGlyphEntry& aEntry, std::vector<uint8_t>& aBuf)
{
    if (!aEntry.HasPacket() || !m_pStore || !PacketInStore(aEntry, m_pStore->GetSize()))
        return false;
    if (aBuf.size() < size_t(aEntry.m_Size))
        aBuf.resize(size_t(aEntry.m_Size));
    return m_pStore->Seek(aEntry.m_Offset) == 0 && m_pStore->Read(aBuf.data(), aEntry.m_Size) == aEntry.m_Size;
}

} // namespace NmMtrlInfoV2
