/*
 * Draws the paragraphing page's waveform editor, where the delimiter of each paragraph can be
 * selected, proposed and dragged. DrawAll paints the fixed layer (waveform, dialogue areas, grid
 * and dialogue edges) into m_Image, and DrawSel copies that layer and paints the delimiters on
 * top. A press hit-tests the delimiter painter and picks a drag mode, each later move goes through
 * DragTo, and a release makes one last DragTo. An existing delimiter is written into the material
 * on every drag step, while a proposed new one lives only in m_NewMs. The owner is told through
 * sigDrawActiveDlmtChanged and sigDrawPrgpDlmtTimeChanged.
 */
#include "modify/waveedit/DrawAudioModiPrgp.h"

#include "foundation/dbglog/DbgLog.h"
#include "modify/waveform/DrawAudioPrgpDlmt.h"
#include "modify/waveform/DrawDilgAreaModiDilg.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace NmDisplayAudio {
namespace NmPrgp {

using namespace NmGlblDef::NmModiPrgp;
using NmPlay::NmDrawAudio::SPrgpDlmtHit;

namespace {
const char kClassDrawAudioModiPrgp[] = "NmPrgp::FDrawAudioModiPrgp";
const int kMarginDrawAudioModiPrgp = 50;
} // namespace

FDrawAudioModiPrgp::FDrawAudioModiPrgp(QWidget* aParent)
    : FDrawAudioModiPrgp(aParent, new NmPlay::NmDrawAudio::CDrawAudioDilg)
{}

// Both painters are owned from here on and deleted in the destructor.
FDrawAudioModiPrgp::FDrawAudioModiPrgp(QWidget* aParent, NmPlay::NmDrawAudio::CDrawAudioDilg* aDrawDilg)
    : FDrawAudioModiBase(aParent, kClassDrawAudioModiPrgp, true, false), m_pDrawDilg(aDrawDilg),
      m_pDrawDlmt(new NmPlay::NmDrawAudio::CDrawAudioPrgpDlmt)
{
    m_BeginMs = 0;
    setMinimumHeight(80);
}

FDrawAudioModiPrgp::~FDrawAudioModiPrgp()
{
    delete m_pDrawDilg;
    delete m_pDrawDlmt;
}

void FDrawAudioModiPrgp::SizePainters()
{
    // Only the dialogue painter gets the device pixel ratio.
    m_pDrawDilg->SetSize(m_Width, m_Height, m_Dpr);
    m_pDrawDlmt->SetSize(m_Width, m_Height);
}

int FDrawAudioModiPrgp::OpenMtrl(const int* aStartMs)
{
    // A failing dialogue painter makes the result -1, but the rest of the opening still runs.
    int result = 0;
    if (m_pDrawDilg->SetMtrl(m_pMtrlInfo) != 0)
        result = -1;
    m_pDrawDlmt->SetMtrl(m_pMtrlInfo);
    m_DurationMs = m_pFixed ? m_pFixed->getMtrlDurationMs() : 0;
    m_bOpen = true;
    m_bAllDrawn = false;
    m_ActvDlmt = {kActvPrgpDlmt_None, 0, -1};
    m_bNew = false;
    m_NewMs = -1;
    m_DragMode = kDrag_None;
    m_BeginMs = 0;
    // Without a start time the view stays at 0 and is not redrawn here.
    if (!aStartMs)
        return result;
    SActvPrgpDlmt dlmt{kActvPrgpDlmt_None, 0, *aStartMs};
    if (m_pFixed)
        CalcActvPrgpDlmtByMs(*aStartMs, m_pFixed, &dlmt);
    // The found type and index are kept, but the time is always the requested start, not the
    // delimiter's own.
    m_ActvDlmt = {dlmt.mType, dlmt.mDlmtIndx, *aStartMs};
    ShowTimeRedrawAll(*aStartMs);
    return result;
}

int FDrawAudioModiPrgp::CloseMtrl()
{
    m_pDrawDilg->CloseMtrl();
    ClosePicture();
    m_bOpen = false;
    m_ActvDlmt.mType = kActvPrgpDlmt_None;
    m_bNew = false;
    m_DragMode = kDrag_None;
    return 0;
}

void FDrawAudioModiPrgp::DrawAll()
{
    m_pDrawDilg->CalcImages(m_BeginMs, m_MsPerPixel);
    m_pDrawDilg->CalcDilgArea();
    m_pDrawDilg->ComposeImage(Pixels());
    QPainter painter(&m_Image);
    DrawGrid(painter);
    m_pDrawDilg->DrawDilgEdges(&painter);
}

void FDrawAudioModiPrgp::DrawSel()
{
    m_pDrawDlmt->CalcPrgpDlmt(m_BeginMs, m_MsPerPixel, m_ActvDlmt, m_bNew, m_NewMs);
    // DrawSel depends on m_Image from DrawAll, so the delimiters always sit over the latest fixed
    // layer.
    CopyPixels(m_Image, m_Picture);
    {
        QPainter painter(&m_Picture);
        m_pDrawDlmt->DrawPrgpDlmt(&painter);
    }
    CopyPixels(m_Picture, m_CleanPicture);
}

// Keeps the current start unless the time's column is negative, past the width, or left of the
// margin. It then places the time at a random column between a quarter and a half of the width.
// Example: w=800, r=0 gives place 200, so at 10 ms per pixel a time of 60000 starts the view at
// 58000.
int FDrawAudioModiPrgp::CalcShowBeginMs(int aMs)
{
    const int s = std::max(m_MsPerPixel, 1);
    const int w = m_Width;
    const int x = (aMs - m_BeginMs) / s;
    if (!((x < kMarginDrawAudioModiPrgp && x < w - kMarginDrawAudioModiPrgp) || x < 0 || x > w))
        return m_BeginMs;
    const int r = int(m_Random() % 32768u);
    const int place = w / 4 + r * (w / 2 - w / 4) / 32767;
    return std::max(aMs - s * place, 0);
}

int FDrawAudioModiPrgp::ShowActvDlmt()
{
    if (!m_bOpen)
        return 0;
    int begin = CalcShowBeginMs(m_ActvDlmt.mMs);
    // The start is clamped only when it actually moves.
    if (begin != m_BeginMs)
        begin = ClampBeginMs(begin, false);
    ShowFrom(begin, 1);
    return 0;
}

int FDrawAudioModiPrgp::ShowTimeRedrawAll(int aMs)
{
    // Unlike ShowActvDlmt, this passes 0 to ShowFrom and always clamps.
    ShowFrom(ClampBeginMs(CalcShowBeginMs(aMs), false), 0);
    return 0;
}

int FDrawAudioModiPrgp::SetMsPerPixel(int aMsPerPixel)
{
    m_MsPerPixel = std::max(aMsPerPixel, 1);
    return ShowTimeRedrawAll(m_BeginMs);
}

int FDrawAudioModiPrgp::SetActvDlmt(const SActvPrgpDlmt* aDlmt)
{
    if (!aDlmt)
        return -1;
    m_ActvDlmt = *aDlmt;
    m_bNew = aDlmt->mType == kActvPrgpDlmt_New;
    if (m_bNew)
        m_NewMs = aDlmt->mMs;
    return ShowActvDlmt();
}

int FDrawAudioModiPrgp::RefreshMtrl(const SActvPrgpDlmt* aDlmt)
{
    if (!aDlmt)
        return -1;
    m_ActvDlmt = *aDlmt;
    m_bNew = aDlmt->mType == kActvPrgpDlmt_New;
    // Unlike SetActvDlmt, a non-new position clears the proposal time to -1.
    m_NewMs = m_bNew ? aDlmt->mMs : -1;
    return ShowActvDlmt();
}

int FDrawAudioModiPrgp::SetDlmtTime(const SActvPrgpDlmt* aDlmt)
{
    if (!aDlmt)
        return -1;
    // The owner's time is not used for the active existing delimiter; it is read back from the
    // material.
    if (aDlmt->mType == kActvPrgpDlmt_Exist && m_ActvDlmt.mType == kActvPrgpDlmt_Exist &&
        aDlmt->mDlmtIndx == m_ActvDlmt.mDlmtIndx) {
        if (m_pModify)
            m_pModify->getPrgpEndMs(m_ActvDlmt.mDlmtIndx, &m_ActvDlmt.mMs);
        return ShowActvDlmt();
    }
    if (aDlmt->mType == kActvPrgpDlmt_New) {
        m_bNew = true;
        m_NewMs = aDlmt->mMs;
        if (m_ActvDlmt.mType == kActvPrgpDlmt_New) {
            m_ActvDlmt.mMs = aDlmt->mMs;
            return ShowActvDlmt();
        }
    }
    // Any other change redraws only the delimiter layer and keeps the view.
    return DrawImages(1);
}

int FDrawAudioModiPrgp::GetActvDlmt(SActvPrgpDlmt* aDlmt)
{
    // Brings an existing delimiter's time up to date from the material before handing it out.
    if (m_ActvDlmt.mType == kActvPrgpDlmt_Exist && m_pModify)
        m_pModify->getPrgpEndMs(m_ActvDlmt.mDlmtIndx, &m_ActvDlmt.mMs);
    if (aDlmt)
        *aDlmt = m_ActvDlmt;
    return 0;
}

void FDrawAudioModiPrgp::resizeEvent(QResizeEvent*)
{
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, -1, "++\n");
    SetSize(width(), height());
    ShowTimeRedrawAll(m_BeginMs);
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, -1, "--\n");
}

