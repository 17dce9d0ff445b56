/*
 * Works out where dialogue-by-dialogue playback goes next. Each public step picks a target
 * dialogue and writes an operation and that index into m_NxtOper. It refreshes the current
 * paragraph where the step may leave it, copies the target's begin and end times in FinishMove,
 * and hands a copy of the record to the caller. A dialogue counts as in the learning scope when
 * its history mark of the constructor's mark type compares with the setting's number by the
 * setting's relation; the Find and Count helpers skip the rest. In paragraph mode forward steps
 * stay inside the current paragraph and replay it until the setting's repeat count is reached.
 * iSetMtrl and iSetSetting must come before any other call, and iOpenMtrl before the paragraph
 * steps, since the other methods dereference those pointers and use the cached paragraph count.
 */
#include "study/playctrl/PlayCtrlDilg.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <cstdint>

namespace NmPlayCtrl {

using NmSetting::EnCmpRltn;
// SPlayCtrlDilg is only another name for the record type, used to spell its operation constants.
typedef SNxtOperDilg SPlayCtrlDilg;

namespace {

// A dialogue that starts this soon after the previous one ended is joined to it without a
// seek, so the player runs on smoothly.
const uint32_t kMaxContinueGapMs = 499;

} // namespace

// The record starts with no operation at dialogue 0 and times of -1, the same times FinishMove
// gives a dialogue the material lacks.
CPlayCtrlDilg::CPlayCtrlDilg(int aMarkType) : m_MarkType(aMarkType), m_NxtOper{SPlayCtrlDilg::kNxtOper_None, 0, -1, -1}
{}

int CPlayCtrlDilg::iSetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    // Only the fixed and history parts are kept; aMtrlInfo itself is not stored.
    m_pIMtrlInfoFixed = aMtrlInfo->GetMtrlInfoFixed();
    m_pIMtrlInfoHist = aMtrlInfo->GetMtrlInfoHist();
    return 0;
}

int CPlayCtrlDilg::iOpenMtrl()
{
    // The count is read once here, and iFwdPrgp bounds its steps with this copy, while
    // UpdateCurPrgpIndx asks the material afresh.
    m_PrgpCount = m_pIMtrlInfoFixed->getPrgpCount();
    m_PrgpRepeatCount = 0;
    return 0;
}

int CPlayCtrlDilg::iSetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* aSetting)
{
    m_pISetting = aSetting;
    return 0;
}

CPlayCtrlDilg::SScope CPlayCtrlDilg::GetScope() const
{
    // The relation is taken as a plain int so IsInScope can switch on it; a search reads the
    // setting once and reuses the pair for each dialogue.
    return SScope{int(m_pISetting->GetCmpRltn()), m_pISetting->GetCmpNum()};
}

bool CPlayCtrlDilg::IsInScope(const SScope& aScope, int aDilgIndx) const
{
    // Example: relation GE with number 2 takes dialogues marked 2 or 3 and leaves one marked 1. A
    // relation outside the five cases puts nothing in scope, so the Find helpers then answer -1
    // and the counts 0.
    const int mark = int(m_pIMtrlInfoHist->getDilgMark(m_MarkType, aDilgIndx));
    switch (aScope.mCmpRltn) {
    case NmSetting::kCmpRltn_GE:
        return mark >= aScope.mCmpNum;
    case NmSetting::kCmpRltn_GT:
        return mark > aScope.mCmpNum;
    case NmSetting::kCmpRltn_EQ:
        return mark == aScope.mCmpNum;
    case NmSetting::kCmpRltn_LE:
        return mark <= aScope.mCmpNum;
    case NmSetting::kCmpRltn_LT:
        return mark < aScope.mCmpNum;
    default:
        return false;
    }
}

int CPlayCtrlDilg::FindFirstScopeDilg(int aFrom, int aTo) const
{
    const int count = m_pIMtrlInfoFixed->getDilgCount();
    // Both ends must name existing dialogues, so the ranges cur + 1 = count or cur - 1 = -1 that
    // steps pass at the material's edges yield -1, as does aFrom > aTo through the empty loop.
    if (aFrom < 0 || aFrom >= count || aTo < 0 || aTo >= count)
        return -1;
    const SScope scope = GetScope();
    for (int i = aFrom; i <= aTo; ++i) {
        if (IsInScope(scope, i))
            return i;
    }
    return -1;
}

