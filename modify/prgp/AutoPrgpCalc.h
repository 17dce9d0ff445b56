#pragma once
// Automatic paragraphing from the dialogue times alone: paragraphs of about N dialogues each,
// every delimiter in the longest gap between two dialogues near where an even split puts it.
#include <vector>

namespace NmMtrlInfo {
class IMtrlInfoFixed;
}

namespace NmPlayMtrlModi {
namespace NmChpt {

// The paragraph sizes the learner chooses from, by combo index.
constexpr int kAutoPrgpDilgCounts[] = {10, 15, 22, 30, 40, 50, 65};
// N for a combo index; 22 for an index outside the list.
int AutoPrgpDilgCountAt(int aIndx);

// The delimiter times for paragraphs of about aDilgsPerPrgp dialogues, strictly increasing,
// each in the middle of the gap before a dialogue. Empty when the material has fewer than
// 2 x aDilgsPerPrgp dialogues.
std::vector<int> CalcAutoPrgpDlmtTimes(NmMtrlInfo::IMtrlInfoFixed* aFixed, int aDilgsPerPrgp);

} // namespace NmChpt
} // namespace NmPlayMtrlModi
