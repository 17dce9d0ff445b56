#pragma once
// A delimiter tick drawn once and then copied to every column it stands at: stroking its line
// and triangles again for each of a long material's thousand delimiters costs more than the
// rest of a strip's picture.
#include "foundation/widgets/ColumnStamp.h"

#include <QColor>

namespace NmPlay {
namespace NmThumbnail {

class CThumbTickStamp {
public:
    // The pixels ThumbDrawDlmtTick (aPainter, aCol, aHeight, aColor) gives, on a painter of a
    // strip's image as the strips open it (no transformation of their own).
    void Draw(QPainter& aPainter, int aCol, int aHeight, const QColor& aColor);

private:
    // The triangles reach 3 columns left of the tick and their outline one more; the right side
    // reaches less far.
    UIBase::CColumnStamp m_Stamp{6, 12};
};

} // namespace NmThumbnail
} // namespace NmPlay
