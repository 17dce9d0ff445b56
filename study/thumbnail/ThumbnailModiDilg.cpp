/*
 * Runs the dialogue editor strip. Each recompose refills m_Image and redraws the dialogue bands
 * and delimiters at the current scale, then draws the wave block onto the picture before the clean
 * copy is kept. Pressing on the wave block starts a drag, and each move during the drag emits the
 * time shift since the previous move. Other left presses emit an active position taken from the
 * dialogue or gap under the click.
 */
#include "study/thumbnail/ThumbnailModiDilg.h"

#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbCursor.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawMousePos.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "study/thumbnail/ThumbDrawWaveBlck.h"

#include <QMouseEvent>
#include <QPainter>

using namespace NmGlblDef::NmModiDilg;

namespace NmPlay {
namespace NmThumbnail {

WThumbnailModiDilg::WThumbnailModiDilg(QWidget* aParent)
    : WThumbnailBase(aParent), m_pDrawWaveBlck(new CThumbDrawWaveBlck)
{
    m_pDrawDilg = new CThumbDrawDilgModi;
    m_pDrawDlmt = new CThumbDrawPrgpDlmt;
    m_BackColor = QColor(192, 192, 192);
    SetWidth(width());
    setMouseTracking(true);
}

WThumbnailModiDilg::~WThumbnailModiDilg()
{
    delete m_pDrawDilg;
    delete m_pDrawDlmt;
    delete m_pDrawWaveBlck;
}

CThumbDrawDilgModi* WThumbnailModiDilg::DrawDilg() const { return static_cast<CThumbDrawDilgModi*>(m_pDrawDilg); }

CThumbDrawPrgpDlmt* WThumbnailModiDilg::DrawDlmt() const { return static_cast<CThumbDrawPrgpDlmt*>(m_pDrawDlmt); }

// The position is ignored; only the hover layer is refreshed.
int WThumbnailModiDilg::SetActvDilgPos(SActvModiDilgPos) { return Redraw(2); }

// The position is ignored; the material is reloaded with a full rebuild.
int WThumbnailModiDilg::RefreshMtrl(const SActvModiDilgPos*) { return Redraw(0); }

int WThumbnailModiDilg::SetWaveBlck(int aBeginMs, int aEndMs)
{
    m_pDrawWaveBlck->SetRange(aBeginMs, aEndMs);
    return Redraw(1);
}

int WThumbnailModiDilg::Redraw(int aLevel)
{
    if (!IsLoaded())
        return -1;
    if (aLevel <= 2) {
        const int h = height();
        const bool drawable = m_Scale > 0;
        if (aLevel == 0) {
            DrawDlmt()->LoadDlmts();
            DrawDilg()->LoadDilgs();
        }
        if (aLevel <= 1) {
            // Unlike the learning strips, the image is refilled and redrawn at level 1, so a
            // resize recomputes the columns at the new scale.
            m_Image.fill(m_BackColor);
            if (drawable) {
                DrawDilg()->CalcCols(m_Scale);
                if (!m_Image.isNull()) {
                    QPainter painter(&m_Image);
                    DrawDilg()->Draw(painter, m_Width, h);
                    DrawDlmt()->Draw(painter, m_Width, h, m_Scale);
                }
            }
            ComposeFromImage();
            if (drawable)
                m_pDrawWaveBlck->Draw(m_Picture, m_Width, h, m_Scale);
            KeepCleanCopy();
        }
        DrawHover();
    }
    update();
    return 0;
}

void WThumbnailModiDilg::mousePressEvent(QMouseEvent* aEvent)
{
    if (!IsLoaded())
        return;
    setFocus(Qt::OtherFocusReason);
    // Cleared on every press, so a drag never outlives the press that started it.
    m_bDragging = false;
    const int x = ColOf(aEvent);
    if (!IsDrawable() || aEvent->button() != Qt::LeftButton || x < 0 || x >= DrawDilg()->ColCount())
        return;
    // The wave block takes precedence over any dialogue beneath it.
    if (m_pDrawWaveBlck->HitTest(x, m_Scale)) {
        m_bDragging = true;
        m_DragCol = x;
        return;
    }
    SThumbDilgColModi entry;
    DrawDilg()->GetColEntry(x, &entry);
    SActvModiDilgPos pos{kActvModiDilgPos_None, 0, 0, 0};
    if (entry.mKind == kDilgPos_InDilg) {
        pos = {kActvModiDilgPos_Exist, entry.mDilgIndx, m_pMtrlInfoFixed->getDilgBeginMs(entry.mDilgIndx),
               m_pMtrlInfoFixed->getDilgEndMs(entry.mDilgIndx)};
    } else {
        // In a gap, the position is derived from the column's ms, and its type is then forced to
        // none.
        CalcActvModiDilgPosByMs(entry.mMs, m_pMtrlInfoFixed, &pos, -1);
        pos.mType = kActvModiDilgPos_None;
    }
    emit sigThumbnailModiDilgClicked(pos);
    Redraw(2);
}

void WThumbnailModiDilg::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    m_DragCol = -1;
    ThumbSetCursor(this, Qt::ArrowCursor);
}

void WThumbnailModiDilg::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!IsDrawable())
        return;
    const int x = ColOf(aEvent);
    if (x < 0)
        return;
    if (m_bDragging) {
        // At 0.005 columns per ms, moving 3 columns right gives 3 / 0.005 = 600 ms, and moving
        // left gives a negative value. m_DragCol is updated so each event reports only the change
        // since the last one.
        const int diffMs = ThumbTruncCol((x - m_DragCol) / m_Scale);
        m_DragCol = x;
        ThumbSetCursor(this, Qt::ArrowCursor);
        emit sigScrollBlck(diffMs);
        return;
    }
    if (m_pDrawWaveBlck->HitTest(x, m_Scale)) {
        // Over the block, the hover line is dropped and the resize cursor is shown instead.
        m_pDrawMousePos->SetHoverCol(-1);
        ThumbSetCursor(this, Qt::SizeHorCursor);
    } else {
        m_pDrawMousePos->SetHoverCol(x);
        Redraw(2);
        ThumbSetCursor(this, Qt::ArrowCursor);
    }
}

} // namespace NmThumbnail
} // namespace NmPlay
