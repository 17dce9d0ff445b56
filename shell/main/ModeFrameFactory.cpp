#include "shell/main/ModeFrameFactory.h"

#include "mtrlinfo/common/LrnMode.h"
#include "shell/main/ModeFramePending.h"
#include "study/lrnmode/LrnModeExtn.h"
#include "study/lrnmode/LrnModeListen.h"

#include <QCoreApplication>

namespace UIMain {

QWidget* CreateModeFrame(int aMode, QWidget* aParent)
{
    switch (aMode) {
    case kLrnMode_Extn:
        return new NmLrnMode::TLrnModeExtn(aParent);
    case kLrnMode_Listen:
        return new NmLrnMode::TLrnModeListen(aParent);
    default:
        // The modification container comes with the editing mode.
        return new TModeFramePending(QCoreApplication::translate("TFormMain", "Editing of materials is not built yet."),
                                     aParent);
    }
}

} // namespace UIMain
