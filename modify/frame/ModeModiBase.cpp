/*
 * Implements what the modification pages share: a column of Undo, Redo, Reload and Save buttons,
 * the open and close sequence, and the handling of save, reload, undo and redo. Each derived page
 * supplies BuildUi, OpenAtMs, ReshowAtPos and GetCurTimeMs. The UI is built on the first Activate,
 * so SetMtrl and SetSetting only store their arguments until then, and InitUi forwards them after
 * BuildUi. m_bMtrlOpened marks an open view and m_bModified marks unsaved edits. The material's
 * history records the last position and each study period: OpenMtrl begins the period and
 * CloseMtrl ends it.
 */
#include "modify/frame/ModeModiBase.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/app/PictureFile.h"
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/widgets/ErrMsgBox.h"
#include "modify/script/IDrawMtrlModiBase.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/lrnmode/ILrnModeFrame.h"
#include "modify/playbase/IPlayMtrlModi.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace NmLrnMode {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TLrnModeModify");
} // namespace FILE_LOCAL

// Joins the translated text, a translated "Hotkey: " label and the name g_HotKeyTable gives for
// aKeyId, so the tip shows the key currently assigned.
QString HotKeyTip(const char* aText, int aKeyId)
{
    return FILE_LOCAL::Tr(aText) + QCoreApplication::translate("QtAppBase", "Hotkey: ") +
           g_HotKeyTable.GetKeyName(aKeyId);
}

int64_t NowS() { return QDateTime::currentSecsSinceEpoch(); }

void LogIn(const char* aFunc) { DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_LrnMode, -1, "++\n"); }
void LogOut(const char* aFunc) { DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_LrnMode, -1, "--\n"); }

// Buttons start disabled and never take focus; OpenMtrl, FlagModified and the button slots enable
// them later.
QToolButton* NewBttn(QWidget* aParent, const QString& aText, const char* aIcon, const QString& aTip)
{
    auto* bttn = new QToolButton(aParent);
    bttn->setEnabled(false);
    bttn->setFocusPolicy(Qt::NoFocus);
    bttn->setAutoRaise(true);
    bttn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bttn->setFixedSize(32, 32);
    bttn->setIconSize(QSize(24, 24));
    bttn->setText(aText);
    bttn->setIcon(PictureIcon(GetImagesDir() + QLatin1String(aIcon)));
    bttn->setToolTip(aTip);
    return bttn;
}

} // namespace

TModeModiBase::TModeModiBase(QWidget* aParent) : QWidget(aParent), m_ModeId(kLrnMode_None) {}

TModeModiBase::~TModeModiBase() = default;

bool TModeModiBase::IsMtrlLoaded() const { return m_IMtrlInfo != nullptr && m_IMtrlInfo->IsMtrlLoaded(); }

// A null aMtrlInfo clears all four pointers. Before the UI exists the children are not told;
// InitUi passes the stored material on after BuildUi.
int TModeModiBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_IMtrlInfo = aMtrlInfo;
    m_IMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_IMtrlInfoHist = aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr;
    m_IMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    if (m_bUiBuilt) {
        m_IDrawMtrlModi->SetMtrl(aMtrlInfo);
        m_IPlayMtrlModi->SetMtrl(aMtrlInfo);
    }
    return 0;
}

// Passes the pane m_ISettingDrawDilg, which a derived override must set before calling this.
int TModeModiBase::SetSetting(NmSetting::ISetting* aSetting)
{
    m_ISetting = aSetting;
    if (m_bUiBuilt) {
        m_IDrawMtrlModi->SetSetting(m_ISettingDrawDilg);
        m_IPlayMtrlModi->SetSetting(aSetting);
    }
    return 0;
}

int TModeModiBase::SetStartTimeMs(int aMs)
{
    m_StartTimeMs = aMs;
    return 0;
}

int TModeModiBase::LoadSetting() { return m_IDrawMtrlModi ? m_IDrawMtrlModi->LoadSetting() : 0; }

