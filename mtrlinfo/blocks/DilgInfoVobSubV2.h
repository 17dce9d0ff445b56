#pragma once
// The VobSub dialogue block of a loaded material: adds the pictures the script panes draw,
// decoded and scaled for the width they are shown at.
#include "mtrlinfo/blocks/DilgInfoVobSubBaseV2.h"

namespace NmMtrlInfoV2 {

class CDilgInfoVobSubV2 : public CDilgInfoVobSubBaseV2 {
public:
    CDilgInfoVobSubV2();
    ~CDilgInfoVobSubV2() override;

    // The dialogue's picture scaled by aDispWidth / max(reference width of its language, its
    // own width): 0xAARRGGBB pixels, premultiplied alpha, background fully transparent (see
    // CVobSubImageFastStretch::kImageFormat). The pixels belong to the block and stay valid
    // until the next picture request. -1 (no pixels, 0 x 0) for a bad index or no picture.
    int getDilgOrigBitmap(int aIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight);
    int getDilgTranBitmap(int aIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight);
    // The same with the text recoloured towards *aColor (0xAARRGGBB; alpha unused; null: no change).
    int getDilgOrigBitmapColor(int aIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels, int* aWidth,
                               int* aHeight);
    int getDilgTranBitmapColor(int aIndx, int aDispWidth, const uint32_t* aColor, const uint32_t** aPixels, int* aWidth,
                               int* aHeight);

private:
    int GetBitmap(int aIndx, EnLang aLang, int aDispWidth, bool aTint, const uint32_t* aColor, const uint32_t** aPixels,
                  int* aWidth, int* aHeight);

    std::vector<uint8_t> m_Packet; // grows to the largest packet read, never shrinks
};

} // namespace NmMtrlInfoV2
