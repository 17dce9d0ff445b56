#pragma once
// How a modification page drives its script pane.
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
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    // The pane keeps the setting; nothing in it changes what the pane shows.
    virtual int SetSetting(NmSetting::ISettingDrawDilg* aSetting) = 0;
    virtual int LoadSetting() = 0;
    virtual int SettingChanged() = 0;
    virtual int MtrlOpened() = 0;
    virtual int MtrlClosed() = 0;
    // True when the pane used the key.
    virtual bool KeyPress(QKeyEvent* aEvent) = 0;
    // After the page changed the material: the delimiters and rows are read again.
    virtual int RefreshMtrl() = 0;
    virtual ~IDrawMtrlModiBase() = default;
};

} // namespace UIDrawMtrl
