#pragma once
// The waveform editor of the dialogue-timing page: the dialogues as coloured areas over the
// waveform; select a dialogue, drag its begin or end edge (every step is written into the
// material), or sweep a selection for a new dialogue.
#include "modify/waveedit/DrawAudioModiBase.h"
#include "mtrlinfo/common/ActvModiDilgPos.h"

namespace NmPlay {
namespace NmDrawAudio {
class CDrawDilgAreaModiDilg;
class CDrawAudioPrgpDlmt;
struct SDilgAreaHit;
} // namespace NmDrawAudio
} // namespace NmPlay

namespace NmDisplayAudio {
namespace NmDilg {

class FDrawAudioModiDilg : public FDrawAudioModiBase {
    Q_OBJECT
public:
    explicit FDrawAudioModiDilg(QWidget* aParent = nullptr);
    // For tests: painters over a decoder of their own.
    FDrawAudioModiDilg(QWidget* aParent, NmPlay::NmDrawAudio::CDrawDilgAreaModiDilg* aDrawArea);
    ~FDrawAudioModiDilg() override;

    int OpenMtrl();
    int CloseMtrl();
    int SetMsPerPixel(int aMsPerPixel);
    int SetActvPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    int RefreshMtrl(const NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos);
    int Redraw();
    int SetNewSelTimes(int aBeginMs, int aEndMs);
    int GetActvPos(int* aType, int* aDilgIndx, int* aBeginMs, int* aEndMs);

    NmPlay::NmDrawAudio::CDrawDilgAreaModiDilg& DrawArea() { return *m_pDrawArea; }

signals:
    void sigDrawActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveDilg);
    void sigDrawDilgTimeChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

    void DrawAll() override;
    void DrawSel() override;
    void SizePainters() override;

private:
    enum EnDragMode { kDrag_None, kDrag_BeginEdge, kDrag_EndEdge, kDrag_Sweep };

    int CalcShowBeginMs(int aBeginMs, int aEndMs) const;
    int ShowActvPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    int ShowRangeRedrawAll(int aType, int aDilgIndx, int aBeginMs, int aEndMs);
    void SelectArea(const NmPlay::NmDrawAudio::SDilgAreaHit& aHit);
    void DragTo(int aX);
    // Draws again what a drag step changed: the drag target's area had these times before.
    void DrawDragStep(int aBeginMsBefore, int aEndMsBefore);
    // A time the pointer points at, kept inside the material.
    int MsInMtrl(int aX) const;

    NmPlay::NmDrawAudio::CDrawDilgAreaModiDilg* m_pDrawArea;
    NmPlay::NmDrawAudio::CDrawAudioPrgpDlmt* m_pDrawDlmt;
    NmGlblDef::NmModiDilg::SActvModiDilgPos m_ActvPos{NmGlblDef::NmModiDilg::kActvModiDilgPos_None, -1, -1, -1};
    bool m_bNewSel = false;
    int m_NewBeginMs = -1;
    int m_NewEndMs = -1;
    EnDragMode m_DragMode = kDrag_None;
    NmGlblDef::NmModiDilg::SActvModiDilgPos m_DragTarget{NmGlblDef::NmModiDilg::kActvModiDilgPos_None, 0, 0, 0};
    bool m_bTargetActive = false;
    int m_SweepPressX = 0;
};

} // namespace NmDilg
} // namespace NmDisplayAudio
