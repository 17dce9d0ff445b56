#pragma once
// The thumbnail strip under the dialogue-timing editor: a click picks a dialogue or a point in
// a gap for the editor, a drag of the red block scrolls the editor's waveform.
#include "mtrlinfo/common/ActvModiDilgPos.h"
#include "modify/thumbnail/ThumbnailModiBase.h"

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawDilgModi;
class CThumbDrawPrgpDlmt;

class WThumbnailModiDilg : public WThumbnailModiBase {
    Q_OBJECT
public:
    explicit WThumbnailModiDilg(QWidget* aParent = nullptr);
    ~WThumbnailModiDilg() override;

    int Redraw(int aLevel) override;
    // The editor's active position; the strip draws nothing for it.
    int SetActvDilgPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    // Dialogues were added, deleted or retimed. aPos is not read.
    int RefreshMtrl(const NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos);
    // Only dialogue aDilgIndx was retimed (a drag step): it alone is read again.
    int RefreshDilg(int aDilgIndx);

signals:
    void sigThumbnailModiDilgClicked(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvDilgPos);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    CThumbDrawDilgModi* DrawDilg() const;
    CThumbDrawPrgpDlmt* DrawDlmt() const;
};

} // namespace NmThumbnail
} // namespace NmPlay