// Example: neighbours at 1000 and 5000 clamp a drag to 1001..4999. The first delimiter's lower
// bound is 0, and the last bound is the material's duration.
int FDrawAudioModiPrgp::DlmtMsInRange(int aDlmtIndx, int aMs) const
{
    if (!m_pModify || !m_pFixed)
        return aMs;
    int lo = 0, hi = m_DurationMs;
    int ms = 0;
    if (aDlmtIndx > 0 && m_pModify->getPrgpEndMs(aDlmtIndx - 1, &ms) == 0)
        lo = ms;
    // A following neighbour counts only while aDlmtIndx + 1 is below the paragraph count minus
    // one.
    if (aDlmtIndx + 1 < m_pFixed->getPrgpCount() - 1 && m_pModify->getPrgpEndMs(aDlmtIndx + 1, &ms) == 0)
        hi = ms;
    if (hi - lo < 2)
        return -1; // no room between the neighbours: the delimiter stays
    return std::clamp(aMs, lo + 1, hi - 1);
}

int FDrawAudioModiPrgp::ProposalMsInMtrl(int aMs) const
{
    // The clamp needs at least two milliseconds of material. Otherwise the time is only kept from
    // going negative.
    if (!m_bOpen || m_DurationMs < 2)
        return std::max(aMs, 0);
    return std::clamp(aMs, 1, m_DurationMs - 1);
}

