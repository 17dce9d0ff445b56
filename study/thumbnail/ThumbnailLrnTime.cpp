/*
 * Runs the time learning strip. Dialogue bands and delimiters are drawn into m_Image only on a
 * rebuild, so a recompose just copies them and adds the pin at the play position. A click converts
 * its column to ms and emits that time. The hover line follows the mouse anywhere within the
 * width.
 */
#include "study/thumbnail/ThumbnailLrnTime.h"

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

WThumbnailLrnTime::WThumbnailLrnTime(QWidget* aParent) : WThumbnailLrnBase(aParent)
{
    m_pDrawDilg = new CThumbDrawDilgLrnTime;
    m_pDrawDlmt = new CThumbDrawPrgpDlmt;
    m_BackColor = QColor(236, 233, 216);
    SetWidth(width());
    setMouseTracking(true);
}

WThumbnailLrnTime::~WThumbnailLrnTime()
{
    delete m_pDrawDilg;
    delete m_pDrawDlmt;
}

int WThumbnailLrnTime::SetCurPos(int aPosMs)
{
    m_CurPosMs = aPosMs;
    return Redraw(1);
}

int WThumbnailLrnTime::Redraw(int aLevel)
{
    if (!m_pMtrlInfo || !m_pMtrlInfo->IsMtrlLoaded())
        return -1;
    if (aLevel <= 2) {
        const int h = height();
        const bool drawable = m_Scale > 0;
        if (aLevel == 0) {
            m_pDrawDilg->LoadDilgs();
            m_pDrawDlmt->LoadDlmts();
            m_Image.fill(m_BackColor);
            // The layers are drawn only here; learning strips resize at level 0, so a new width
            // redraws them too.
            if (drawable && !m_Image.isNull()) {
                QPainter painter(&m_Image);
                static_cast<CThumbDrawDilgLrnTime*>(m_pDrawDilg)->Draw(painter, m_Width, h, m_Scale);
                static_cast<CThumbDrawPrgpDlmt*>(m_pDrawDlmt)->Draw(painter, m_Width, h, m_Scale);
            }
        }
        if (aLevel <= 1) {
            ComposeFromImage();
            if (drawable && !m_Picture.isNull()) {
                QPainter painter(&m_Picture);
                // Only the pin is drawn per recompose, over the copied layers.
                DrawPosPin(painter, m_CurPosMs, h);
            }
            ThumbCopyImage(m_CleanPicture, m_Picture);
        }
        DrawHover();
    }
    update();
    return 0;
}

void WThumbnailLrnTime::mousePressEvent(QMouseEvent* aEvent)
{
    if (!m_pMtrlInfo || !m_pMtrlInfo->IsMtrlLoaded())
        return;
    setFocus(Qt::OtherFocusReason);
    if (!IsDrawable() || aEvent->button() != Qt::LeftButton)
        return;
    const int x = int(std::floor(aEvent->position().x()));
    if (x < 0 || x >= m_Width)
        return;
    const int ms = ThumbColToMs(x, m_Scale);
    // A click whose ms equals the current position emits nothing.
    if (ms == m_CurPosMs)
        return;
    // Set before the signal, then the pin is redrawn at the clicked time.
    m_CurPosMs = ms;
    emit sigThumbnailPosMsClicked(ms);
    Redraw(1);
}

void WThumbnailLrnTime::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!IsDrawable())
        return;
    const int x = int(std::floor(aEvent->position().x()));
    if (x < 0 || x >= m_Width)
        return;
    // Every column gets a hover line; unlike the dialogue strip, the cursor is not changed.
    m_pDrawMousePos->SetHoverCol(x);
    Redraw(2);
}

} // namespace NmThumbnail
} // namespace NmPlay
