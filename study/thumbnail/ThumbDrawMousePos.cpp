#include "study/thumbnail/ThumbDrawMousePos.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NmPlay {
namespace NmThumbnail {

namespace {

// The device pixel columns of logical column aCol: [*aX0, *aX1).
bool DeviceCols(const QImage& aImage, int aCol, int* aX0, int* aX1)
{
    const double dpr = aImage.devicePixelRatio();
    *aX0 = int(std::floor(aCol * dpr));
    *aX1 = std::min(int(std::floor((aCol + 1) * dpr)), aImage.width());
    return *aX0 >= 0 && *aX0 < *aX1;
}

int DeviceRows(const QImage& aImage, int aHeight)
{
    return std::min(int(std::ceil(aHeight * aImage.devicePixelRatio())), aImage.height());
}

bool IsPlain32(const QImage& aImage) { return aImage.depth() == 32; }

} // namespace

int CThumbDrawMousePos::SetHoverCol(int aCol)
{
    m_HoverCol = aCol;
    return 0;
}

int CThumbDrawMousePos::Draw(QImage& aPicture, const QImage& aClean, int aWidth, int aHeight)
{
    if (aPicture.isNull() || !IsPlain32(aPicture))
        return 0;
    // Writing through scanLine would copy a picture that shares its pixels; the strip keeps
    // its picture unshared, anything else is left alone rather than copied on a mouse move.
    if (!aPicture.isDetached())
        return 0;
    const int rows = DeviceRows(aPicture, aHeight);
    int x0 = 0;
    int x1 = 0;

    if (m_DrawnCol >= 0 && m_DrawnCol < aWidth && m_DrawnCol != m_HoverCol) {
        if (aClean.size() == aPicture.size() && aClean.format() == aPicture.format() &&
            DeviceCols(aPicture, m_DrawnCol, &x0, &x1)) {
            const size_t bytes = size_t(x1 - x0) * 4;
            for (int y = 0; y < rows; ++y)
                std::memcpy(aPicture.scanLine(y) + size_t(x0) * 4, aClean.constScanLine(y) + size_t(x0) * 4, bytes);
        }
        m_DrawnCol = -1;
    }

    if (m_HoverCol >= 0 && m_HoverCol < aWidth && DeviceCols(aPicture, m_HoverCol, &x0, &x1)) {
        // A cosmetic dotted pen: one device pixel on, two off.
        const uint32_t black = 0xff000000u;
        for (int y = 0; y < rows; y += 3) {
            uint32_t* line = reinterpret_cast<uint32_t*>(aPicture.scanLine(y));
            for (int x = x0; x < x1; ++x)
                line[x] = black;
        }
        m_DrawnCol = m_HoverCol;
    }
    return 0;
}

} // namespace NmThumbnail
} // namespace NmPlay
