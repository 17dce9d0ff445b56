#pragma once
// The script pane of the paragraphing page: the paragraph column beside the script in the
// selecting mode. A click on a dialogue or in the column picks a place among the paragraphs.
#include "modify/script/DrawMtrlModiPane.h"
#include "modify/script/IDrawMtrlModiBase.h"
#include "mtrlinfo/common/ActvPrgpDlmt.h"

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelModiPrgp;
}

class WDrawMtrlModiPrgp : public WDrawMtrlModiPane, public IDrawMtrlModiBase {
    Q_OBJECT
public:
    explicit WDrawMtrlModiPrgp(QWidget* aParent = nullptr);

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override { return WDrawMtrlModiPane::SetMtrl(aMtrlInfo); }
    int SetSetting(NmSetting::ISettingDrawDilg* aSetting) override { return WDrawMtrlModiPane::SetSetting(aSetting); }
    int LoadSetting() override { return 0; }
    int SettingChanged() override { return 0; }
    int MtrlOpened() override;
    int MtrlClosed() override;
    bool KeyPress(QKeyEvent* aEvent) override { return WDrawMtrlModiPane::KeyPress(aEvent); }
    int RefreshMtrl() override;

    int Relayout() override;
    int ScrollTo(int aDilgIndx) override;

    int SetActvPrgpDlmt(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

    const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& ActvDlmt() const { return m_ActvDlmt; }
    UiDrawLabel::WDrawLabelModiPrgp* PrgpLabel() const { return mPrgpLabel; }

signals:
    void sigActvPosClicked(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

public slots:
    void mDrawScene_sigDilgItemClicked(int aDilgIndx);

protected:
    int EnsureDilgVisible(int aDilgIndx) override;

private:
    UiDrawLabel::WDrawLabelModiPrgp* mPrgpLabel;
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt m_ActvDlmt;
};

} // namespace UIDrawMtrl
