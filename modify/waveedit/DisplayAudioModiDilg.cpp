#include "modify/waveedit/DisplayAudioModiDilg.h"

#include "foundation/widgets/ZorSlider.h"
#include "modify/waveedit/DisplayAudioZoom.h"
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "modify/waveform/AudioTimeScale.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbnailModiDilg.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

namespace NmDisplayAudio {
namespace NmDilg {

using namespace NmGlblDef::NmModiDilg;

WDisplayAudioModiDilg::WDisplayAudioModiDilg(QWidget* aParent)
    : QWidget(aParent), m_pAudioDraw(new FDrawAudioModiDilg(this)),
      m_pAudioTimeScale(new NmComm::FAudioTimeScale(this)),
      m_pThumbnail(new NmPlay::NmThumbnail::WThumbnailModiDilg(this)), m_pSliderTimeScale(new UIBase::TZorSlider(this))
{
    for (QFrame* strip : {static_cast<QFrame*>(m_pAudioTimeScale), static_cast<QFrame*>(m_pThumbnail)}) {
        strip->setMinimumHeight(16);
        strip->setMaximumHeight(16);
        strip->setFrameShape(QFrame::Panel);
        strip->setFrameShadow(QFrame::Sunken);
    }
    m_pSliderTimeScale->setOrientation(Qt::Vertical);
    m_pSliderTimeScale->setFocusPolicy(Qt::NoFocus);
    for (QSlider* inner : m_pSliderTimeScale->findChildren<QSlider*>())
        inner->setFocusPolicy(Qt::NoFocus);
    m_pSliderTimeScale->setMinimum(20);
    m_pSliderTimeScale->setMaximum(100);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pAudioDraw, 1);
    column->addWidget(m_pAudioTimeScale, 0);
    column->addWidget(m_pThumbnail, 0);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(column, 1);
    row->addSpacing(10);
    row->addWidget(m_pSliderTimeScale);

    m_pSliderTimeScale->setValue(50);
    mSliderTimeScale_valueChanged(50);
    setMinimumWidth(200);
    setMinimumHeight(64);
    setMaximumHeight(400);

    connect(m_pAudioDraw, &FDrawAudioModiDilg::sigBeginTimeChanged, this,
            &WDisplayAudioModiDilg::mAudioDraw_sigBeginTimeChanged);
    connect(m_pAudioDraw, &FDrawAudioModiDilg::sigScrollingStts, this,
            &WDisplayAudioModiDilg::mAudioDraw_sigScrollingStts);
    connect(m_pAudioDraw, &FDrawAudioModiDilg::sigDrawActvPosChanged, this,
            &WDisplayAudioModiDilg::mAudioDraw_sigDrawActvPosChanged);
    connect(m_pAudioDraw, &FDrawAudioModiDilg::sigDrawDilgTimeChanged, this,
            &WDisplayAudioModiDilg::mAudioDraw_sigDrawDilgTimeChanged);
    connect(m_pSliderTimeScale, &UIBase::TZorSlider::valueChanged, this,
            &WDisplayAudioModiDilg::mSliderTimeScale_valueChanged);
    connect(m_pAudioTimeScale, &NmComm::FAudioTimeScale::sigScroll, this,
            &WDisplayAudioModiDilg::mAudioTimeScale_sigScroll);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailModiDilg::sigThumbnailModiDilgClicked, this,
            &WDisplayAudioModiDilg::mThumbnailModiDilg_sigThumbnailClicked);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailModiDilg::sigScrollBlck, this,
            &WDisplayAudioModiDilg::mThumbnailModiDilg_sigScrollBlck);
}

int WDisplayAudioModiDilg::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pAudioDraw->SetMtrl(aMtrlInfo, aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr, m_pFixed);
    m_pThumbnail->SetMtrl(aMtrlInfo);
    return 0;
}

int WDisplayAudioModiDilg::OpenMtrl()
{
    m_DurationMs = m_pFixed ? m_pFixed->getMtrlDurationMs() : 0;
    const int result = m_pAudioDraw->OpenMtrl();
    m_pThumbnail->MtrlOpened();
    return result;
}

int WDisplayAudioModiDilg::CloseMtrl()
{
    m_pAudioDraw->CloseMtrl();
    m_pThumbnail->MtrlClosed();
    m_DurationMs = 0;
    return 0;
}

