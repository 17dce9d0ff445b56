/*
 * The dialogue-timing waveform editor draws the waveform, dialogue areas and edges through the
 * area painter and paragraph delimiters through the delimiter painter. It keeps the active
 * position, a new selection and the state of a pointer drag. Pressing an edge drags that
 * dialogue's times, pressing a body selects it, and pressing elsewhere sweeps a new selection.
 * Dragged existing dialogues are written through the modify interface on each step, and the editor
 * emits position and time changes. SetMtrl and a size must come before OpenMtrl leads to any
 * drawing.
 */
#include "modify/waveedit/DrawAudioModiDilg.h"

#include "foundation/dbglog/DbgLog.h"
#include "modify/waveform/DrawAudioPrgpDlmt.h"
#include "modify/waveform/DrawDilgAreaModiDilg.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace NmDisplayAudio {
namespace NmDilg {

using namespace NmGlblDef::NmModiDilg;
using NmPlay::NmDrawAudio::SDilgAreaHit;

namespace {
const char kClassDrawAudioModiDilg[] = "NmDilg::FDrawAudioModiDilg";
// The margin in logical pixels that CalcShowBeginMs keeps a shown range away from the view's
// sides.
const int kMarginDrawAudioModiDilg = 50;
} // namespace

FDrawAudioModiDilg::FDrawAudioModiDilg(QWidget* aParent)
    : FDrawAudioModiDilg(aParent, new NmPlay::NmDrawAudio::CDrawDilgAreaModiDilg)
{}

// The editor owns both painters and deletes them in its destructor. Cursor lines are not
// once-only, and scrolling past the end shows the last second.
FDrawAudioModiDilg::FDrawAudioModiDilg(QWidget* aParent, NmPlay::NmDrawAudio::CDrawDilgAreaModiDilg* aDrawArea)
    : FDrawAudioModiBase(aParent, kClassDrawAudioModiDilg, false, true), m_pDrawArea(aDrawArea),
      m_pDrawDlmt(new NmPlay::NmDrawAudio::CDrawAudioPrgpDlmt)
{
    // Lower than this, the dialogue edges are too short to be grabbed.
    setMinimumHeight(80);
}

FDrawAudioModiDilg::~FDrawAudioModiDilg()
{
    delete m_pDrawArea;
    delete m_pDrawDlmt;
}

void FDrawAudioModiDilg::SizePainters()
{
    // Only the area painter gets the device pixel ratio; the delimiter painter works in logical
    // pixels.
    m_pDrawArea->SetSize(m_Width, m_Height, m_Dpr);
    m_pDrawDlmt->SetSize(m_Width, m_Height);
}

int FDrawAudioModiDilg::OpenMtrl()
{
    int result = 0;
    // A failing area painter makes the result -1, yet the material still counts as open.
    if (m_pDrawArea->SetMtrl(m_pMtrlInfo) != 0)
        result = -1;
    m_pDrawDlmt->SetMtrl(m_pMtrlInfo);
    m_DurationMs = m_pFixed ? m_pFixed->getMtrlDurationMs() : 0;
    m_ActvPos = {kActvModiDilgPos_None, -1, -1, -1};
    m_bNewSel = false;
    m_NewBeginMs = m_NewEndMs = -1;
    m_DragMode = kDrag_None;
    // A begin of -1 marks that there is no view yet, which ShowActvPos turns into a clamped one.
    m_BeginMs = -1;
    m_bOpen = true;
    m_bAllDrawn = false;
    return result;
}

int FDrawAudioModiDilg::CloseMtrl()
{
    m_pDrawArea->CloseMtrl();
    ClosePicture();
    m_bOpen = false;
    // Only the type and index are reset, so the active times stay as they were.
    m_ActvPos.mType = kActvModiDilgPos_None;
    m_ActvPos.mDilgIndx = -1;
    m_bNewSel = false;
    m_NewBeginMs = m_NewEndMs = -1;
    m_DragMode = kDrag_None;
    return 0;
}

void FDrawAudioModiDilg::DrawAll()
{
    m_pDrawArea->CalcImages(m_BeginMs, m_MsPerPixel);
    m_pDrawDlmt->CalcPrgpDlmtView(m_BeginMs, m_MsPerPixel);
}

void FDrawAudioModiDilg::DrawSel()
{
    // The area painter gets the active position and new selection before any compose, full or
    // partial.
    m_pDrawArea->CalcDilgArea(m_ActvPos, m_bNewSel, m_NewBeginMs, m_NewEndMs);
    const int from = std::clamp(m_SelFromX, 0, m_Width);
    const int to = std::clamp(m_SelToX, from, m_Width);
    // With the default column range, clamped to 0 and the width, the whole image is composed.
    if (from == 0 && to == m_Width) {
        m_pDrawArea->ComposeImage(Pixels());
        {
            QPainter painter(&m_Image);
            DrawGrid(painter);
            m_pDrawArea->DrawDilgEdges(&painter);
            m_pDrawDlmt->DrawPrgpDlmt(&painter);
        }
        TakeImage();
        return;
    }
    // A drag step: the columns it changed alone, everything that reaches into them painted in
    // its order, the rest of the picture as it was.
    m_pDrawArea->ComposeImage(Pixels(), from, to);
    const int devFrom = m_pDrawArea->DeviceX(from);
    const int devTo = m_pDrawArea->DeviceX(to);
    {
        QPainter painter(&m_Image);
        ClipToDeviceCols(painter, devFrom, devTo);
        DrawGrid(painter);
        m_pDrawArea->DrawDilgEdges(&painter, from, to);
        m_pDrawDlmt->DrawPrgpDlmt(&painter, from, to);
    }
    TakeImageCols(devFrom, devTo);
}

void FDrawAudioModiDilg::DrawDragStep(int aBeginMsBefore, int aEndMsBefore)
{
    // A sweep's press made the new selection active without drawing: its steps draw all.
    if (m_DragMode == kDrag_Sweep || !m_bAllDrawn) {
        DrawImages(1);
        return;
    }
    const int s = std::max(m_MsPerPixel, 1);
    // The column of a time in the current view. At 20 ms per pixel from begin 10000, 12000 is
    // column 100.
    auto x = [&](int aMs) { return int64_t(aMs - int64_t(m_BeginMs)) / s; };
    // What moved takes its old and its new place, with all its edge's and label's drawing.
    using NmPlay::NmDrawAudio::CDrawDilgAreaBase;
    const int64_t edge = CDrawDilgAreaBase::kEdgeReach;
    const int64_t label = CDrawDilgAreaBase::kLabelReach;
    int64_t from = INT64_MAX;
    int64_t to = INT64_MIN;
    // A moved position spans both its old and its new column, from the edge reach on the left to
    // aRight on the right. The begin side reaches as far as its label, the end side only as far as
    // its edge.
    auto moved = [&](int64_t aOld, int64_t aNew, int64_t aRight) {
        if (aOld == aNew)
            return;
        from = std::min({from, aOld - edge, aNew - edge});
        to = std::max({to, aOld + aRight, aNew + aRight});
    };
    moved(x(aBeginMsBefore), x(m_DragTarget.mBeginMs), label);
    moved(x(aEndMsBefore), x(m_DragTarget.mEndMs), edge);
    if (from > to)
        return; // the step stayed within its columns: the picture is the same
    m_SelFromX = int(std::clamp<int64_t>(from, 0, m_Width));
    // The end is made exclusive. The range goes back to everything afterwards, so any other
    // level-1 draw redraws every column.
    m_SelToX = int(std::clamp<int64_t>(to + 1, 0, m_Width));
    DrawImages(1);
    m_SelFromX = INT_MIN;
    m_SelToX = INT_MAX;
}

int FDrawAudioModiDilg::CalcShowBeginMs(int aBeginMs, int aEndMs) const
{
    const int s = std::max(m_MsPerPixel, 1);
    const int w = m_Width;
    // e and c are the range's begin and end columns in the current view.
    const int e = (aBeginMs - m_BeginMs) / s;
    const int c = (aEndMs - m_BeginMs) / s;
    // The view moves when the range lies off the view, or when it sits inside the left margin and
    // is clear of the right one. It also moves when it starts right of the left margin yet reaches
    // into the right one. A range spanning both margins stays where it is.
    const bool move = (e < kMarginDrawAudioModiDilg && c < w - kMarginDrawAudioModiDilg) ||
                      (e > kMarginDrawAudioModiDilg && c > w - kMarginDrawAudioModiDilg) || e < 0 || c > w;
    if (!move)
        return m_BeginMs;
    // The new begin puts the range a third of the free columns from the left, at most 400. An
    // 800-column view at 20 ms per pixel with 30000..34000 gives (800 - 200) / 3 = 200 and begin
    // 26000.
    const int f = std::clamp((w - (aEndMs - aBeginMs) / s) / 3, 0, 400);
    return std::max(aBeginMs - s * f, 0);
}

int FDrawAudioModiDilg::ShowActvPos(SActvModiDilgPos aPos)
{
    if (!m_bOpen)
        return 0;
    int begin = CalcShowBeginMs(aPos.mBeginMs, aPos.mEndMs);
    // Before the first view (begin -1) the range counts as visible, yet a view is needed.
    if (begin != m_BeginMs || m_BeginMs < 0)
        begin = ClampBeginMs(begin, true);
    // Level 1 is enough when the begin stays; ShowFrom redraws everything when it moves.
    ShowFrom(begin, 1);
    return 0;
}

// The type and index are not used. Level 0 makes the waveform recompute even when the begin stays,
// as a zoom or resize needs.
int FDrawAudioModiDilg::ShowRangeRedrawAll(int, int, int aBeginMs, int aEndMs)
{
    int begin = CalcShowBeginMs(aBeginMs, aEndMs);
    if (begin != m_BeginMs || m_BeginMs < 0)
        begin = ClampBeginMs(begin, true);
    ShowFrom(begin, 0);
    return 0;
}

int FDrawAudioModiDilg::SetMsPerPixel(int aMsPerPixel)
{
    m_MsPerPixel = std::max(aMsPerPixel, 1);
    // Without an active position a zero-length range at the current begin is the anchor, and
    // before any view nothing is drawn.
    if (m_ActvPos.mType == kActvModiDilgPos_None && m_ActvPos.mBeginMs == -1 && m_ActvPos.mDilgIndx == -1) {
        if (m_BeginMs == -1)
            return 0;
        return ShowRangeRedrawAll(m_ActvPos.mType, m_ActvPos.mDilgIndx, m_BeginMs, m_BeginMs);
    }
    return ShowRangeRedrawAll(m_ActvPos.mType, m_ActvPos.mDilgIndx, m_ActvPos.mBeginMs, m_ActvPos.mEndMs);
}

int FDrawAudioModiDilg::SetActvPos(SActvModiDilgPos aPos)
{
    // The position being left decides this. A new selection that was active is kept and stays
    // drawn after another position becomes active, and any other position clears it.
    if (m_ActvPos.mType == kActvModiDilgPos_NewSel) {
        m_bNewSel = true;
        m_NewBeginMs = m_ActvPos.mBeginMs;
        m_NewEndMs = m_ActvPos.mEndMs;
    } else {
        m_bNewSel = false;
        m_NewBeginMs = m_NewEndMs = -1;
    }
    m_ActvPos = aPos;
    return ShowActvPos(m_ActvPos);
}

int FDrawAudioModiDilg::RefreshMtrl(const SActvModiDilgPos* aPos)
{
    m_bNewSel = false;
    m_NewBeginMs = m_NewEndMs = -1;
    // A null position keeps the current one; the new selection is dropped either way.
    if (aPos)
        m_ActvPos = *aPos;
    return ShowActvPos(m_ActvPos);
}

int FDrawAudioModiDilg::Redraw()
{
    if (m_ActvPos.mType == kActvModiDilgPos_Exist && m_pFixed) {
        // An existing dialogue's times are read again, with negatives raised to 0.
        m_ActvPos.mBeginMs = std::max(m_pFixed->getDilgBeginMs(m_ActvPos.mDilgIndx), 0);
        m_ActvPos.mEndMs = std::max(m_pFixed->getDilgEndMs(m_ActvPos.mDilgIndx), 0);
    }
    return ShowActvPos(m_ActvPos);
}

int FDrawAudioModiDilg::SetNewSelTimes(int aBeginMs, int aEndMs)
{
    // Only an active new selection that is present takes new times, and -1 is returned otherwise.
    // Nothing is redrawn here.
    if (m_ActvPos.mType != kActvModiDilgPos_NewSel || !m_bNewSel)
        return -1;
    m_NewBeginMs = m_ActvPos.mBeginMs = aBeginMs;
    m_NewEndMs = m_ActvPos.mEndMs = aEndMs;
    return 0;
}

int FDrawAudioModiDilg::GetActvPos(int* aType, int* aDilgIndx, int* aBeginMs, int* aEndMs)
{
    int begin = m_ActvPos.mBeginMs, end = m_ActvPos.mEndMs, result = 0;
    // An existing dialogue's times come from the material and are not clamped. No active position
    // gives 0 and 0 with -1, and null out-pointers are skipped.
    if (m_ActvPos.mType == kActvModiDilgPos_Exist && m_pFixed) {
        begin = m_pFixed->getDilgBeginMs(m_ActvPos.mDilgIndx);
        end = m_pFixed->getDilgEndMs(m_ActvPos.mDilgIndx);
    } else if (m_ActvPos.mType == kActvModiDilgPos_None) {
        begin = end = 0;
        result = -1;
    }
    if (aType)
        *aType = m_ActvPos.mType;
    if (aDilgIndx)
        *aDilgIndx = m_ActvPos.mDilgIndx;
    if (aBeginMs)
        *aBeginMs = begin;
    if (aEndMs)
        *aEndMs = end;
    return result;
}

void FDrawAudioModiDilg::resizeEvent(QResizeEvent*)
{
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, -1, "++\n");
    SetSize(width(), height());
    // After the resize the active range is shown again with a full redraw, but only on a loaded
    // material.
    if (m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded())
        ShowRangeRedrawAll(m_ActvPos.mType, m_ActvPos.mDilgIndx, m_ActvPos.mBeginMs, m_ActvPos.mEndMs);
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, -1, "--\n");
}

