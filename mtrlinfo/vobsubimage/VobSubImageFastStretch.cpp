#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"

#include "foundation/dbglog/DbgLog.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace NmMtrlInfoCommon {

namespace {

// No screen shows a longer side. A picture scaled beyond it (a sliver a few pixels wide
// that is its own reference width, or a display width of millions) would cost hundreds of MB
// and seconds for pixels nobody sees: it is shrunk to fit, keeping its shape.
constexpr double kMaxScaledSide = 4096;
// No screen shows more of a picture than a full-HD screen's pixels at once; a tiny picture
// asked for at a huge width would otherwise cost tens of megabytes and a second of scaling.
constexpr double kMaxScaledPixels = 1920.0 * 1080.0;

struct SSample {
    uint32_t a, r, g, b;
};

using SAxis = CVobSubImageFastStretch::SAxisPos;

inline SAxis Axis(int64_t pos, int count)
{
    const int i = int(pos >> 16);
    return {i, std::min(i + 1, count - 1), pos & 65535};
}

__attribute__((always_inline)) inline SSample Bilinear(const uint32_t* row0, const uint32_t* row1, const SAxis& ax,
                                                       int64_t fy)
{
    const uint32_t p00 = row0[ax.i0], p10 = row0[ax.i1], p01 = row1[ax.i0], p11 = row1[ax.i1];
    // Subtitle pictures are mostly transparent: every weight would be multiplied by alpha 0.
    if (((p00 | p10 | p01 | p11) & 0xFF000000u) == 0)
        return {0, 0, 0, 0};
    const int64_t fx = ax.f;
    const uint32_t w00 = uint32_t(((65536 - fy) * (65536 - fx)) >> 16);
    const uint32_t w10 = uint32_t(((65536 - fy) * fx) >> 16);
    const uint32_t w01 = uint32_t(((65536 - fx) * fy) >> 16);
    const uint32_t w11 = uint32_t((fx * fy) >> 16);
    // The weights add up to at most 65536, so weight x alpha x channel summed stays below
    // 65536 * 255 * 255 < 2^32: 32-bit sums give the exact 64-bit result.
    if (p00 == p10 && p00 == p01 && p00 == p11) {
        const uint32_t wa = (w00 + w10 + w01 + w11) * (p00 >> 24);
        return {wa >> 16, (wa * ((p00 >> 16) & 255)) >> 24, (wa * ((p00 >> 8) & 255)) >> 24, (wa * (p00 & 255)) >> 24};
    }
    const uint32_t a00 = w00 * (p00 >> 24), a10 = w10 * (p10 >> 24);
    const uint32_t a01 = w01 * (p01 >> 24), a11 = w11 * (p11 >> 24);
    auto channel = [&](int shift) {
        return (a00 * ((p00 >> shift) & 255) + a10 * ((p10 >> shift) & 255) + a01 * ((p01 >> shift) & 255) +
                a11 * ((p11 >> shift) & 255)) >>
               24;
    };
    return {(a00 + a10 + a01 + a11) >> 16, channel(16), channel(8), channel(0)};
}

} // namespace

CVobSubImageFastStretch::CVobSubImageFastStretch() = default;
CVobSubImageFastStretch::~CVobSubImageFastStretch() = default;

