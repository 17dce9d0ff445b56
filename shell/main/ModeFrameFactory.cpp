/*
 * Builds the program's own mode frames: extension and listening modes get their study frames, and
 * every other mode id, modification included, gets the modification container.
 */
#include "shell/main/ModeFrameFactory.h"

#include "modify/frame/ModeModiContainer.h"
#include "mtrlinfo/common/LrnMode.h"
#include "study/lrnmode/LrnModeExtn.h"
#include "study/lrnmode/LrnModeListen.h"

namespace UIMain {

QWidget* CreateModeFrame(int aMode, QWidget* aParent)
{
    switch (aMode) {
    case kLrnMode_Extn:
        return new NmLrnMode::TLrnModeExtn(aParent);
    case kLrnMode_Listen:
        return new NmLrnMode::TLrnModeListen(aParent);
    default:
        return new NmLrnMode::TModeModiContainer(aParent);
    }
}

} // namespace UIMain
