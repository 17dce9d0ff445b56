#pragma once
// The program's main window: the tool buttons, the material explorer beside the area of the
// current mode frame, and the status bar. It owns the library manager, the material object, the
// user records and the settings for the whole run; it restores the user's learning environment
// when it is built (the material and the mode frame's content once the window has been painted)
// and stores it when it is closed.
#include "shell/main/ModeFrameFactory.h"

#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <array>

class QButtonGroup;
class QFrame;
class QLabel;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;

namespace NmLrnMode {
class ILrnModeFrame;
}
namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmMtrlMgr {
class IMtrlMgr;
class IMtrlMgrItem;
namespace UiListTree {
class TListAllWidget;
}
} // namespace NmMtrlMgr
namespace NmSetting {
class ISetting;
class ISettingGlbl;
} // namespace NmSetting
namespace NmUsrMgr {
class IUsrInfo;
class IUsrInfoGnrl;
class IUsrInfoHist;
} // namespace NmUsrMgr

namespace UIMain {

struct SLrnModeEntry {
    int mMode = 0;
    QWidget* mFrame = nullptr;
    NmLrnMode::ILrnModeFrame* mIntf = nullptr;
    QToolButton* mBttn = nullptr;
};

class TFormMain : public QWidget {
    Q_OBJECT

public:
    // aFactory makes the mode frames; empty gives the program's own.
    explicit TFormMain(QWidget* aParent = nullptr, TModeFrameFactory aFactory = {});
    ~TFormMain() override;

    static const int kLrnModeCount = 3;

    // The current mode id; -1 before the environment is restored.
    int CurMode() const;
    // Only the current mode's frame is there for the first paint; the others, without a frame
    // until then, follow the material opened after it.
    const SLrnModeEntry* ModeEntry(int aPos) const;
    NmMtrlMgr::UiListTree::TListAllWidget* Explorer() const { return mMnplMtrlFrame; }
    QStatusBar* StatusBar() const { return mStatusBar; }
    QToolButton* BttnLibMgr() const { return mBttnLibMgr; }
    QToolButton* BttnMtrlOpen() const { return mBttnMtrlOpen; }
    QToolButton* BttnHome() const { return mBttnHome; }
    QToolButton* BttnHelp() const { return mBttnHelp; }
    QToolButton* BttnAbout() const { return mBttnAbout; }
    NmMtrlInfo::IMtrlInfo* MtrlInfo() const { return m_pMtrlInfo; }
    NmMtrlMgr::IMtrlMgr* MtrlMgr() const { return m_pMtrlMgr; }
    NmSetting::ISetting* Setting() const { return m_pSetting; }

public slots:
    void mBttnLrnMode_Click(int aMode);
    void mBttnMultiUsr_Click();
    void mBttnMtrlOpen_Click();
    void mBttnLibMgr_clicked();
    void mMnplMtrlFrame_sigOpenNewMtrl(QString aNewMtrlDirBaseName);
    void mBttnHome_Click();
    void mBttnHelp_Click();
    void mBttnAbout_Click();
    void mTimerShowIntro_timeout();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateUi();
    QToolButton* CreateBttn(QWidget* aParent, const QString& aText);
    // A tool button's picture as it is drawn (twice the shown size) and scaled to the size it is
    // shown at, read from the disk.
    struct SBttnPicture {
        QImage mDrawn;
        QImage mShown;
    };
    using TBttnPictures = std::array<SBttnPicture, 8>;
    static SBttnPicture ReadBttnPicture(const QString& aPath);
    void InitBttnTips(const TBttnPictures& aPictures);
    void CreateMtrlObjs();
    void CreateModeFrames(const TModeFrameFactory& aFactory);
    // The frame of aEntry's mode, unless it is there already.
    void BuildModeFrame(SLrnModeEntry& aEntry);
    // What the start opens once the window has been painted.
    struct SStartMtrl {
        QString mPath;         // empty: none
        bool mShowMsg = true;  // "please open one" when none could be opened
        QString mEmptyLibText; // non-empty: the box that says the library is empty
    };
    void OpenUsr(int aUsrId);
    // After the first paint: the audio engine, the material chosen at start, the mode frame, then
    // the frames of the other modes.
    void FinishStart(const SStartMtrl& aStart);
    void CloseUsr();
    int Open_LoadMtrl(const QString& aPath);
    int GetTotalMtrlCount(NmMtrlMgr::IMtrlMgrItem* aItem, NmMtrlMgr::IMtrlMgrItem*& aFirst);
    void CheckMtrlDuration();
    void SetExplorerShown(bool aShown);
    // Saves and closes the loaded material; a failed save is shown.
    void SaveCloseMtrl();
    // A wizard is about to replace the material aMtrlBase: when it is the one open, it is closed
    // as the learner would close it, and reopened (the new one) once the wizard ends. A learner
    // who stays with unsaved edits keeps it open, and the wizard keeps it (*aKeep).
    void CloseReplacedMtrl(const QString& aMtrlBase, bool* aKeep);
    void ReopenReplacedMtrl();
    void ShowStatus(const QString& aText);
    void ShowEmptyLibBox(const QString& aText);

    // Widgets.
    QFrame* mFrameTool = nullptr;
    QToolButton* mBttnLibMgr = nullptr;
    QToolButton* mBttnMtrlOpen = nullptr;
    QToolButton* mBttnExtn = nullptr;
    QToolButton* mBttnListen = nullptr;
    QToolButton* mBttnModify = nullptr;
    QToolButton* mBttnHome = nullptr;
    QToolButton* mBttnHelp = nullptr;
    QToolButton* mBttnAbout = nullptr;
    QSplitter* mSplitter = nullptr;
    NmMtrlMgr::UiListTree::TListAllWidget* mMnplMtrlFrame = nullptr;
    QFrame* mFrameMode = nullptr;
    QStatusBar* mStatusBar = nullptr;
    QWidget* mModiContainer = nullptr;
    QButtonGroup* mBttnLrnMode = nullptr;
    QTimer* mTimerShowIntro = nullptr;
    bool m_TipsStarted = false;
    // The "no learning material" box of the first start; the tips wait until it is closed.
    QPointer<QMessageBox> m_pEmptyLibBox;
    QString m_EmptyLibStatus; // the status text of a start with an empty library, while shown
    bool m_bStartDue = false; // until FinishStart, after the window's first paint
    // Non-empty: the box that says the user records file was refused, shown once at start.
    QString m_UsrInfoRefusedText;
    QString m_ReplacedMtrl; // closed for a wizard that replaces it

    TModeFrameFactory m_ModeFrameFactory;
    SLrnModeEntry* m_pLrnModes = nullptr;
    int m_LrnModeCount = kLrnModeCount;
    SLrnModeEntry* m_pCurMode = nullptr;

    // Owned.
    NmMtrlMgr::IMtrlMgr* m_pMtrlMgr = nullptr;
    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo = nullptr;
    NmUsrMgr::IUsrInfo* m_pUsrInfo = nullptr;
    NmUsrMgr::IUsrInfoGnrl* m_pUsrInfoGnrl = nullptr;
    NmUsrMgr::IUsrInfoHist* m_pUsrInfoHist = nullptr;
    NmSetting::ISetting* m_pSetting = nullptr;
    NmSetting::ISettingGlbl* m_pSettingGlbl = nullptr;
};

} // namespace UIMain
