#pragma once
// The thumbnail strip of the time play frame: a click asks to play from the time under it.
#include "study/thumbnail/ThumbnailLrnBase.h"

namespace NmPlay {
namespace NmThumbnail {

class WThumbnailLrnTime : public WThumbnailLrnBase {
    Q_OBJECT
public:
    explicit WThumbnailLrnTime(QWidget* aParent = nullptr);
    ~WThumbnailLrnTime() override;

    int Redraw(int aLevel) override;
    // The play position in ms the pin stands at; recomposes the picture.
    int SetCurPos(int aPosMs);
    int CurPos() const { return m_CurPosMs; }

signals:
    void sigThumbnailPosMsClicked(int a_PosMs);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    int m_CurPosMs = -1;
};

} // namespace NmThumbnail
} // namespace NmPlay
