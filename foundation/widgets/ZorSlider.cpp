#include "foundation/widgets/ZorSlider.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace UIBase {

namespace {
// Half a handle at either end of the groove stays outside the clickable span.
const int kEndInset = 5;
} // namespace

QZorSlider::QZorSlider(QWidget* aParent) : QSlider(aParent)
{
    // A click beside the handle jumps there instead of paging.
    setPageStep(0);
}

void QZorSlider::mousePressEvent(QMouseEvent* aEvent)
{
    emit sigSliderClickedGetFocus();

    const double lo = minimum();
    const double hi = maximum();
    const double range = hi - lo;
    const QPointF pos = aEvent->position();
    double v = lo;
    if (orientation() == Qt::Horizontal) {
        const int span = width() - 2 * kEndInset;
        // A slider too small for its insets has no span to divide: it gives the minimum.
        if (span > 0)
            v = lo + range * (pos.x() - kEndInset) / span + 0.5;
    } else {
        const int span = height() - 2 * kEndInset;
        if (span > 0)
            v = lo + range * (span - pos.y() + kEndInset) / span + 0.5;
    }
    // Rounded down, not toward zero: the same for the usual ranges from 0 up, and a click at
    // the low end of a range below 0 still gives its minimum. Clamped before converting so
    // the conversion stays in range.
    v = std::floor(v);
    v = std::clamp(v, lo, hi);

    if (aEvent->buttons() & Qt::LeftButton)
        setValue(static_cast<int>(v));

    QSlider::mousePressEvent(aEvent);
}

TZorSlider::TZorSlider(QWidget* aParent) : QWidget(aParent), m_pSlider(new QZorSlider(this)), m_bSuppress(false)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pSlider);
    m_pSlider->setOrientation(Qt::Horizontal);
    // A drag reports its value when the handle is released.
    m_pSlider->setTracking(false);
    m_pSlider->setFocusPolicy(Qt::NoFocus);
    connect(m_pSlider, &QSlider::valueChanged, this, &TZorSlider::mSlider_valueChanged);
    connect(m_pSlider, &QZorSlider::sigSliderClickedGetFocus, this, &TZorSlider::mSlider_sigSliderClickedGetFocus);
}

int TZorSlider::value() const { return m_pSlider->value(); }

void TZorSlider::setValue(int aValue)
{
    if (m_pSlider->value() != aValue) {
        m_bSuppress = true;
        m_pSlider->setValue(aValue);
    }
    // Also when the slider clamped the value back to the one it had and so sent nothing:
    // a flag left standing would swallow the user's next move.
    m_bSuppress = false;
}

void TZorSlider::setOrientation(Qt::Orientation aOrientation) { m_pSlider->setOrientation(aOrientation); }

void TZorSlider::setMinimum(int aMin) { SetRangeQuietly(aMin, std::max(m_pSlider->maximum(), aMin)); }

void TZorSlider::setMaximum(int aMax) { SetRangeQuietly(std::min(m_pSlider->minimum(), aMax), aMax); }

int TZorSlider::maximum() const { return m_pSlider->maximum(); }

void TZorSlider::SetRangeQuietly(int aMin, int aMax)
{
    m_bSuppress = true;
    m_pSlider->setRange(aMin, aMax);
    m_bSuppress = false;
}

void TZorSlider::mSlider_valueChanged(int /*aValue*/)
{
    setFocus(Qt::OtherFocusReason);
    if (!m_bSuppress)
        emit valueChanged(m_pSlider->value());
    m_bSuppress = false;
}

void TZorSlider::mSlider_sigSliderClickedGetFocus() { setFocus(Qt::OtherFocusReason); }

} // namespace UIBase
