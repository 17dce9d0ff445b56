/*
 * Holds the state every strip shares: the material interfaces, the scale from ms to columns, and
 * three images. m_Image holds the layers, m_Picture is composed from it plus overlays, and
 * m_CleanPicture is m_Picture before the hover line, which the hover painter uses to restore the
 * column it leaves. Opening and resizing recompute the width and scale, then call the subclass
 * Redraw. Leaving the widget clears the hover line.
 */
#include "study/thumbnail/ThumbnailBase.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawMousePos.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "study/thumbnail/ThumbImage.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace NmPlay {
namespace NmThumbnail {

const int WThumbnailBase::kDefaultLogCategory = NmDbg::kDbgCat_DisplayAudio;

// The hover painter is owned here and deleted in the destructor; subclasses create and delete the
// dialogue and delimiter painters.
WThumbnailBase::WThumbnailBase(QWidget* aParent, int aLogCategory, int aResizeLevel)
    : QFrame(aParent), m_pDrawMousePos(new CThumbDrawMousePos), m_LogCategory(aLogCategory), m_ResizeLevel(aResizeLevel)
{}

WThumbnailBase::~WThumbnailBase() { delete m_pDrawMousePos; }

int WThumbnailBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    if (m_pDrawDilg)
        m_pDrawDilg->SetMtrl(aMtrlInfo);
    if (m_pDrawDlmt)
        m_pDrawDlmt->SetMtrl(aMtrlInfo);
    return 0;
}

int WThumbnailBase::MtrlOpened()
{
    m_bOpened = true;
    // The layout may have sized the strip before any material made its resizes count.
    SetWidth(width());
    const int durationMs = m_pMtrlInfoFixed ? m_pMtrlInfoFixed->getMtrlDurationMs() : 0;
    // Without a duration no time has a column: the strip stays empty and ignores clicks.
    m_Scale = durationMs > 0 ? double(m_Width) / durationMs : 0.0;
    return Redraw(0);
}

int WThumbnailBase::MtrlClosed()
{
    // Only the shown pictures are cleared; m_Image and m_bOpened are left as they were.
    m_Picture.fill(m_BackColor);
    m_CleanPicture.fill(m_BackColor);
    update();
    return 0;
}

int WThumbnailBase::SetWidth(int aWidth)
{
    const qreal dpr = devicePixelRatioF();
    // The image is recreated when the width or ratio changes or none exists yet; it is only filled
    // here and waits for the next Redraw to draw on it.
    if (aWidth != m_Width || m_Image.isNull() || m_Image.devicePixelRatio() != dpr) {
        m_Image = ThumbNewImage(aWidth, height(), dpr, m_BackColor);
        if (m_Image.isNull() && aWidth > 0 && height() > 0)
            DBG_LOG(NmDbg::kDbgLvl_Error, m_LogCategory, 0, "no image of %d x %d\n", aWidth, height());
    }
    // The painters' column tables are resized on every call, even when the image is kept.
    if (m_pDrawDilg)
        m_pDrawDilg->SetColCount(aWidth);
    if (m_pDrawDlmt)
        m_pDrawDlmt->SetColCount(aWidth);
    m_Width = aWidth;
    return 0;
}

bool WThumbnailBase::IsLoaded() const { return m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded(); }

bool WThumbnailBase::IsDrawable() const { return IsLoaded() && m_bOpened && m_Scale > 0; }

int WThumbnailBase::ColOf(const QMouseEvent* aEvent) const
{
    // floor maps a fractional position to the column it falls in; -0.5 becomes -1 and is rejected.
    const int x = int(std::floor(aEvent->position().x()));
    return x >= 0 && x < m_Width ? x : -1;
}

void WThumbnailBase::ComposeFromImage() { ThumbCopyImage(m_Picture, m_Image); }

void WThumbnailBase::KeepCleanCopy() { ThumbCopyImage(m_CleanPicture, m_Picture); }

void WThumbnailBase::DrawHover() { m_pDrawMousePos->Draw(m_Picture, m_CleanPicture, m_Width, height()); }

void WThumbnailBase::leaveEvent(QEvent* aEvent)
{
    QFrame::leaveEvent(aEvent);
    m_pDrawMousePos->SetHoverCol(-1);
    // With no hover column, level 2 only restores the previously drawn column from the clean copy.
    Redraw(2);
}

void WThumbnailBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painting only copies the composed picture; all drawing happens in Redraw.
    if (!m_Picture.isNull())
        painter.drawImage(QPoint(0, 0), m_Picture);
}

void WThumbnailBase::resizeEvent(QResizeEvent* aEvent)
{
    QFrame::resizeEvent(aEvent);
    // Before the material is opened a resize changes nothing; MtrlOpened catches up through
    // SetWidth(width()).
    if (!IsLoaded() || !m_bOpened)
        return;
    SetWidth(width());
    const int durationMs = m_pMtrlInfoFixed->getMtrlDurationMs();
    m_Scale = durationMs > 0 ? double(m_Width) / durationMs : 0.0;
    // The level is set per strip: learning strips pass 0, so a resize also reloads; the others
    // default to 1.
    Redraw(m_ResizeLevel);
}

} // namespace NmThumbnail
} // namespace NmPlay
