#pragma once
// The waveform composite of the dialogue-timing play frame: the dialogue editor above its time
// ruler and the dialogue thumbnail strip, with the zoom slider beside them (the part both
// composites share is DisplayAudioModiBase.h).
#include "modify/waveedit/DisplayAudioModiBase.h"
#include "mtrlinfo/common/ActvModiDilgPos.h"

namespace NmPlay {
namespace NmThumbnail {
class WThumbnailModiDilg;
} // namespace NmThumbnail
} // namespace NmPlay

namespace NmDisplayAudio {
namespace NmDilg {
class FDrawAudioModiDilg;

class WDisplayAudioModiDilg : public WDisplayAudioModiBase {
    Q_OBJECT
public:
    explicit WDisplayAudioModiDilg(QWidget* aParent = nullptr);

    int OpenMtrl();
    int CloseMtrl();
    int SetActvPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    int RefreshMtrl(const NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos);
    int Redraw();
    // Dialogues aFrom .. aTo were retimed outside the editor: the strip follows them, the
    // editor shows the active position again.
    int RefreshDilgTimes(int aFrom, int aTo);
    int PlayTo(int aState, int aMs);
    int SetNewSelTimes(int aBeginMs, int aEndMs);
    int GetActvPos(int* aType, int* aDilgIndx, int* aBeginMs, int* aEndMs);

    FDrawAudioModiDilg* Editor() const { return m_pAudioDraw; }
    NmPlay::NmThumbnail::WThumbnailModiDilg* Thumbnail() const { return m_pThumbnail; }

signals:
    void sigDisplayActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveDilg);
    void sigDisplayDilgTimeChanged(NmGlblDef::NmModiDilg::EnActvModiDilgPosType a_DilgType, int a_ExistDilgIndx);

public slots:
    void mAudioDraw_sigDrawActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveSel);
    void mAudioDraw_sigDrawDilgTimeChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
    void mThumbnailModiDilg_sigScrollBlck(int a_DiffMs);
    void mThumbnailModiDilg_sigThumbnailClicked(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvModiDilgPos);

protected:
    void EditorSetMsPerPixel(int aMsPerPixel) override;
    void ThumbnailSetWaveBlck(int aBeginMs, int aEndMs) override;

private:
    FDrawAudioModiDilg* m_pAudioDraw;
    NmPlay::NmThumbnail::WThumbnailModiDilg* m_pThumbnail;
};

} // namespace NmDilg

} // namespace NmDisplayAudio
