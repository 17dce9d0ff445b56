#pragma once
// What both listening frames share: the material and setting they were given, the tool panel
// with its show-language boxes, and the way they drive their play frame and script pane
// through activation, opening and closing. The dialogue and time bases add their own panes.
#include <QWidget>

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
class IPlayMtrlBase;
}
namespace UIDrawMtrl {
class IDrawMtrlLrnBase;
}

namespace NmLrnMode {

class TLrnModeBase : public QWidget, public ILrnModeFrame {
    Q_OBJECT
    Q_INTERFACES(NmLrnMode::ILrnModeFrame)
public:
    explicit TLrnModeBase(QWidget* aParent);

    // ILrnModeFrame (SetSetting and GetCurTimeMs are the mode's)
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int Activate() override;
    int DeActivate() override;
    int OpenMtrl() override;
    int CloseMtrl() override;
    int CtrlStop() override;
    bool KeyPress(QKeyEvent* aEvent) override;

    virtual void BuildUi() = 0;
    virtual void LoadSettingUi();

    int GetModeId() const { return m_ModeId; }
    bool IsUiBuilt() const { return m_bUiBuilt; }
    QFrame* GetToolPanel() const { return m_pFrameTool; }
    QCheckBox* GetCheckShowOrig() const { return m_pCheckShowOrig; }
    QCheckBox* GetCheckShowTran() const { return m_pCheckShowTran; }

protected slots:
    void mCheckShowOrig_clicked();
    void mCheckShowTran_clicked();

protected:
    // The panes the mode built; null before BuildUi.
    virtual NmPlayMtrl::IPlayMtrlBase* PlayMtrl() const = 0;
    virtual UIDrawMtrl::IDrawMtrlLrnBase* DrawMtrl() const = 0;
    // Once the material is open, the script pane shows where the play frame stands.
    virtual void ShowPlayFramePos() = 0;
    // The mode's keys after the play hotkeys: the script pane's unless the mode adds some.
    virtual bool KeyPressMode(QKeyEvent* aEvent);

    bool IsMtrlLoaded() const;
    // Hands the known material and setting to the new play frame and script pane.
    void ForwardMtrlAndSetting();
    // The concrete frame's SetSetting: keeps the parts and forwards them once built.
    int KeepSetting(NmSetting::ISetting* aSetting, NmSetting::ISettingDrawDilg* aDraw);
    // BuildUi's first step: the tool panel, its mark panel (at least aMarkHeight px high) and
    // the show-language boxes in it, each text with its tip.
    void BuildToolPanel(int aMarkHeight, const QString (&aOrig)[2], const QString (&aTran)[2]);
    // BuildUi's last step: the panel waits disabled for a material; the boxes are connected.
    void FinishUi();

    int m_ModeId;
    NmMtrlInfo::IMtrlInfo* m_pIMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pIMtrlInfoFixed;
    NmMtrlInfo::IMtrlInfoHist* m_pIMtrlInfoHist;
    NmSetting::ISetting* m_pISetting;
    NmSetting::ISettingDrawDilg* m_pSettingDrawDilg;
    QVBoxLayout* m_pLayoutMain;
    QFrame* m_pFrameTool;
    QFrame* m_pFrameMark;
    QCheckBox* m_pCheckShowOrig;
    QCheckBox* m_pCheckShowTran;
    bool m_bUiBuilt;
};

} // namespace NmLrnMode
