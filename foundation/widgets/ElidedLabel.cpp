/*
 * Paints the label itself, eliding only the painted copy of the text in the middle to the contents
 * width while text() stays whole. The tooltip is reset to the whole text, or emptied when the text
 * fits, after each paint, resize and font change.
 */
#include "foundation/widgets/ElidedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace UIBase {

TElidedLabel::TElidedLabel(QWidget* aParent) : QLabel(aParent)
{
    setTextFormat(Qt::PlainText);
    // Ignored horizontally: the layout may make the label narrower than its hint, which is what
    // the elision is for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize TElidedLabel::sizeHint() const
{
    const QSize full = QLabel::sizeHint();
    return {std::min(full.width(), kMaxHintWidth), full.height()};
}

QSize TElidedLabel::minimumSizeHint() const
{
    const QSize full = QLabel::minimumSizeHint();
    // Room for at least four characters on each side of the ellipsis, unless the whole text is
    // narrower.
    return {std::min(full.width(), fontMetrics().horizontalAdvance(QStringLiteral("xxxx…xxxx"))), full.height()};
}

bool TElidedLabel::IsElided() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

void TElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    // The text may have changed since the last resize.
    UpdateToolTip();
}

void TElidedLabel::resizeEvent(QResizeEvent* aEvent)
{
    QLabel::resizeEvent(aEvent);
    UpdateToolTip();
}

void TElidedLabel::changeEvent(QEvent* aEvent)
{
    QLabel::changeEvent(aEvent);
    if (aEvent->type() == QEvent::FontChange)
        UpdateToolTip();
}

void TElidedLabel::UpdateToolTip()
{
    const QString tip = IsElided() ? text() : QString();
    // Compared first so that an unchanged tooltip is not set again on every paint.
    if (toolTip() != tip)
        setToolTip(tip);
}

} // namespace UIBase
