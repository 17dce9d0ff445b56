/*
 * Builds the position column of the learning panes. It draws its layers in a fixed order: faint
 * blocks over the dialogue rows, delimiter signs, and then the position marker on top. The marker
 * is placed by WDrawLabelPosBase.
 */
#include "study/script/DrawLabelLrnPos.h"

#include "study/script/HairlineAlign.h"

#include <QPainter>

namespace UIDrawMtrl {
namespace UiDrawLabel {

WDrawLabelLrnPos::WDrawLabelLrnPos(QWidget* aParent) : WDrawLabelPosBase(aParent) {}

void WDrawLabelLrnPos::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const QColor faint = QColor(Qt::blue).lighter(180);
    // The blocks are drawn at low opacity inside save and restore, so the delimiter signs set
    // their own opacity afresh.
    painter.setOpacity(0.2);
    painter.setBrush(faint);
    painter.setPen(faint);
    painter.save();
    AlignHairlines(painter);
    for (const SLabelRow& row : m_Rows)
        if (row.mKind == 0)
            painter.drawRect(0, row.mTop, w, row.mBottom - row.mTop);
    painter.restore();

    painter.setOpacity(0.8);
    painter.setPen(Qt::black);
    for (const SLabelRow& row : m_Rows)
        if (row.mKind == 1)
            PaintDlmtSign(painter, row);

    // Drawn last so the marker covers the blocks and signs. The hairline alignment needs no
    // restore here, because nothing is painted after it.
    if (m_bMarker) {
        const QColor marker = QColor(Qt::blue).lighter(140);
        painter.setOpacity(0.8);
        painter.setBrush(marker);
        painter.setPen(marker);
        AlignHairlines(painter);
        painter.drawRect(0, m_MarkerTop, w, m_MarkerBottom - m_MarkerTop);
    }
}

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
