#include "modify/thumbnail/ThumbnailModiDilg.h"

#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbCursor.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawMousePos.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "modify/thumbnail/ThumbDrawWaveBlck.h"

#include <QMouseEvent>
#include <QPainter>

using namespace NmGlblDef::NmModiDilg;

namespace NmPlay {
namespace NmThumbnail {

WThumbnailModiDilg::WThumbnailModiDilg(QWidget* aParent) : WThumbnailModiBase(aParent)
{
    m_pDrawDilg = new CThumbDrawDilgModi;
    m_pDrawDlmt = new CThumbDrawPrgpDlmt;
}

WThumbnailModiDilg::~WThumbnailModiDilg() = default;

CThumbDrawDilgModi* WThumbnailModiDilg::DrawDilg() const { return static_cast<CThumbDrawDilgModi*>(m_pDrawDilg); }

CThumbDrawPrgpDlmt* WThumbnailModiDilg::DrawDlmt() const { return static_cast<CThumbDrawPrgpDlmt*>(m_pDrawDlmt); }

int WThumbnailModiDilg::SetActvDilgPos(SActvModiDilgPos) { return Redraw(2); }

int WThumbnailModiDilg::RefreshMtrl(const SActvModiDilgPos*) { return Redraw(0); }

int WThumbnailModiDilg::RefreshDilg(int aDilgIndx)
{
    if (!IsLoaded())
        return -1;
    return Redraw(DrawDilg()->ReloadDilg(aDilgIndx) ? 1 : 0);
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
            m_Image.fill(m_BackColor);
            if (drawable) {
                DrawDilg()->CalcCols(m_Scale);
                if (!m_Image.isNull()) {
                    QPainter painter(&m_Image);
                    DrawDilg()->Draw(painter, m_Width, h);
                    DrawDlmt()->Draw(painter, m_Width, h, m_Scale);
                }
            }
            ComposeWithBlck(drawable);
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
    m_bDragging = false;
    const int x = ColOf(aEvent);
    if (!IsDrawable() || aEvent->button() != Qt::LeftButton || x < 0 || x >= DrawDilg()->ColCount())
        return;
    if (PressOnBlck(x))
        return;
    SThumbDilgColModi entry;
    DrawDilg()->GetColEntry(x, &entry);
    SActvModiDilgPos pos{kActvModiDilgPos_None, 0, 0, 0};
    if (entry.mKind == kDilgPos_InDilg) {
        pos = {kActvModiDilgPos_Exist, entry.mDilgIndx, m_pMtrlInfoFixed->getDilgBeginMs(entry.mDilgIndx),
               m_pMtrlInfoFixed->getDilgEndMs(entry.mDilgIndx)};
    } else {
        CalcActvModiDilgPosByMs(entry.mMs, m_pMtrlInfoFixed, &pos, -1);
        pos.mType = kActvModiDilgPos_None;
    }
    emit sigThumbnailModiDilgClicked(pos);
    Redraw(2);
}

void WThumbnailModiDilg::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!IsDrawable())
        return;
    const int x = ColOf(aEvent);
    if (x < 0 || DragBlckTo(x))
        return;
    if (m_pDrawWaveBlck->HitTest(x, m_Scale)) {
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