int WDisplayAudioModiDilg::SetActvPos(SActvModiDilgPos aPos)
{
    m_pAudioDraw->SetActvPos(aPos);
    m_pThumbnail->SetActvDilgPos(aPos);
    return 0;
}

int WDisplayAudioModiDilg::RefreshMtrl(const SActvModiDilgPos* aPos)
{
    m_pThumbnail->RefreshMtrl(aPos);
    m_pAudioDraw->RefreshMtrl(aPos);
    return 0;
}

int WDisplayAudioModiDilg::Redraw() { return m_pAudioDraw->Redraw(); }

int WDisplayAudioModiDilg::PlayTo(int aState, int aMs) { return m_pAudioDraw->PlayTo(aState, aMs); }

int WDisplayAudioModiDilg::SetNewSelTimes(int aBeginMs, int aEndMs)
{
    return m_pAudioDraw->SetNewSelTimes(aBeginMs, aEndMs);
}

int WDisplayAudioModiDilg::GetActvPos(int* aType, int* aDilgIndx, int* aBeginMs, int* aEndMs)
{
    return m_pAudioDraw->GetActvPos(aType, aDilgIndx, aBeginMs, aEndMs);
}

void WDisplayAudioModiDilg::mAudioDraw_sigBeginTimeChanged(int a_BeginMs)
{
    m_BeginMs = a_BeginMs;
    m_pThumbnail->SetWaveBlck(a_BeginMs, a_BeginMs + m_pAudioDraw->width() * m_MsPerPixel);
    m_pAudioTimeScale->SetBeginMs(a_BeginMs);
}

void WDisplayAudioModiDilg::mAudioDraw_sigScrollingStts(bool a_bInDrawing) { m_bScrolling = a_bInDrawing; }

void WDisplayAudioModiDilg::mAudioDraw_sigDrawActvPosChanged(SActvModiDilgPos a_ActiveSel)
{
    m_pThumbnail->SetActvDilgPos(a_ActiveSel);
    emit sigDisplayActvPosChanged(a_ActiveSel);
}

void WDisplayAudioModiDilg::mAudioDraw_sigDrawDilgTimeChanged(SActvModiDilgPos a_ActvPos)
{
    m_pThumbnail->RefreshMtrl(&a_ActvPos);
    emit sigDisplayDilgTimeChanged(EnActvModiDilgPosType(a_ActvPos.mType), a_ActvPos.mDilgIndx);
}

void WDisplayAudioModiDilg::mSliderTimeScale_valueChanged(int a_TimeScale)
{
    const int w = m_pAudioDraw->width();
    const int ms = NmComm::ZoomMsPerPixel(a_TimeScale, w, m_DurationMs);
    if (ms == m_MsPerPixel)
        return;
    m_MsPerPixel = ms;
    const int before = m_BeginMs;
    m_pAudioTimeScale->SetMsPerPixel(ms);
    m_pAudioDraw->SetMsPerPixel(ms);
    if (m_BeginMs == before) {
        m_pThumbnail->SetWaveBlck(m_BeginMs, m_BeginMs + w * m_MsPerPixel);
        m_pAudioTimeScale->SetBeginMs(m_BeginMs);
    }
}

void WDisplayAudioModiDilg::ScrollBy(int aDeltaMs)
{
    if (m_bScrolling) {
        m_ScrollDelta += aDeltaMs;
        return;
    }
    const int delta = m_ScrollDelta;
    m_ScrollDelta = 0;
    m_pAudioDraw->ScrollTo(m_BeginMs + delta + aDeltaMs);
}

void WDisplayAudioModiDilg::mAudioTimeScale_sigScroll(int a_MoveMs) { ScrollBy(a_MoveMs); }

void WDisplayAudioModiDilg::mThumbnailModiDilg_sigScrollBlck(int a_DiffMs) { ScrollBy(a_DiffMs); }

void WDisplayAudioModiDilg::mThumbnailModiDilg_sigThumbnailClicked(SActvModiDilgPos a_ActvModiDilgPos)
{
    m_pAudioDraw->SetActvPos(a_ActvModiDilgPos);
    emit sigDisplayActvPosChanged(a_ActvModiDilgPos);
}

} // namespace NmDilg
} // namespace NmDisplayAudio