int CPlayCtrlDilg::FindLastScopeDilg(int aFrom, int aTo) const
{
    const int count = m_pIMtrlInfoFixed->getDilgCount();
    if (aFrom < 0 || aFrom >= count || aTo < 0 || aTo >= count)
        return -1;
    const SScope scope = GetScope();
    // Scanning downward lets the hit nearest aTo win.
    for (int i = aTo; i >= aFrom; --i) {
        if (IsInScope(scope, i))
            return i;
    }
    return -1;
}

// Unlike the Find helpers it checks no bounds; callers pass a paragraph's checked range or
// 0..count-1, which is empty and gives 0 when the material has no dialogues.
int CPlayCtrlDilg::CountScopeDilg(int aFrom, int aTo) const
{
    const SScope scope = GetScope();
    int n = 0;
    for (int i = aFrom; i <= aTo; ++i) {
        if (IsInScope(scope, i))
            ++n;
    }
    return n;
}

void CPlayCtrlDilg::GetPrgpDilgRange(int aPrgpIndx, int* aFirst, int* aLast) const
{
    int first = -1;
    int last = -1;
    // The material answers 0..0 for a paragraph it does not have; that is no range at all.
    if (m_pIMtrlInfoFixed->getPrgpDilgRange(aPrgpIndx, &first, &last) != 0 || first < 0 || last < first) {
        first = -1;
        last = -1;
    }
    *aFirst = first;
    *aLast = last;
}

int CPlayCtrlDilg::CountScopeDilgInPrgp(int aPrgpIndx) const
{
    int first = -1;
    int last = -1;
    GetPrgpDilgRange(aPrgpIndx, &first, &last);
    if (first == -1)
        return 0;
    return CountScopeDilg(first, last);
}

bool CPlayCtrlDilg::IsPrgpMode() const { return m_pISetting->GetPrgpMode(); }

void CPlayCtrlDilg::UpdateCurPrgpIndx()
{
    const int cur = m_NxtOper.mDilgIndx;
    const int count = m_pIMtrlInfoFixed->getPrgpCount();
    for (int p = 0; p < count; ++p) {
        int first = -1;
        int last = -1;
        GetPrgpDilgRange(p, &first, &last);
        // The first paragraph whose range holds the record's dialogue becomes current: with
        // paragraphs 0..4 and 5..9, dialogue 7 gives paragraph 1. An index in no paragraph, such
        // as -1, falls back to paragraph 0.
        if (first != -1 && first <= cur && cur <= last) {
            m_CurPrgpIndx = p;
            return;
        }
    }
    m_CurPrgpIndx = 0;
}

void CPlayCtrlDilg::SetNxtOper(int aNxtOper, int aDilgIndx)
{
    m_NxtOper.mNxtOper = aNxtOper;
    m_NxtOper.mDilgIndx = aDilgIndx;
}

void CPlayCtrlDilg::FinishMove()
{
    const int indx = m_NxtOper.mDilgIndx;
    // A dialogue the material does not have has no times; the dialogue block would only
    // log the bad index and answer -1.
    if (indx < 0 || indx >= m_pIMtrlInfoFixed->getDilgCount()) {
        m_NxtOper.mBeginMs = -1;
        m_NxtOper.mEndMs = -1;
        return;
    }
    m_NxtOper.mBeginMs = m_pIMtrlInfoFixed->getDilgBeginMs(indx);
    m_NxtOper.mEndMs = m_pIMtrlInfoFixed->getDilgEndMs(indx);
}

void CPlayCtrlDilg::FillNxtOper(SNxtOperDilg* aNxtOper) const
{
    if (aNxtOper != nullptr)
        *aNxtOper = m_NxtOper;
}

void CPlayCtrlDilg::FillNxtOperNone(SNxtOperDilg* aNxtOper) const
{
    if (aNxtOper != nullptr) {
        *aNxtOper = m_NxtOper;
        // Early returns thus hand back the current index and times with no operation, so the
        // caller has nothing to do.
        aNxtOper->mNxtOper = SPlayCtrlDilg::kNxtOper_None;
    }
}

// Counts over the whole material on each call, by the setting as it is now.
int CPlayCtrlDilg::iGetScopeDilgCount() { return CountScopeDilg(0, m_pIMtrlInfoFixed->getDilgCount() - 1); }

