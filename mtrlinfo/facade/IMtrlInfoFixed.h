#pragma once
// The fixed part's interface is in common, where the lookups below the facade can reach it.
#include "mtrlinfo/common/IMtrlInfoFixed.h"