void CVobSubImageFastStretch::StretchBlt(const uint32_t* src, int srcW, int srcH, uint32_t* dst, int dstW, int dstH)
{
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) {
        DBG_LOG(NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_VobSubImg, 2, "srcW: %d, srcH: %d; dstW: %d, dstH: %d\n", srcW,
                srcH, dstW, dstH);
        return;
    }
    const int64_t hx = ((int64_t(srcW) * 65536) / dstW) >> 1;
    const int64_t hy = ((int64_t(srcH) * 65536) / dstH) >> 1;
    // The two sample columns of every destination column, worked out once per picture.
    if (int(m_Columns.size()) < 2 * dstW)
        m_Columns.resize(size_t(2) * dstW);
    for (int c = 0; c < dstW; ++c) {
        const int64_t x = int64_t(c) * 2 * hx;
        m_Columns[size_t(2) * c] = Axis(x, srcW);
        m_Columns[size_t(2) * c + 1] = Axis(x + hx, srcW);
    }
    for (int r = 0; r < dstH; ++r) {
        const int64_t y = int64_t(r) * 2 * hy;
        const SAxis ya = Axis(y, srcH), yb = Axis(y + hy, srcH);
        const uint32_t* a0 = src + int64_t(ya.i0) * srcW;
        const uint32_t* a1 = src + int64_t(ya.i1) * srcW;
        const uint32_t* b0 = src + int64_t(yb.i0) * srcW;
        const uint32_t* b1 = src + int64_t(yb.i1) * srcW;
        uint32_t* out = dst + int64_t(r) * dstW;
        for (int c = 0; c < dstW; ++c) {
            const SAxis& xa = m_Columns[size_t(2) * c];
            const SAxis& xb = m_Columns[size_t(2) * c + 1];
            const SSample s0 = Bilinear(a0, a1, xa, ya.f);
            const SSample s1 = Bilinear(a0, a1, xb, ya.f);
            const SSample s2 = Bilinear(b0, b1, xa, yb.f);
            const SSample s3 = Bilinear(b0, b1, xb, yb.f);
            const uint32_t a = (s0.a + s1.a + s2.a + s3.a) >> 2;
            const uint32_t rr = (s0.r + s1.r + s2.r + s3.r) >> 2;
            const uint32_t g = (s0.g + s1.g + s2.g + s3.g) >> 2;
            const uint32_t b = (s0.b + s1.b + s2.b + s3.b) >> 2;
            out[c] = (a << 24) | (rr << 16) | (g << 8) | b;
        }
    }
}

int CVobSubImageFastStretch::Stretch(int rc, const uint32_t* src, int w, int h, int displayWidth, int refWidth,
                                     const uint32_t** pixels, int* width, int* height)
{
    if (rc != 0)
        return rc;
    if (w <= 0 || h <= 0) {
        if (pixels)
            *pixels = nullptr;
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        return 0;
    }
    // One divisor for every picture of a language keeps its text at one size.
    const double c = double(std::max(refWidth, w));
    double dw = (double(w) * displayWidth + 0.99) / c;
    double dh = (double(h) * displayWidth + 0.99) / c;
    const double longer = std::max(dw, dh);
    if (longer > kMaxScaledSide) {
        dw = dw * kMaxScaledSide / longer;
        dh = dh * kMaxScaledSide / longer;
    }
    if (dw * dh > kMaxScaledPixels) {
        const double shrink = std::sqrt(kMaxScaledPixels / (dw * dh));
        dw *= shrink;
        dh *= shrink;
    }
    // Below one pixel (a display width of 0 or less) nothing is drawn.
    const int dstW = dw < 1 ? 0 : int(dw);
    const int dstH = dh < 1 ? 0 : int(dh);
    const int64_t need = int64_t(dstW + 2) * (dstH + 2);
    if (need > m_ScaledCap) {
        uint32_t* grown = new (std::nothrow) uint32_t[size_t(need)];
        if (!grown)
            return 0;
        m_Scaled.reset(grown);
        m_ScaledCap = need;
    }
    StretchBlt(src, w, h, m_Scaled.get(), dstW, dstH);
    const bool empty = dstW <= 0 || dstH <= 0;
    if (pixels)
        *pixels = empty ? nullptr : m_Scaled.get();
    if (width)
        *width = empty ? 0 : dstW;
    if (height)
        *height = empty ? 0 : dstH;
    return 0;
}

int CVobSubImageFastStretch::GetStretchImage(const uint8_t* packet, int size, int controlOffset, int displayWidth,
                                             int refWidth, const uint32_t** pixels, int* width, int* height)
{
    const uint32_t* src = nullptr;
    int w = 0, h = 0;
    const int rc = GetImage(packet, size, controlOffset, &src, &w, &h);
    return Stretch(rc, src, w, h, displayWidth, refWidth, pixels, width, height);
}

int CVobSubImageFastStretch::GetStretchImageColor(const uint8_t* packet, int size, int controlOffset, int displayWidth,
                                                  int refWidth, const uint32_t* color, const uint32_t** pixels,
                                                  int* width, int* height)
{
    const uint32_t* src = nullptr;
    int w = 0, h = 0;
    const int rc = GetImageColor(packet, size, controlOffset, color, &src, &w, &h);
    return Stretch(rc, src, w, h, displayWidth, refWidth, pixels, width, height);
}

} // namespace NmMtrlInfoCommon
