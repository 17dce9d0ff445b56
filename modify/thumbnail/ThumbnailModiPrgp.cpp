/*
 * Draws the paragraph-editing strip without image caching. Each recompose fills the background,
 * reads the delimiters again, lays out their columns around the active delimiter and paints the
 * dialogues, the delimiters and the block. The active delimiter is kept here: it is reset when a
 * material opens and set either from outside or by a click. A click that changes it is emitted
 * before the strip redraws.
 */
#include "modify/thumbnail/ThumbnailModiPrgp.h"

#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbCursor.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawMousePos.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "modify/thumbnail/ThumbDrawWaveBlck.h"

#include <QMouseEvent>
#include <QPainter>

using namespace NmGlblDef::NmModiPrgp;

namespace NmPlay {
namespace NmThumbnail {

WThumbnailModiPrgp::WThumbnailModiPrgp(QWidget* aParent) : WThumbnailModiBase(aParent)
{
    m_pDrawDilg = new CThumbDrawDilgModiPrgp;
    m_pDrawDlmt = new CThumbDrawPrgpDlmtModi;
}

WThumbnailModiPrgp::~WThumbnailModiPrgp() = default;

CThumbDrawDilgModiPrgp* WThumbnailModiPrgp::DrawDilg() const
{
    return static_cast<CThumbDrawDilgModiPrgp*>(m_pDrawDilg);
}

CThumbDrawPrgpDlmtModi* WThumbnailModiPrgp::DrawDlmt() const
{
    return static_cast<CThumbDrawPrgpDlmtModi*>(m_pDrawDlmt);
}

int WThumbnailModiPrgp::MtrlOpened()
{
    m_ActvPrgpDlmt = {kActvPrgpDlmt_None, -1, -1};
    // It is cleared first, so nothing from the old material is passed on to CalcCols.
    return WThumbnailBase::MtrlOpened();
}

int WThumbnailModiPrgp::SetActvPrgpDlmt(const SActvPrgpDlmt* aDlmt)
{
    // A null pointer keeps the active delimiter and only recomposes.
    if (aDlmt)
        m_ActvPrgpDlmt = *aDlmt;
    return Redraw(1);
}

int WThumbnailModiPrgp::Redraw(int aLevel)
{
    if (!IsLoaded())
        return -1;
    if (aLevel <= 2) {
        const int h = height();
        const bool drawable = m_Scale > 0;
        if (aLevel == 0)
            DrawDilg()->LoadDilgs();
        if (aLevel <= 1) {
            m_Image.fill(m_BackColor);
            // Delimiters move with every paragraph edit, so they and their click zones are
            // read again on each recompose.
            DrawDlmt()->LoadDlmts();
            if (drawable) {
                // Columns are laid out with the active delimiter's kind, index and time.
                DrawDlmt()->CalcCols(m_ActvPrgpDlmt.mType, m_ActvPrgpDlmt.mDlmtIndx, m_ActvPrgpDlmt.mMs, m_Scale);
                if (!m_Image.isNull()) {
                    QPainter painter(&m_Image);
                    DrawDilg()->Draw(painter, m_Width, h, m_Scale);
                    // Delimiters go over the dialogues, and ComposeWithBlck then puts the block
                    // over both.
                    DrawDlmt()->Draw(painter, m_Width, h);
                }
            }
            ComposeWithBlck(drawable);
        }
        DrawHover();
    }
    update();
    return 0;
}

void WThumbnailModiPrgp::mousePressEvent(QMouseEvent* aEvent)
{
    if (!IsLoaded())
        return;
    setFocus(Qt::OtherFocusReason);
    m_bDragging = false;
    const int x = ColOf(aEvent);
    if (!IsDrawable() || aEvent->button() != Qt::LeftButton || x < 0 || x >= DrawDlmt()->ColCount())
        return;
    SThumbDlmtCol entry;
    DrawDlmt()->GetColEntry(x, &entry);
    SActvPrgpDlmt pos;
    // A delimiter not yet selected wins over the block, so one lying inside the red block is
    // picked rather than dragged.
    if (entry.mKind != kActvPrgpDlmt_None && !entry.mSelected) {
        pos = {entry.mKind, entry.mDlmtIndx, entry.mMs};
    } else {
        if (PressOnBlck(x))
            return;
        // A press on the selected delimiter changes nothing. A press elsewhere asks for a new
        // delimiter at the column's time.
        if (entry.mSelected)
            return;
        pos = {kActvPrgpDlmt_New, entry.mDlmtIndx, entry.mMs};
    }
    emit sigSelChanged(pos);
    // The choice is stored after the emit, and level 1 lays out the columns again for it.
    m_ActvPrgpDlmt = pos;
    Redraw(1);
}

void WThumbnailModiPrgp::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!IsDrawable())
        return;
    const int x = ColOf(aEvent);
    if (x < 0 || x >= DrawDlmt()->ColCount() || DragBlckTo(x))
        return;
    SThumbDlmtCol entry;
    DrawDlmt()->GetColEntry(x, &entry);
    // The cursor follows the same priority as a press: delimiter zone, then block, then plain.
    if (entry.mKind != kActvPrgpDlmt_None)
        ThumbSetCursor(this, Qt::PointingHandCursor);
    else if (m_pDrawWaveBlck->HitTest(x, m_Scale))
        ThumbSetCursor(this, Qt::SizeHorCursor);
    else
        ThumbSetCursor(this, Qt::ArrowCursor);
}

} // namespace NmThumbnail
} // namespace NmPlay
