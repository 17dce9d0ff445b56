#pragma once
// A delimiter tick drawn once and then copied to every column it stands at: stroking its line
// and triangles again for each of a long material's thousand delimiters costs more than the
// rest of a strip's picture.
#include <QColor>
#include <QImage>

class QPainter;

namespace NmPlay {
namespace NmThumbnail {

class CThumbTickStamp {
public:
    // The pixels ThumbDrawDlmtTick (aPainter, aCol, aHeight, aColor) gives, on a painter of a
    // strip's image as the strips open it (no transformation of their own).
    void Draw(QPainter& aPainter, int aCol, int aHeight, const QColor& aColor);

private:
    QImage m_Stamp;
    QColor m_Color;
    int m_Height = -1;
    int m_Dpr = 0;
};

} // namespace NmThumbnail
} // namespace NmPlay
