#pragma once
// The base of both modification pages: the material's parts, the button column (Undo, Redo,
// Reload, Save), whether the page holds unsaved edits, the study period in the history, the
// save prompt on close and the hotkeys. A page adds a play frame and a script pane and reaches
// both only through their interfaces.
#include "modify/frame/IModiModeFrame.h"

#include <QWidget>

#include <cstdint>

class QFrame;
class QToolButton;
class QVBoxLayout;

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoHist;
class IMtrlInfoModify;
} // namespace NmMtrlInfo
namespace NmSetting {
class ISettingDrawDilg;
}
namespace NmPlayMtrl {
class IPlayMtrlModi;
}
namespace UIDrawMtrl {
class IDrawMtrlModiBase;
}

namespace NmLrnMode {

class TModeModiBase : public QWidget, public IModiModeFrame {
    Q_OBJECT
    Q_INTERFACES(NmLrnMode::IModiModeFrame)

public:
    explicit TModeModiBase(QWidget* aParent = nullptr);
    ~TModeModiBase() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int SetSetting(NmSetting::ISetting* aSetting) override;
    int SetStartTimeMs(int aMs) override;
    int Activate() override;
    int DeActivate() override;
    int OpenMtrl() override;
    int CloseMtrl() override;
    int CtrlStop() override;
    bool KeyPress(QKeyEvent* aEvent) override;

    virtual int LoadSetting();

    bool IsModified() const { return m_bModified; }
    bool IsMtrlOpened() const { return m_bMtrlOpened; }
    QFrame* FrameBttns() const { return mFrameBttns; }
    QToolButton* BttnUndo() const { return mBttnUndo; }
    QToolButton* BttnRedo() const { return mBttnRedo; }
    QToolButton* BttnReload() const { return mBttnReload; }
    QToolButton* BttnSave() const { return mBttnSave; }

public slots:
    void mBttnSave_Clicked();
    void mBttnUndo_clicked();
    void mBttnRedo_clicked();
    void mBttnReload_Clicked();

protected:
    // Creates the play frame and the script pane, sets m_IPlayMtrlModi and m_IDrawMtrlModi,
    // appends to the button column (mLayoutBttns) and makes the connections. Runs once.
    virtual int BuildUi() = 0;
    // Opens the page's widgets on the loaded material at aMs.
    virtual int OpenAtMs(int aMs) = 0;
    // Shows the material again after Undo, Redo or Reload: at *aMs, or at the current position
    // when aMs is null or *aMs is -1.
    virtual int ReshowAtPos(int* aMs) = 0;

    // An edit reached the material: the page holds unsaved edits, which may be undone.
    void FlagModified();
    // The page's layout (from BuildUi): the play frame above, the button column and the
    // script pane below it.
    void LayOutPage(QWidget* aPlayFrame, QWidget* aDrawPane);
    bool IsMtrlLoaded() const;

    int m_ModeId;
    NmMtrlInfo::IMtrlInfo* m_IMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_IMtrlInfoFixed = nullptr;
    NmMtrlInfo::IMtrlInfoHist* m_IMtrlInfoHist = nullptr;
    NmMtrlInfo::IMtrlInfoModify* m_IMtrlInfoModify = nullptr;
    NmSetting::ISetting* m_ISetting = nullptr;
    NmSetting::ISettingDrawDilg* m_ISettingDrawDilg = nullptr;
    UIDrawMtrl::IDrawMtrlModiBase* m_IDrawMtrlModi = nullptr;
    NmPlayMtrl::IPlayMtrlModi* m_IPlayMtrlModi = nullptr;
    QFrame* mFrameBttns = nullptr;
    QVBoxLayout* mLayoutBttns = nullptr;
    QToolButton* mBttnReload = nullptr;
    QToolButton* mBttnSave = nullptr;
    QToolButton* mBttnUndo = nullptr;
    QToolButton* mBttnRedo = nullptr;
    bool m_bMtrlOpened = false;
    bool m_bModified = false;
    bool m_bUiBuilt = false;
    int m_StartTimeMs = -1;

private:
    void InitUi();
    // Modified or not as the undo history stands against the last save.
    void ShowSavedState();
    void SetModified(bool aModified);
    void DisableEditBttns();
    // Saves; on failure tells the user why and returns the code.
    int SaveMtrl();
    // Reloads the material from disk, forgetting the edits; the study period stays open.
    // False when the material could not be loaded again.
    bool ReloadMtrl();
    // Stores the last position and ends the study period.
    void RecordStudyEnd(int aMs);
    // The page stops showing the material (the material object may still hold it).
    void CloseView();

    // The calendar second the current study period started at.
    int64_t m_StudyBeginS = 0;
};

} // namespace NmLrnMode
