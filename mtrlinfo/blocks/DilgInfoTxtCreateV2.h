#pragma once
// The text dialogue block of a material being created: sized by CreateDilgs, filled through
// the setters and saved once with force.
#include "mtrlinfo/blocks/DilgInfoTxtV2.h"

namespace NmMtrlInfoV2 {

class CDilgInfoTxtCreateV2 : public CDilgInfoTxtV2 {
public:
    CDilgInfoTxtCreateV2() = default;
    ~CDilgInfoTxtCreateV2() override = default;
};

} // namespace NmMtrlInfoV2
