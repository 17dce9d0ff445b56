#pragma once
// What the main window drives on every mode frame (the two listening frames and the modification
// container). Every int result is 0 on success; -1 where a loaded material is needed and none is;
// kLrnModeFrame_Stayed from CloseMtrl or DeActivate when the learner chose to stay with unsaved
// edits: the frame still shows the material, and the caller goes no further.
#include <QtPlugin>

class QKeyEvent;
namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}

namespace NmLrnMode {

constexpr int kLrnModeFrame_Stayed = 1;

class ILrnModeFrame {
public:
    // Once after construction: the window's one material object (not owned).
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    // Once after construction: the window's one setting object; the frame takes its own part.
    virtual int SetSetting(NmSetting::ISetting* aSetting) = 0;
    // The current study position in ms; 0 without a loaded material.
    virtual int GetCurTimeMs() = 0;
    // The frame becomes the visible mode: builds its widgets on first use and opens the loaded
    // material itself when one is loaded.
    virtual int Activate() = 0;
    // The frame stops being the visible mode and closes its view of the material.
    virtual int DeActivate() = 0;
    // Show, or stop showing, the material object's current material.
    virtual int OpenMtrl() = 0;
    virtual int CloseMtrl() = 0;
    virtual int CtrlStop() = 0;
    // Called first for every key the main window receives; true when the frame handled it.
    virtual bool KeyPress(QKeyEvent* aEvent) = 0;
    virtual ~ILrnModeFrame() {}
};

} // namespace NmLrnMode

Q_DECLARE_INTERFACE(NmLrnMode::ILrnModeFrame, "ILrnModeFrame")
