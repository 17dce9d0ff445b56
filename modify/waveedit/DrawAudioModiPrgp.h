#pragma once
// The waveform editor of the paragraphing page: dialogues read-only over the waveform, the
// paragraph delimiters; a click selects a delimiter or proposes a new one, a drag moves the
// active one (an existing delimiter is written into the material on every step).
#include "modify/waveedit/DrawAudioModiBase.h"
#include "mtrlinfo/common/ActvPrgpDlmt.h"

#include <random>

namespace NmPlay {
namespace NmDrawAudio {
class CDrawAudioDilg;
class CDrawAudioPrgpDlmt;
} // namespace NmDrawAudio
} // namespace NmPlay

namespace NmDisplayAudio {
namespace NmPrgp {

class FDrawAudioModiPrgp : public FDrawAudioModiBase {
    Q_OBJECT
public:
    explicit FDrawAudioModiPrgp(QWidget* aParent = nullptr);
    // For tests: painters over a decoder of their own.
    FDrawAudioModiPrgp(QWidget* aParent, NmPlay::NmDrawAudio::CDrawAudioDilg* aDrawDilg);
    ~FDrawAudioModiPrgp() override;

    int OpenMtrl(const int* aStartMs);
    int CloseMtrl();
    int SetMsPerPixel(int aMsPerPixel);
    int SetActvDlmt(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int RefreshMtrl(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int SetDlmtTime(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int GetActvDlmt(NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    // Where a shown time lands in the view is random; tests fix the sequence.
    void SeedPlacement(unsigned aSeed) { m_Random.seed(aSeed); }

signals:
    void sigDrawActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
    void sigDrawPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

    void DrawAll() override;
    void DrawSel() override;
    void SizePainters() override;

private:
    enum EnDragMode { kDrag_None, kDrag_Exist, kDrag_New };

    int CalcShowBeginMs(int aMs);
    int ShowActvDlmt();
    int ShowTimeRedrawAll(int aMs);
    void DragTo(int aX);
    // Where delimiter aDlmtIndx may stand: strictly between its neighbours.
    int DlmtMsInRange(int aDlmtIndx, int aMs) const;
    int ProposalMsInMtrl(int aMs) const;

    NmPlay::NmDrawAudio::CDrawAudioDilg* m_pDrawDilg;
    NmPlay::NmDrawAudio::CDrawAudioPrgpDlmt* m_pDrawDlmt;
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt m_ActvDlmt{NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, 0, -1};
    bool m_bNew = false;
    int m_NewMs = -1;
    EnDragMode m_DragMode = kDrag_None;
    std::minstd_rand m_Random;
};

} // namespace NmPrgp
} // namespace NmDisplayAudio
