#pragma once
// The version-2 side of the material object, implemented over the version-2 files. Its interfaces
// are the program-wide ones themselves: the facade hands the version-2 object out as it is.
#include "mtrlinfo/common/IMtrlInfo.h"
#include "mtrlinfo/common/IMtrlInfoModify.h"

namespace NmMtrlInfo {
namespace NmV2 {

// One definition each, in common.
using IMtrlInfo = NmMtrlInfo::IMtrlInfo;
using IMtrlInfoFixed = NmMtrlInfo::IMtrlInfoFixed;
using IMtrlInfoHist = NmMtrlInfo::IMtrlInfoHist;
using IMtrlInfoModify = NmMtrlInfo::IMtrlInfoModify;

} // namespace NmV2
} // namespace NmMtrlInfo
