/*
 * Runs the dialogue-modifying page's pane. The dialogue index column and the scene sit above a
 * tool bar of mode buttons, add and delete buttons, and a frame of refresh and delete-connection
 * buttons. SwitchMode sets the scene mode, the check states of the mode buttons and the visibility
 * of the refresh frame together, and both button clicks and hotkeys go through it. SetActvDilgPos
 * stores the active dialogue position, and Relayout, RefreshMtrl and the connection handler read
 * it back; the connection handler also recomputes its index after the scene changes. Most scene
 * signals are forwarded as the pane's own.
 */
#include "modify/script/DrawMtrlModify.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/app/PictureFile.h"
#include "foundation/app/Translate.h"
#include "modify/script/DrawScriptModi.h"
#include "modify/script/DrawScriptModiView.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/script/CalcPrgpDlmt.h"
#include "study/script/DrawLabelDilgIndx.h"
#include "resources/ImageNames.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace UIDrawMtrl {

using UiDrawScriptModi::kSceneMode_Connect;
using UiDrawScriptModi::kSceneMode_ModifyTxt;
using UiDrawScriptModi::kSceneMode_SeleDilg;
using namespace NmGlblDef::NmModiDilg;

namespace {
namespace FILE_LOCAL {
// Translation context shared by the texts and tool tips of the tool bar.
constexpr NmApp::CTr Tr("TDrawDilgModify");
} // namespace FILE_LOCAL

QString TrHotKey(const char* aText, int aHotKey)
{
    // Tool tip text: the translated description, followed by the hotkey's current name from the
    // hotkey table.
    return FILE_LOCAL::Tr(aText) + QCoreApplication::translate("QtAppBase", "Hotkey: ") +
           g_HotKeyTable.GetKeyName(aHotKey);
}

QToolButton* MakeButton(QWidget* aParent, const QString& aText, const QString& aTip, const char* aIcon,
                        bool aCheckable = false)
{
    auto* bttn = new QToolButton(aParent);
    // No button takes focus, so focus stays where the pane put it.
    bttn->setFocusPolicy(Qt::NoFocus);
    bttn->setAutoRaise(true);
    bttn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bttn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bttn->setMinimumSize(24, 24);
    bttn->setMaximumSize(32, 32);
    bttn->setIconSize(QSize(24, 24));
    bttn->setText(aText);
    bttn->setToolTip(aTip);
    bttn->setIcon(PictureIcon(GetImagesDir() + QLatin1String(aIcon)));
    bttn->setCheckable(aCheckable);
    return bttn;
}

QFrame* MakeButtonFrame(QWidget* aParent, std::initializer_list<QToolButton*> aButtons)
{
    auto* frame = new QFrame(aParent);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    frame->setMinimumHeight(32);
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* bttn : aButtons) {
        // Buttons made with another parent are moved into the frame, which then owns them.
        bttn->setParent(frame);
        layout->addWidget(bttn);
    }
    return frame;
}
} // namespace

WDrawMtrlModify::WDrawMtrlModify(QWidget* aParent)
    : WDrawMtrlModiPane(aParent), mFrameToolBar(nullptr),
      mIndxLabel(new UiDrawLabel::WDrawLabelDilgIndx(this)), m_ActvPos{kActvModiDilgPos_None, -1, -1, -1},
      mBttnGroupSceneMode(new QButtonGroup)
{
    // The index column becomes the pane's column before the tool bar is built; the tool bar sits 8
    // pixels under the script row.
    QLayout* row = BuildScriptRow(mIndxLabel);
    BuildToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addWidget(mFrameToolBar);

    // A click in the index column is passed on as the base's sigSynchSeek.
    connect(mIndxLabel, &UiDrawLabel::WDrawLabelPosBase::sigLabelDilgClicked, this, &WDrawMtrlBase::sigSynchSeek);
    connect(mDrawScene, &UiDrawScriptModi::WDrawScriptModi::sigDilgItemClicked, this,
            &WDrawMtrlModify::sigDilgItemClicked);
    connect(mDrawScene, &UiDrawScriptModi::WDrawScriptModi::ConnectionChanged, this,
            &WDrawMtrlModify::mDrawScene_ConnectionChanged);
    connect(mDrawScene, &UiDrawScriptModi::WDrawScriptModi::sigDilgTxtChanged, this,
            &WDrawMtrlModify::sigDilgTxtChanged);
    connect(mDrawScene, &UiDrawScriptModi::WDrawScriptModi::SelectedConnectChange, this,
            &WDrawMtrlModify::mDrawScene_SelectedConnectChange);
    connect(mBttnDelConnect, &QToolButton::clicked, this, &WDrawMtrlModify::mBttnDelConnect_Clicked);
    connect(mBttnRefresh, &QToolButton::clicked, this, &WDrawMtrlModify::mBttnRefresh_Clicked);
    connect(mBttnAddBefore, &QToolButton::clicked, this, &WDrawMtrlModify::mBttnAddBefore_Clicked);
    connect(mBttnAddAfter, &QToolButton::clicked, this, &WDrawMtrlModify::mBttnAddAfter_Clicked);
    connect(mBttnSentDel, &QToolButton::clicked, this, &WDrawMtrlModify::mBttnSentDel_Clicked);
    connect(mBttnGroupSceneMode, &QButtonGroup::idClicked, this, &WDrawMtrlModify::mBttnGroupSceneMode_buttonClicked);

    // Nothing on the tool bar works until a material is opened. The add and delete frame starts
    // hidden, and with auto refresh checked, connection changes rebuild the rows at once.
    mFrameToolBar->setEnabled(false);
    mFrameAddDel->hide();
    mBttnAutoRefresh->setChecked(true);
    // Starts in the selecting mode, with the buttons checked to match.
    SwitchMode(kSceneMode_SeleDilg);
}

