#pragma once
// Sub-picture decoder that also scales its pictures for display.
#include "mtrlinfo/vobsubimage/VobSubImageFast.h"

#include <QImage>
#include <vector>

namespace NmMtrlInfoCommon {

class CVobSubImageFastStretch : public CVobSubImageFast {
public:
    // The scaled pictures carry colours already multiplied by their alpha (the scaling weighs
    // every sample by its alpha): whoever wraps them in a QImage must use this format, or
    // anti-aliased edges are drawn too bright.
    static constexpr QImage::Format kImageFormat = QImage::Format_ARGB32_Premultiplied;

    CVobSubImageFastStretch();
    ~CVobSubImageFastStretch() override;

    // Scales 0xAARRGGBB pixels (straight alpha) with 16.16 fixed-point bilinear samples into
    // premultiplied pixels; dst must hold dstW x dstH pixels.
    void StretchBlt(const uint32_t* src, int srcW, int srcH, uint32_t* dst, int dstW, int dstH);

    // The picture scaled by displayWidth / max(refWidth, its own width), shrunk further to
    // keep both sides within 4096 pixels. 0; -1 when the decode buffers cannot be allocated.
    // An empty picture gives width and height 0.
    int GetStretchImage(const uint8_t* packet, int size, int controlOffset, int displayWidth, int refWidth,
                        const uint32_t** pixels, int* width, int* height);
    int GetStretchImageColor(const uint8_t* packet, int size, int controlOffset, int displayWidth, int refWidth,
                             const uint32_t* color, const uint32_t** pixels, int* width, int* height);

    // Where a sample position falls: its two neighbour columns (or rows) and the 16-bit fraction.
    struct SAxisPos {
        int i0, i1;
        int64_t f;
    };

private:
    int Stretch(int rc, const uint32_t* src, int w, int h, int displayWidth, int refWidth, const uint32_t** pixels,
                int* width, int* height);

    std::vector<SAxisPos> m_Columns; // sample columns of the last scaling, reused

    std::unique_ptr<uint32_t[]> m_Scaled;
    int64_t m_ScaledCap = 0;
};

} // namespace NmMtrlInfoCommon
