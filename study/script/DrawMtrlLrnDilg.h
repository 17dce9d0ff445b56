/*
 * Declares the intensive-listening pane. It takes both the shared learning-pane behaviour and the
 * IDrawMtrlLrnDilg interface, and its one-line overrides send the interface calls on to the
 * WDrawMtrlLrnBase code. The mark type is given at construction.
 */
#pragma once
// The script pane of intensive listening: difficulty and position columns, the target and
// native script columns coloured by difficulty, and the scroll bar.
#include "mtrlinfo/common/DilgMarkType.h"
#include "study/script/DrawMtrlLrnBase.h"
#include "study/script/IDrawMtrlLrnDilg.h"

namespace UIDrawMtrl {

namespace UiDrawScriptLrn {
class WDrawScriptLrnDilg;
}

class WDrawMtrlLrnDilg : public WDrawMtrlLrnBase, public IDrawMtrlLrnDilg {
    Q_OBJECT
public:
    explicit WDrawMtrlLrnDilg(EnDilgMarkType aMarkType, QWidget* aParent = nullptr);

    // Each of these bodies calls the WDrawMtrlLrnBase version explicitly.
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override { return WDrawMtrlLrnBase::SetMtrl(aMtrlInfo); }
    int SetSetting(NmSetting::ISettingDrawDilg* aSetting) override { return WDrawMtrlLrnBase::SetSetting(aSetting); }
    int LoadSetting() override { return WDrawMtrlLrnBase::LoadSetting(); }
    int SettingChanged() override { return WDrawMtrlLrnBase::SettingChanged(); }
    int MtrlOpened() override { return WDrawMtrlLrnBase::MtrlOpened(); }
    int MtrlClosed() override { return WDrawMtrlLrnBase::MtrlClosed(); }
    bool KeyPress(QKeyEvent* aEvent) override { return WDrawMtrlLrnBase::KeyPress(aEvent); }
    int SetCurDilg(int aDilgIndx) override;
    int DilgDiffChanged(int aDilgIndx) override;

    UiDrawScriptLrn::WDrawScriptLrnDilg* TargetColumn() const { return m_pTargetColumn; }
    UiDrawScriptLrn::WDrawScriptLrnDilg* NativeColumn() const { return m_pNativeColumn; }

public slots:
    // Receives the difficulty column's sigSetDiff.
    void mDiffLabel_sigSetDiff(int a_DilgIndx);

private:
    EnDilgMarkType m_MarkType;
    UiDrawScriptLrn::WDrawScriptLrnDilg* m_pTargetColumn;
    UiDrawScriptLrn::WDrawScriptLrnDilg* m_pNativeColumn;
};

} // namespace UIDrawMtrl
