/*
 * Caches one column's painting as an image and copies it onto other columns. Draw paints directly
 * when the device pixel ratio is not whole, the painter has any world transform, or the height is
 * not positive. Otherwise it repaints the cache only when the key, height or ratio has changed,
 * painting it at m_Left, and then copies it shifted by aCol minus m_Left in device pixels.
 */
#include "foundation/widgets/ColumnStamp.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace UIBase {

CColumnStamp::CColumnStamp(int aLeft, int aWidth) : m_Left(aLeft), m_Width(aWidth) {}

void CColumnStamp::Draw(QPainter& aPainter, int aCol, int aHeight, QRgb aKey,
                        const std::function<void(QPainter&, int)>& aPaint)
{
    const qreal dpr = aPainter.device() ? aPainter.device()->devicePixelRatioF() : 1.0;
    if (dpr != std::floor(dpr) || dpr < 1 || aPainter.worldTransform().type() != QTransform::TxNone || aHeight <= 0) {
        aPaint(aPainter, aCol);
        return;
    }
    const int ratio = int(dpr);
    if (m_Stamp.isNull() || aKey != m_Key || aHeight != m_Height || ratio != m_Dpr) {
        // Width is m_Width device pixels per unit of ratio, and the height is rounded up so the
        // last partial row fits.
        m_Stamp = QImage(m_Width * ratio, int(std::ceil(aHeight * dpr)), QImage::Format_ARGB32_Premultiplied);
        m_Stamp.setDevicePixelRatio(dpr);
        m_Stamp.fill(Qt::transparent);
        {
            // Scoped so the painter finishes before the image's ratio is changed and the image is
            // drawn.
            QPainter stamp(&m_Stamp);
            aPaint(stamp, m_Left);
        }
        // Copied pixel for pixel from here on.
        m_Stamp.setDevicePixelRatio(1);
        m_Key = aKey;
        m_Height = aHeight;
        m_Dpr = ratio;
    }
    aPainter.save();
    // Device pixels: the copy is a plain translation.
    aPainter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    // E.g. ratio 2, m_Left 10, aCol 40: the image lands at device x 60, which is logical x 30.
    aPainter.drawImage(QPoint((aCol - m_Left) * ratio, 0), m_Stamp);
    aPainter.restore();
}

} // namespace UIBase
