#pragma once
// The creation interface is in common, where the version-1 converter below the facade can reach it.
#include "mtrlinfo/common/IMtrlInfoCreate.h"
