#pragma once
// The program-wide material object is the version-2 object itself; only the global facts about
// material files are the facade's own.
#include "mtrlinfo/facade/IMtrlInfo.h"

namespace NmMtrlInfo {

class CIMtrlInfoGlbl final : public IMtrlInfoGlbl {
public:
    QString GetFixedFileExt() override;
};

} // namespace NmMtrlInfo
