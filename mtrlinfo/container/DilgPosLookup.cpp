/*
 * Finds where a time falls among a material's dialogues, reading their begin and end times through
 * IMtrlInfoFixed and taking them to be in time order. A lookup by time first tries the few
 * dialogues around the caller's hint. When the time is not there, it searches the whole material:
 * the search starts at a guess from the duration, halves the range, and lets CloseIn settle the
 * two edges. The other dialogue entry points build on that answer or on a clamped index, while the
 * paragraph lookups scan the paragraph ranges in order. Each result goes into a record the caller
 * passes, and every entry point returns 0.
 */
#include "mtrlinfo/container/DilgPosLookup.h"

#include "mtrlinfo/common/IMtrlInfoFixed.h"

#include <cstdint>

namespace {

using NmMtrlInfo::IMtrlInfoFixed;

const int kHintReach = 3;  // dialogues looked at on each side of the hint
const int kMaxProbes = 50; // bound of the whole-material search

void SetPos(SDilgPos* aPos, int aType, int aIndx)
{
    aPos->mType = aType;
    aPos->mDilgIndx = aIndx;
}

// The neighbourhood of the hint; false when the time lies elsewhere.
bool FindNearHint(int aMs, IMtrlInfoFixed* aFixed, int n, int h, SDilgPos* aPos)
{
    // The hint itself is checked first; a time equal to its begin or its end counts as inside it.
    const int bh = aFixed->getDilgBeginMs(h);
    const int eh = aFixed->getDilgEndMs(h);
    if (bh <= aMs && aMs <= eh) {
        SetPos(aPos, kDilgPos_InDilg, h);
        return true;
    }
    if (aMs > eh) {
        // The forward scan stops at the last dialogue, so with h = 8 and n = 10 it looks at
        // dialogue 9 only. A begin past the time puts the time in the gap after i - 1. Otherwise a
        // time not past the end of i is inside i, and a time past it moves on to the next
        // dialogue.
        const int last = h + kHintReach < n - 1 ? h + kHintReach : n - 1;
        for (int i = h + 1; i <= last; ++i) {
            if (aFixed->getDilgBeginMs(i) > aMs) {
                SetPos(aPos, kDilgPos_BetweenDilgs, i - 1);
                return true;
            }
            if (aMs <= aFixed->getDilgEndMs(i)) {
                SetPos(aPos, kDilgPos_InDilg, i);
                return true;
            }
        }
        // Not found within reach, so the caller falls back to the whole-material search.
        return false;
    }
    // aMs < bh
    const int first = h - kHintReach > 0 ? h - kHintReach : 0;
    // The backward scan runs from h - 1 down to h - 3 or 0. The first dialogue that begins at or
    // before the time either holds it or is the one the gap follows.
    for (int i = h - 1; i >= first; --i) {
        const int bi = aFixed->getDilgBeginMs(i);
        const int ei = aFixed->getDilgEndMs(i);
        if (bi <= aMs) {
            SetPos(aPos, aMs <= ei ? kDilgPos_InDilg : kDilgPos_BetweenDilgs, i);
            return true;
        }
        if (ei < aMs) { // a dialogue that ends before it begins
            SetPos(aPos, kDilgPos_BetweenDilgs, i);
            return true;
        }
    }
    return false;
}

// Settles a search whose range has closed to equal or adjacent bounds. Only at the two ends does
// it tell before-first, after-last or inside; anywhere else the time is taken to lie in the gap
// after lo.
void CloseIn(int aMs, IMtrlInfoFixed* aFixed, int n, int lo, int hi, SDilgPos* aPos)
{
    if (lo == 0) {
        const int b = aFixed->getDilgBeginMs(0);
        const int e = aFixed->getDilgEndMs(0);
        if (aMs < b && aMs < e) {
            SetPos(aPos, kDilgPos_BeforeFirst, 0);
            return;
        }
        if (b <= aMs && aMs <= e) {
            SetPos(aPos, kDilgPos_InDilg, 0);
            return;
        }
    }
    if (hi == n - 1) {
        const int b = aFixed->getDilgBeginMs(n - 1);
        const int e = aFixed->getDilgEndMs(n - 1);
        if (aMs > b && aMs > e) {
            SetPos(aPos, kDilgPos_AfterLast, n - 1);
            return;
        }
        if (b <= aMs && aMs <= e) {
            SetPos(aPos, kDilgPos_InDilg, n - 1);
            return;
        }
    }
    SetPos(aPos, kDilgPos_BetweenDilgs, lo);
}

void SearchAll(int aMs, IMtrlInfoFixed* aFixed, int n, SDilgPos* aPos)
{
    // An empty material reports before-first with index 0.
    if (n <= 0) {
        SetPos(aPos, kDilgPos_BeforeFirst, 0);
        return;
    }
    // A single dialogue needs no search: the time is before it, inside it or after it.
    if (n == 1) {
        if (aMs < aFixed->getDilgBeginMs(0))
            SetPos(aPos, kDilgPos_BeforeFirst, 0);
        else if (aMs > aFixed->getDilgEndMs(0))
            SetPos(aPos, kDilgPos_AfterLast, 0);
        else
            SetPos(aPos, kDilgPos_InDilg, 0);
        return;
    }

    int lo = 0;
    int hi = n;
    // Start where the time would lie if the dialogues were spread evenly over the duration;
    // a material without a duration gives no guess, so start in the middle.
    const int duration = aFixed->getMtrlDurationMs();
    // For example, n = 10, a duration of 100000 ms and aMs 25000 give 25000 * 10 / 100000 = 2. The
    // 64-bit product keeps aMs * n from overflowing, and the clamps below turn a time outside the
    // duration into a valid index.
    int64_t guess = duration > 0 ? int64_t(aMs) * n / duration : n / 2;
    if (guess < 0)
        guess = 0;
    if (guess > n - 1)
        guess = n - 1;
    int probe = int(guess);

    // Narrows lo and hi around the time: hi becomes a dialogue beginning after the time, lo one
    // ending before it. The probe count caps the number of rounds.
    for (int k = 0; k < kMaxProbes; ++k) {
        if (aMs < aFixed->getDilgBeginMs(probe)) {
            hi = probe;
        } else if (aMs > aFixed->getDilgEndMs(probe)) {
            lo = probe;
        } else {
            SetPos(aPos, kDilgPos_InDilg, probe);
            return;
        }
        probe = (lo + hi) / 2;
        // The bounds are adjacent or equal, so no dialogue is left between them to probe.
        if (lo + 1 == hi || lo == hi) {
            CloseIn(aMs, aFixed, n, lo, hi, aPos);
            return;
        }
    }
    SetPos(aPos, kDilgPos_InDilg, probe);
}

int ClampDilgIndx(int aIndx, int n)
{
    if (aIndx < 0)
        aIndx = 0;
    if (aIndx > n - 1)
        aIndx = n - 1; // -1 for a material without dialogues
    return aIndx;
}

} // namespace

