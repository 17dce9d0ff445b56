#pragma once
// Scroll areas that show nothing of their own: no frame, no focus, and the keys pass on to the
// widget around them, whose keys (arrows, page keys) the area would otherwise take for scrolling.
#include <QScrollArea>

class QKeyEvent;

namespace UIBase {

// Resizes its widget to fill it where it fits; follows the widget's layout changes.
class TQuietScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit TQuietScroll(QWidget* aParent = nullptr);
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
};

// A frame's whole content, so that on a screen smaller than its minimum (a scale factor of 2 on
// 1280x720) every part can be scrolled to. Where the content fits it fills the frame and has no
// scroll bar, and the frame asks for the size the content asks for.
class TContentScroll : public TQuietScroll {
    Q_OBJECT
public:
    explicit TContentScroll(QWidget* aParent = nullptr);
    QSize sizeHint() const override;
};

} // namespace UIBase
