/*
 * Builds the dialogue-number column: it draws the shared index paint with the marker state that
 * WDrawLabelPosBase keeps up to date.
 */
#include "study/script/DrawLabelDilgIndx.h"

#include <QPainter>

namespace UIDrawMtrl {
namespace UiDrawLabel {

WDrawLabelDilgIndx::WDrawLabelDilgIndx(QWidget* aParent) : WDrawLabelPosBase(aParent) {}

void WDrawLabelDilgIndx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintIndexes(painter, m_bMarker, m_MarkerTop, m_MarkerBottom);
}

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
