#pragma once
// The VobSub dialogue block of a version-1 material file: a 320-byte block header "MTGH" whose
// offsets point at the dialogue items, the two glyph tables and the glyph data (raw DVD
// sub-picture packets), wherever in the file they lie.
#include "foundation/core/MemFile.h"
#include "mtrlinfo/v1/DilgInfoV1.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace NmMtrlInfoV1 {

struct SDilgVobSubV1 {
    int16_t m_Indx = 0;
    int16_t m_Unused = 0;
    int32_t m_BeginMs = 0;
    int32_t m_EndMs = 0;
    int32_t m_OrigGlyph = -1; // index in the target-language glyph table, -1 none
    int32_t m_TranGlyph = -1;
    QString m_Txt1; // both texts kept, never used
    QString m_Txt2;
};

// Where a picture's packet lies in the glyph data.
struct SGlyphEntryV1 {
    int32_t m_Offset = 0;
    int16_t m_Size = 0;
    int16_t m_CtrlOffset = 0;
};

// Offsets of the block header's fields.
enum EnVobSubHdrV1Field : int {
    kVobSubHdrV1_DilgCount = 10,
    kVobSubHdrV1_OrigEntries = 16,
    kVobSubHdrV1_TranEntries = 18,
    kVobSubHdrV1_ItemsOffset = 32,
    kVobSubHdrV1_OrigTableOffset = 40,
    kVobSubHdrV1_TranTableOffset = 48,
    kVobSubHdrV1_DataOffset = 56,
    kVobSubHdrV1_DataLen = 60,
    kVobSubHdrV1_OrigId = 64,
    kVobSubHdrV1_TranId = 96,
    kVobSubHdrV1_OrigName = 128,
    kVobSubHdrV1_TranName = 160,
    kVobSubHdrV1_Palette = 192,
    kVobSubHdrV1_Custom = 256,
    kVobSubHdrV1_UseCustom = 272,
};

class CDilgInfoVobSubBase : public IDilgInfo, public IDilgInfoCreate {
public:
    static constexpr int kHdrLen = 320;
    static constexpr int kStoreBlockSize = 65536;

    CDilgInfoVobSubBase();
    ~CDilgInfoVobSubBase() override;
    CDilgInfoVobSubBase(const CDilgInfoVobSubBase&) = delete;
    CDilgInfoVobSubBase& operator=(const CDilgInfoVobSubBase&) = delete;

    int getDilgCount() override { return m_Count; }
    int getDilgBeginMs(int aIndx) override;
    int getDilgEndMs(int aIndx) override;
    void SetFixedHdr(IMtrlInfoFixedHdrGlbl* aHdr) override { m_pHdr = aHdr; }

    // Each text ends at its first zero unit or after 16 units.
    void getVobSubHdrTxt(QString* aOrigId, QString* aOrigName, QString* aTranId, QString* aTranName) const;
    void getVobSubPalette(uint32_t* aPalette16, bool* aUseCustom, uint32_t* aCustom4) const;

protected:
    bool IndxValid(int aIndx) const { return aIndx >= 0 && aIndx < m_Count; }
    // Drops everything: a fresh header image ("MTGH", 1, 0, 320), no dialogues, an empty store.
    void Clear();

    IMtrlInfoFixedHdrGlbl* m_pHdr = nullptr;
    uint8_t m_HdrBytes[kHdrLen];
    int m_Count = 0;
    std::vector<SDilgVobSubV1> m_Dilgs;
    std::vector<SGlyphEntryV1> m_Glyphs[2]; // target-language and native-language tables
    std::unique_ptr<NmDataBuf::CMemFile> m_pStore;
};

class CDilgInfoVobSub : public CDilgInfoVobSubBase, public IDilgInfoLoad {
public:
    static constexpr int kItemHdrLen = 40;
    static constexpr int kEntryLen = 16;
    static constexpr int kCopyPiece = 2048;

    // Reads the block at the fixed header's length; on failure the block is left empty.
    int LoadFromFileStream(FILE* aFile) override;

private:
    int Load(FILE* aFile);
    int LoadItems(FILE* aFile, int64_t aFileSize);
    int LoadTable(FILE* aFile, int64_t aFileSize, int aTableOffsetField, int aEntriesField,
                  std::vector<SGlyphEntryV1>& aTable);
    int LoadGlyphData(FILE* aFile, int64_t aFileSize);
};

} // namespace NmMtrlInfoV1
