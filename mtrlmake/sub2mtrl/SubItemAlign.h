#pragma once
// Matching native-language subtitle items to target-language items by time. Every function
// expects its item lists sorted by begin (SortItemsByBegin) and keeps them so, so that the
// dialogues come out in time order.
#include "mtrlmake/sub2mtrl/SubItemTypes.h"

#include <algorithm>
#include <vector>

namespace NmMtrlMake {

// Stable: items of one begin keep their file order.
template <class TItem>
void SortItemsByBegin(std::vector<TItem>& aItems)
{
    std::stable_sort(aItems.begin(), aItems.end(),
                     [](const TItem& a, const TItem& b) { return a.mBeginMs < b.mBeginMs; });
}

// The target items a native span [aBegin, aEnd) overlaps, searched from aStart down until one
// ends at or before aBegin, then up from aStart + 1 until one begins at or after aEnd.
// Touching at an end point is no overlap.
std::vector<int> FindTargetCandidates(const std::vector<SSubItemTime>& aTargets, int aStart, int aBegin, int aEnd);

// Share of the native span [aNativeBegin, aNativeEnd) that the target span covers.
double CalcTxtOverlapRatio(int aNativeBegin, int aNativeEnd, int aTargetBegin, int aTargetEnd);
// The same, but a native picture of at most 2 ms counts as fully covered.
double CalcVobSubOverlapRatio(int aNativeBegin, int aNativeEnd, int aTargetBegin, int aTargetEnd);

// Text lines: every native item that overlaps target items takes the times of the one it
// overlaps best (ties to the first found); the others keep their own. Sorted again afterwards.
void AlignNativeToTarget(const std::vector<SSubItemTime>& aTargets, std::vector<SSubItemTime>& aNatives);
// Consecutive native items of one begin form a group with the first one's times.
std::vector<STxtSubGroup> GroupNativeItems(const std::vector<SSubItemTime>& aNatives);
// Groups and target items of one begin make one dialogue on the target's times; the others
// make dialogues of their own.
std::vector<STxtSubDilg> MergeDilgs(const std::vector<STxtSubGroup>& aGroups,
                                    const std::vector<SSubItemTime>& aTargets);

// Pictures: as AlignNativeToTarget, storing the overlap ratio of the chosen target picture.
void AlignVobSubNativeToTarget(const std::vector<SSubItemTime>& aTargets, std::vector<SVobSubItem>& aNatives);
// Of several native pictures sharing one begin, the best-overlapping keeps it and the others
// move into slots of at least 20 ms before and after it. Sorted again afterwards.
void SpreadSameBeginItems(std::vector<SVobSubItem>& aNatives);
// Target and native pictures of one begin pair up; the others stand alone.
std::vector<SVobSubDilg> PairItems(const std::vector<SSubItemTime>& aTargets, const std::vector<SVobSubItem>& aNatives);
// A lone native picture directly beside a lone target picture joins it, on the target's times.
std::vector<SVobSubDilg> CombineSingleItems(const std::vector<SVobSubDilg>& aPairs);

} // namespace NmMtrlMake
