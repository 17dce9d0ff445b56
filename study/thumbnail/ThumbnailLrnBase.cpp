#include "study/thumbnail/ThumbnailLrnBase.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "study/thumbnail/ThumbCols.h"

#include <QPainter>

namespace NmPlay {
namespace NmThumbnail {

WThumbnailLrnBase::WThumbnailLrnBase(QWidget* aParent) : WThumbnailBase(aParent, NmDbg::kDbgCat_PlayMtrl, 0) {}

WThumbnailLrnBase::~WThumbnailLrnBase() = default;

void WThumbnailLrnBase::DrawPosPin(QPainter& aPainter, int aMs, int aHeight) const
{
    const int t = ThumbMsToColTrunc(aMs, m_Scale);
    const int h = aHeight;
    aPainter.save();
    // Above ratio 1 a 1-pixel pen is several device pixels wide and centred on the pixel edge at
    // x.0, straddling two pixels; moved to the pixel's centre it covers the pixels it covers at
    // ratio 1, where the pin is left as it always was drawn.
    if (aPainter.device() && aPainter.device()->devicePixelRatioF() > 1.0)
        aPainter.translate(0.5, 0.5);
    aPainter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    aPainter.setBrush(QBrush(QColor(49, 100, 92), Qt::SolidPattern));
    aPainter.drawLine(t, 4, t, h - 14);
    aPainter.drawLine(t, h - 14, t - 4, h - 10);
    aPainter.drawLine(t, h - 14, t + 4, h - 10);
    aPainter.drawLine(t - 4, h - 10, t - 4, h - 5);
    aPainter.drawLine(t + 4, h - 10, t + 4, h - 5);
    aPainter.drawRoundedRect(QRect(t - 4, h - 5, 8, 4), 2, 2, Qt::AbsoluteSize);
    aPainter.setPen(QPen(QColor(105, 105, 105), 1, Qt::SolidLine));
    aPainter.drawLine(t + 3, h - 10, t + 3, h - 6);
    aPainter.restore();
}

} // namespace NmThumbnail
} // namespace NmPlay
