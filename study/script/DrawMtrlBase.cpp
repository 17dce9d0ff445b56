#include "study/script/DrawMtrlBase.h"

#include "foundation/app/HotKeyTable.h"
#include "foundation/core/PerfTimer.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/script/CalcPrgpDlmt.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace UIDrawMtrl {

namespace {
// Script hotkeys closer together than this are key repeats the pane cannot follow anyway.
const double kRepeatGuardUs = 500.0;
} // namespace

WDrawMtrlBase::WDrawMtrlBase(QWidget* aParent)
    : QWidget(aParent), m_pMtrlInfo(nullptr), m_pMtrlInfoFixed(nullptr), m_pMtrlInfoHist(nullptr), m_pSetting(nullptr),
      m_FirstVisibleDilg(-1), m_VisibleDilgCount(-1), m_LastPageEstimate(0), m_pCalcPrgpDlmt(new CCalcPrgpDlmt),
      m_pScrollBar(new QScrollBar(Qt::Vertical, this)), m_bSelfMove(false), m_pTimer(new NmDbg::CPerfTimer(true)),
      m_GuardTime(0), m_GuardEventTs(0), m_GuardReadyTs(0)
{
    m_pScrollBar->setFocusPolicy(Qt::NoFocus);
    m_pScrollBar->setRange(0, 0);
    connect(m_pScrollBar, &QScrollBar::actionTriggered, this, &WDrawMtrlBase::mScrollBarPos_actionTriggered);
}

WDrawMtrlBase::~WDrawMtrlBase()
{
    delete m_pCalcPrgpDlmt;
    delete m_pTimer;
}

int WDrawMtrlBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pMtrlInfoHist = aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr;
    m_pCalcPrgpDlmt->SetMtrl(aMtrlInfo);
    return 0;
}

int WDrawMtrlBase::SetSetting(NmSetting::ISettingDrawDilg* aSetting)
{
    m_pSetting = aSetting;
    return 0;
}

int WDrawMtrlBase::DilgCount() const { return m_pMtrlInfoFixed ? m_pMtrlInfoFixed->getDilgCount() : 0; }

int WDrawMtrlBase::MtrlOpened()
{
    m_FirstVisibleDilg = -1;
    m_VisibleDilgCount = 0;
    m_pScrollBar->setMaximum(DilgCount());
    m_pCalcPrgpDlmt->Calculate();
    return 0;
}

int WDrawMtrlBase::MtrlClosed()
{
    m_FirstVisibleDilg = -1;
    m_VisibleDilgCount = 0;
    m_pScrollBar->setMaximum(m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded() ? DilgCount() : 0);
    return 0;
}

int WDrawMtrlBase::ClampDilgIndx(int& aDilgIndx)
{
    const int count = DilgCount();
    if (aDilgIndx > count - 1)
        aDilgIndx = count - 1;
    if (aDilgIndx < 0)
        aDilgIndx = count > 0 ? 0 : -1;
    return aDilgIndx < 0 ? -1 : 0;
}

void WDrawMtrlBase::MoveSlider(int aDilgIndx)
{
    m_bSelfMove = true;
    m_pScrollBar->setSliderPosition(aDilgIndx);
    m_bSelfMove = false;
}

int WDrawMtrlBase::ScrollToDilg(int aDilgIndx)
{
    if (ClampDilgIndx(aDilgIndx) < 0)
        return -1;
    MoveSlider(aDilgIndx);
    ScrollTo(aDilgIndx);
    return 0;
}

