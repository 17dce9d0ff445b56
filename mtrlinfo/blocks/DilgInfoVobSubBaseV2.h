#pragma once
// The VobSub dialogue block "MTGH" of a version-2 material file: per dialogue its begin and
// end time and which stored sub-picture is its target-language (orig) and native-language
// (tran) picture; behind them the two picture tables and the packets, and a header with the
// palette, the streams' texts and the reference widths the pictures are scaled by.
//
// Layout: the 312-byte header, the dialogue sub-block, the picture-table sub-block and the
// picture data, each sub-block starting on a 1024-byte boundary (offsets relative to the
// block). The block keeps memory images of both sub-blocks and the packets in a picture
// store, so it can report its length before it is written and write itself in place.
#include "foundation/core/MemFile.h"
#include "mtrlinfo/blocks/DilgInfoVobSubHdr.h"
#include "mtrlinfo/common/MemFileV2.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace NmMtrlInfoCommon {
class CVobSubImageFastStretch;
}

namespace NmMtrlInfoV2 {

// Statuses: 0 success, -1 bad dialogue index or no picture, otherwise an EnMtrlErr code.
class CDilgInfoVobSubBaseV2 {
public:
    static constexpr int kHdrLen = SVobSubHdr::kSize;
    static constexpr int kMaxDilgCount = 32767;
    static constexpr int kMaxGlyphCount = 32767; // per language
    static constexpr int kMaxPacketSize = 32767; // the entry's 16-bit size field
    static constexpr int kSubBlockAlign = 1024;
    static constexpr int kStoreChunkSize = 65536;

    CDilgInfoVobSubBaseV2();
    virtual ~CDilgInfoVobSubBaseV2();
    CDilgInfoVobSubBaseV2(const CDilgInfoVobSubBaseV2&) = delete;
    CDilgInfoVobSubBaseV2& operator=(const CDilgInfoVobSubBaseV2&) = delete;

    // Writes the whole block at aOffset when it changed, aForce is set or it is being
    // created; aRoom is the space left for it (INT_MAX when it may grow at the file's end).
    virtual int SaveToFileStream(FILE* aFile, int aOffset, int aRoom, bool aForce);

    // Reads the block at aOffset; aLength (the room the container records for it) bounds
    // every offset and length of the header, and the file's size every sub-block with bytes.
    // A picture entry that points outside the picture data loads as a picture that cannot
    // be had.
    int LoadFromFileStream(FILE* aFile, int aOffset, int aLength);
    // The block's length: picture-data offset + picture-data length, layout brought up to date.
    int GetBlockLen(int& aLength);

    int getDilgCount() const { return m_Count; }
    int getDilgBeginMs(int aIndx);
    int getDilgEndMs(int aIndx);
    int setDilgBeginMs(int aIndx, int aMs);
    int setDilgEndMs(int aIndx, int aMs);
    // The picture index, -1 for a bad dialogue index (or no picture).
    int getDilgOrigBitmapIndx(int aIndx);
    int getDilgTranBitmapIndx(int aIndx);
    // Not compared with the picture tables: the getters check the index when they use it.
    int setDilgOrigBitmapIndx(int aIndx, int aBitmapIndx);
    int setDilgTranBitmapIndx(int aIndx, int aBitmapIndx);
    // A fresh dialogue at aIndx clamped into 0..count; 0 (kMtrlErr_Format past 32767 dialogues).
    int InsertDilg(int aIndx);
    // Removes the dialogue at aIndx clamped into 0..count - 1; its pictures stay stored.
    int DelDilg(int aIndx);
    bool HasDilgOrigGlyph() const;
    bool HasDilgTranGlyph() const;
    bool HasDilgExtTxt() const;

    bool IsChanged() const { return m_Dirty; }
    // After the block's bytes went to a file that never replaced the material file.
    void MarkChanged() { m_Dirty = true; }

protected:
    enum EnLang { kOrig = 0, kTran = 1 };

    int CheckDilgIndxValid(int aIndx) const;
    // Drops everything and starts with a fresh header, an empty picture store and decoder.
    void Reset();
    void MarkDilgChanged();
    int GlyphIndx(int aIndx, EnLang aLang);
    int SetGlyphIndx(int aIndx, EnLang aLang, int aBitmapIndx);
    int ParseDilgBlock();
    int ParseGlypIndxBlock();
    int RefreshDilgToMemFile();
    int RefreshGlypIndxToMemFile();
    int UpdateLayout();
    // The entry's packet lies in a store of aStoreSize bytes, its control sequences in the packet.
    static bool PacketInStore(const SGlyphEntry& aEntry, int64_t aStoreSize);
    // Reads the packet of a picture entry into aBuf; false when there is none.
    bool ReadPacket(const SGlyphEntry& aEntry, std::vector<uint8_t>& aBuf);
    void HandPaletteToDecoder();

    SVobSubHdr m_Hdr;
    int m_Count = 0;
    std::vector<SDilgVobSubRecord> m_Records; // capacity records, the first m_Count in use
    std::vector<SGlyphEntry> m_Glyphs[2];     // orig and tran picture tables
    std::unique_ptr<NmDataBuf::CMemFile> m_pStore;
    std::unique_ptr<NmMtrlInfoCommon::CVobSubImageFastStretch> m_pDecoder;
    NmDataBuf::CMemFileV2 m_DilgImage;
    NmDataBuf::CMemFileV2 m_GlyphImage;
    bool m_DilgImageValid = true;
    bool m_GlyphImageValid = true;
    bool m_LayoutValid = true;
    bool m_Dirty = false;
    bool m_RebuildAll = false;
};

} // namespace NmMtrlInfoV2
