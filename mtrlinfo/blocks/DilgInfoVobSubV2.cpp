/*
 * Turns a dialogue's stored sub-picture into scaled pixels. Each of the four public getters
 * forwards to GetBitmap with its language and whether to tint. GetBitmap finds the dialogue's
 * picture entry, reads its packet into the reusable buffer m_Packet and passes it to the decoder
 * with that language's reference width.
 */
#include "mtrlinfo/blocks/DilgInfoVobSubV2.h"

#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"

namespace NmMtrlInfoV2 {

CDilgInfoVobSubV2::CDilgInfoVobSubV2() = default;
CDilgInfoVobSubV2::~CDilgInfoVobSubV2() = default;

int CDilgInfoVobSubV2::GetBitmap(int aIndx, EnLang aLang, int aDispWidth, bool aTint, const uint32_t* aColor,
                                 const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    // The outputs are cleared first, so every -1 return leaves null pixels and a 0 x 0 size.
    if (aPixels)
        *aPixels = nullptr;
    if (aWidth)
        *aWidth = 0;
    if (aHeight)
        *aHeight = 0;
    const int glyph = GlyphIndx(aIndx, aLang);
    const std::vector<SGlyphEntry>& table = m_Glyphs[aLang];
    // A negative picture number, one past the end of the language's entry table, or no decoder
    // ends the request with -1.
    if (glyph < 0 || glyph >= int(table.size()) || !m_pDecoder)
        return -1;
    const SGlyphEntry& entry = table[size_t(glyph)];
    // The decoder reads the packet from m_Packet, so a failed read must return -1 here; the
    // outputs are still cleared.
    if (!ReadPacket(entry, m_Packet))
        return -1;
    const int refWidth = aLang == kOrig ? m_Hdr.m_OrigRefWidth : m_Hdr.m_TranRefWidth;
    if (aTint)
        return m_pDecoder->GetStretchImageColor(m_Packet.data(), entry.m_Size, entry.m_CtrlOffset, aDispWidth, refWidth,
                                                aColor, aPixels, aWidth, aHeight);
    return m_pDecoder->GetStretchImage(m_Packet.data(), entry.m_Size, entry.m_CtrlOffset, aDispWidth, refWidth, aPixels,
                                       aWidth, aHeight);
}

int CDilgInfoVobSubV2::getDilgOrigBitmap(int aIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return GetBitmap(aIndx, kOrig, aDispWidth, false, nullptr, aPixels, aWidth, aHeight);
}

int CDilgInfoVobSubV2::getDilgTranBitmap(int aIndx, int aDispWidth, const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return GetBitmap(aIndx, kTran, aDispWidth, false, nullptr, aPixels, aWidth, aHeight);
}

int CDilgInfoVobSubV2::getDilgOrigBitmapColor(int aIndx, int aDispWidth, const uint32_t* aColor,
                                              const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return GetBitmap(aIndx, kOrig, aDispWidth, true, aColor, aPixels, aWidth, aHeight);
}

int CDilgInfoVobSubV2::getDilgTranBitmapColor(int aIndx, int aDispWidth, const uint32_t* aColor,
                                              const uint32_t** aPixels, int* aWidth, int* aHeight)
{
    return GetBitmap(aIndx, kTran, aDispWidth, true, aColor, aPixels, aWidth, aHeight);
}

} // namespace NmMtrlInfoV2