// Called once, from the first Activate. The four buttons and the separator are added first so that
// BuildUi can add its own below them. The material and setting given earlier reach the children
// only after BuildUi has created them, and m_bUiBuilt is set last so that SetMtrl and SetSetting
// forward from then on.
void TModeModiBase::InitUi()
{
    mFrameBttns = new QFrame(this);
    mFrameBttns->setFrameShape(QFrame::StyledPanel);
    mFrameBttns->setFrameShadow(QFrame::Raised);
    mLayoutBttns = new QVBoxLayout(mFrameBttns);
    mLayoutBttns->setSpacing(4);
    mLayoutBttns->setContentsMargins(0, 0, 16, 0);

    mBttnUndo = NewBttn(mFrameBttns, FILE_LOCAL::Tr("Undo"), NmResources::kImage_ModiMainUndo,
                        HotKeyTip("Undo the latest modification.\t", kHotKey_Undo));
    mBttnRedo = NewBttn(mFrameBttns, FILE_LOCAL::Tr("Redo"), NmResources::kImage_ModiMainRedo,
                        HotKeyTip("Redo the latest modification.\t", kHotKey_Redo));
    mBttnReload = NewBttn(mFrameBttns, FILE_LOCAL::Tr("Reload"), NmResources::kImage_ModiMainReload,
                          FILE_LOCAL::Tr("Reload from hard disk"));
    mBttnSave = NewBttn(mFrameBttns, FILE_LOCAL::Tr("Save"), NmResources::kImage_ModiMainSave,
                        HotKeyTip("Save to hard disk.  ", kHotKey_Save));
    auto* line = new QFrame(mFrameBttns);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    mLayoutBttns->addWidget(mBttnUndo);
    mLayoutBttns->addWidget(mBttnRedo);
    mLayoutBttns->addWidget(mBttnReload);
    mLayoutBttns->addWidget(mBttnSave);
    mLayoutBttns->addSpacing(10);
    mLayoutBttns->addWidget(line);

    connect(mBttnUndo, &QToolButton::clicked, this, &TModeModiBase::mBttnUndo_clicked);
    connect(mBttnRedo, &QToolButton::clicked, this, &TModeModiBase::mBttnRedo_clicked);
    connect(mBttnReload, &QToolButton::clicked, this, &TModeModiBase::mBttnReload_Clicked);
    connect(mBttnSave, &QToolButton::clicked, this, &TModeModiBase::mBttnSave_Clicked);

    BuildUi();
    if (m_IMtrlInfo) {
        m_IDrawMtrlModi->SetMtrl(m_IMtrlInfo);
        m_IPlayMtrlModi->SetMtrl(m_IMtrlInfo);
    }
    if (m_ISetting) {
        m_IDrawMtrlModi->SetSetting(m_ISettingDrawDilg);
        m_IPlayMtrlModi->SetSetting(m_ISetting);
    }
    mFrameBttns->setEnabled(false);
    m_bUiBuilt = true;
}

// The UI is built on the first call. With no loaded material, the pane is shown closed and the
// buttons stay disabled.
int TModeModiBase::Activate()
{
    const char* const kFunc = DBG_FUNC_NAME;
    LogIn(kFunc);
    if (!m_bUiBuilt)
        InitUi();
    // Still open: a close the learner refused; opening again would forget the unsaved edits.
    if (m_bMtrlOpened) {
        LogOut(kFunc);
        return 0;
    }
    LoadSetting();
    m_IPlayMtrlModi->iActivate();
    if (IsMtrlLoaded()) {
        OpenMtrl();
    } else {
        m_IDrawMtrlModi->MtrlClosed();
        mFrameBttns->setEnabled(false);
    }
    LogOut(kFunc);
    return 0;
}

// A refused close returns kLrnModeFrame_Stayed before the play frame is deactivated, so the page
// stays as it was. A -1 from CloseMtrl still lets deactivation go on.
int TModeModiBase::DeActivate()
{
    const char* const kFunc = DBG_FUNC_NAME;
    LogIn(kFunc);
    if (IsMtrlLoaded() && CloseMtrl() == kLrnModeFrame_Stayed) {
        LogOut(kFunc);
        return kLrnModeFrame_Stayed;
    }
    if (m_bUiBuilt)
        m_IPlayMtrlModi->iDeActivate();
    LogOut(kFunc);
    return 0;
}