int CPlayCtrlDilg::iGetCurPrgpIndx() { return m_CurPrgpIndx; }

int CPlayCtrlDilg::iGetPrgpScopeDilgCount() { return CountScopeDilgInPrgp(m_CurPrgpIndx); }

int CPlayCtrlDilg::iBwdPrgp(SNxtOperDilg* aNxtOper)
{
    // Pre-filled so the refusals below, outside paragraph mode or at paragraph 0, report no
    // operation and change nothing.
    FillNxtOperNone(aNxtOper);
    if (!IsPrgpMode() || m_CurPrgpIndx <= 0)
        return 0;

    bool found = false;
    // Earlier paragraphs are tried nearest first, skipping those without an in-scope dialogue; the
    // first hit's first in-scope dialogue becomes the target. Example: from paragraph 3 with
    // paragraph 2 all out of scope, paragraph 1 is chosen.
    for (int p = m_CurPrgpIndx - 1; p >= 0 && !found; --p) {
        int first = -1;
        int last = -1;
        GetPrgpDilgRange(p, &first, &last);
        if (first == -1)
            continue;
        const int c = FindFirstScopeDilg(first, last);
        if (c >= 0) {
            SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
            UpdateCurPrgpIndx();
            found = true;
        }
    }
    // With no earlier paragraph in scope the step falls back to the material's first in-scope
    // dialogue or NoDilg; that call already finishes the record, so FinishMove below reads the
    // same times again.
    if (!found)
        iSeekToMtrlBegin(nullptr);

    FinishMove();
    m_PrgpRepeatCount = 0;
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlDilg::iFwdPrgp(SNxtOperDilg* aNxtOper)
{
    FillNxtOperNone(aNxtOper);
    const bool prgpMode = IsPrgpMode();
    // Outside paragraph mode or at the last paragraph the step is refused: the state stays as it
    // was and the caller gets Stop and -1.
    if (!prgpMode || m_CurPrgpIndx >= m_PrgpCount - 1) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayCtrl, 0,
                "should not be called, prgpMode: %d; curPrgpIndx:%d, prgpCount:%d\n", prgpMode ? 1 : 0, m_CurPrgpIndx,
                m_PrgpCount);
        if (aNxtOper != nullptr)
            aNxtOper->mNxtOper = SPlayCtrlDilg::kNxtOper_Stop;
        return -1;
    }

    // Stays MtrlEnded at dialogue 0 when no later paragraph has an in-scope dialogue;
    // UpdateCurPrgpIndx then makes the paragraph holding dialogue 0 current.
    SetNxtOper(SPlayCtrlDilg::kNxtOper_MtrlEnded, 0);
    for (int p = m_CurPrgpIndx + 1; p < m_PrgpCount; ++p) {
        int first = -1;
        int last = -1;
        GetPrgpDilgRange(p, &first, &last);
        if (first == -1)
            continue;
        const int c = FindFirstScopeDilg(first, last);
        if (c >= 0) {
            SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
            break;
        }
    }
    UpdateCurPrgpIndx();
    FinishMove();
    m_PrgpRepeatCount = 0;
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlDilg::iSeekToPrgpBegin(SNxtOperDilg* aNxtOper) { return SeekInCurPrgp(false, aNxtOper); }

int CPlayCtrlDilg::iSeekToPrgpEnd(SNxtOperDilg* aNxtOper) { return SeekInCurPrgp(true, aNxtOper); }

