#pragma once
// The material object as the rest of the program sees it; the interface itself is in common,
// where the version-2 object implements it.
#include "mtrlinfo/common/IMtrlInfo.h"

#include <QString>

namespace NmMtrlInfo {

class IMtrlInfoGlbl {
public:
    // "mf2", without the dot.
    virtual QString GetFixedFileExt() = 0;

protected:
    ~IMtrlInfoGlbl() = default;
};

// A new material object with nothing loaded, or null when memory is short; the caller deletes it.
IMtrlInfo* CreateMtrlInfo();
IMtrlInfoGlbl* GetMtrlInfoGlbl();

} // namespace NmMtrlInfo
