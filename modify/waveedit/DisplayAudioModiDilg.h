#pragma once
// The waveform composites the modification play frames talk to: the editor above its time ruler
// and a thumbnail strip of the whole material, with a vertical zoom slider beside them. The
// composite keeps ruler and thumbnail in step with the editor's view, turns the slider into
// milliseconds per pixel and drags on the ruler or the thumbnail into scrolling.
#include "mtrlinfo/common/ActvModiDilgPos.h"

#include <QWidget>

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
} // namespace NmMtrlInfo
namespace NmPlay {
namespace NmThumbnail {
class WThumbnailModiDilg;
} // namespace NmThumbnail
} // namespace NmPlay
namespace UIBase {
class TZorSlider;
}

namespace NmDisplayAudio {
namespace NmComm {
class FAudioTimeScale;
}

namespace NmDilg {
class FDrawAudioModiDilg;

class WDisplayAudioModiDilg : public QWidget {
    Q_OBJECT
public:
    explicit WDisplayAudioModiDilg(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);
    int OpenMtrl();
    int CloseMtrl();
    int SetActvPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    int RefreshMtrl(const NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos);
    int Redraw();
    int PlayTo(int aState, int aMs);
    int SetNewSelTimes(int aBeginMs, int aEndMs);
    int GetActvPos(int* aType, int* aDilgIndx, int* aBeginMs, int* aEndMs);

    FDrawAudioModiDilg* Editor() const { return m_pAudioDraw; }
    NmComm::FAudioTimeScale* Ruler() const { return m_pAudioTimeScale; }
    NmPlay::NmThumbnail::WThumbnailModiDilg* Thumbnail() const { return m_pThumbnail; }
    UIBase::TZorSlider* Slider() const { return m_pSliderTimeScale; }
    int MsPerPixel() const { return m_MsPerPixel; }

signals:
    void sigDisplayActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveDilg);
    void sigDisplayDilgTimeChanged(NmGlblDef::NmModiDilg::EnActvModiDilgPosType a_DilgType, int a_ExistDilgIndx);

public slots:
    void mAudioDraw_sigBeginTimeChanged(int a_BeginMs);
    void mAudioDraw_sigScrollingStts(bool a_bInDrawing);
    void mAudioDraw_sigDrawActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveSel);
    void mAudioDraw_sigDrawDilgTimeChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
    void mSliderTimeScale_valueChanged(int a_TimeScale);
    void mAudioTimeScale_sigScroll(int a_MoveMs);
    void mThumbnailModiDilg_sigScrollBlck(int a_DiffMs);
    void mThumbnailModiDilg_sigThumbnailClicked(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvModiDilgPos);

private:
    void ScrollBy(int aDeltaMs);

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pFixed = nullptr;
    int m_DurationMs = 0;
    int m_BeginMs = 0;
    int m_MsPerPixel = 20;
    bool m_bScrolling = false;
    int m_ScrollDelta = 0;
    FDrawAudioModiDilg* m_pAudioDraw;
    NmComm::FAudioTimeScale* m_pAudioTimeScale;
    NmPlay::NmThumbnail::WThumbnailModiDilg* m_pThumbnail;
    UIBase::TZorSlider* m_pSliderTimeScale;
};

} // namespace NmDilg

} // namespace NmDisplayAudio
