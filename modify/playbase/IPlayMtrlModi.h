#pragma once
// How a modification page drives its play frame (the dialogue-timing and the paragraphing frame).
// Results are 0 unless said otherwise. The page owns the frame as a child widget and never
// deletes it through this interface.
#include <QtPlugin>

class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}

namespace NmPlayMtrl {

class IPlayMtrlModi {
public:
    // Once, with the window's material object (not owned).
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    // Once, with the user's whole setting object; the frame picks its part.
    virtual int SetSetting(NmSetting::ISetting* aSetting) = 0;
    // The page became, or stopped being, the current one (the player is made or released).
    virtual int iActivate() = 0;
    virtual int iDeActivate() = 0;
    // Open the loaded material's audio in the frame; -1 when no material is loaded.
    virtual int iOpenMtrl() = 0;
    // -1 when no material is loaded.
    virtual int iCloseMtrl() = 0;
    virtual int CtrlStop() = 0;
    // True when the key (with its modifiers) was one of the frame's hotkeys.
    virtual bool HandleKey(QKeyEvent* aEvent) = 0;

protected:
    ~IPlayMtrlModi() = default;
};

} // namespace NmPlayMtrl

Q_DECLARE_INTERFACE(NmPlayMtrl::IPlayMtrlModi, "NmPlayMtrl::IPlayMtrlModi")
