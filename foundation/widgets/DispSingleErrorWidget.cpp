/*
 * Keeps a copy of the label's palette from construction and swaps only its text colour: red while
 * a message is set or appended, black once cleared.
 */
#include "foundation/widgets/DispSingleErrorWidget.h"

namespace UIBase {

TDispSingleErrorWidget::TDispSingleErrorWidget(QWidget* aParent) : QLabel(aParent), m_Palette(palette()) {}

void TDispSingleErrorWidget::SetErrText(const QString& aText)
{
    ApplyTextColor(Qt::red);
    setText(aText);
}

void TDispSingleErrorWidget::AppendErrText(const QString& aText)
{
    ApplyTextColor(Qt::red);
    setText(text() + aText);
}

void TDispSingleErrorWidget::ClearErrText()
{
    ApplyTextColor(Qt::black);
    setText(QString());
}

void TDispSingleErrorWidget::ApplyTextColor(const QColor& aColor)
{
    m_Palette.setColor(QPalette::WindowText, aColor); // every colour group
    // Changing the copy alone does not touch the label; it has to be applied again each time.
    setPalette(m_Palette);
}

} // namespace UIBase