// The record is reset first, so mMs always carries the asked time. The hint is used only when it
// is a valid index, and a hint search that misses falls through to the whole-material search.
int CalcDilgPosByMs(int aMs, IMtrlInfoFixed* aFixed, SDilgPos* aPos, int aHintIndx)
{
    aPos->mType = kDilgPos_Unset;
    aPos->mDilgIndx = 0;
    aPos->mMs = aMs;

    const int n = aFixed->getDilgCount();
    if (aHintIndx >= 0 && aHintIndx < n && FindNearHint(aMs, aFixed, n, aHintIndx, aPos))
        return 0;
    SearchAll(aMs, aFixed, n, aPos);
    return 0;
}

int CalcDilgIndxByMs(int aMs, IMtrlInfoFixed* aFixed, int* aDilgIndx, int aHintIndx)
{
    // After-last gives the last index rather than the record's index; before-first and any unset
    // type give 0.
    SDilgPos pos = {kDilgPos_Unset, -1, 0};
    CalcDilgPosByMs(aMs, aFixed, &pos, aHintIndx);
    switch (pos.mType) {
    case kDilgPos_AfterLast:
        *aDilgIndx = aFixed->getDilgCount() - 1;
        break;
    case kDilgPos_InDilg:
    case kDilgPos_BetweenDilgs:
        *aDilgIndx = pos.mDilgIndx;
        break;
    default:
        *aDilgIndx = 0;
        break;
    }
    return 0;
}