WDrawMtrlModify::~WDrawMtrlModify()
{
    // The page may have deleted the tool bar it took over: the scene, deleted after this body,
    // must not reach its buttons.
    QObject::disconnect(mDrawScene, nullptr, this, nullptr);
    // The group was created without a parent, so nothing else deletes it.
    delete mBttnGroupSceneMode;
}

void WDrawMtrlModify::BuildToolBar()
{
    mFrameToolBar = new QFrame(this);
    mFrameToolBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    mBttnSeleDilg = MakeButton(mFrameToolBar, FILE_LOCAL::Tr("SeleDilg"),
                               TrHotKey("change to selecting dialogue mode.  ", kHotKey_SelectMode),
                               NmResources::kImage_ModiPoint, true);
    mBttnModifyTxt = MakeButton(mFrameToolBar, FILE_LOCAL::Tr("ModifyTxt"),
                                TrHotKey("change to modifying text mode.  ", kHotKey_ModifyTxtMode),
                                NmResources::kImage_ModiEdit, true);
    mBttnConnect = MakeButton(mFrameToolBar, FILE_LOCAL::Tr("Connect"),
                              TrHotKey("change to connecting mode.  ", kHotKey_ConnectMode),
                              NmResources::kImage_ModiConnect, true);
    // These buttons start with the pane as parent and are moved into their frames below.
    mBttnAddBefore =
        MakeButton(this, FILE_LOCAL::Tr("Add Before"), FILE_LOCAL::Tr("insert a dialogue BEFORE current dialogue"),
                   NmResources::kImage_ModiAddbefore);
    mBttnAddAfter =
        MakeButton(this, FILE_LOCAL::Tr("Add After"), FILE_LOCAL::Tr("insert a dialogue AFTER current dialogue"),
                   NmResources::kImage_ModiAddafter);
    mBttnSentDel = MakeButton(this, FILE_LOCAL::Tr("Delete"), FILE_LOCAL::Tr("delete current dialogue"),
                              NmResources::kImage_ModiDeldiag);
    mBttnDelConnect =
        MakeButton(this, FILE_LOCAL::Tr("Delete"), FILE_LOCAL::Tr("delete the selected connection (arrow)"),
                   NmResources::kImage_ModiDelConn);
    // The Delete key acts as a click on this button.
    mBttnDelConnect->setShortcut(QKeySequence(Qt::Key_Delete));
    mBttnRefresh =
        MakeButton(this, FILE_LOCAL::Tr("Refresh"), FILE_LOCAL::Tr("refresh"), NmResources::kImage_ModiRefresh);
    mBttnAutoRefresh = MakeButton(this, FILE_LOCAL::Tr("AutoRefresh"), FILE_LOCAL::Tr("auto refresh"),
                                  NmResources::kImage_ModiAutoRefresh, true);
    mFrameAddDel = MakeButtonFrame(mFrameToolBar, {mBttnAddBefore, mBttnAddAfter, mBttnSentDel});
    mFrameRefresh = MakeButtonFrame(mFrameToolBar, {mBttnAutoRefresh, mBttnRefresh, mBttnDelConnect});

    // Button ids are the scene modes, so idClicked hands SwitchMode the mode directly.
    mBttnGroupSceneMode->addButton(mBttnSeleDilg, kSceneMode_SeleDilg);
    mBttnGroupSceneMode->addButton(mBttnConnect, kSceneMode_Connect);
    mBttnGroupSceneMode->addButton(mBttnModifyTxt, kSceneMode_ModifyTxt);
    // The group is not exclusive, so a click can uncheck the checked button; SwitchMode then sets
    // all three check states itself.
    mBttnGroupSceneMode->setExclusive(false);

    auto* separator = new QFrame(mFrameToolBar);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(mFrameToolBar);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(10);
    layout->addWidget(mBttnSeleDilg);
    layout->addWidget(mBttnModifyTxt);
    layout->addWidget(mBttnConnect);
    layout->addSpacing(10);
    layout->addWidget(separator);
    layout->addSpacing(10);
    layout->addWidget(mFrameAddDel);
    layout->addWidget(mFrameRefresh);
}

