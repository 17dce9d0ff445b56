#pragma once
// The modification part's interface is in common, where the version-2 object implements it.
#include "mtrlinfo/common/IMtrlInfoModify.h"
