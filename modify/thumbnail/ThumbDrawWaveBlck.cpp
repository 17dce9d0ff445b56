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
    return m_BeginMs <= ms && ms <= m_EndMs;
}

int CThumbDrawWaveBlck::Draw(QImage& aPicture, int aWidth, int aHeight, double aScale)
{
    int c0 = ThumbMsToColTrunc(m_BeginMs, aScale);
    int c1 = ThumbMsToColTrunc(m_EndMs, aScale);
    if (c0 < 0)
        c0 = 0;
    if (c1 > aWidth)
        c1 = aWidth;
    if (c1 <= c0 || aPicture.isNull())
        return 0;
    QPainter painter(&aPicture);
    painter.setOpacity(0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    ThumbFillCols(painter, c0, c1 - c0, 0, aHeight);
    return 0;
}

} // namespace NmThumbnail
} // namespace NmPlay
