#pragma once
// The script pane of extensive listening: position column, the target and native script
// columns with the dialogue being played in blue, and the scroll bar.
#include "study/script/DrawMtrlLrnBase.h"
#include "study/script/IDrawMtrlLrnTime.h"

namespace UIDrawMtrl {

namespace UiDrawScriptLrn {
class WDrawScriptLrnTime;
}

class WDrawMtrlLrnTime : public WDrawMtrlLrnBase, public IDrawMtrlLrnTime {
    Q_OBJECT
public:
    explicit WDrawMtrlLrnTime(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override { return WDrawMtrlLrnBase::SetMtrl(aMtrlInfo); }
    int SetSetting(NmSetting::ISettingDrawDilg* aSetting) override { return WDrawMtrlLrnBase::SetSetting(aSetting); }
    int LoadSetting() override { return WDrawMtrlLrnBase::LoadSetting(); }
    int SettingChanged() override { return WDrawMtrlLrnBase::SettingChanged(); }
    int MtrlOpened() override { return WDrawMtrlLrnBase::MtrlOpened(); }
    int MtrlClosed() override { return WDrawMtrlLrnBase::MtrlClosed(); }
    bool KeyPress(QKeyEvent* aEvent) override { return WDrawMtrlLrnBase::KeyPress(aEvent); }
    int SetPlayPos(int aKind, int aDilgIndx, int aMs) override;

    UiDrawScriptLrn::WDrawScriptLrnTime* TargetColumn() const { return m_pTargetColumn; }
    UiDrawScriptLrn::WDrawScriptLrnTime* NativeColumn() const { return m_pNativeColumn; }

private:
    UiDrawScriptLrn::WDrawScriptLrnTime* m_pTargetColumn;
    UiDrawScriptLrn::WDrawScriptLrnTime* m_pNativeColumn;
};

} // namespace UIDrawMtrl
