#pragma once
// The version-2 creation object implements the program-wide creation interfaces; the facade of
// IMtrlInfoCreate.h adds only the history part that answers without a history.
#include "mtrlinfo/common/IMtrlInfoCreate.h"

namespace NmMtrlInfo {
namespace NmV2 {

using IMtrlInfoCreateFixed = NmMtrlInfo::IMtrlInfoCreateFixed;
using IMtrlInfoCreateHist = NmMtrlInfo::IMtrlInfoCreateHist;
using IMtrlInfoCreate = NmMtrlInfo::IMtrlInfoCreate;

} // namespace NmV2
} // namespace NmMtrlInfo