int FDrawAudioModiDilg::MsInMtrl(int aX) const
{
    const int ms = MsOfX(aX);
    // For an open material of known length the time is clamped to 0 .. duration, otherwise only to
    // at least 0. At 20 ms per pixel from begin 59000, column 100 gives 61000, clamped to a 60000
    // duration.
    return m_bOpen && m_DurationMs > 0 ? std::clamp(ms, 0, m_DurationMs) : std::max(ms, 0);
}

void FDrawAudioModiDilg::mousePressEvent(QMouseEvent* aEvent)
{
    // Any button takes the focus and ends a drag, though only the left one starts anything.
    setFocus(Qt::OtherFocusReason);
    m_DragMode = kDrag_None;
    if (aEvent->button() != Qt::LeftButton || !m_bOpen)
        return;
    const int x = XOfEvent(aEvent);
    SDilgAreaHit hit;
    m_pDrawArea->HitTest(x, &hit);
    switch (hit.mHitType) {
    case NmPlay::NmDrawAudio::kDilgAreaHit_BeginEdge:
    case NmPlay::NmDrawAudio::kDilgAreaHit_EndEdge:
        m_DragMode = hit.mHitType == NmPlay::NmDrawAudio::kDilgAreaHit_BeginEdge ? kDrag_BeginEdge : kDrag_EndEdge;
        m_bTargetActive = hit.mbActive;
        m_DragTarget.mType = hit.mType;
        m_DragTarget.mDilgIndx = hit.mDilgIndx;
        // The drag starts from the dialogue's stored times, or from the new selection's for any
        // other hit type.
        if (hit.mType == kActvModiDilgPos_Exist && m_pFixed) {
            m_DragTarget.mBeginMs = m_pFixed->getDilgBeginMs(hit.mDilgIndx);
            m_DragTarget.mEndMs = m_pFixed->getDilgEndMs(hit.mDilgIndx);
        } else {
            m_DragTarget.mBeginMs = m_NewBeginMs;
            m_DragTarget.mEndMs = m_NewEndMs;
        }
        setCursor(Qt::SizeHorCursor);
        break;
    case NmPlay::NmDrawAudio::kDilgAreaHit_Body:
        SelectArea(hit);
        break;
    // A press off every area starts a zero-length new selection at the pressed time. It becomes
    // active at once with the index that CalcDilgIndxByMs gives and is emitted without a redraw.
    default: {
        const int t = MsInMtrl(x);
        m_SweepPressX = x;
        m_bNewSel = true;
        m_NewBeginMs = m_NewEndMs = t;
        m_DragMode = kDrag_Sweep;
        int indx = 0;
        if (m_pFixed)
            CalcDilgIndxByMs(t, m_pFixed, &indx, m_ActvPos.mDilgIndx);
        m_DragTarget = {kActvModiDilgPos_NewSel, indx, t, t};
        m_ActvPos = m_DragTarget;
        m_bTargetActive = true;
        emit sigDrawActvPosChanged(m_ActvPos);
        break;
    }
    }
}

