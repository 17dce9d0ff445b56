#include "study/thumbnail/ThumbnailLrnBase.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawMousePos.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "study/thumbnail/ThumbImage.h"

#include <QPainter>

namespace NmPlay {
namespace NmThumbnail {

WThumbnailLrnBase::WThumbnailLrnBase(QWidget* aParent) : QFrame(aParent), m_pDrawMousePos(new CThumbDrawMousePos) {}

WThumbnailLrnBase::~WThumbnailLrnBase() { delete m_pDrawMousePos; }

int WThumbnailLrnBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    if (m_pDrawDilg)
        m_pDrawDilg->SetMtrl(aMtrlInfo);
    if (m_pDrawDlmt)
        m_pDrawDlmt->SetMtrl(aMtrlInfo);
    return 0;
}

int WThumbnailLrnBase::MtrlOpened()
{
    m_bOpened = true;
    // The layout may have sized the strip before any material made its resizes count.
    SetWidth(width());
    const int durationMs = m_pMtrlInfoFixed ? m_pMtrlInfoFixed->getMtrlDurationMs() : 0;
    // Without a duration no time has a column: the strip stays empty and ignores clicks.
    m_Scale = durationMs > 0 ? double(m_Width) / durationMs : 0.0;
    return Redraw(0);
}

int WThumbnailLrnBase::MtrlClosed()
{
    m_Picture.fill(m_BackColor);
    m_CleanPicture.fill(m_BackColor);
    update();
    return 0;
}

int WThumbnailLrnBase::SetWidth(int aWidth)
{
    const qreal dpr = devicePixelRatioF();
    if (aWidth != m_Width || m_Image.isNull() || m_Image.devicePixelRatio() != dpr) {
        m_Image = ThumbNewImage(aWidth, height(), dpr, m_BackColor);
        if (m_Image.isNull() && aWidth > 0 && height() > 0)
            g_DbgLogMain.Log(4, NmDbg::kDbgCat_PlayMtrl, 0, "NmPlay::NmThumbnail::WThumbnailLrnBase::SetWidth",
                             "no image of %d x %d\n", aWidth, height());
    }
    if (m_pDrawDilg)
        m_pDrawDilg->SetColCount(aWidth);
    if (m_pDrawDlmt)
        m_pDrawDlmt->SetColCount(aWidth);
    m_Width = aWidth;
    return 0;
}

bool WThumbnailLrnBase::IsDrawable() const
{
    return m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded() && m_bOpened && m_Scale > 0;
}

void WThumbnailLrnBase::ComposeFromImage() { ThumbCopyImage(m_Picture, m_Image); }

void WThumbnailLrnBase::DrawHover() { m_pDrawMousePos->Draw(m_Picture, m_CleanPicture, m_Width, height()); }

void WThumbnailLrnBase::DrawPosPin(QPainter& aPainter, int aMs, int aHeight) const
{
    const int t = ThumbMsToColTrunc(aMs, m_Scale);
    const int h = aHeight;
    aPainter.save();
    aPainter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    aPainter.setBrush(QBrush(QColor(49, 100, 92), Qt::SolidPattern));
    aPainter.drawLine(t, 4, t, h - 14);
    aPainter.drawLine(t, h - 14, t - 4, h - 10);
    aPainter.drawLine(t, h - 14, t + 4, h - 10);
    aPainter.drawLine(t - 4, h - 10, t - 4, h - 5);
    aPainter.drawLine(t + 4, h - 10, t + 4, h - 5);
    aPainter.drawRoundedRect(QRect(t - 4, h - 5, 8, 4), 2, 2, Qt::AbsoluteSize);
    aPainter.setPen(QPen(QColor(105, 105, 105), 1, Qt::SolidLine));
    aPainter.drawLine(t + 3, h - 10, t + 3, h - 6);
    aPainter.restore();
}

void WThumbnailLrnBase::leaveEvent(QEvent* aEvent)
{
    QFrame::leaveEvent(aEvent);
    m_pDrawMousePos->SetHoverCol(-1);
    Redraw(2);
}

void WThumbnailLrnBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_Picture.isNull())
        painter.drawImage(QPoint(0, 0), m_Picture);
}

void WThumbnailLrnBase::resizeEvent(QResizeEvent* aEvent)
{
    QFrame::resizeEvent(aEvent);
    if (!m_pMtrlInfo || !m_pMtrlInfo->IsMtrlLoaded() || !m_bOpened)
        return;
    SetWidth(width());
    const int durationMs = m_pMtrlInfoFixed->getMtrlDurationMs();
    m_Scale = durationMs > 0 ? double(m_Width) / durationMs : 0.0;
    Redraw(0);
}

} // namespace NmThumbnail
} // namespace NmPlay
