#pragma once
// The time ruler under a waveform editor: minor and major ticks with time texts for the visible
// window; dragging it with the left button asks the editor to scroll.
#include <QFrame>
#include <QString>
#include <vector>

namespace NmDisplayAudio {
namespace NmComm {

enum EnTimeTickType { kTimeTick_Major = 0, kTimeTick_Minor = 1 };

struct STimeTick {
    int mType; // EnTimeTickType
    int mX;
    int mMs;
};

// The ticks of a window aWidth pixels wide beginning at aBeginMs, in increasing time.
int CalcTimeTicks(int aMsPerPixel, int aBeginMs, int aWidth, std::vector<STimeTick>& aTicks);
// "mm:ss", or "h:mm:ss" from one hour on.
QString MsToTimeText(int aMs);

class FAudioTimeScale : public QFrame {
    Q_OBJECT
public:
    explicit FAudioTimeScale(QWidget* aParent = nullptr);

    int SetBeginMs(int aMs);
    int SetMsPerPixel(int aMsPerPixel);
    int BeginMs() const { return m_BeginMs; }
    int MsPerPixel() const { return m_MsPerPixel; }

signals:
    // The view should move by this many ms (positive = later).
    void sigScroll(int a_MoveMs);

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    int m_MsPerPixel = 20;
    int m_BeginMs = 0;
    int m_DragX = -1;
    bool m_bDragging = false; // the pointer may leave the ruler while it drags
};

} // namespace NmComm
} // namespace NmDisplayAudio
