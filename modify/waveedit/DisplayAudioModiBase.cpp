/*
 * The shared part of the waveform composites. Its constructor creates the ruler and the zoom
 * slider, and the derived constructor then hands its editor and thumbnail to Build. A slider value
 * becomes milliseconds per pixel for both the ruler and the editor. A new begin reported by the
 * editor becomes the view shown by the ruler and the thumbnail. Drags on the ruler become editor
 * scrolls, which ScrollBy delays while the editor is still scrolling.
 */
#include "modify/waveedit/DisplayAudioModiBase.h"

#include "foundation/widgets/ZorSlider.h"
#include "modify/waveedit/DisplayAudioZoom.h"
#include "modify/waveedit/DrawAudioModiBase.h"
#include "modify/waveform/AudioTimeScale.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbnailBase.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace NmDisplayAudio {

WDisplayAudioModiBase::WDisplayAudioModiBase(QWidget* aParent)
    : QWidget(aParent), m_pAudioTimeScale(new NmComm::FAudioTimeScale(this)),
      m_pSliderTimeScale(new UIBase::TZorSlider(this))
{}

void WDisplayAudioModiBase::Build(FDrawAudioModiBase* aEditor, NmPlay::NmThumbnail::WThumbnailBase* aThumbnail,
                                  int aZoom)
{
    m_pEditor = aEditor;
    m_pThumbnailBase = aThumbnail;
    // The ruler and the thumbnail become equal 16-pixel sunken strips under the editor.
    for (QFrame* strip : {static_cast<QFrame*>(m_pAudioTimeScale), static_cast<QFrame*>(aThumbnail)}) {
        strip->setMinimumHeight(16);
        strip->setMaximumHeight(16);
        strip->setFrameShape(QFrame::Panel);
        strip->setFrameShadow(QFrame::Sunken);
    }
    m_pSliderTimeScale->setOrientation(Qt::Vertical);
    m_pSliderTimeScale->setFocusPolicy(Qt::NoFocus);
    // The slider's inner QSlider children get no focus either, so the slider never takes the
    // keyboard.
    for (QSlider* inner : m_pSliderTimeScale->findChildren<QSlider*>())
        inner->setFocusPolicy(Qt::NoFocus);
    // Zoom values run from 20 to 100; the slider's value goes to ZoomMsPerPixel with the editor's
    // width and the material's length.
    m_pSliderTimeScale->setMinimum(20);
    m_pSliderTimeScale->setMaximum(100);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(aEditor, 1);
    column->addWidget(m_pAudioTimeScale, 0);
    column->addWidget(aThumbnail, 0);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(column, 1);
    row->addSpacing(10);
    row->addWidget(m_pSliderTimeScale);

    m_pSliderTimeScale->setValue(aZoom);
    // The slot is called directly because the slider is connected only further down, so setValue
    // does not reach it.
    mSliderTimeScale_valueChanged(aZoom);
    setMinimumWidth(200);
    // Never below what the editor needs to be worked with: a short page scrolls instead.
    setMinimumHeight(std::max(64, row->minimumSize().height()));
    setMaximumHeight(400);

    connect(aEditor, &FDrawAudioModiBase::sigBeginTimeChanged, this,
            &WDisplayAudioModiBase::mAudioDraw_sigBeginTimeChanged);
    connect(aEditor, &FDrawAudioModiBase::sigScrollingStts, this, &WDisplayAudioModiBase::mAudioDraw_sigScrollingStts);
    connect(m_pSliderTimeScale, &UIBase::TZorSlider::valueChanged, this,
            &WDisplayAudioModiBase::mSliderTimeScale_valueChanged);
    connect(m_pAudioTimeScale, &NmComm::FAudioTimeScale::sigScroll, this,
            &WDisplayAudioModiBase::mAudioTimeScale_sigScroll);
}

int WDisplayAudioModiBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pEditor->SetMtrl(aMtrlInfo, aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr, m_pFixed);
    m_pThumbnailBase->SetMtrl(aMtrlInfo);
    return 0;
}

void WDisplayAudioModiBase::TakeDuration() { m_DurationMs = m_pFixed ? m_pFixed->getMtrlDurationMs() : 0; }

void WDisplayAudioModiBase::mAudioDraw_sigBeginTimeChanged(int a_BeginMs)
{
    m_BeginMs = a_BeginMs;
    m_ShownBeginMs = a_BeginMs;
    // The end shown is the begin plus the editor's width in time, e.g. 800 pixels at 20 ms per
    // pixel shows 16000 ms.
    m_ShownEndMs = a_BeginMs + m_pEditor->width() * m_MsPerPixel;
    ThumbnailSetWaveBlck(m_ShownBeginMs, m_ShownEndMs);
    m_pAudioTimeScale->SetBeginMs(a_BeginMs);
}

void WDisplayAudioModiBase::FollowEditor(bool aAgain)
{
    const int begin = m_pEditor->BeginMs();
    // Before its first show of a position the editor has no view yet.
    if (begin < 0 || !m_pEditor->IsOpen())
        return;
    // Nothing is sent again when both strips already show this begin and end.
    if (!aAgain && begin == m_ShownBeginMs && begin + m_pEditor->width() * m_MsPerPixel == m_ShownEndMs &&
        m_pAudioTimeScale->BeginMs() == begin)
        return;
    mAudioDraw_sigBeginTimeChanged(begin);
}

void WDisplayAudioModiBase::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    FollowEditor();
}

void WDisplayAudioModiBase::mAudioDraw_sigScrollingStts(bool a_bInDrawing) { m_bScrolling = a_bInDrawing; }

void WDisplayAudioModiBase::mSliderTimeScale_valueChanged(int a_TimeScale)
{
    const int w = m_pEditor->width();
    const int ms = NmComm::ZoomMsPerPixel(a_TimeScale, w, m_DurationMs);
    // A zoom step that gives the same scale changes nothing.
    if (ms == m_MsPerPixel)
        return;
    m_MsPerPixel = ms;
    const int before = m_BeginMs;
    m_pAudioTimeScale->SetMsPerPixel(ms);
    EditorSetMsPerPixel(ms);
    // If the editor reported a new begin while taking the scale, the slot has already updated the
    // strips. Otherwise the end has moved with the scale and they are updated here.
    if (m_BeginMs == before)
        FollowEditor();
}

void WDisplayAudioModiBase::ScrollBy(int aDeltaMs)
{
    // While the editor scrolls, moves only add up. For example, three moves of 100 ms during a
    // scroll and then one of 50 ms give a single ScrollTo of the begin plus 350 ms.
    if (m_bScrolling) {
        m_ScrollDelta += aDeltaMs;
        return;
    }
    const int delta = m_ScrollDelta;
    m_ScrollDelta = 0;
    m_pEditor->ScrollTo(m_BeginMs + delta + aDeltaMs);
}

void WDisplayAudioModiBase::mAudioTimeScale_sigScroll(int a_MoveMs) { ScrollBy(a_MoveMs); }

} // namespace NmDisplayAudio
