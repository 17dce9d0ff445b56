/*
 * Builds a caption over a read-only text view indented 15 pixels on each side. Each message is
 * appended in red through a cursor at the end of the view's document, then scrolled into view.
 * ClearLogs empties the document, so the next message starts without a leading paragraph break.
 */
#include "foundation/widgets/DispLogsWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace UIBase {

TDispLogsWidget::TDispLogsWidget(QWidget* aParent)
    : QWidget(aParent), m_pCaption(new QLabel(QCoreApplication::translate("TDispLogsWidget", "error messages:"), this)),
      m_pLogView(new QTextEdit(this))
{
    m_pLogView->setReadOnly(true);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(2, 2, 2, 2);
    row->addSpacing(15);
    row->addWidget(m_pLogView);
    row->addSpacing(15);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(m_pCaption);
    column->addLayout(row);
}

void TDispLogsWidget::AppendErrLog(const QString& aText)
{
    // A fresh cursor on the document, moved to its end, so a selection the user left in the view
    // does not decide where the text goes.
    QTextCursor cursor(m_pLogView->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(QColor(Qt::red));
    // A new paragraph, except for the very first message.
    if (!m_pLogView->document()->isEmpty())
        cursor.insertBlock(cursor.blockFormat(), format);
    cursor.insertText(aText, format);
    // Handing the cursor to the view is what lets ensureCursorVisible scroll to the new message.
    m_pLogView->setTextCursor(cursor);
    m_pLogView->ensureCursorVisible();
}

void TDispLogsWidget::ClearLogs() { m_pLogView->clear(); }

} // namespace UIBase