int TModeModiBase::OpenMtrl()
{
    const char* const kFunc = DBG_FUNC_NAME;
    LogIn(kFunc);
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return -1;
    if (m_bMtrlOpened) // see Activate
        return 0;
    // A start time from SetStartTimeMs is used once and then reset to -1. Otherwise the mode's
    // last recorded position is used, and a missing or negative one gives 0. E.g.
    // SetStartTimeMs(7000) opens at 7000, and the next open goes to the position recorded at
    // close.
    int startMs = m_StartTimeMs;
    if (startMs != -1) {
        m_StartTimeMs = -1;
    } else {
        startMs = -1;
        m_IMtrlInfoHist->getLrnModeLastPos(m_ModeId, &startMs);
        if (startMs < 0)
            startMs = 0;
    }
    // The view opens first; then the study period begins and the undo list is cleared, so the page
    // starts unmodified with every edit button off.
    OpenAtMs(startMs);
    mFrameBttns->setEnabled(true);
    m_bMtrlOpened = true;
    m_StudyBeginS = NowS();
    m_IMtrlInfoHist->BeginLrnMode(m_ModeId, m_StudyBeginS);
    DisableEditBttns();
    m_bModified = false;
    m_IMtrlInfoModify->ClearUndoRedoList();
    LogOut(kFunc);
    return 0;
}

int TModeModiBase::CloseMtrl()
{
    const char* const kFunc = DBG_FUNC_NAME;
    LogIn(kFunc);
    if (!IsMtrlLoaded() || !m_bMtrlOpened)
        return -1;
    // The position is read before CtrlStop and clamped, so a -1 position is stored as 0.
    int ms = GetCurTimeMs();
    if (ms < 0)
        ms = 0;
    CtrlStop();
    // The position and the study period are recorded after a reload that discards the edits,
    // so that the reload does not discard them too; and before a save, so that it stores them.
    bool recorded = false;
    if (m_bModified) {
        // Escape and the box's close button answer Cancel: the edits stay, and so does the page.
        const QMessageBox::StandardButtons bttns = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        QMessageBox::StandardButton answer =
            QMessageBox::question(this, QCoreApplication::translate("QtAppBase", "Question"),
                                  FILE_LOCAL::Tr("Material is changed, Saved to hard disk?"), bttns, QMessageBox::Save);
        // The study period is recorded once, before the first save attempt, and a failed save asks
        // again. E.g. a failed save followed by Discard: recorded becomes true, the reload clears
        // it, and RecordStudyEnd runs again after the reload.
        while (answer == QMessageBox::Save) {
            if (!recorded) {
                RecordStudyEnd(ms);
                recorded = true;
            }
            if (SaveMtrl() == 0)
                break;
            // The edits would be lost without a word: the user chooses again.
            answer = QMessageBox::question(
                this, QCoreApplication::translate("QtAppBase", "Question"),
                FILE_LOCAL::Tr("The material could not be saved. Save again, or discard the changes?"), bttns,
                QMessageBox::Save);
        }
        if (answer != QMessageBox::Save && answer != QMessageBox::Discard) {
            // The study period goes on from here; a failed save's record of it was ended.
            if (recorded) {
                m_StudyBeginS = NowS();
                m_IMtrlInfoHist->BeginLrnMode(m_ModeId, m_StudyBeginS);
            }
            LogOut(kFunc);
            return kLrnModeFrame_Stayed;
        }
        if (answer == QMessageBox::Discard) {
            ReloadMtrl();
            recorded = false;
        }
        m_bModified = false;
        DisableEditBttns();
    }
    // If the reload failed there is no loaded material left, and RecordStudyEnd then records
    // nothing.
    if (!recorded)
        RecordStudyEnd(ms);
    CloseView();
    LogOut(kFunc);
    return 0;
}

// Stores aMs as the mode's last position and ends the study period at the current second; it does
// nothing once the material is unloaded.
void TModeModiBase::RecordStudyEnd(int aMs)
{
    if (!IsMtrlLoaded())
        return;
    m_IMtrlInfoHist->setLrnModeLastPos(m_ModeId, aMs);
    m_IMtrlInfoHist->EndLrnMode(m_ModeId, NowS());
}

