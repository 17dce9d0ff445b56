#pragma once
// The thumbnail strip under the paragraph editor: a click picks a delimiter or a place for a
// new one, a drag of the red block scrolls the editor's waveform.
#include "mtrlinfo/common/ActvPrgpDlmt.h"
#include "study/thumbnail/ThumbnailBase.h"

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawDilgModiPrgp;
class CThumbDrawPrgpDlmtModi;
class CThumbDrawWaveBlck;

class WThumbnailModiPrgp : public WThumbnailBase {
    Q_OBJECT
public:
    explicit WThumbnailModiPrgp(QWidget* aParent = nullptr);
    ~WThumbnailModiPrgp() override;

    // Forgets the active delimiter of the previous material.
    int MtrlOpened() override;
    int Redraw(int aLevel) override;
    int SetActvPrgpDlmt(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int SetWaveBlck(int aBeginMs, int aEndMs);
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt ActvPrgpDlmt() const { return m_ActvPrgpDlmt; }

signals:
    void sigSelChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
    void sigScrollBlck(int a_DiffMs);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    CThumbDrawDilgModiPrgp* DrawDilg() const;
    CThumbDrawPrgpDlmtModi* DrawDlmt() const;

    CThumbDrawWaveBlck* m_pDrawWaveBlck;
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt m_ActvPrgpDlmt{NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, -1, -1};
    bool m_bDragging = false;
    int m_DragCol = -1;
};

} // namespace NmThumbnail
} // namespace NmPlay
