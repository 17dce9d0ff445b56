#include "shell/main/ModeFrameFactory.h"

#include "mtrlinfo/common/LrnMode.h"
#include "shell/main/ModeFramePending.h"

#include <QCoreApplication>

namespace UIMain {

QWidget* CreateModeFrame(int aMode, QWidget* aParent)
{
    switch (aMode) {
    case kLrnMode_Extn:
        return new TModeFramePending(
            QCoreApplication::translate("TFormMain", "Extensive listening is not built yet."), aParent);
    case kLrnMode_Listen:
        return new TModeFramePending(
            QCoreApplication::translate("TFormMain", "Intensive listening is not built yet."), aParent);
    default:
        return new TModeFramePending(
            QCoreApplication::translate("TFormMain", "Editing of materials is not built yet."), aParent);
    }
}

} // namespace UIMain
