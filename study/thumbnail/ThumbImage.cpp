#include "study/thumbnail/ThumbImage.h"

#include <cmath>
#include <cstring>

namespace NmPlay {
namespace NmThumbnail {

QImage ThumbNewImage(int aWidth, int aHeight, qreal aDpr, const QColor& aColor)
{
    if (aWidth <= 0 || aHeight <= 0)
        return QImage();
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
    if (!aDst.isNull() && aDst.size() == aSrc.size() && aDst.format() == aSrc.format() && aDst.isDetached() &&
        aDst.bytesPerLine() == aSrc.bytesPerLine()) {
        std::memcpy(aDst.bits(), aSrc.constBits(), size_t(aSrc.sizeInBytes()));
        aDst.setDevicePixelRatio(aSrc.devicePixelRatio());
        return;
    }
    aDst = aSrc.copy();
}

} // namespace NmThumbnail
} // namespace NmPlay
