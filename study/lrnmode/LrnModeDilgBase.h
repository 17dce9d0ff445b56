#pragma once
// A learning-mode frame that studies dialogue by dialogue: joins a dialogue play frame and a
// dialogue script pane with a tool panel of show-language boxes, difficulty buttons and the
// MP3 export button. The concrete frame creates the play frame and the script pane and takes
// its part of the setting.
#include <QWidget>

#include "mtrlinfo/common/LrnMode.h"
#include "study/lrnmode/ILrnModeFrame.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoHist;
} // namespace NmMtrlInfo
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

class TLrnModeDilgBase : public QWidget, public ILrnModeFrame {
    Q_OBJECT
    Q_INTERFACES(NmLrnMode::ILrnModeFrame)
public:
    explicit TLrnModeDilgBase(QWidget* aParent);

    // ILrnModeFrame (SetSetting is the concrete frame's)
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int GetCurTimeMs() override;
    int Activate() override;
    int DeActivate() override;
    int OpenMtrl() override;
    int CloseMtrl() override;
    int CtrlStop() override;
    bool KeyPress(QKeyEvent* aEvent) override;

    virtual void BuildUi();
    virtual void LoadSettingUi();

    int GetModeId() const { return m_ModeId; }
    bool IsUiBuilt() const { return m_bUiBuilt; }
    QFrame* GetToolPanel() const { return m_pFrameTool; }
    QCheckBox* GetCheckShowOrig() const { return m_pCheckShowOrig; }
    QCheckBox* GetCheckShowTran() const { return m_pCheckShowTran; }
    QPushButton* GetBttnExportMp3() const { return m_pBttnExportMp3; }

protected slots:
    void mDrawDilg_sigSynchSeek(int seekSentIndx);
    void mPlayMtrl_sigPlayDilgIndx(int a_DilgIndx);
    void mDiffIncrease_clicked();
    void mDiffDecrease_clicked();
    void mCheckShowOrig_clicked();
    void mCheckShowTran_clicked();
    void mBttnExportMp3_Click();

protected:
    bool IsMtrlLoaded() const;
    // Hands the known material and setting to the new play frame and script pane.
    void ForwardMtrlAndSetting();
    // The concrete frame's SetSetting: keeps the parts and forwards them once built.
    int KeepSetting(NmSetting::ISetting* aSetting, NmSetting::ISettingDrawDilg* aDraw,
                    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* aPlayCtrl);

    int m_ModeId;
    int m_DilgMarkType;
    NmMtrlInfo::IMtrlInfo* m_pIMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pIMtrlInfoFixed;
    NmMtrlInfo::IMtrlInfoHist* m_pIMtrlInfoHist;
    NmSetting::ISetting* m_pISetting;
    NmSetting::ISettingDrawDilg* m_pSettingDrawDilg;
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* m_pSettingPlayCtrl;
    NmPlayMtrl::IPlayMtrlDilgBase* m_pIPlayMtrl;
    UIDrawMtrl::IDrawMtrlLrnDilg* m_pIDrawMtrl;
    QVBoxLayout* m_pLayoutMain;
    QFrame* m_pFrameTool;
    QFrame* m_pFrameMark;
    QCheckBox* m_pCheckShowOrig;
    QCheckBox* m_pCheckShowTran;
    QToolButton* m_pBttnDiffIncrease;
    QToolButton* m_pBttnDiffDecrease;
    QPushButton* m_pBttnExportMp3;
    bool m_bUiBuilt;

private:
    void ChangeDiff(int aStep);
};

} // namespace NmLrnMode
