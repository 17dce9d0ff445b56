#pragma once
// The script pane of intensive listening as its frame sees it.
#include "study/script/IDrawMtrlLrnBase.h"

namespace UIDrawMtrl {

class IDrawMtrlLrnDilg : public IDrawMtrlLrnBase {
public:
    // Keeps the dialogue in view and marks it.
    virtual int SetCurDilg(int aDilgIndx) = 0;
    // The frame changed the dialogue's difficulty mark: recolour its rows.
    virtual int DilgDiffChanged(int aDilgIndx) = 0;
};

} // namespace UIDrawMtrl
