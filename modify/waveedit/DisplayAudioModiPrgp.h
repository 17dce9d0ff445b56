#pragma once
// The waveform composite of the paragraphing play frame: the paragraph editor above its time
// ruler and the paragraph thumbnail strip, with the zoom slider beside them; the same family as
// the dialogue composite (see DisplayAudioModiDilg.h).
#include "mtrlinfo/common/ActvPrgpDlmt.h"

#include <QWidget>

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
} // namespace NmMtrlInfo
namespace NmPlay {
namespace NmThumbnail {
class WThumbnailModiPrgp;
} // namespace NmThumbnail
} // namespace NmPlay
namespace UIBase {
class TZorSlider;
}

namespace NmDisplayAudio {
namespace NmComm {
class FAudioTimeScale;
}

namespace NmPrgp {
class FDrawAudioModiPrgp;

class WDisplayAudioModiPrgp : public QWidget {
    Q_OBJECT
public:
    explicit WDisplayAudioModiPrgp(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    int OpenMtrl(const int* aStartMs);
    int CloseMtrl();
    int SetActvDlmt(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int RefreshMtrl(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int SetDlmtTime(const NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);
    int iSetPlayPos(int aState, int aMs);
    int GetActvDlmt(NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt);

    FDrawAudioModiPrgp* Editor() const { return m_pAudioDraw; }
    NmComm::FAudioTimeScale* Ruler() const { return m_pAudioTimeScale; }
    NmPlay::NmThumbnail::WThumbnailModiPrgp* Thumbnail() const { return m_pThumbnail; }
    UIBase::TZorSlider* Slider() const { return m_pSliderTimeScale; }
    int MsPerPixel() const { return m_MsPerPixel; }

signals:
    void sigDisplayActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
    void sigDisplayPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);

public slots:
    void mAudioDraw_sigBeginTimeChanged(int a_BeginMs);
    void mAudioDraw_sigScrollingStts(bool a_bInDrawing);
    void mAudioDraw_sigDrawActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
    void mAudioDraw_sigDrawPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);
    void mSliderTimeScale_valueChanged(int a_TimeScale);
    void mAudioTimeScale_sigScroll(int a_MoveMs);
    void mPrgpThumbnail_sigScrollBlck(int a_DiffMs);
    void mPrgpThumbnail_sigSelChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);

private:
    void ScrollBy(int aDeltaMs);

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pFixed = nullptr;
    int m_DurationMs = 0;
    int m_BeginMs = 0;
    int m_MsPerPixel = 20;
    bool m_bScrolling = false;
    int m_ScrollDelta = 0;
    FDrawAudioModiPrgp* m_pAudioDraw;
    NmComm::FAudioTimeScale* m_pAudioTimeScale;
    NmPlay::NmThumbnail::WThumbnailModiPrgp* m_pThumbnail;
    UIBase::TZorSlider* m_pSliderTimeScale;
};

} // namespace NmPrgp
} // namespace NmDisplayAudio
