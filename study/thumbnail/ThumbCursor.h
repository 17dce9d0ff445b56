#pragma once
// Cursor shapes of the strips follow every mouse move; setting one anew allocates, so a strip
// sets it only when the shape changes.
#include <QWidget>

namespace NmPlay {
namespace NmThumbnail {

inline void ThumbSetCursor(QWidget* aWidget, Qt::CursorShape aShape)
{
    if (!aWidget->testAttribute(Qt::WA_SetCursor) || aWidget->cursor().shape() != aShape)
        aWidget->setCursor(aShape);
}

} // namespace NmThumbnail
} // namespace NmPlay
