#pragma once
// A learning-mode frame that studies dialogue by dialogue: joins a dialogue play frame and a
// dialogue script pane with a tool panel of show-language boxes, difficulty buttons and the
// MP3 export button. The concrete frame creates the play frame and the script pane and takes
// its part of the setting.
#include "mtrlinfo/common/LrnMode.h"
#include "study/lrnmode/LrnModeBase.h"

class QPushButton;
class QToolButton;

namespace NmSetting {
class ISettingDrawDilg;
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlDilg;
}
} // namespace NmSetting
namespace NmPlayMtrl {
class IPlayMtrlDilgBase;
}
namespace UIDrawMtrl {
class IDrawMtrlLrnDilg;
}

namespace NmLrnMode {

class TLrnModeDilgBase : public TLrnModeBase {
    Q_OBJECT
public:
    explicit TLrnModeDilgBase(QWidget* aParent);

    // ILrnModeFrame (SetSetting is the concrete frame's)
    int GetCurTimeMs() override;

    void BuildUi() override;

    QPushButton* GetBttnExportMp3() const { return m_pBttnExportMp3; }

protected slots:
    void mDrawDilg_sigSynchSeek(int seekSentIndx);
    void mPlayMtrl_sigPlayDilgIndx(int a_DilgIndx);
    void mDiffIncrease_clicked();
    void mDiffDecrease_clicked();
    void mBttnExportMp3_Click();

protected:
    NmPlayMtrl::IPlayMtrlBase* PlayMtrl() const override;
    UIDrawMtrl::IDrawMtrlLrnBase* DrawMtrl() const override;
    void ShowPlayFramePos() override;
    // The difficulty hotkeys, then the script pane's.
    bool KeyPressMode(QKeyEvent* aEvent) override;

    // The concrete frame's SetSetting: keeps the parts and forwards them once built.
    int KeepSetting(NmSetting::ISetting* aSetting, NmSetting::ISettingDrawDilg* aDraw,
                    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* aPlayCtrl);

    int m_DilgMarkType;
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* m_pSettingPlayCtrl;
    NmPlayMtrl::IPlayMtrlDilgBase* m_pIPlayMtrl;
    UIDrawMtrl::IDrawMtrlLrnDilg* m_pIDrawMtrl;
    QToolButton* m_pBttnDiffIncrease;
    QToolButton* m_pBttnDiffDecrease;
    QPushButton* m_pBttnExportMp3;

private:
    void ChangeDiff(int aStep);
};

} // namespace NmLrnMode