void FDrawAudioModiDilg::SelectArea(const SDilgAreaHit& aHit)
{
    const SActvModiDilgPos before = m_ActvPos;
    // An area that is already active keeps the position as it is, yet is still shown again.
    if (aHit.mType == kActvModiDilgPos_Exist && !aHit.mbActive && m_pFixed) {
        m_ActvPos = {kActvModiDilgPos_Exist, aHit.mDilgIndx, m_pFixed->getDilgBeginMs(aHit.mDilgIndx),
                     m_pFixed->getDilgEndMs(aHit.mDilgIndx)};
    } else if (aHit.mType == kActvModiDilgPos_NewSel && !aHit.mbActive && m_pFixed) {
        SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
        // An inactive new selection takes the dialogue index found for its midpoint.
        CalcActvModiDilgPosByMs((m_NewBeginMs + m_NewEndMs) / 2, m_pFixed, &pos);
        m_ActvPos = {kActvModiDilgPos_NewSel, pos.mDilgIndx, m_NewBeginMs, m_NewEndMs};
    } else if (aHit.mType != kActvModiDilgPos_Exist && aHit.mType != kActvModiDilgPos_NewSel) {
        return;
    }
    ShowActvPos(m_ActvPos);
    // The change is emitted only when a field actually differs.
    if (before.mType != m_ActvPos.mType || before.mDilgIndx != m_ActvPos.mDilgIndx ||
        before.mBeginMs != m_ActvPos.mBeginMs || before.mEndMs != m_ActvPos.mEndMs)
        emit sigDrawActvPosChanged(m_ActvPos);
}