int CPlayCtrlDilg::SeekInCurPrgp(bool aToEnd, SNxtOperDilg* aNxtOper)
{
    FillNxtOperNone(aNxtOper);
    if (!IsPrgpMode())
        return 0;

    int first = -1;
    int last = -1;
    GetPrgpDilgRange(m_CurPrgpIndx, &first, &last);
    int c = -1;
    if (first != -1)
        c = aToEnd ? FindLastScopeDilg(first, last) : FindFirstScopeDilg(first, last);
    if (c >= 0) {
        SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
        FinishMove();
        m_PrgpRepeatCount = 0;
    } else if (aToEnd) {
        iFwdPrgp(nullptr);
    } else {
        iBwdPrgp(nullptr);
    }
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlDilg::iSeekToMtrlBegin(SNxtOperDilg* aNxtOper)
{
    // Example: with dialogues 0 and 1 out of scope and 2 in, the seek goes to 2; with none in
    // scope the record is NoDilg at dialogue 0 with that dialogue's times, or -1 when the material
    // has none.
    const int c = FindFirstScopeDilg(0, m_pIMtrlInfoFixed->getDilgCount() - 1);
    if (c >= 0)
        SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
    else
        SetNxtOper(SPlayCtrlDilg::kNxtOper_NoDilg, 0);
    UpdateCurPrgpIndx();
    FinishMove();
    m_PrgpRepeatCount = 0;
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlDilg::iSeekToMtrlEnd(SNxtOperDilg* aNxtOper)
{
    int first = -1;
    int last = -1;
    // Only the current paragraph is searched, from its end, whether or not paragraph mode is on;
    // with no in-scope dialogue there the record becomes NoDilg at dialogue 0.
    GetPrgpDilgRange(m_CurPrgpIndx, &first, &last);
    const int c = first == -1 ? -1 : FindLastScopeDilg(first, last);
    if (c >= 0)
        SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
    else
        SetNxtOper(SPlayCtrlDilg::kNxtOper_NoDilg, 0);
    UpdateCurPrgpIndx();
    FinishMove();
    m_PrgpRepeatCount = 0;
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlDilg::iSeekToDilgIndx(int aDilgIndx, bool aInScope, SNxtOperDilg* aNxtOper)
{
    const int oldPrgpIndx = m_CurPrgpIndx;
    const int count = m_pIMtrlInfoFixed->getDilgCount();
    if (count <= 0) {
        // Nothing to play: a seek would hand the player a range of -1..-1.
        SetNxtOper(SPlayCtrlDilg::kNxtOper_NoDilg, 0);
    } else if (aInScope) {
        // The search starts at aDilgIndx itself; an aDilgIndx outside the material makes it fail
        // and reports MtrlEnded.
        const int c = FindFirstScopeDilg(aDilgIndx, count - 1);
        if (c >= 0)
            SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
        else
            SetNxtOper(SPlayCtrlDilg::kNxtOper_MtrlEnded, 0);
    } else {
        // A stored position may point past dialogues deleted since it was stored.
        int indx = aDilgIndx;
        // Example: with 10 dialogues, 12 becomes 9 and -3 becomes 0; scope is not checked on this
        // path.
        if (indx < 0)
            indx = 0;
        if (indx > count - 1)
            indx = count - 1;
        SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, indx);
    }
    UpdateCurPrgpIndx();
    FinishMove();
    // Repeats restart only when the seek lands in another paragraph, so a seek within it keeps the
    // replay count.
    if (m_CurPrgpIndx != oldPrgpIndx)
        m_PrgpRepeatCount = 0;
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlDilg::iBwdDilg(SNxtOperDilg* aNxtOper)
{
    const int cur = m_NxtOper.mDilgIndx;
    const int count = m_pIMtrlInfoFixed->getDilgCount();
    int c = -1;
    if (IsPrgpMode()) {
        // Inside the paragraph the step never leaves it: at its first in-scope dialogue it
        // replays that one.
        int first = -1;
        int last = -1;
        GetPrgpDilgRange(m_CurPrgpIndx, &first, &last);
        if (first >= 0) {
            // Example: paragraph 5..9 with 6 and 8 in scope: from 8 the step goes to 6; from 6 the
            // range 5..5 holds none, so 6 replays. At cur = 0 the end -1 fails the bounds check
            // and the replay path is taken.
            c = FindLastScopeDilg(first, cur - 1);
            if (c < 0)
                c = FindFirstScopeDilg(first, last);
        }
        if (c >= 0) {
            SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
        } else {
            // A paragraph without in-scope dialogues lets the step search the whole material
            // backwards, then from its start; with nothing in scope the record keeps cur as
            // NoDilg, whereas the branch below uses 0.
            c = FindLastScopeDilg(0, cur - 1);
            if (c < 0)
                c = FindFirstScopeDilg(0, count - 1);
            if (c >= 0)
                SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
            else
                SetNxtOper(SPlayCtrlDilg::kNxtOper_NoDilg, cur);
            UpdateCurPrgpIndx();
        }
    } else {
        c = FindLastScopeDilg(0, cur - 1);
        if (c < 0)
            c = FindFirstScopeDilg(0, count - 1);
        if (c >= 0)
            SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
        else
            SetNxtOper(SPlayCtrlDilg::kNxtOper_NoDilg, 0);
        UpdateCurPrgpIndx();
    }
    // Backward steps leave the repeat count alone.
    FinishMove();
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlDilg::iFwdDilg(SNxtOperDilg* aNxtOper)
{
    const int cur = m_NxtOper.mDilgIndx;
    const int count = m_pIMtrlInfoFixed->getDilgCount();
    bool wholeMtrl = true;
    if (IsPrgpMode()) {
        int first = -1;
        int last = -1;
        GetPrgpDilgRange(m_CurPrgpIndx, &first, &last);
        if (first != -1) {
            wholeMtrl = false;
            // The next in-scope dialogue after cur within the paragraph; past the paragraph's last
            // one the search answers -1.
            int c = FindFirstScopeDilg(cur + 1, last);
            if (c >= 0) {
                SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
            } else {
                // Each run-out of the paragraph counts as one play. Example with repeat times 2:
                // the first gives 1 < 2 and the paragraph replays from its first in-scope
                // dialogue; the second gives 2 and the record becomes PrgpEnded, or MtrlEnded when
                // no in-scope dialogue follows.
                ++m_PrgpRepeatCount;
                if (m_PrgpRepeatCount < m_pISetting->GetPrgpRepeatTimes()) {
                    c = FindFirstScopeDilg(first, last);
                    if (c >= 0)
                        SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
                    else
                        wholeMtrl = true;
                } else {
                    // The counter stays: the following paragraph step starts it afresh.
                    const bool more = FindFirstScopeDilg(cur + 1, count - 1) >= 0;
                    SetNxtOper(more ? SPlayCtrlDilg::kNxtOper_PrgpEnded : SPlayCtrlDilg::kNxtOper_MtrlEnded, cur);
                }
            }
        }
    }
    // Reached outside paragraph mode, for a paragraph without dialogues, or for one whose
    // dialogues are all out of scope; the paragraph index follows the seek, while at the
    // material's end the record stays on cur.
    if (wholeMtrl) {
        const int c = FindFirstScopeDilg(cur + 1, count - 1);
        if (c >= 0) {
            SetNxtOper(SPlayCtrlDilg::kNxtOper_Seek, c);
            UpdateCurPrgpIndx();
        } else {
            SetNxtOper(SPlayCtrlDilg::kNxtOper_MtrlEnded, cur);
        }
    }
    FinishMove();
    FillNxtOper(aNxtOper);
    return 0;
}

int CPlayCtrlDilg::iPlayEnded(SNxtOperDilg* aNxtOper)
{
    // Taken before iFwdDilg overwrites the record with the next dialogue's times.
    const int oldEndMs = m_NxtOper.mEndMs;
    iFwdDilg(aNxtOper);
    // Continue only ever goes into the caller's copy: m_NxtOper keeps Seek, which iGetNxtOper
    // reports. Without an output record there is nothing to change.
    if (aNxtOper == nullptr)
        return 0;
    // Taken unsigned, a next dialogue that overlaps the old one is far away and is sought.
    const uint32_t gapMs = uint32_t(int64_t(aNxtOper->mBeginMs) - oldEndMs);
    // Example: old end 10000 and next begin 10300 give 300, so playback continues; a begin of 9800
    // wraps to 4294967096 and is sought. Marks of type kDilgMark_Pr always seek.
    if (m_MarkType != kDilgMark_Pr && aNxtOper->mNxtOper == SPlayCtrlDilg::kNxtOper_Seek && gapMs <= kMaxContinueGapMs)
        aNxtOper->mNxtOper = SPlayCtrlDilg::kNxtOper_Continue;
    return 0;
}

int CPlayCtrlDilg::iGetNxtOper(SNxtOperDilg* aNxtOper)
{
    // -1 only for a null pointer.
    if (aNxtOper == nullptr)
        return -1;
    *aNxtOper = m_NxtOper;
    return 0;
}

int CPlayCtrlDilg::iGetCurDilgIndx() { return m_NxtOper.mDilgIndx; }

} // namespace NmPlayCtrl
