#include "study/thumbnail/ThumbTickStamp.h"

#include "study/thumbnail/ThumbDrawPrgpDlmt.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace NmPlay {
namespace NmThumbnail {

namespace {

// The stamp's column of the tick: the triangles reach 3 columns left of it and their outline
// one more; the right side reaches less far.
const int kStampLeft = 6;
const int kStampWidth = 12;

} // namespace

void CThumbTickStamp::Draw(QPainter& aPainter, int aCol, int aHeight, const QColor& aColor)
{
    const qreal dpr = aPainter.device() ? aPainter.device()->devicePixelRatioF() : 1.0;
    // A copy lands on whole device pixels only at a whole ratio; anything else is drawn.
    if (dpr != std::floor(dpr) || dpr < 1 || aPainter.worldTransform().type() != QTransform::TxNone || aHeight <= 0) {
        ThumbDrawDlmtTick(aPainter, aCol, aHeight, aColor);
        return;
    }
    const int ratio = int(dpr);
    if (m_Stamp.isNull() || aColor != m_Color || aHeight != m_Height || ratio != m_Dpr) {
        m_Stamp = QImage(kStampWidth * ratio, int(std::ceil(aHeight * dpr)), QImage::Format_ARGB32_Premultiplied);
        m_Stamp.setDevicePixelRatio(dpr);
        m_Stamp.fill(Qt::transparent);
        {
            QPainter stamp(&m_Stamp);
            ThumbDrawDlmtTick(stamp, kStampLeft, aHeight, aColor);
        }
        // Copied pixel for pixel from here on.
        m_Stamp.setDevicePixelRatio(1);
        m_Color = aColor;
        m_Height = aHeight;
        m_Dpr = ratio;
    }
    aPainter.save();
    // Device pixels: the copy is a plain translation.
    aPainter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    aPainter.drawImage(QPoint((aCol - kStampLeft) * ratio, 0), m_Stamp);
    aPainter.restore();
}

} // namespace NmThumbnail
} // namespace NmPlay