void FDrawAudioModiPrgp::mousePressEvent(QMouseEvent* aEvent)
{
    setFocus(Qt::OtherFocusReason);
    // The drag mode is reset before the button check, so any press ends a drag that is still
    // running.
    m_DragMode = kDrag_None;
    if (aEvent->button() != Qt::LeftButton || !m_bOpen)
        return;
    const int x = XOfEvent(aEvent);
    SPrgpDlmtHit hit;
    m_pDrawDlmt->HitTest(x, &hit);
    bool wasActive = false;
    if (hit.mType == kActvPrgpDlmt_Exist) {
        m_DragMode = kDrag_Exist;
        wasActive = hit.mbActive;
        if (!wasActive)
            m_ActvDlmt = {kActvPrgpDlmt_Exist, hit.mDlmtIndx, hit.mMs};
    } else if (hit.mType == kActvPrgpDlmt_New) {
        m_DragMode = kDrag_New;
        wasActive = hit.mbActive;
        if (!wasActive) {
            m_ActvDlmt.mType = kActvPrgpDlmt_New;
            m_ActvDlmt.mMs = m_NewMs;
        }
    } else {
        // A click on empty space proposes a new delimiter there but starts no drag. A later press
        // on it drags it.
        const int t = ProposalMsInMtrl(MsOfX(x));
        m_bNew = true;
        m_NewMs = t;
        m_ActvDlmt.mType = kActvPrgpDlmt_New;
        m_ActvDlmt.mMs = t;
    }
    // A press on the delimiter that is already active neither redraws nor signals.
    if (!wasActive) {
        DrawImages(1);
        emit sigDrawActiveDlmtChanged(m_ActvDlmt);
    }
}

void FDrawAudioModiPrgp::mouseMoveEvent(QMouseEvent* aEvent)
{
    const int x = XOfEvent(aEvent);
    if (m_DragMode != kDrag_None) {
        DragTo(x);
        return;
    }
    SPrgpDlmtHit hit;
    m_pDrawDlmt->HitTest(x, &hit);
    if (hit.mType == kActvPrgpDlmt_None) {
        setCursor(Qt::ArrowCursor);
        ShowHover(x);
    } else {
        setCursor(Qt::SizeHorCursor);
        HideHover();
    }
}

void FDrawAudioModiPrgp::DragTo(int aX)
{
    const int t = MsOfX(aX);
    if (m_DragMode == kDrag_Exist) {
        const int ms = DlmtMsInRange(m_ActvDlmt.mDlmtIndx, t);
        // With no room between the neighbours, the delimiter keeps its time, but the redraw and
        // signal still follow.
        if (ms >= 0) {
            m_ActvDlmt.mMs = ms;
            if (m_pModify)
                m_pModify->SetPrgpDelimitMs(m_ActvDlmt.mDlmtIndx, ms);
        }
    } else if (m_DragMode == kDrag_New) {
        // A proposal is only moved in the view. Nothing is written into the material.
        m_NewMs = m_ActvDlmt.mMs = ProposalMsInMtrl(t);
    }
    DrawImages(1);
    emit sigDrawPrgpDlmtTimeChanged(m_ActvDlmt);
}

void FDrawAudioModiPrgp::mouseReleaseEvent(QMouseEvent* aEvent)
{
    if (m_DragMode != kDrag_None)
        DragTo(XOfEvent(aEvent));
    m_DragMode = kDrag_None;
    setCursor(Qt::ArrowCursor);
}

} // namespace NmPrgp
} // namespace NmDisplayAudio
