#pragma once
// How a modification page drives its script pane (the dialogue pane and the paragraphing pane).
// Results are 0 unless said otherwise.
#include <QtPlugin>

class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISettingDrawDilg;
}

namespace UIDrawMtrl {

class IDrawMtrlModiBase {
public:
    // Once, with the window's material object (not owned).
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    // Once, with the modification mode's dialogue-drawing setting (not owned).
    virtual int SetSetting(NmSetting::ISettingDrawDilg* aSetting) = 0;
    virtual int LoadSetting() = 0;
    virtual int SettingChanged() = 0;
    // The page opened, or closed, the loaded material.
    virtual int MtrlOpened() = 0;
    virtual int MtrlClosed() = 0;
    // True when the pane used the key (navigation or its own hotkeys).
    virtual bool KeyPress(QKeyEvent* aEvent) = 0;
    // The material changed under the pane (insertions, deletions, paragraphs, undo): lay out anew.
    virtual int RefreshMtrl() = 0;
    virtual ~IDrawMtrlModiBase() {}
};

} // namespace UIDrawMtrl

Q_DECLARE_INTERFACE(UIDrawMtrl::IDrawMtrlModiBase, "UIDrawMtrl::IDrawMtrlModiBase")
