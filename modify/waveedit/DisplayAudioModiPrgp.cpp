#include "modify/waveedit/DisplayAudioModiPrgp.h"

#include "foundation/widgets/ZorSlider.h"
#include "modify/waveedit/DisplayAudioZoom.h"
#include "modify/waveedit/DrawAudioModiPrgp.h"
#include "modify/waveform/AudioTimeScale.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbnailModiPrgp.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

namespace NmDisplayAudio {
namespace NmPrgp {

using namespace NmGlblDef::NmModiPrgp;

WDisplayAudioModiPrgp::WDisplayAudioModiPrgp(QWidget* aParent)
    : QWidget(aParent), m_pAudioDraw(new FDrawAudioModiPrgp(this)),
      m_pAudioTimeScale(new NmComm::FAudioTimeScale(this)),
      m_pThumbnail(new NmPlay::NmThumbnail::WThumbnailModiPrgp(this)), m_pSliderTimeScale(new UIBase::TZorSlider(this))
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

    m_pSliderTimeScale->setValue(75);
    mSliderTimeScale_valueChanged(75);
    setMinimumWidth(200);
    setMinimumHeight(64);
    setMaximumHeight(400);

    connect(m_pAudioDraw, &FDrawAudioModiPrgp::sigBeginTimeChanged, this,
            &WDisplayAudioModiPrgp::mAudioDraw_sigBeginTimeChanged);
    connect(m_pAudioDraw, &FDrawAudioModiPrgp::sigScrollingStts, this,
            &WDisplayAudioModiPrgp::mAudioDraw_sigScrollingStts);
    connect(m_pAudioDraw, &FDrawAudioModiPrgp::sigDrawActiveDlmtChanged, this,
            &WDisplayAudioModiPrgp::mAudioDraw_sigDrawActiveDlmtChanged);
    connect(m_pAudioDraw, &FDrawAudioModiPrgp::sigDrawPrgpDlmtTimeChanged, this,
            &WDisplayAudioModiPrgp::mAudioDraw_sigDrawPrgpDlmtTimeChanged);
    connect(m_pSliderTimeScale, &UIBase::TZorSlider::valueChanged, this,
            &WDisplayAudioModiPrgp::mSliderTimeScale_valueChanged);
    connect(m_pAudioTimeScale, &NmComm::FAudioTimeScale::sigScroll, this,
            &WDisplayAudioModiPrgp::mAudioTimeScale_sigScroll);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailModiPrgp::sigSelChanged, this,
            &WDisplayAudioModiPrgp::mPrgpThumbnail_sigSelChanged);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailModiPrgp::sigScrollBlck, this,
            &WDisplayAudioModiPrgp::mPrgpThumbnail_sigScrollBlck);
}

int WDisplayAudioModiPrgp::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pAudioDraw->SetMtrl(aMtrlInfo, aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr, m_pFixed);
    m_pThumbnail->SetMtrl(aMtrlInfo);
    return 0;
}

int WDisplayAudioModiPrgp::OpenMtrl(const int* aStartMs)
{
    m_DurationMs = m_pFixed ? m_pFixed->getMtrlDurationMs() : 0;
    const int result = m_pAudioDraw->OpenMtrl(aStartMs);
    m_pThumbnail->MtrlOpened();
    return result;
}

int WDisplayAudioModiPrgp::CloseMtrl()
{
    m_pAudioDraw->CloseMtrl();
    m_pThumbnail->MtrlClosed();
    m_DurationMs = 0;
    return 0;
}

int WDisplayAudioModiPrgp::SetActvDlmt(const SActvPrgpDlmt* aDlmt)
{
    m_pThumbnail->SetActvPrgpDlmt(aDlmt);
    return m_pAudioDraw->SetActvDlmt(aDlmt);
}

int WDisplayAudioModiPrgp::RefreshMtrl(const SActvPrgpDlmt* aDlmt)
{
    m_pThumbnail->SetActvPrgpDlmt(aDlmt);
    return m_pAudioDraw->RefreshMtrl(aDlmt);
}

int WDisplayAudioModiPrgp::SetDlmtTime(const SActvPrgpDlmt* aDlmt)
{
    m_pThumbnail->SetActvPrgpDlmt(aDlmt);
    return m_pAudioDraw->SetDlmtTime(aDlmt);
}

int WDisplayAudioModiPrgp::iSetPlayPos(int aState, int aMs) { return m_pAudioDraw->iSetPlayPos(aState, aMs); }

int WDisplayAudioModiPrgp::GetActvDlmt(SActvPrgpDlmt* aDlmt) { return m_pAudioDraw->GetActvDlmt(aDlmt); }

void WDisplayAudioModiPrgp::mAudioDraw_sigBeginTimeChanged(int a_BeginMs)
{
    m_BeginMs = a_BeginMs;
    m_pThumbnail->SetWaveBlck(a_BeginMs, a_BeginMs + m_pAudioDraw->width() * m_MsPerPixel);
    m_pAudioTimeScale->SetBeginMs(a_BeginMs);
}

void WDisplayAudioModiPrgp::mAudioDraw_sigScrollingStts(bool a_bInDrawing) { m_bScrolling = a_bInDrawing; }

void WDisplayAudioModiPrgp::mAudioDraw_sigDrawActiveDlmtChanged(SActvPrgpDlmt a_PrgpPos)
{
    m_pThumbnail->SetActvPrgpDlmt(&a_PrgpPos);
    emit sigDisplayActiveDlmtChanged(a_PrgpPos);
}

void WDisplayAudioModiPrgp::mAudioDraw_sigDrawPrgpDlmtTimeChanged(SActvPrgpDlmt a_DlmtPos)
{
    m_pThumbnail->SetActvPrgpDlmt(&a_DlmtPos);
    emit sigDisplayPrgpDlmtTimeChanged(a_DlmtPos);
}

void WDisplayAudioModiPrgp::mSliderTimeScale_valueChanged(int a_TimeScale)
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

void WDisplayAudioModiPrgp::ScrollBy(int aDeltaMs)
{
    if (m_bScrolling) {
        m_ScrollDelta += aDeltaMs;
        return;
    }
    const int delta = m_ScrollDelta;
    m_ScrollDelta = 0;
    m_pAudioDraw->ScrollTo(m_BeginMs + delta + aDeltaMs);
}

void WDisplayAudioModiPrgp::mAudioTimeScale_sigScroll(int a_MoveMs) { ScrollBy(a_MoveMs); }

void WDisplayAudioModiPrgp::mPrgpThumbnail_sigScrollBlck(int a_DiffMs) { ScrollBy(a_DiffMs); }

void WDisplayAudioModiPrgp::mPrgpThumbnail_sigSelChanged(SActvPrgpDlmt a_DlmtPos)
{
    m_pAudioDraw->SetActvDlmt(&a_DlmtPos);
    emit sigDisplayActiveDlmtChanged(a_DlmtPos);
}

} // namespace NmPrgp
} // namespace NmDisplayAudio
