#pragma once
// Image helpers of the thumbnail strips: pictures are built at the widget's device pixel ratio
// and copied into buffers that are kept between redraws.
#include <QColor>
#include <QImage>

class QPainter;

namespace NmPlay {
namespace NmThumbnail {

// An image of aWidth x aHeight logical pixels at aDpr, filled with aColor; null when empty.
QImage ThumbNewImage(int aWidth, int aHeight, qreal aDpr, const QColor& aColor);
// aDst := a private copy of aSrc, reusing aDst's pixels when it has the same size and format.
void ThumbCopyImage(QImage& aDst, const QImage& aSrc);
// Draws aLayer, an image of the size of the painter's, pixel for pixel at its origin, through
// the painter's clip and composition mode.
void ThumbDrawLayer(QPainter& aPainter, const QImage& aLayer);

} // namespace NmThumbnail
} // namespace NmPlay
