#pragma once
// The learner's history part of a loaded material, as the program and the version-2 object both
// see it.
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/LrnMode.h"

#include <cstdint>

namespace NmMtrlInfo {

// The learner's history of the loaded material. While no history is loaded every operation
// answers a fixed default and changes nothing. Times are calendar seconds.
class IMtrlInfoHist {
public:
    // kMtrlErr_Unexpected while nothing is loaded.
    virtual int UpdateToMtrlHistFile() = 0;
    // Opens a study period of aMode; -1 while nothing is loaded.
    virtual int BeginLrnMode(int aMode, int64_t aTime) = 0;
    // Closes it and adds its length to the mode's total; -1 when another mode's period is open.
    virtual int EndLrnMode(int aMode, int64_t aTime) = 0;
    virtual int64_t getLrnModeTotalDur(int aMode) = 0;
    virtual int64_t getLrnModeFrstTime(int aMode) = 0;
    virtual int64_t getLrnModeLastTime(int aMode) = 0;
    // *aPos untouched while nothing is loaded.
    virtual int getLrnModeLastPos(int aMode, int* aPos) = 0;
    virtual int setLrnModeLastPos(int aMode, int aPos) = 0;
    // aType is an EnDilgMarkType; a mark holds one byte.
    virtual int setDilgMark(int aType, int aDilgIndx, int aValue) = 0;
    virtual uint8_t getDilgMark(int aType, int aDilgIndx) = 0;

protected:
    // Deleted by its owner as the concrete class.
    ~IMtrlInfoHist() = default;
};

} // namespace NmMtrlInfo
