#pragma once
// A learning-mode frame that studies by time: joins a time play frame and a time script pane
// with a tool panel of show-language boxes. The concrete frame creates the play frame and the
// script pane and takes its part of the setting.
#include <QWidget>

#include "mtrlinfo/common/LrnMode.h"
#include "study/lrnmode/ILrnModeFrame.h"

class QCheckBox;
class QFrame;
class QVBoxLayout;

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoHist;
} // namespace NmMtrlInfo
namespace NmSetting {
class ISettingDrawDilg;
}
namespace NmPlayMtrl {
class IPlayMtrlTimeBase;
}
namespace UIDrawMtrl {
class IDrawMtrlLrnTime;
}

namespace NmLrnMode {

class TLrnModeTimeBase : public QWidget, public ILrnModeFrame {
    Q_OBJECT
    Q_INTERFACES(NmLrnMode::ILrnModeFrame)
public:
    explicit TLrnModeTimeBase(QWidget* aParent);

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

protected slots:
    void mDrawDilg_sigSynchSeek(int seekSentIndx);
    void mPlayMtrl_sigPlayPosMs(int a_PosMs);
    void mCheckShowOrig_clicked();
    void mCheckShowTran_clicked();

protected:
    bool IsMtrlLoaded() const;
    void ForwardMtrlAndSetting();
    int KeepSetting(NmSetting::ISetting* aSetting, NmSetting::ISettingDrawDilg* aDraw);
    // The script pane's position at aMs.
    void ShowPlayPosMs(int aMs);

    int m_ModeId;
    NmMtrlInfo::IMtrlInfo* m_pIMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pIMtrlInfoFixed;
    NmMtrlInfo::IMtrlInfoHist* m_pIMtrlInfoHist;
    NmSetting::ISetting* m_pISetting;
    NmSetting::ISettingDrawDilg* m_pSettingDrawDilg;
    NmPlayMtrl::IPlayMtrlTimeBase* m_pIPlayMtrl;
    UIDrawMtrl::IDrawMtrlLrnTime* m_pIDrawMtrl;
    QVBoxLayout* m_pLayoutMain;
    QFrame* m_pFrameTool;
    QFrame* m_pFrameMark;
    QCheckBox* m_pCheckShowOrig;
    QCheckBox* m_pCheckShowTran;
    bool m_bUiBuilt;
};

} // namespace NmLrnMode
