#pragma once
// What the two waveform composites share: the editor above its time ruler and a thumbnail strip
// of the whole material, with a vertical zoom slider beside them. The composite keeps ruler and
// thumbnail in step with the editor's view, turns the slider into milliseconds per pixel and
// drags on the ruler or the thumbnail into scrolling. The editor and the thumbnail are the
// derived composite's own kinds.
#include <QWidget>

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
} // namespace NmMtrlInfo
namespace NmPlay {
namespace NmThumbnail {
class WThumbnailBase;
} // namespace NmThumbnail
} // namespace NmPlay
namespace UIBase {
class TZorSlider;
}

namespace NmDisplayAudio {
class FDrawAudioModiBase;
namespace NmComm {
class FAudioTimeScale;
}

class WDisplayAudioModiBase : public QWidget {
    Q_OBJECT
public:
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo);

    NmComm::FAudioTimeScale* Ruler() const { return m_pAudioTimeScale; }
    UIBase::TZorSlider* Slider() const { return m_pSliderTimeScale; }
    int MsPerPixel() const { return m_MsPerPixel; }

public slots:
    void mAudioDraw_sigBeginTimeChanged(int a_BeginMs);
    void mAudioDraw_sigScrollingStts(bool a_bInDrawing);
    void mSliderTimeScale_valueChanged(int a_TimeScale);
    void mAudioTimeScale_sigScroll(int a_MoveMs);

protected:
    explicit WDisplayAudioModiBase(QWidget* aParent);

    // Lays out the derived composite's editor and thumbnail (children of this widget) with the
    // ruler and the slider, sets the slider to aZoom and connects what the two kinds share.
    // Called from the derived constructor, once its editor and thumbnail exist.
    void Build(FDrawAudioModiBase* aEditor, NmPlay::NmThumbnail::WThumbnailBase* aThumbnail, int aZoom);
    // Scrolls the editor; moves asked for while it scrolls are added to the next one.
    void ScrollBy(int aDeltaMs);
    // The material's length as the fixed part tells it (0 without a material).
    void TakeDuration();
    // Ruler and thumbnail show the editor's view again. The editor tells a scroll of its own,
    // but not the begin an open, a reload or a resize leaves it at. aAgain: also when they were
    // given that view before (a strip that opened a material forgot it).
    void FollowEditor(bool aAgain = false);

    void resizeEvent(QResizeEvent* aEvent) override;

    // What only the derived kinds of editor and thumbnail can do.
    virtual void EditorSetMsPerPixel(int aMsPerPixel) = 0;
    virtual void ThumbnailSetWaveBlck(int aBeginMs, int aEndMs) = 0;

    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_pFixed = nullptr;
    int m_DurationMs = 0;
    int m_BeginMs = 0;
    int m_MsPerPixel = 20;
    bool m_bScrolling = false;
    int m_ScrollDelta = 0;
    NmComm::FAudioTimeScale* m_pAudioTimeScale;
    UIBase::TZorSlider* m_pSliderTimeScale;

private:
    FDrawAudioModiBase* m_pEditor = nullptr;
    NmPlay::NmThumbnail::WThumbnailBase* m_pThumbnailBase = nullptr;
    // The view ruler and thumbnail were last given.
    int m_ShownBeginMs = -1;
    int m_ShownEndMs = -1;
};

} // namespace NmDisplayAudio
