#pragma once
// A text line of the script editor: framed, editable in place in the modifying mode; every
// change of its text is reported at once.
#include "modify/script/DilgItemBase.h"

#include <QGraphicsTextItem>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

class TDilgItemText : public QGraphicsTextItem, public CDilgItemBase {
    Q_OBJECT
public:
    explicit TDilgItemText(QGraphicsItem* aParent = nullptr);

    void SetSceneMode(int aSceneMode) override;
    // Shown after one space, which keeps the frame off the first letter.
    void SetTxt(const QString& aTxt) override;

    void paint(QPainter* aPainter, const QStyleOptionGraphicsItem* aOption, QWidget* aWidget) override;
    int type() const override { return kItemType_DilgText; }

signals:
    void sigTxtChanged(TDilgItemText* dilgItem);

public slots:
    void doc_contentsChanged();

protected:
    void focusOutEvent(QFocusEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    bool m_bTxtLoaded;
};

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