int WDrawMtrlModify::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) { return WDrawMtrlModiPane::SetMtrl(aMtrlInfo); }

int WDrawMtrlModify::MtrlOpened()
{
    WDrawMtrlModiPane::MtrlOpened();
    ClearScript();
    mFrameToolBar->setEnabled(true);
    // Without the fixed material the kind counts as other. Only the text and VobSub kinds change
    // the buttons.
    const EnDilgKind kind = m_pMtrlInfoFixed ? m_pMtrlInfoFixed->getDilgKind() : kDilgKind_Other;
    // Text can be edited and dialogues added only for text material, VobSub disables those three
    // buttons, and any other kind keeps their states.
    if (kind == kDilgKind_Txt || kind == kDilgKind_VobSub) {
        const bool text = kind == kDilgKind_Txt;
        mBttnModifyTxt->setEnabled(text);
        mBttnAddBefore->setEnabled(text);
        mBttnAddAfter->setEnabled(text);
    }
    return 0;
}

int WDrawMtrlModify::MtrlClosed()
{
    WDrawMtrlModiPane::MtrlClosed();
    ClearScript();
    mFrameToolBar->setEnabled(false);
    return 0;
}

void WDrawMtrlModify::SwitchMode(int aMode)
{
    // Focus returns to the pane, since the view and buttons take none.
    setFocus();
    mDrawScene->SetSceneMode(aMode);
    // The refresh frame shows only in connecting mode. Its refresh and delete-connection buttons
    // start disabled in any new mode until a connection is changed or selected.
    mFrameRefresh->setVisible(aMode == kSceneMode_Connect);
    mBttnSeleDilg->setChecked(aMode == kSceneMode_SeleDilg);
    mBttnModifyTxt->setChecked(aMode == kSceneMode_ModifyTxt);
    mBttnConnect->setChecked(aMode == kSceneMode_Connect);
    mBttnDelConnect->setEnabled(false);
    mBttnRefresh->setEnabled(false);
}

void WDrawMtrlModify::mBttnGroupSceneMode_buttonClicked(int aId) { SwitchMode(aId); }

bool WDrawMtrlModify::KeyPress(QKeyEvent* aEvent)
{
    // Keys the base handles are not checked against the mode hotkeys.
    if (WDrawMtrlModiPane::KeyPress(aEvent))
        return true;
    // The key and its modifiers are combined into one code for the hotkey table.
    const int key = aEvent->key() | int(aEvent->modifiers());
    if (g_HotKeyTable.IsKey(kHotKey_SelectMode, key))
        SwitchMode(kSceneMode_SeleDilg);
    else if (g_HotKeyTable.IsKey(kHotKey_ModifyTxtMode, key))
        SwitchMode(kSceneMode_ModifyTxt);
    else if (g_HotKeyTable.IsKey(kHotKey_ConnectMode, key))
        SwitchMode(kSceneMode_Connect);
    else
        return false;
    // Returns true only for a mode hotkey; other keys are left to the caller.
    return true;
}

int WDrawMtrlModify::Relayout()
{
    // Lays out around the active dialogue index; -1 means no dialogue is active.
    const int a = m_ActvPos.mDilgIndx;
    if (!isVisible() || a == -1)
        return 0;
    LayoutAround(a);
    if (m_VisibleDilgCount <= 0)
        LayoutRows(a, false);
    m_pScrollBar->setValue(a);
    return 0;
}

int WDrawMtrlModify::ScrollTo(int aDilgIndx) { return ScrollToFirst(aDilgIndx); }

