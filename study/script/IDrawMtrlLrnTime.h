#pragma once
// The script pane of extensive listening as its frame sees it.
#include "study/script/IDrawMtrlLrnBase.h"

namespace UIDrawMtrl {

class IDrawMtrlLrnTime : public IDrawMtrlLrnBase {
public:
    // The fields of an SDilgPos: aKind an EnDilgPosType, the looked-up dialogue, the time.
    virtual int SetPlayPos(int aKind, int aDilgIndx, int aMs) = 0;
};

} // namespace UIDrawMtrl
