/*
 * Draws a delimiter tick through a column stamp, keyed by the colour's rgba value and given a
 * callback that renders the tick at a column.
 */
#include "study/thumbnail/ThumbTickStamp.h"

#include "study/thumbnail/ThumbDrawPrgpDlmt.h"

namespace NmPlay {
namespace NmThumbnail {

void CThumbTickStamp::Draw(QPainter& aPainter, int aCol, int aHeight, const QColor& aColor)
{
    m_Stamp.Draw(aPainter, aCol, aHeight, aColor.rgba(),
                 [&](QPainter& aOn, int aAt) { ThumbDrawDlmtTick(aOn, aAt, aHeight, aColor); });
}

} // namespace NmThumbnail
} // namespace NmPlay
