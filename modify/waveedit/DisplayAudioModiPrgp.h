#pragma once
// The waveform composite of the paragraphing play frame: the paragraph editor above its time
// ruler and the paragraph thumbnail strip, with the zoom slider beside them (the part both
// composites share is DisplayAudioModiBase.h).
#include "modify/waveedit/DisplayAudioModiBase.h"
#include "mtrlinfo/common/ActvPrgpDlmt.h"

namespace NmPlay {
namespace NmThumbnail {
class WThumbnailModiPrgp;
} // namespace NmThumbnail
} // namespace NmPlay

namespace NmDisplayAudio {
namespace NmPrgp {
class FDrawAudioModiPrgp;

class WDisplayAudioModiPrgp : public WDisplayAudioModiBase {
    Q_OBJECT
public:
    explicit WDisplayAudioModiPrgp(QWidget* aParent = nullptr);

    int OpenMtrl(const int* aStartMs);
    int CloseMtrl();
    int SetActvDlmt(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int RefreshMtrl(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int SetDlmtTime(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int iSetPlayPos(int aState, int aMs);
    int GetActvDlmt(NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);

    FDrawAudioModiPrgp* Editor() const { return m_pAudioDraw; }
    NmPlay::NmThumbnail::WThumbnailModiPrgp* Thumbnail() const { return m_pThumbnail; }

signals:
    void sigDisplayActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
    void sigDisplayPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);

public slots:
    void mAudioDraw_sigDrawActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
    void mAudioDraw_sigDrawPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);
    void mPrgpThumbnail_sigScrollBlck(int a_DiffMs);
    void mPrgpThumbnail_sigSelChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);

protected:
    void EditorSetMsPerPixel(int aMsPerPixel) override;
    void ThumbnailSetWaveBlck(int aBeginMs, int aEndMs) override;

private:
    FDrawAudioModiPrgp* m_pAudioDraw;
    NmPlay::NmThumbnail::WThumbnailModiPrgp* m_pThumbnail;
};

} // namespace NmPrgp
} // namespace NmDisplayAudio
