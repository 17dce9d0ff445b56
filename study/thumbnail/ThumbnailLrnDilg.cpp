/*
 * Runs the dialogue learning strip. m_Image holds only the background fill. Each recompose draws
 * the dialogue bands, delimiters and pin onto m_Picture, because the pin follows the current
 * dialogue. A click is mapped through the dialogue painter's column table to a dialogue index and
 * emitted. The hover line is shown only over dialogues.
 */
#include "study/thumbnail/ThumbnailLrnDilg.h"

#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbCursor.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawMousePos.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "study/thumbnail/ThumbImage.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace NmPlay {
namespace NmThumbnail {

WThumbnailLrnDilg::WThumbnailLrnDilg(QWidget* aParent) : WThumbnailLrnBase(aParent)
{
    m_pDrawDilg = new CThumbDrawDilgLrnDilg;
    m_pDrawDlmt = new CThumbDrawPrgpDlmt;
    m_BackColor = QColor(236, 233, 216);
    // Sizes the image and the painters' tables to the widget's initial width.
    SetWidth(width());
    setMouseTracking(true);
}

WThumbnailLrnDilg::~WThumbnailLrnDilg()
{
    delete m_pDrawDilg;
    delete m_pDrawDlmt;
}

CThumbDrawDilgLrnDilg* WThumbnailLrnDilg::DrawDilg() const { return static_cast<CThumbDrawDilgLrnDilg*>(m_pDrawDilg); }

int WThumbnailLrnDilg::SetCurPos(int aDilgIndx)
{
    m_CurDilgIndx = aDilgIndx;
    return Redraw(1);
}

int WThumbnailLrnDilg::Redraw(int aLevel)
{
    if (!m_pMtrlInfo || !m_pMtrlInfo->IsMtrlLoaded())
        return -1;
    // Levels above 2 draw nothing but still schedule a repaint.
    if (aLevel <= 2) {
        const int h = height();
        const bool drawable = m_Scale > 0;
        if (aLevel == 0) {
            DrawDilg()->LoadDilgs();
            m_pDrawDlmt->LoadDlmts();
            // A rebuild fills the image and computes the dialogue columns; recompose and clicks
            // both reuse those columns.
            m_Image.fill(m_BackColor);
            if (drawable)
                DrawDilg()->CalcCols(m_Scale);
        }
        if (aLevel <= 1) {
            ComposeFromImage();
            if (drawable && !m_Picture.isNull()) {
                QPainter painter(&m_Picture);
                // Drawn on the picture rather than the image, so every recompose draws the bands
                // and ticks again.
                DrawDilg()->Draw(painter, m_Width, h);
                static_cast<CThumbDrawPrgpDlmt*>(m_pDrawDlmt)->Draw(painter, m_Width, h, m_Scale);
                DrawPosPin(painter, m_pMtrlInfoFixed->getDilgBeginMs(m_CurDilgIndx), h);
            }
            // The clean copy includes the pin but not the hover line, so DrawHover can restore any
            // column from it.
            ThumbCopyImage(m_CleanPicture, m_Picture);
        }
        DrawHover();
    }
    update();
    return 0;
}

void WThumbnailLrnDilg::mousePressEvent(QMouseEvent* aEvent)
{
    if (!m_pMtrlInfo || !m_pMtrlInfo->IsMtrlLoaded())
        return;
    setFocus(Qt::OtherFocusReason);
    if (!IsDrawable() || aEvent->button() != Qt::LeftButton)
        return;
    const int x = int(std::floor(aEvent->position().x()));
    // The column must fall within both the strip width and the dialogue table.
    if (x < 0 || x >= m_Width || x >= DrawDilg()->ColCount())
        return;
    SThumbDilgCol entry;
    DrawDilg()->GetColEntry(x, &entry);
    // A click outside any dialogue, or on the current one, changes nothing.
    if (entry.mKind != kDilgPos_InDilg || entry.mDilgIndx == m_CurDilgIndx)
        return;
    emit sigThumbnailDilgIndxClicked(entry.mDilgIndx);
    // Set after the signal, then the pin is moved to the clicked dialogue by a recompose.
    m_CurDilgIndx = entry.mDilgIndx;
    Redraw(1);
}

void WThumbnailLrnDilg::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!IsDrawable())
        return;
    const int x = int(std::floor(aEvent->position().x()));
    if (x < 0 || x >= m_Width || x >= DrawDilg()->ColCount())
        return;
    SThumbDilgCol entry;
    DrawDilg()->GetColEntry(x, &entry);
    if (entry.mKind == kDilgPos_InDilg) {
        m_pDrawMousePos->SetHoverCol(x);
        ThumbSetCursor(this, Qt::PointingHandCursor);
    } else {
        // Outside dialogues the hover line is removed and the arrow cursor is shown.
        m_pDrawMousePos->SetHoverCol(-1);
        ThumbSetCursor(this, Qt::ArrowCursor);
    }
    Redraw(2);
}

} // namespace NmThumbnail
} // namespace NmPlay