void FDrawAudioModiDilg::mouseMoveEvent(QMouseEvent* aEvent)
{
    const int x = XOfEvent(aEvent);
    // While dragging, every move drives the drag, and the cursor and hover line are left alone.
    if (m_DragMode != kDrag_None) {
        DragTo(x);
        return;
    }
    SDilgAreaHit hit;
    m_pDrawArea->HitTest(x, &hit);
    switch (hit.mHitType) {
    case NmPlay::NmDrawAudio::kDilgAreaHit_BeginEdge:
    case NmPlay::NmDrawAudio::kDilgAreaHit_EndEdge:
        setCursor(Qt::SizeHorCursor);
        break;
    case NmPlay::NmDrawAudio::kDilgAreaHit_Body:
        setCursor(Qt::PointingHandCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
    // The hover line shows only off every dialogue area and edge.
    if (hit.mHitType == NmPlay::NmDrawAudio::kDilgAreaHit_None)
        ShowHover(x);
    else
        HideHover();
}

void FDrawAudioModiDilg::DragTo(int aX)
{
    // Wherever the grabbed pointer goes, the times stay inside the material.
    const int t = MsInMtrl(aX);
    const int beginBefore = m_DragTarget.mBeginMs;
    const int endBefore = m_DragTarget.mEndMs;
    if (m_DragMode == kDrag_BeginEdge) {
        m_DragTarget.mBeginMs = t;
        // Crossing the other edge swaps the times and hands the drag to that edge. With
        // 5000..6000, moving the begin edge to 6500 gives 6000..6500, and the end edge is then
        // being dragged.
        if (m_DragTarget.mBeginMs > m_DragTarget.mEndMs) {
            std::swap(m_DragTarget.mBeginMs, m_DragTarget.mEndMs);
            m_DragMode = kDrag_EndEdge;
        }
    } else if (m_DragMode == kDrag_EndEdge) {
        m_DragTarget.mEndMs = t;
        if (m_DragTarget.mEndMs < m_DragTarget.mBeginMs) {
            std::swap(m_DragTarget.mBeginMs, m_DragTarget.mEndMs);
            m_DragMode = kDrag_BeginEdge;
        }
    }
    if (m_DragMode == kDrag_BeginEdge || m_DragMode == kDrag_EndEdge) {
        // An existing dialogue is written to the material on every step, while a new selection
        // only updates its own times.
        if (m_DragTarget.mType == kActvModiDilgPos_Exist) {
            if (m_pModify) {
                m_pModify->setDilgBeginMs(m_DragTarget.mDilgIndx, m_DragTarget.mBeginMs);
                m_pModify->setDilgEndMs(m_DragTarget.mDilgIndx, m_DragTarget.mEndMs);
            }
        } else {
            m_NewBeginMs = m_DragTarget.mBeginMs;
            m_NewEndMs = m_DragTarget.mEndMs;
        }
    } else if (m_DragMode == kDrag_Sweep) {
        // A sweep always spans from its press column to the pointer, in either direction.
        int a = MsInMtrl(m_SweepPressX), b = t;
        if (a > b)
            std::swap(a, b);
        m_NewBeginMs = m_DragTarget.mBeginMs = a;
        m_NewEndMs = m_DragTarget.mEndMs = b;
    }
    // The active position follows only when the dragged target was the active one.
    if (m_bTargetActive) {
        m_ActvPos.mBeginMs = m_DragTarget.mBeginMs;
        m_ActvPos.mEndMs = m_DragTarget.mEndMs;
    }
    // The draw comes first and the times go out after it, so listeners see a picture that matches.
    DrawDragStep(beginBefore, endBefore);
    emit sigDrawDilgTimeChanged(m_DragTarget);
}

void FDrawAudioModiDilg::mouseReleaseEvent(QMouseEvent* aEvent)
{
    const int x = XOfEvent(aEvent);
    if (m_DragMode != kDrag_None) {
        const bool sweep = m_DragMode == kDrag_Sweep;
        // The release position counts as a last drag step.
        DragTo(x);
        // A sweep released on its press column is a click. It drops the new selection and leaves
        // the position CalcActvModiDilgPosByMs finds, but with type None, which is drawn and
        // emitted.
        if (sweep && x == m_SweepPressX && m_pFixed) {
            SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
            CalcActvModiDilgPosByMs(MsInMtrl(m_SweepPressX), m_pFixed, &pos, m_ActvPos.mDilgIndx);
            pos.mType = kActvModiDilgPos_None;
            m_ActvPos = pos;
            m_bNewSel = false;
            m_NewBeginMs = m_NewEndMs = -1;
            DrawImages(1);
            emit sigDrawActvPosChanged(m_ActvPos);
        }
    }
    m_DragMode = kDrag_None;
    m_bTargetActive = false;
    setCursor(Qt::ArrowCursor);
}

void FDrawAudioModiDilg::leaveEvent(QEvent*)
{
    // Only the position is cleared, so the level-2 draw wipes the hover line and draws none.
    m_HoverX = -1;
    DrawImages(2);
}

} // namespace NmDilg
} // namespace NmDisplayAudio