// Leaves m_bModified alone; callers that drop the edits clear it themselves.
void TModeModiBase::CloseView()
{
    m_IPlayMtrlModi->iCloseMtrl();
    m_IDrawMtrlModi->MtrlClosed();
    mFrameBttns->setEnabled(false);
    m_bMtrlOpened = false;
}

int TModeModiBase::CtrlStop()
{
    LogIn(DBG_FUNC_NAME);
    if (!m_bMtrlOpened)
        return -1;
    m_IPlayMtrlModi->CtrlStop();
    LogOut(DBG_FUNC_NAME);
    return 0;
}

bool TModeModiBase::KeyPress(QKeyEvent* aEvent)
{
    // The play frame's, the pane's and the edit hotkeys all work on an open material.
    if (!m_bMtrlOpened)
        return false;
    // The children are asked first, so a key they handle never reaches the edit hotkeys.
    if (m_IPlayMtrlModi->HandleKey(aEvent))
        return true;
    if (m_IDrawMtrlModi->KeyPress(aEvent))
        return true;
    // The key code and the modifier bits are combined into one value for IsKey, e.g. Qt::Key_S |
    // Qt::ControlModifier for S with Ctrl.
    const int key = aEvent->key() | int(aEvent->modifiers());
    if (g_HotKeyTable.IsKey(kHotKey_Undo, key))
        mBttnUndo_clicked();
    else if (g_HotKeyTable.IsKey(kHotKey_Redo, key))
        mBttnRedo_clicked();
    else if (g_HotKeyTable.IsKey(kHotKey_Save, key))
        mBttnSave_Clicked();
    else
        return false;
    return true;
}

// Called by the derived pages on each edit: SetModified turns Save and Reload on, Undo is turned
// on and Redo off.
void TModeModiBase::FlagModified()
{
    SetModified(true);
    mBttnUndo->setEnabled(true);
    mBttnRedo->setEnabled(false);
}

// Called from BuildUi after any extra column widgets, since the stretch added here sits below
// everything added before it. The play frame and the row of buttons and pane share the height with
// stretch factors 1 to 2.
void TModeModiBase::LayOutPage(QWidget* aPlayFrame, QWidget* aDrawPane)
{
    aDrawPane->setMinimumSize(500, 240);
    aDrawPane->setFocusPolicy(Qt::NoFocus);
    mLayoutBttns->addStretch(1);
    // The column keeps the width of its buttons; the pane takes the rest.
    mFrameBttns->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout();
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mFrameBttns);
    row->addWidget(aDrawPane);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aPlayFrame, 1);
    layout->addLayout(row, 2);
    aDrawPane->setFocus();
}

void TModeModiBase::SetModified(bool aModified)
{
    m_bModified = aModified;
    mBttnSave->setEnabled(aModified);
    mBttnReload->setEnabled(aModified);
}

// After an undo or redo, the page counts as modified only when it is away from the saved mark.
// E.g. save, then edit, then undo returns to the mark, and Save and Reload go off.
void TModeModiBase::ShowSavedState() { SetModified(!m_IMtrlInfoModify->IsAtSavedState()); }

void TModeModiBase::DisableEditBttns()
{
    mBttnSave->setEnabled(false);
    mBttnReload->setEnabled(false);
    mBttnUndo->setEnabled(false);
    mBttnRedo->setEnabled(false);
}

