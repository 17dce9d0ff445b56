#pragma once
// What the two editor strips share: the red block of the stretch the waveform shows, whose drag
// scrolls the editor, on the grey background.
#include "study/thumbnail/ThumbnailBase.h"

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawWaveBlck;

class WThumbnailModiBase : public WThumbnailBase {
    Q_OBJECT
public:
    ~WThumbnailModiBase() override;

    // The stretch the waveform shows.
    int SetWaveBlck(int aBeginMs, int aEndMs);

signals:
    void sigScrollBlck(int a_DiffMs);

protected:
    explicit WThumbnailModiBase(QWidget* aParent);

    void mouseReleaseEvent(QMouseEvent* aEvent) override;

    // After the layers are drawn into the image: the picture with the red block over it.
    void ComposeWithBlck(bool aDrawable);
    // A press at column aCol on the block starts a drag of it.
    bool PressOnBlck(int aCol);
    // While the block is dragged, a move to column aCol scrolls by the columns moved.
    bool DragBlckTo(int aCol);

    CThumbDrawWaveBlck* m_pDrawWaveBlck;
    bool m_bDragging = false;

private:
    int m_DragCol = -1;
};

} // namespace NmThumbnail
} // namespace NmPlay
