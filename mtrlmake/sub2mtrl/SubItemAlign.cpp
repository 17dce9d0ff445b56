/*
 * Aligns the begin-sorted items of a native subtitle track to those of a target track and turns
 * both into dialogues. Each aligning function snaps a native item onto the times of the target
 * item it overlaps best, found by FindTargetCandidates near the previous match. Matched items
 * therefore share exact begins, and the merge functions test for that equality. Text lines are
 * grouped with GroupNativeItems and merged with MergeDilgs. Pictures are spread with
 * SpreadSameBeginItems, paired with PairItems and joined with CombineSingleItems.
 */
#include "mtrlmake/sub2mtrl/SubItemAlign.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace NmMtrlMake {
namespace {

// Width of each slot SpreadSameBeginItems gives a moved picture when the free gap is smaller or
// missing.
constexpr int64_t kShortestSlotMs = 20;

// Slot times are computed in 64 bits and clamped, so a stored int32 time never wraps.
int32_t ClampMs(int64_t aMs)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(aMs, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Negative when the spans are apart. Example: native [1000, 3000) and target [2000, 5000) overlap
// by 3000 - 2000 = 1000 ms.
int64_t Overlap(int aNativeBegin, int aNativeEnd, int aTargetBegin, int aTargetEnd)
{
    return static_cast<int64_t>(std::min(aNativeEnd, aTargetEnd)) - std::max(aNativeBegin, aTargetBegin);
}

// The candidate that wins: the first with the strictly greatest ratio (a NaN never wins).
template <class FRatio>
int ChooseCandidate(const std::vector<int>& aCandidates, FRatio aRatio, double& aBest)
{
    int chosen = aCandidates.front();
    // Starting from 0 means a candidate must cover a positive share to win; if none does, the
    // first candidate is taken. Ties keep the earlier one in candidate order, which lists targets
    // from aStart downward before those above it.
    aBest = 0;
    for (const int k : aCandidates) {
        const double ratio = aRatio(k);
        if (ratio > aBest) {
            aBest = ratio;
            chosen = k;
        }
    }
    return chosen;
}

} // namespace

// Example: targets [0,1000), [1000,2000), [2000,3000), aStart 0, span [1500,2500): target 0 ends
// at 1000 and stops the downward search, and targets 1 and 2 are found upward.
std::vector<int> FindTargetCandidates(const std::vector<SSubItemTime>& aTargets, int aStart, int aBegin, int aEnd)
{
    std::vector<int> candidates;
    const int count = static_cast<int>(aTargets.size());
    // min keeps the start inside the list when the previous match was its last item; an empty list
    // gives -1 and no loop.
    for (int k = std::min(aStart, count - 1); k >= 0; --k) {
        if (aTargets[k].mEndMs <= aBegin)
            break;
        if (aTargets[k].mBeginMs < aEnd)
            candidates.push_back(k);
    }
    // Upward, targets ending before the span are skipped, but the first that begins at or after
    // aEnd stops the search, since every later one begins later.
    for (int k = aStart + 1; k < count; ++k) {
        if (aTargets[k].mEndMs <= aBegin)
            continue;
        if (aTargets[k].mBeginMs >= aEnd)
            break;
        candidates.push_back(k);
    }
    return candidates;
}

double CalcTxtOverlapRatio(int aNativeBegin, int aNativeEnd, int aTargetBegin, int aTargetEnd)
{
    // LoadItemTimes drops items whose end is not after their begin, so for its items the divisor
    // is positive. Example: native [1500,2500) against target [1000,2000) gives 500 / 1000 = 0.5.
    return static_cast<double>(Overlap(aNativeBegin, aNativeEnd, aTargetBegin, aTargetEnd)) /
           (static_cast<double>(aNativeEnd) - aNativeBegin);
}

double CalcVobSubOverlapRatio(int aNativeBegin, int aNativeEnd, int aTargetBegin, int aTargetEnd)
{
    const int64_t len = std::llabs(static_cast<int64_t>(aNativeBegin) - aNativeEnd);
    // Example: a picture [1000, 1002) gives 1.0 whatever the target is.
    if (len <= 2)
        return 1.0;
    return static_cast<double>(Overlap(aNativeBegin, aNativeEnd, aTargetBegin, aTargetEnd)) / static_cast<double>(len);
}

void AlignNativeToTarget(const std::vector<SSubItemTime>& aTargets, std::vector<SSubItemTime>& aNatives)
{
    if (aTargets.empty() || aNatives.empty())
        return;
    int start = 0;
    for (SSubItemTime& native : aNatives) {
        // start follows the last match, so with natives sorted by begin each search starts where
        // the previous one matched.
        const std::vector<int> candidates = FindTargetCandidates(aTargets, start, native.mBeginMs, native.mEndMs);
        if (candidates.empty())
            continue;
        double best = 0;
        // A single candidate is taken without computing its ratio. In the FindTargetCandidates
        // example both targets give 0.5, and target 1 wins the tie.
        const int chosen = candidates.size() == 1
                               ? candidates.front()
                               : ChooseCandidate(
                                     candidates,
                                     [&](int k) {
                                         return CalcTxtOverlapRatio(native.mBeginMs, native.mEndMs,
                                                                    aTargets[k].mBeginMs, aTargets[k].mEndMs);
                                     },
                                     best);
        native.mBeginMs = aTargets[chosen].mBeginMs;
        native.mEndMs = aTargets[chosen].mEndMs;
        start = chosen;
    }
    // Snapping can put a native before an earlier one. The stable sort restores begin order and
    // keeps file order among equal begins, which GroupNativeItems relies on.
    SortItemsByBegin(aNatives);
}

std::vector<STxtSubGroup> GroupNativeItems(const std::vector<SSubItemTime>& aNatives)
{
    std::vector<STxtSubGroup> groups;
    for (const SSubItemTime& native : aNatives) {
        // Only consecutive equal begins join, so a group's end is its first item's end even when
        // later members end elsewhere.
        if (groups.empty() || groups.back().mBeginMs != native.mBeginMs) {
            STxtSubGroup group;
            group.mBeginMs = native.mBeginMs;
            group.mEndMs = native.mEndMs;
            groups.push_back(group);
        }
        groups.back().mNativeItems.push_back(native.mItem);
    }
    return groups;
}

std::vector<STxtSubDilg> MergeDilgs(const std::vector<STxtSubGroup>& aGroups, const std::vector<SSubItemTime>& aTargets)
{
    std::vector<STxtSubDilg> dilgs;
    dilgs.reserve(aGroups.size() + aTargets.size());
    size_t g = 0;
    size_t t = 0;
    auto targetDilg = [&](const SSubItemTime& aTarget) {
        STxtSubDilg dilg;
        dilg.mBeginMs = aTarget.mBeginMs;
        dilg.mEndMs = aTarget.mEndMs;
        dilg.mTargetItems.push_back(aTarget.mItem);
        return dilg;
    };
    // Example: group begins 1000 and 4000 with target begins 1000 and 2000 give dialogues at 1000
    // (both), 2000 (target only) and 4000 (group only).
    while (g < aGroups.size()) {
        const STxtSubGroup& group = aGroups[g];
        // With the targets used up, a begin one past the group's begin forces the group branch;
        // int64 keeps that +1 from overflowing at the largest int32.
        const int64_t targetBegin = t < aTargets.size() ? aTargets[t].mBeginMs : group.mBeginMs + int64_t(1);
        // Equal begins arise when alignment snapped the group onto this target; the dialogue takes
        // the target's times.
        if (group.mBeginMs == targetBegin) {
            STxtSubDilg dilg = targetDilg(aTargets[t]);
            dilg.mNativeItems = group.mNativeItems;
            dilgs.push_back(std::move(dilg));
            ++g;
            ++t;
        } else if (group.mBeginMs < targetBegin) {
            STxtSubDilg dilg;
            dilg.mBeginMs = group.mBeginMs;
            dilg.mEndMs = group.mEndMs;
            dilg.mNativeItems = group.mNativeItems;
            dilgs.push_back(std::move(dilg));
            ++g;
        } else {
            dilgs.push_back(targetDilg(aTargets[t]));
            ++t;
        }
    }
    // Targets after the last group stand alone.
    for (; t < aTargets.size(); ++t)
        dilgs.push_back(targetDilg(aTargets[t]));
    return dilgs;
}

void AlignVobSubNativeToTarget(const std::vector<SSubItemTime>& aTargets, std::vector<SVobSubItem>& aNatives)
{
    if (aTargets.empty() || aNatives.empty())
        return;
    int start = 0;
    for (SVobSubItem& native : aNatives) {
        const std::vector<int> candidates = FindTargetCandidates(aTargets, start, native.mBeginMs, native.mEndMs);
        if (candidates.empty())
            continue;
        auto ratioOf = [&](int k) {
            return CalcVobSubOverlapRatio(native.mBeginMs, native.mEndMs, aTargets[k].mBeginMs, aTargets[k].mEndMs);
        };
        double best = 0;
        int chosen = candidates.front();
        // Even a single candidate gets its ratio, because SpreadSameBeginItems compares the stored
        // ratios. Natives without candidates keep their own times and mRatio.
        if (candidates.size() == 1)
            best = ratioOf(chosen);
        else
            chosen = ChooseCandidate(candidates, ratioOf, best);
        native.mBeginMs = aTargets[chosen].mBeginMs;
        native.mEndMs = aTargets[chosen].mEndMs;
        native.mRatio = best;
        start = chosen;
    }
    SortItemsByBegin(aNatives);
}

void SpreadSameBeginItems(std::vector<SVobSubItem>& aNatives)
{
    const int count = static_cast<int>(aNatives.size());
    int i = 1;
    while (i < count) {
        if (aNatives[i].mBeginMs != aNatives[i - 1].mBeginMs) {
            ++i;
            continue;
        }
        // The run of equal begins is [e, j).
        const int e = i - 1;
        int j = i + 1;
        while (j < count && aNatives[j].mBeginMs == aNatives[e].mBeginMs)
            ++j;
        // Base times, read before any item of the run moves.
        const int64_t runBegin = aNatives[e].mBeginMs;
        const int64_t prevEnd = e > 0 ? aNatives[e - 1].mEndMs : 0;
        const int64_t secondEnd = aNatives[e + 1].mEndMs;
        const int64_t lastEnd = aNatives[j - 1].mEndMs;
        const int64_t nextBegin = j < count ? aNatives[j].mBeginMs : 0;

        // The highest mRatio keeps the run's begin. The first one wins ties, and with all ratios 0
        // item e stays.
        int best = e;
        double bestRatio = 0;
        for (int k = e; k < j; ++k) {
            if (aNatives[k].mRatio > bestRatio) {
                bestRatio = aNatives[k].mRatio;
                best = k;
            }
        }
        if (best > e) {
            // A run at the start of the list has no earlier item. The items before best then count
            // back from runBegin in 20 ms slots, never below 0, with item e nearest runBegin.
            // Example: runBegin 1000, best 2: item 0 gets [980,1000) and item 1 gets [960,980).
            if (e == 0) {
                for (int k = 0; k < best; ++k) {
                    aNatives[k].mBeginMs = ClampMs(std::max<int64_t>(0, runBegin - kShortestSlotMs * (k + 1)));
                    aNatives[k].mEndMs = ClampMs(std::max<int64_t>(0, runBegin - kShortestSlotMs * k));
                }
            } else {
                // Items before best share the gap between the previous item's end and runBegin, at
                // least 20 ms each. Example: prevEnd 500, runBegin 1000, two items give [500,750)
                // and [750,1000); with prevEnd 990 the step becomes 20 and they reach 1030.
                const int64_t step = std::max(kShortestSlotMs, (runBegin - prevEnd) / (best - e));
                for (int m = 0; m < best - e; ++m) {
                    aNatives[e + m].mBeginMs = ClampMs(prevEnd + m * step);
                    aNatives[e + m].mEndMs = ClampMs(prevEnd + (m + 1) * step);
                }
            }
        }
        if (best < j - 1) {
            if (j < count) {
                // Items after best share the gap from the end of the run's second item to the next
                // begin. Example: secondEnd 2000, nextBegin 3000, two items give [2000,2500) and
                // [2500,3000).
                const int64_t step = std::max(kShortestSlotMs, (nextBegin - secondEnd) / (j - best - 1));
                for (int m = 0; m < j - best - 1; ++m) {
                    aNatives[best + 1 + m].mBeginMs = ClampMs(secondEnd + m * step);
                    aNatives[best + 1 + m].mEndMs = ClampMs(secondEnd + (m + 1) * step);
                }
            } else {
                // A run at the end of the list places the rest in 20 ms slots from lastEnd; a
                // negative time is replaced by lastEnd.
                for (int m = 0; m < j - best - 1; ++m) {
                    const int64_t begin = lastEnd + kShortestSlotMs * m;
                    const int64_t end = lastEnd + kShortestSlotMs * (m + 1);
                    aNatives[best + 1 + m].mBeginMs = ClampMs(begin < 0 ? lastEnd : begin);
                    aNatives[best + 1 + m].mEndMs = ClampMs(end < 0 ? lastEnd : end);
                }
            }
        }
        // Index j begins at a different time from the run, so checking resumes by comparing j + 1
        // with j.
        i = j + 1;
    }
    // Moved items now sit before or after best, so sorting restores begin order.
    SortItemsByBegin(aNatives);
}

std::vector<SVobSubDilg> PairItems(const std::vector<SSubItemTime>& aTargets, const std::vector<SVobSubItem>& aNatives)
{
    std::vector<SVobSubDilg> pairs;
    pairs.reserve(aTargets.size() + aNatives.size());
    size_t t = 0;
    size_t n = 0;
    auto targetPair = [&](const SSubItemTime& aTarget) {
        SVobSubDilg pair;
        pair.mBeginMs = aTarget.mBeginMs;
        pair.mEndMs = aTarget.mEndMs;
        pair.mTargetItem = aTarget.mItem;
        return pair;
    };
    // The same begin-ordered merge as MergeDilgs, but with at most one native per pair. A native
    // joins a target only on an equal begin, and the -1 defaults mark the missing side.
    while (n < aNatives.size()) {
        const SVobSubItem& native = aNatives[n];
        const int64_t targetBegin = t < aTargets.size() ? aTargets[t].mBeginMs : native.mBeginMs + int64_t(1);
        if (native.mBeginMs == targetBegin) {
            SVobSubDilg pair = targetPair(aTargets[t]);
            pair.mNativeItem = native.mItem;
            pairs.push_back(pair);
            ++t;
            ++n;
        } else if (native.mBeginMs < targetBegin) {
            SVobSubDilg pair;
            pair.mBeginMs = native.mBeginMs;
            pair.mEndMs = native.mEndMs;
            pair.mNativeItem = native.mItem;
            pairs.push_back(pair);
            ++n;
        } else {
            pairs.push_back(targetPair(aTargets[t]));
            ++t;
        }
    }
    for (; t < aTargets.size(); ++t)
        pairs.push_back(targetPair(aTargets[t]));
    return pairs;
}

std::vector<SVobSubDilg> CombineSingleItems(const std::vector<SVobSubDilg>& aPairs)
{
    // An entry with one side only; pairs with both sides or neither pass through unchanged.
    auto nativeOnly = [](const SVobSubDilg& p) { return p.mTargetItem == -1 && p.mNativeItem != -1; };
    auto targetOnly = [](const SVobSubDilg& p) { return p.mTargetItem != -1 && p.mNativeItem == -1; };
    std::vector<SVobSubDilg> dilgs;
    dilgs.reserve(aPairs.size());
    size_t c = 0;
    while (c < aPairs.size()) {
        // The last entry has no neighbour and is kept as it is.
        if (c + 1 >= aPairs.size()) {
            dilgs.push_back(aPairs[c]);
            break;
        }
        const SVobSubDilg& cur = aPairs[c];
        const SVobSubDilg& next = aPairs[c + 1];
        // Only adjacent entries merge, always onto the target entry's times, and c += 2 keeps any
        // entry from joining twice. Example: native-only a, target-only b, target-only c give b
        // with a, then c.
        if (nativeOnly(cur) && targetOnly(next)) {
            SVobSubDilg dilg = next;
            dilg.mNativeItem = cur.mNativeItem;
            dilgs.push_back(dilg);
            c += 2;
        } else if (targetOnly(cur) && nativeOnly(next)) {
            SVobSubDilg dilg = cur;
            dilg.mNativeItem = next.mNativeItem;
            dilgs.push_back(dilg);
            c += 2;
        } else {
            dilgs.push_back(cur);
            c += 1;
        }
    }
    return dilgs;
}

} // namespace NmMtrlMake
