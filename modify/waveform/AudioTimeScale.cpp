/*
 * Computes time-scale ticks on a 100 ms grid, labels the major ones, and turns horizontal drags on
 * the scale into sigScroll amounts in milliseconds.
 */
#include "modify/waveform/AudioTimeScale.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace NmDisplayAudio {
namespace NmComm {

int CalcTimeTicks(int aMsPerPixel, int aBeginMs, int aWidth, std::vector<STimeTick>& aTicks)
{
    aTicks.clear();
    if (aMsPerPixel < 1)
        return 0;
    // The tick spacing widens with the zoom: up to 20 ms per pixel 1 s/200 ms, up to 100 gives 5
    // s/1 s, otherwise 10 s/2 s.
    int major = 10000, minor = 2000;
    if (aMsPerPixel <= 20) {
        major = 1000;
        minor = 200;
    } else if (aMsPerPixel <= 100) {
        major = 5000;
        minor = 1000;
    }
    // 64-bit so that a window near the end of the int range still ends.
    for (int64_t t = int64_t(aBeginMs + 99) / 100 * 100;; t += 100) {
        const int64_t x = (t - aBeginMs) / aMsPerPixel;
        if (x > aWidth)
            break;
        int type = -1;
        if (t % major == 0)
            type = kTimeTick_Major;
        else if (t % minor == 0)
            type = kTimeTick_Minor;
        // A tick exactly at x == aWidth is dropped, although the loop only stops past it.
        if (type >= 0 && x >= 0 && x < aWidth)
            aTicks.push_back({type, int(x), int(t)});
    }
    return 0;
}

QString MsToTimeText(int aMs)
{
    // Example: 3723000 ms gives 1 h, 2 min, 3 s, shown as "1:02:03"; under an hour only minutes
    // and seconds are shown.
    const int hours = aMs / 3600000;
    const int minutes = aMs / 60000 - hours * 60;
    const int seconds = aMs / 1000 - (aMs / 60000) * 60;
    auto two = [](int v) { return v < 10 ? QStringLiteral("0%1").arg(v) : QStringLiteral("%1").arg(v, 2); };
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(two(minutes), two(seconds));
    return QStringLiteral("%1:%2").arg(two(minutes), two(seconds));
}

FAudioTimeScale::FAudioTimeScale(QWidget* aParent) : QFrame(aParent)
{
    QFont f = font();
    f.setPointSize(8);
    f.setStyleHint(QFont::Serif, QFont::PreferDefault);
    setFont(f);
    setCursor(Qt::SizeHorCursor);
}

int FAudioTimeScale::SetBeginMs(int aMs)
{
    // Only this setter repaints, so a new scale appears with the next begin time or paint.
    m_BeginMs = aMs;
    update();
    return 0;
}

int FAudioTimeScale::SetMsPerPixel(int aMsPerPixel)
{
    m_MsPerPixel = aMsPerPixel;
    return 0;
}

void FAudioTimeScale::paintEvent(QPaintEvent* aEvent)
{
    QFrame::paintEvent(aEvent);
    QPainter painter(this);
    std::vector<STimeTick> ticks;
    CalcTimeTicks(m_MsPerPixel, m_BeginMs, width(), ticks);
    for (const STimeTick& tick : ticks) {
        if (tick.mType == kTimeTick_Major) {
            painter.drawLine(tick.mX, 0, tick.mX, 6);
            const QString text = MsToTimeText(tick.mMs);
            // The box serves only to measure the label's width.
            const QRect box = painter.boundingRect(QRect(0, 0, 1000, 20), Qt::AlignLeft | Qt::AlignTop, text);
            int left = tick.mX - box.width() / 2;
            // Labels are centred on their tick but never start left of the edge.
            if (left <= 0)
                left = 0;
            painter.drawText(QPointF(left, 12.0), text);
        } else {
            painter.drawLine(tick.mX, 0, tick.mX, 4);
        }
    }
}

void FAudioTimeScale::mousePressEvent(QMouseEvent* aEvent)
{
    setFocus(Qt::OtherFocusReason);
    if (aEvent->button() == Qt::LeftButton) {
        m_DragX = int(std::floor(aEvent->position().x()));
        m_bDragging = true;
    }
}

void FAudioTimeScale::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!(aEvent->buttons() & Qt::LeftButton) || !m_bDragging)
        return;
    const int x = int(std::floor(aEvent->position().x()));
    if (x == m_DragX)
        return;
    // The amount is relative to the last emitted position, so the steps add up over one drag.
    const int move = (m_DragX - x) * m_MsPerPixel;
    m_DragX = x;
    emit sigScroll(move);
}

void FAudioTimeScale::mouseReleaseEvent(QMouseEvent*)
{
    // Any button's release ends the drag.
    m_DragX = -1;
    m_bDragging = false;
}

} // namespace NmComm
} // namespace NmDisplayAudio
