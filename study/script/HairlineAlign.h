#pragma once
// Where the side columns' 1-px lines and outlines fall on a screen with several device pixels
// per pixel.
#include <QPaintDevice>
#include <QPainter>

namespace UIDrawMtrl {
namespace UiDrawLabel {

// Above ratio 1 a 1-pixel pen is several device pixels wide and centred on the pixel edge at
// y.0, straddling two pixels; moved to the pixel's centre it covers the pixels it covers at
// ratio 1, where nothing is moved. Text is left where it is: call it inside save and restore
// around the lines only.
inline void AlignHairlines(QPainter& aPainter)
{
    if (aPainter.device() && aPainter.device()->devicePixelRatioF() > 1.0)
        aPainter.translate(0.5, 0.5);
}

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
