#pragma once
// The thumbnail strip under the paragraph editor: a click picks a delimiter or a place for a
// new one, a drag of the red block scrolls the editor's waveform.
#include "mtrlinfo/common/ActvPrgpDlmt.h"
#include "modify/thumbnail/ThumbnailModiBase.h"

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawDilgModiPrgp;
class CThumbDrawPrgpDlmtModi;

class WThumbnailModiPrgp : public WThumbnailModiBase {
    Q_OBJECT
public:
    explicit WThumbnailModiPrgp(QWidget* aParent = nullptr);
    ~WThumbnailModiPrgp() override;

    // Forgets the active delimiter of the previous material.
    int MtrlOpened() override;
    int Redraw(int aLevel) override;
    int SetActvPrgpDlmt(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt ActvPrgpDlmt() const { return m_ActvPrgpDlmt; }

signals:
    void sigSelChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    CThumbDrawDilgModiPrgp* DrawDilg() const;
    CThumbDrawPrgpDlmtModi* DrawDlmt() const;

    NmGlblDef::NmModiPrgp::SActvPrgpDlmt m_ActvPrgpDlmt{NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, -1, -1};
};

} // namespace NmThumbnail
} // namespace NmPlay
