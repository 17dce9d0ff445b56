#pragma once
// How a learning-mode frame drives its script pane.
class QKeyEvent;
namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISettingDrawDilg;
}

namespace UIDrawMtrl {

class IDrawMtrlLrnBase {
public:
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    virtual int SetSetting(NmSetting::ISettingDrawDilg* aSetting) = 0;
    // Takes the shown languages from the setting; lays nothing out.
    virtual int LoadSetting() = 0;
    // After a show check box changed: lays out again when the shown languages differ.
    virtual int SettingChanged() = 0;
    virtual int MtrlOpened() = 0;
    virtual int MtrlClosed() = 0;
    virtual bool KeyPress(QKeyEvent* aEvent) = 0;
    virtual ~IDrawMtrlLrnBase() = default;
};

} // namespace UIDrawMtrl