int CalcDilgPosByIndx(int aDilgIndx, IMtrlInfoFixed* aFixed, SDilgPos* aPos)
{
    const int indx = ClampDilgIndx(aDilgIndx, aFixed->getDilgCount());
    // Takes the middle of begin and end in 64 bits so the sum cannot overflow int; begin 1000 and
    // end 3000 give 2000.
    const int64_t sum = int64_t(aFixed->getDilgBeginMs(indx)) + aFixed->getDilgEndMs(indx);
    aPos->mType = kDilgPos_InDilg;
    aPos->mDilgIndx = indx;
    aPos->mMs = int(sum / 2);
    return 0;
}

int CalcPrgpIndxByMs(int aMs, IMtrlInfoFixed* aFixed, int* aPrgpIndx)
{
    *aPrgpIndx = 0;
    const int count = aFixed->getPrgpCount();
    // Scans paragraphs in order over half-open ranges, so a time equal to a paragraph's end
    // belongs to the paragraph that begins there, if there is one.
    for (int p = 0; p < count; ++p) {
        int begin = 0;
        int end = 0;
        aFixed->getPrgpTimeRange(p, &begin, &end);
        if (begin <= aMs && aMs < end) {
            *aPrgpIndx = p;
            break;
        }
    }
    return 0;
}

int CalcActvPrgpDlmtByMs(int aMs, IMtrlInfoFixed* aFixed, NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aDlmt)
{
    using namespace NmGlblDef::NmModiPrgp;
    aDlmt->mType = kActvPrgpDlmt_New;
    aDlmt->mMs = aMs;
    const int count = aFixed->getPrgpCount();
    // A paragraph ending exactly at aMs is an existing delimiter and stops the scan. A paragraph
    // that strictly contains aMs proposes a new delimiter with index p - 1, and the scan goes on.
    // With paragraphs [0, 5000) and [5000, 9000), aMs 5000 gives Exist with index 0, and aMs 7000
    // gives New with index 0.
    for (int p = 0; p < count; ++p) {
        int begin = 0;
        int end = 0;
        aFixed->getPrgpTimeRange(p, &begin, &end);
        if (end == aMs) {
            aDlmt->mType = kActvPrgpDlmt_Exist;
            aDlmt->mDlmtIndx = p;
            break;
        }
        if (begin < aMs && aMs < end)
            aDlmt->mDlmtIndx = p - 1;
    }
    return 0;
}

int CalcActvModiDilgPosByMs(int aMs, IMtrlInfoFixed* aFixed, NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos,
                            int aHintIndx)
{
    using namespace NmGlblDef::NmModiDilg;
    // Only an inside answer yields an existing dialogue with its own times. Any other answer gives
    // the empty range aMs..aMs with the index the lookup reported, which is 0 for before-first.
    SDilgPos pos = {kDilgPos_Unset, -1, -1};
    CalcDilgPosByMs(aMs, aFixed, &pos, aHintIndx);
    if (pos.mType == kDilgPos_InDilg) {
        aPos->mType = kActvModiDilgPos_Exist;
        aPos->mDilgIndx = pos.mDilgIndx;
        aPos->mBeginMs = aFixed->getDilgBeginMs(pos.mDilgIndx);
        aPos->mEndMs = aFixed->getDilgEndMs(pos.mDilgIndx);
    } else {
        aPos->mType = kActvModiDilgPos_None;
        aPos->mDilgIndx = pos.mDilgIndx;
        aPos->mBeginMs = aMs;
        aPos->mEndMs = aMs;
    }
    return 0;
}

int CalcActvModiDilgPosByIndx(int aDilgIndx, IMtrlInfoFixed* aFixed, NmGlblDef::NmModiDilg::SActvModiDilgPos* aPos)
{
    using namespace NmGlblDef::NmModiDilg;
    // Reported as Exist even when the index had to be clamped.
    const int indx = ClampDilgIndx(aDilgIndx, aFixed->getDilgCount());
    aPos->mType = kActvModiDilgPos_Exist;
    aPos->mDilgIndx = indx;
    aPos->mBeginMs = aFixed->getDilgBeginMs(indx);
    aPos->mEndMs = aFixed->getDilgEndMs(indx);
    return 0;
}