int WDrawMtrlModify::SetActvDilgPos(SActvModiDilgPos a_ActvPos)
{
    // The dialogue is brought into view before the position is stored, and both connection buttons
    // are turned off for the new position.
    EnsureDilgVisible(a_ActvPos.mDilgIndx);
    mBttnRefresh->setEnabled(false);
    mBttnDelConnect->setEnabled(false);
    m_ActvPos = a_ActvPos;
    SDilgPos pos{kDilgPos_Unset, -1, -1};
    if (m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded())
        CalcDilgPosByMs((a_ActvPos.mBeginMs + a_ActvPos.mEndMs) / 2, m_pMtrlInfoFixed, &pos);
    // With no active position the column shows no mark, but it keeps whatever index and time were
    // found.
    if (a_ActvPos.mType == kActvModiDilgPos_None)
        pos.mType = kDilgPos_Unset;
    mIndxLabel->SetPos(pos.mType, pos.mDilgIndx, pos.mMs);
    return 0;
}

int WDrawMtrlModify::RefreshDilgTimes(int aFrom, int aTo) { return mDrawScene->RefreshDilgTimes(aFrom, aTo); }

int WDrawMtrlModify::RefreshMtrl()
{
    m_pScrollBar->setMaximum(DilgCount());
    m_pCalcPrgpDlmt->Calculate();
    // Relayout runs on the stored dialogue index before the type is cleared.
    Relayout();
    m_ActvPos.mType = kActvModiDilgPos_None;
    SDilgPos pos{kDilgPos_Unset, -1, -1};
    if (m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded())
        CalcDilgPosByMs((m_ActvPos.mBeginMs + m_ActvPos.mEndMs) / 2, m_pMtrlInfoFixed, &pos);
    // The column is given no mark, but it gets the dialogue and time at the middle of the stored
    // span.
    mIndxLabel->SetPos(kDilgPos_Unset, pos.mDilgIndx, pos.mMs);
    mBttnRefresh->setEnabled(false);
    mBttnDelConnect->setEnabled(false);
    return 0;
}

void WDrawMtrlModify::mDrawScene_SelectedConnectChange(bool aSelValid) { mBttnDelConnect->setEnabled(aSelValid); }

void WDrawMtrlModify::mBttnDelConnect_Clicked()
{
    setFocus();
    // When the modify interface exists, BeginCommand and EndCommand enclose the whole deletion,
    // however many connections are selected.
    if (m_IMtrlInfoModify)
        m_IMtrlInfoModify->BeginCommand();
    mDrawScene->DeleteSelConnections();
    mBttnDelConnect->setEnabled(false);
    if (m_IMtrlInfoModify)
        m_IMtrlInfoModify->EndCommand();
}

void WDrawMtrlModify::RefreshRows()
{
    // Delimiters are recalculated before the relayout that reads them, and the refresh button goes
    // off because nothing is pending.
    m_pCalcPrgpDlmt->Calculate();
    Relayout();
    m_pScrollBar->setMaximum(DilgCount());
    mBttnRefresh->setEnabled(false);
}

void WDrawMtrlModify::mBttnRefresh_Clicked()
{
    setFocus();
    RefreshRows();
}

void WDrawMtrlModify::mDrawScene_ConnectionChanged(int aNewDrawDilgCount)
{
    // With auto refresh on, the rows are rebuilt at once. Otherwise the refresh button marks a
    // pending rebuild, and the visible count is taken from the scene until then.
    if (mBttnAutoRefresh->isChecked()) {
        RefreshRows();
    } else {
        mBttnRefresh->setEnabled(true);
        m_VisibleDilgCount = aNewDrawDilgCount;
    }
    // The active dialogue index is looked up again at the middle of the kept span; if the material
    // isn't loaded it becomes -1. The type is cleared either way.
    SActvModiDilgPos pos{kActvModiDilgPos_None, -1, m_ActvPos.mBeginMs, m_ActvPos.mEndMs};
    if (m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded())
        CalcActvModiDilgPosByMs((m_ActvPos.mBeginMs + m_ActvPos.mEndMs) / 2, m_pMtrlInfoFixed, &pos);
    m_ActvPos = SActvModiDilgPos{kActvModiDilgPos_None, pos.mDilgIndx, m_ActvPos.mBeginMs, m_ActvPos.mEndMs};
    emit sigDilgCountChanged(m_ActvPos);
}

} // namespace UIDrawMtrl
