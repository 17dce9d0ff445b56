/*
 * Creates strip images at a device pixel ratio and copies them into buffers that persist between
 * redraws. ThumbCopyImage reuses the destination's memory when the layouts match, avoiding an
 * allocation on each redraw. ThumbDrawLayer undoes the painter's ratio scaling so that a layer
 * lands pixel for pixel.
 */
#include "study/thumbnail/ThumbImage.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace NmPlay {
namespace NmThumbnail {

QImage ThumbNewImage(int aWidth, int aHeight, qreal aDpr, const QColor& aColor)
{
    if (aWidth <= 0 || aHeight <= 0)
        return QImage();
    // The logical size is multiplied by the ratio and rounded up: 101 at 1.5 gives 151.5, so 152
    // device pixels and the last logical column is fully covered.
    const int w = int(std::ceil(aWidth * aDpr));
    const int h = int(std::ceil(aHeight * aDpr));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(aDpr);
    image.fill(aColor);
    return image;
}

void ThumbCopyImage(QImage& aDst, const QImage& aSrc)
{
    // The raw copy needs equal size, format and row stride and an unshared destination; in any
    // other case aDst is replaced by a deep copy.
    if (!aDst.isNull() && aDst.size() == aSrc.size() && aDst.format() == aSrc.format() && aDst.isDetached() &&
        aDst.bytesPerLine() == aSrc.bytesPerLine()) {
        std::memcpy(aDst.bits(), aSrc.constBits(), size_t(aSrc.sizeInBytes()));
        aDst.setDevicePixelRatio(aSrc.devicePixelRatio());
        return;
    }
    aDst = aSrc.copy();
}

void ThumbDrawLayer(QPainter& aPainter, const QImage& aLayer)
{
    if (aLayer.isNull())
        return;
    const qreal dpr = aLayer.devicePixelRatio();
    aPainter.save();
    // In device pixels the copy is a plain one, whatever the ratio.
    aPainter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    // Both rectangles are in device pixels, matching the inverse scale set just above.
    const QRectF all(0, 0, aLayer.width(), aLayer.height());
    aPainter.drawImage(all, aLayer, all);
    aPainter.restore();
}

} // namespace NmThumbnail
} // namespace NmPlay
