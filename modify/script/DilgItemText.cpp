/*
 * A text line of the script editor. It shows its text after one leading space and keeps the bare
 * text in m_Txt. It reports an edit with sigTxtChanged only when the bare text really changed. The
 * scene mode decides whether the line is selectable, focusable or editable. In edit mode, Enter
 * and Escape end the edit.
 */
#include "modify/script/DilgItemText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

namespace {
QPen FramePen()
{
    QPen pen(QColor(0, 0, 0, 128), 1);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}
} // namespace

TDilgItemText::TDilgItemText(QGraphicsItem* aParent) : QGraphicsTextItem(aParent), m_bTxtLoaded(false)
{
    // Every change to the document, typed or set, goes through doc_contentsChanged.
    connect(document(), &QTextDocument::contentsChanged, this, &TDilgItemText::doc_contentsChanged);
}

void TDilgItemText::SetSceneMode(int aSceneMode)
{
    m_SceneMode = aSceneMode;
    switch (aSceneMode) {
    // Selecting allows selection only. Connecting allows nothing. Editing turns on text editing
    // with focus and selection. Unknown modes change nothing.
    case kSceneMode_SeleDilg:
        setTextInteractionFlags(Qt::NoTextInteraction);
        setFlag(ItemIsSelectable, true);
        setFlag(ItemIsFocusable, false);
        break;
    case kSceneMode_Connect:
        setTextInteractionFlags(Qt::NoTextInteraction);
        setFlag(ItemIsSelectable, false);
        setFlag(ItemIsFocusable, false);
        break;
    case kSceneMode_ModifyTxt:
        setTextInteractionFlags(Qt::TextEditorInteraction);
        setFlag(ItemIsSelectable, true);
        setFlag(ItemIsFocusable, true);
        break;
    default:
        break;
    }
}

void TDilgItemText::SetTxt(const QString& aTxt)
{
    m_Txt = aTxt;
    // m_Txt is stored before the display text is set. So the change signal that setPlainText
    // raises finds equal text and emits nothing.
    setPlainText(QLatin1Char(' ') + aTxt);
    m_bTxtLoaded = true;
}

void TDilgItemText::doc_contentsChanged()
{
    // Changes before the first SetTxt are ignored.
    if (!m_bTxtLoaded)
        return;
    // One leading space is stripped before comparing. Example: after SetTxt("Hi") the item shows "
    // Hi". Typing "!" gives " Hi!", which becomes "Hi!"; that differs from "Hi", so m_Txt is
    // updated and the signal is emitted.
    QString txt = toPlainText();
    if (txt.startsWith(QLatin1Char(' ')))
        txt.remove(0, 1);
    if (txt == m_Txt)
        return;
    m_Txt = txt;
    emit sigTxtChanged(this);
}

void TDilgItemText::paint(QPainter* aPainter, const QStyleOptionGraphicsItem* aOption, QWidget* aWidget)
{
    aPainter->save();
    aPainter->setPen(FramePen());
    aPainter->setBrush(Qt::NoBrush);
    QRectF frame = boundingRect();
    // Shrinking the frame by one unit keeps the one-unit pen inside the bounding rectangle.
    frame.setWidth(frame.width() - 1);
    frame.setHeight(frame.height() - 1);
    aPainter->drawRoundedRect(frame, 2, 2, Qt::AbsoluteSize);
    aPainter->restore();
    QGraphicsTextItem::paint(aPainter, aOption, aWidget);
}

void TDilgItemText::focusOutEvent(QFocusEvent* aEvent)
{
    // In edit mode the selection is dropped on leaving the line, so no highlighted text stays
    // behind.
    if (m_SceneMode == kSceneMode_ModifyTxt) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QGraphicsTextItem::focusOutEvent(aEvent);
}

void TDilgItemText::keyPressEvent(QKeyEvent* aEvent)
{
    // Outside edit mode keys are ignored, so they pass on to the scene.
    if (m_SceneMode != kSceneMode_ModifyTxt) {
        aEvent->ignore();
        return;
    }
    // A line is one line: Enter, like Escape, ends its edit instead of breaking it.
    switch (aEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        clearFocus();
        aEvent->accept();
        return;
    default:
        QGraphicsTextItem::keyPressEvent(aEvent);
    }
}

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
