/*
 * Keeps a time range in milliseconds and paints it as a translucent red band of columns on a
 * thumbnail, or tests whether a column falls inside it.
 */
#include "modify/thumbnail/ThumbDrawWaveBlck.h"

#include "study/thumbnail/ThumbCols.h"
#include "study/thumbnail/ThumbDrawDilg.h"

#include <QImage>
#include <QPainter>

namespace NmPlay {
namespace NmThumbnail {

int CThumbDrawWaveBlck::SetRange(int aBeginMs, int aEndMs)
{
    m_BeginMs = aBeginMs;
    m_EndMs = aEndMs;
    return 0;
}

bool CThumbDrawWaveBlck::HitTest(int aCol, double aScale) const
{
    const int ms = ThumbColToMs(aCol, aScale);
    // Both ends count: at scale 0.25, column 300 maps to 1200 ms, which lies inside a 1000..1500
    // range.
    return m_BeginMs <= ms && ms <= m_EndMs;
}

int CThumbDrawWaveBlck::Draw(QImage& aPicture, int aWidth, int aHeight, double aScale)
{
    if (aPicture.isNull())
        return 0;
    QPainter painter(&aPicture);
    return Draw(painter, aWidth, aHeight, aScale);
}

int CThumbDrawWaveBlck::Draw(QPainter& aPainter, int aWidth, int aHeight, double aScale)
{
    int c0 = ThumbMsToColTrunc(m_BeginMs, aScale);
    int c1 = ThumbMsToColTrunc(m_EndMs, aScale);
    // Both ends are clamped to the strip, so a range wholly off the strip or narrower than a
    // column draws nothing.
    if (c0 < 0)
        c0 = 0;
    if (c1 > aWidth)
        c1 = aWidth;
    if (c1 <= c0)
        return 0;
    // Save and restore keep the opacity, pen and brush from leaking to a caller that goes on
    // painting with the same painter.
    aPainter.save();
    aPainter.setOpacity(0.3);
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(QColor(255, 0, 0));
    ThumbFillCols(aPainter, c0, c1 - c0, 0, aHeight);
    aPainter.restore();
    return 0;
}

} // namespace NmThumbnail
} // namespace NmPlay
