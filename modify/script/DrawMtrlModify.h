/*
 * Declares the dialogue-page widget, which implements the material-pane interface on top of
 * WDrawMtrlModiPane. Settings calls are forwarded to the pane or answered with 0. Material, key
 * and layout calls are overridden here. The widget keeps the active dialogue position, which
 * ActvPos returns and sigDilgCountChanged carries, and it has signals for dialogue text changes
 * and clicks. The tool bar buttons are public members, and the scene-mode buttons form one group
 * whose clicked id reaches mBttnGroupSceneMode_buttonClicked.
 */
#pragma once
// The script pane of the dialogue page: dialogue numbers, the script editor and its tool bar
// (selecting, text editing and connecting modes; deleting a connection, refreshing the rows
// after connections changed).
#include "modify/script/DrawMtrlModiPane.h"
#include "modify/script/IDrawMtrlModiBase.h"
#include "mtrlinfo/common/ActvModiDilgPos.h"

class QButtonGroup;
class QFrame;
class QToolButton;

namespace UIDrawMtrl {

namespace UiDrawLabel {
class WDrawLabelDilgIndx;
}

// Derives from both the pane and the interface, so each interface call is routed to the pane or
// answered here.
class WDrawMtrlModify : public WDrawMtrlModiPane, public IDrawMtrlModiBase {
    Q_OBJECT
public:
    explicit WDrawMtrlModify(QWidget* aParent = nullptr);
    ~WDrawMtrlModify() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    // Only the pane stores the setting, so both bases see the same object.
    int SetSetting(NmSetting::ISettingDrawDilg* aSetting) override { return WDrawMtrlModiPane::SetSetting(aSetting); }
    // Loading and change notifications do nothing here; each reports 0.
    int LoadSetting() override { return 0; }
    int SettingChanged() override { return 0; }
    int MtrlOpened() override;
    int MtrlClosed() override;
    bool KeyPress(QKeyEvent* aEvent) override;
    int RefreshMtrl() override;

    int Relayout() override;
    int ScrollTo(int aDilgIndx) override;

    // Takes the position by value and keeps it in m_ActvPos.
    int SetActvDilgPos(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
    int RefreshDilgTimes(int aFrom, int aTo);

    // The reference stays valid only as long as this widget lives.
    const NmGlblDef::NmModiDilg::SActvModiDilgPos& ActvPos() const { return m_ActvPos; }
    UiDrawLabel::WDrawLabelDilgIndx* IndxLabel() const { return mIndxLabel; }

    QFrame* mFrameToolBar;

signals:
    void sigDilgCountChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
    void sigDilgTxtChanged(int aDilgIndx);
    void sigDilgItemClicked(int aSeekDilgIndx);

public slots:
    void mBttnGroupSceneMode_buttonClicked(int aId);
    void mBttnAddBefore_Clicked() {}
    void mBttnAddAfter_Clicked() {}
    void mBttnSentDel_Clicked() {}
    // The int parameter matches the one carried by the scene's ConnectionChanged signal.
    void mDrawScene_ConnectionChanged(int aNewDrawDilgCount);
    void mDrawScene_SelectedConnectChange(bool aSelValid);
    void mBttnDelConnect_Clicked();
    void mBttnRefresh_Clicked();

public:
    QToolButton* mBttnSeleDilg;
    QToolButton* mBttnConnect;
    QToolButton* mBttnModifyTxt;
    QFrame* mFrameRefresh;
    QToolButton* mBttnDelConnect;
    QToolButton* mBttnRefresh;
    QToolButton* mBttnAutoRefresh;
    QFrame* mFrameAddDel;
    QToolButton* mBttnAddBefore;
    QToolButton* mBttnAddAfter;
    QToolButton* mBttnSentDel;

private:
    void BuildToolBar();
    void SwitchMode(int aMode);
    void RefreshRows();

    // Returned as is by IndxLabel.
    UiDrawLabel::WDrawLabelDilgIndx* mIndxLabel;
    NmGlblDef::NmModiDilg::SActvModiDilgPos m_ActvPos;
    // Groups the mode buttons so that a click hands its id to mBttnGroupSceneMode_buttonClicked.
    QButtonGroup* mBttnGroupSceneMode;
};

} // namespace UIDrawMtrl
