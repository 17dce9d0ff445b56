#pragma once
// The thumbnail strip under the dialogue-timing editor: a click picks a dialogue or a point in
// a gap for the editor, a drag of the red block scrolls the editor's waveform.
#include "mtrlinfo/common/ActvModiDilgPos.h"
#include "study/thumbnail/ThumbnailBase.h"

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawDilgModi;
class CThumbDrawPrgpDlmt;
class CThumbDrawWaveBlck;

class WThumbnailModiDilg : public WThumbnailBase {
    Q_OBJECT
public:
    explicit WThumbnailModiDilg(QWidget* aParent = nullptr);
    ~WThumbnailModiDilg() override;

    int Redraw(int aLevel) override;
    // The editor's active position; the strip draws nothing for it.
    int SetActvDilgPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    // Dialogues were added, deleted or retimed. aPos is not read.
    int RefreshMtrl(const NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos);
    // The stretch the waveform shows.
    int SetWaveBlck(int aBeginMs, int aEndMs);

signals:
    void sigThumbnailModiDilgClicked(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvDilgPos);
    void sigScrollBlck(int a_DiffMs);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    CThumbDrawDilgModi* DrawDilg() const;
    CThumbDrawPrgpDlmt* DrawDlmt() const;

    CThumbDrawWaveBlck* m_pDrawWaveBlck;
    bool m_bDragging = false;
    int m_DragCol = -1;
};

} // namespace NmThumbnail
} // namespace NmPlay
