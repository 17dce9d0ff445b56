#pragma once
// The VobSub dialogue block of a material being created: sized by CreateDilgs, given the
// streams' texts, the palette, the times and the packets, and saved whole. Before every save
// it chooses per language the reference width that the pictures are scaled by.
#include "mtrlinfo/blocks/DilgInfoVobSubBaseV2.h"

#include <QString>

namespace NmMtrlInfoV2 {

class CDilgInfoVobSubCreateV2 : public CDilgInfoVobSubBaseV2 {
public:
    CDilgInfoVobSubCreateV2();
    ~CDilgInfoVobSubCreateV2() override;

    int SaveToFileStream(FILE* aFile, int aOffset, int aRoom, bool aForce) override;

    // aCount fresh dialogues (room for 10 more), a fresh header, no pictures.
    int CreateDilgs(int aCount);
    // Each text keeps at most 15 characters.
    int setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                        const QString& aTranName);
    // 16 palette colours and 4 custom colours, 0x00RRGGBB; null arrays count as all black.
    int setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4);
    // Stores the packet as the dialogue's picture: 0, -1 for a bad index, kMtrlErr_Format for a
    // packet the picture entry cannot describe (over 32767 bytes, control offset outside it).
    int AddDilgOrigGlyph(int aIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset);
    int AddDilgTranGlyph(int aIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset);

private:
    int AddGlyph(int aIndx, EnLang aLang, const uint8_t* aPacket, int aSize, int aCtrlOffset, const char* aFunc);
    static int RefWidth(const int (&aWidest)[3]);

    int m_Widest[2][3] = {}; // per language the three widest pictures, widest first
};

} // namespace NmMtrlInfoV2
