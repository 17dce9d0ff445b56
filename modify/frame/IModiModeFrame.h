#pragma once
// What the modification container drives on each of its pages. Every int result is 0 on
// success; -1 where a loaded (or, to close and stop, an opened) material is needed and none is;
// kLrnModeFrame_Stayed (ILrnModeFrame.h) where the learner chose to stay with unsaved edits.
#include <QtPlugin>

class QKeyEvent;
namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}

namespace NmLrnMode {

class IModiModeFrame {
public:
    // Once: the window's material object and setting object (not owned).
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    virtual int SetSetting(NmSetting::ISetting* aSetting) = 0;
    // The page's current position in ms.
    virtual int GetCurTimeMs() = 0;
    // Where the next open starts, used once.
    virtual int SetStartTimeMs(int aMs) = 0;
    virtual int Activate() = 0;
    virtual int DeActivate() = 0;
    virtual int OpenMtrl() = 0;
    // Offers to save or discard unsaved edits, or to stay with them: then the material stays
    // open and the result is kLrnModeFrame_Stayed; DeActivate passes that on.
    virtual int CloseMtrl() = 0;
    virtual int CtrlStop() = 0;
    // True when the page handled the key.
    virtual bool KeyPress(QKeyEvent* aEvent) = 0;
    virtual ~IModiModeFrame() {}
};

} // namespace NmLrnMode

Q_DECLARE_INTERFACE(NmLrnMode::IModiModeFrame, "IModiModeFrame")
