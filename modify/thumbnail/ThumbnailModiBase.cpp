/*
 * Shared base of the editor strips. It owns the red block drawer and composes the block over the
 * drawn image. A press on the block, followed by moves, becomes scroll signals until the mouse is
 * released.
 */
#include "modify/thumbnail/ThumbnailModiBase.h"

#include "modify/thumbnail/ThumbDrawWaveBlck.h"
#include "study/thumbnail/ThumbCols.h"
#include "study/thumbnail/ThumbCursor.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"

namespace NmPlay {
namespace NmThumbnail {

WThumbnailModiBase::WThumbnailModiBase(QWidget* aParent)
    : WThumbnailBase(aParent), m_pDrawWaveBlck(new CThumbDrawWaveBlck)
{
    m_BackColor = QColor(192, 192, 192);
    SetWidth(width());
    setMouseTracking(true);
}

WThumbnailModiBase::~WThumbnailModiBase()
{
    delete m_pDrawDilg;
    delete m_pDrawDlmt;
    delete m_pDrawWaveBlck;
}

int WThumbnailModiBase::SetWaveBlck(int aBeginMs, int aEndMs)
{
    m_pDrawWaveBlck->SetRange(aBeginMs, aEndMs);
    // Level 1 composes the block in its new place without reloading the material.
    return Redraw(1);
}

void WThumbnailModiBase::ComposeWithBlck(bool aDrawable)
{
    ComposeFromImage();
    if (aDrawable)
        m_pDrawWaveBlck->Draw(m_Picture, m_Width, height(), m_Scale);
    // The clean copy is kept after the block is drawn, so it contains the block.
    KeepCleanCopy();
}

bool WThumbnailModiBase::PressOnBlck(int aCol)
{
    if (!m_pDrawWaveBlck->HitTest(aCol, m_Scale))
        return false;
    m_bDragging = true;
    m_DragCol = aCol;
    return true;
}

bool WThumbnailModiBase::DragBlckTo(int aCol)
{
    if (!m_bDragging)
        return false;
    // At scale 0.25 a move of 3 columns scrolls by 12 ms. The stored column is updated on each
    // move, so each signal carries only the step since the last move.
    const int diffMs = ThumbTruncCol((aCol - m_DragCol) / m_Scale);
    m_DragCol = aCol;
    ThumbSetCursor(this, Qt::ArrowCursor);
    emit sigScrollBlck(diffMs);
    return true;
}

void WThumbnailModiBase::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bDragging)
        return;
    // A release without a drag leaves the state and the cursor alone.
    m_bDragging = false;
    m_DragCol = -1;
    ThumbSetCursor(this, Qt::ArrowCursor);
}

} // namespace NmThumbnail
} // namespace NmPlay
