#pragma once
// A script column of the dialogue modes: rows in the colours of their difficulty levels.
#include "mtrlinfo/common/DilgMarkType.h"
#include "study/script/IDrawScriptLrnBase.h"

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

class IDrawScriptLrnDilg : public IDrawScriptLrnBase {
public:
    virtual int SetScope(EnDilgMarkType aMarkType) = 0;
    // 1 when the dialogue is not laid out.
    virtual int DilgDiffChanged(int aDilgIndx) = 0;
};

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