// When IsMtrlOpenElsewhere is true nothing is written, and the nonzero kMtrlErr_Unwritable makes
// CloseMtrl ask again. On success the undo list's saved mark is set, for ShowSavedState to compare
// against.
int TModeModiBase::SaveMtrl()
{
    if (m_IMtrlInfo->IsMtrlOpenElsewhere()) {
        // Not a fault of the disk: the other copy holds the material, and this one never writes it.
        QMessageBox::warning(this, FILE_LOCAL::Tr("Material in use"),
                             FILE_LOCAL::Tr("The material \"%1\" is open in another running Parlavista and is "
                                            "not saved from this one.\n\nClose it there and open it here again "
                                            "to save your changes.")
                                 .arg(m_IMtrlInfo->GetMtrlName()));
        return kMtrlErr_Unwritable;
    }
    const int result = m_IMtrlInfo->UpdateToMtrlFile();
    if (result != 0) {
        const QString base = m_IMtrlInfo->GetMtrlFileBase();
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_LrnMode, 0, "saving %s failed: 0x%x\n",
                QFile::encodeName(base).constData(), unsigned(result));
        ShowMtrlErrMsgBox(result, base, this);
        return result;
    }
    m_IMtrlInfoModify->MarkSavedState();
    return 0;
}

// The file name is read before the reload so that the error message can still name it. A zero
// result with nothing loaded also counts as failure and is reported as kMtrlErr_Unexpected. On
// success the undo list is cleared, since the edits it held are gone.
bool TModeModiBase::ReloadMtrl()
{
    const QString base = m_IMtrlInfo->GetMtrlFileBase();
    const int result = m_IMtrlInfo->ReloadMtrlFile();
    if (result != 0 || !IsMtrlLoaded()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_LrnMode, 0, "reloading %s failed: 0x%x\n",
                QFile::encodeName(base).constData(), unsigned(result));
        ShowMtrlErrMsgBox(result != 0 ? result : int(kMtrlErr_Unexpected), base, this);
        return false;
    }
    m_IMtrlInfoModify->ClearUndoRedoList();
    // The reload read the history as stored, without the study period this page opened.
    m_IMtrlInfoHist->BeginLrnMode(m_ModeId, m_StudyBeginS);
    return true;
}

// A failed save has already shown its message, and it leaves the edit buttons and the modified
// state as they were.
void TModeModiBase::mBttnSave_Clicked()
{
    setFocus();
    if (!m_bMtrlOpened)
        return;
    if (SaveMtrl() != 0)
        return;
    m_bModified = false;
    DisableEditBttns();
}

void TModeModiBase::mBttnUndo_clicked()
{
    setFocus();
    if (!m_bMtrlOpened)
        return;
    // more and ms keep their start values when the undo list leaves them unset, and an ms of -1
    // reshows at the current position. A failed undo is only logged, and the page is reshown
    // anyway.
    bool more = true;
    int ms = -1;
    const int result = m_IMtrlInfoModify->Undo(&more, &ms);
    if (result != 0)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_LrnMode, 0, "undo failed: 0x%x\n", unsigned(result));
    ReshowAtPos(&ms);
    mBttnUndo->setEnabled(more);
    mBttnRedo->setEnabled(true);
    ShowSavedState();
}

// The mirror of undo: the Redo button follows more, and Undo is turned on.
void TModeModiBase::mBttnRedo_clicked()
{
    setFocus();
    if (!m_bMtrlOpened)
        return;
    bool more = true;
    int ms = -1;
    const int result = m_IMtrlInfoModify->Redo(&more, &ms);
    if (result != 0)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_LrnMode, 0, "redo failed: 0x%x\n", unsigned(result));
    ReshowAtPos(&ms);
    mBttnRedo->setEnabled(more);
    mBttnUndo->setEnabled(true);
    ShowSavedState();
}

// Without edits nothing is reloaded and only the buttons are turned off. With edits and a Yes, the
// material is reloaded and reshown at the current position; No is the default answer.
void TModeModiBase::mBttnReload_Clicked()
{
    setFocus();
    if (!m_bMtrlOpened)
        return;
    if (m_bModified) {
        const QMessageBox::StandardButton answer =
            QMessageBox::question(this, QCoreApplication::translate("QtAppBase", "Question"),
                                  FILE_LOCAL::Tr("Material is changed. Are you sure to load from hard disk?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        if (!ReloadMtrl()) {
            // Nothing is left to show: the file went away or no longer reads.
            CloseView();
            m_bModified = false;
            DisableEditBttns();
            return;
        }
        ReshowAtPos(nullptr);
        m_bModified = false;
    }
    DisableEditBttns();
}

} // namespace NmLrnMode