void WDrawMtrlBase::mScrollBarPos_actionTriggered(int aAction)
{
    switch (aAction) {
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollToDilg(m_FirstVisibleDilg + 1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        ScrollToDilg(m_FirstVisibleDilg - 1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        PageDown();
        break;
    case QAbstractSlider::SliderPageStepSub:
        PageUp();
        break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        ScrollToDilg(m_pScrollBar->sliderPosition());
        break;
    case QAbstractSlider::SliderMove:
        if (!m_bSelfMove)
            ScrollToDilg(m_pScrollBar->sliderPosition());
        break;
    default:
        break;
    }
}

int WDrawMtrlBase::PageDown()
{
    const int old = m_FirstVisibleDilg;
    ScrollToDilg(m_FirstVisibleDilg + m_VisibleDilgCount - 1);
    // A first row taller than the pane is itself the row not entirely shown: go on past it.
    if (old >= 0 && m_FirstVisibleDilg == old && old < DilgCount() - 1)
        ScrollToDilg(old + 1);
    return m_FirstVisibleDilg;
}

int WDrawMtrlBase::PageUp()
{
    const int count = DilgCount();
    if (count <= 0)
        return m_FirstVisibleDilg;
    const int old = m_FirstVisibleDilg;
    int estimate = m_VisibleDilgCount;
    if (m_FirstVisibleDilg + m_VisibleDilgCount >= count - 1)
        estimate = height() / 80;
    if (m_LastPageEstimate != 0)
        estimate = (estimate + m_LastPageEstimate) / 2;
    m_LastPageEstimate = estimate;

    int target = old - estimate;
    if (m_pMtrlInfoFixed->getDilgKind() == kDilgKind_VobSub) {
        if (estimate > 10)
            target += 3;
        else if (estimate > 5)
            target += 2;
        else if (estimate > 2)
            target += 1;
    }
    ScrollToDilg(target);

    // The estimate may have gone too far back: step forward until the old first row is laid out.
    while (old >= m_FirstVisibleDilg + m_VisibleDilgCount) {
        const int first = m_FirstVisibleDilg;
        const int visible = m_VisibleDilgCount;
        target += old - m_VisibleDilgCount - m_FirstVisibleDilg + 1;
        int use = target;
        ClampDilgIndx(use);
        MoveSlider(use);
        ScrollTo(use);
        if (first == m_FirstVisibleDilg && visible == m_VisibleDilgCount)
            break;
    }
    // Behind a row taller than the pane the old first row is never laid out with it, and the
    // catch-up lands on the old row again: that tall row is the page before.
    if (old > 0 && m_FirstVisibleDilg == old)
        ScrollToDilg(old - 1);
    return m_FirstVisibleDilg;
}

bool WDrawMtrlBase::KeyPress(QKeyEvent* aEvent)
{
    const int key = aEvent->key() | int(aEvent->modifiers());
    const double now = m_pTimer->GetElapsedUs();
    const bool scriptKey = g_HotKeyTable.IsKey(kHotKey_PrevDilg, key) || g_HotKeyTable.IsKey(kHotKey_NextDilg, key) ||
                           g_HotKeyTable.IsKey(kHotKey_PageUp, key) || g_HotKeyTable.IsKey(kHotKey_PageDown, key);
    if (now - m_GuardTime < kRepeatGuardUs)
        return scriptKey;
    // A held key whose repeats were stamped while the pane was still laying out is a backlog:
    // following it would keep the pane busy long after the key was let go.
    const unsigned long long ts = aEvent->timestamp();
    if (scriptKey && aEvent->isAutoRepeat() && ts != 0 && ts >= m_GuardEventTs && ts < m_GuardReadyTs)
        return true;

    bool handled = true;
    if (g_HotKeyTable.IsKey(kHotKey_PrevDilg, key))
        ScrollToDilg(m_FirstVisibleDilg - 1);
    else if (g_HotKeyTable.IsKey(kHotKey_NextDilg, key))
        ScrollToDilg(m_FirstVisibleDilg + 1);
    else if (g_HotKeyTable.IsKey(kHotKey_PageUp, key))
        PageUp();
    else if (g_HotKeyTable.IsKey(kHotKey_PageDown, key))
        PageDown();
    else
        handled = false;

    // The guard runs from the moment the pane is ready again, not from when the key came in:
    // a layout longer than the guard would otherwise leave nothing to guard.
    const double done = m_pTimer->GetElapsedUs();
    m_GuardTime = done;
    if (handled && ts != 0) {
        m_GuardEventTs = ts;
        m_GuardReadyTs = ts + (unsigned long long)std::ceil((done - now) / 1000.0);
    }
    return handled;
}

void WDrawMtrlBase::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    if (m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded() && aEvent->oldSize() != aEvent->size())
        Relayout();
}

void WDrawMtrlBase::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    if (m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded())
        Relayout();
}

} // namespace UIDrawMtrl
