/*
 * Builds the paragraphing button bar from one table of fifteen definitions. Each button's id is
 * its index in that table and its id in the QButtonGroup, so a click comes out of sigBttnClicked
 * as an EnModiPrgpBttn. SetPlayState switches Stop and Pause only when the play state crosses into
 * or out of Stopped. SetActvDlmtType enables the add, delete, play and shift buttons according to
 * the kind of the active position.
 */
#include "modify/prgp/PlayMtrlModiPrgpBttns.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/app/PictureFile.h"
#include "mtrlinfo/common/ActvPrgpDlmt.h"
#include "study/playframe/PlayState.h"
#include "resources/ImageNames.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace NmPlayMtrlModi {
namespace NmChpt {

using namespace NmPlayMtrl;

namespace {

// mText is the short label beside the icon, and mTipContext is the translation context for mTip.
// When mHotKey is set, the key's name is added to the tooltip.
struct SBttnDef {
    const char* mText;
    const char* mIcon;
    const char* mTipContext;
    const char* mTip;
    int mHotKey; // kHotKey_None for none
};

// In id order.
const SBttnDef kBttns[kModiPrgpBttn_Count] = {
    {"]2[", NmResources::kImage_ModiPrgpPlay2s, "FPlayMtrlModiPrgp", "Play 2s before and after the delimiter.  ",
     kHotKey_Play2s},
    {"]5[", NmResources::kImage_ModiPrgpPlay5s, "FPlayMtrlModiPrgp", "Play 5s before and after the delimiter.  ",
     kHotKey_Play5s},
    {"]10[", NmResources::kImage_ModiPrgpPlay10s, "FPlayMtrlModiPrgp", "Play 10s before and after the delimiter.  ",
     kHotKey_Play10s},
    {"Pl", NmResources::kImage_ModiPrgpPlay2end, "TPlayOper", "Play to end from current paragraph delimiter.  ",
     kHotKey_Play},
    {"Pa", NmResources::kImage_CtrlPause, "QtAppBase", "Pause learning.  ", kHotKey_None},
    {"St", NmResources::kImage_CtrlStop, "TPlayOper", "Stop learning.  ", kHotKey_Stop},
    {"St", NmResources::kImage_ModiPrgpFirst, "TPlayOper", "Seek to the first paragraph delimiter.  ",
     kHotKey_FirstDlmt},
    {"E", NmResources::kImage_ModiPrgpLast, "TPlayOper", "Seek to the last paragraph delimiter.   ", kHotKey_LastDlmt},
    {"B", NmResources::kImage_CtrlPrevprgp, "TPlayOper", "Seek to the previous paragraph delimiter.  ",
     kHotKey_PrevDlmt},
    {"F", NmResources::kImage_CtrlNextprgp, "TPlayOper", "Seek to the next paragraph delimiter.  ", kHotKey_NextDlmt},
    {"B_D", NmResources::kImage_ModiPrgpDecr, "FPlayMtrlModiPrgp", "Decrease delimiter time by 500ms.  ",
     kHotKey_DlmtDecr},
    {"B_I", NmResources::kImage_ModiPrgpIncr, "FPlayMtrlModiPrgp", "Increase delimiter time by 500ms.  ",
     kHotKey_DlmtIncr},
    {"Au", NmResources::kImage_ModiPrgpAutoprgp, "TPlayOper", "Automatically paragraphing. ", kHotKey_None},
    {"New", NmResources::kImage_ModiPrgpAdd, "TPlayOper", "Add a new paragraph. ", kHotKey_None},
    {"Del", NmResources::kImage_ModiPrgpDel, "TPlayOper", "Delete current paragraph. ", kHotKey_None},
};

// The prefix placed before a key name in every tooltip that shows a hotkey.
QString HotKeyPart() { return QCoreApplication::translate("QtAppBase", "Hotkey: "); }

} // namespace

FPlayMtrlModiPrgpBttns::FPlayMtrlModiPrgpBttns(QWidget* aParent) : QWidget(aParent)
{
    setMaximumHeight(400);
    mBttnGroup = new QButtonGroup(this);
    // Index, table entry and group id stay equal. Reordering kBttns without changing
    // EnModiPrgpBttn would change which id a click reports.
    for (int id = 0; id < kModiPrgpBttn_Count; ++id) {
        const SBttnDef& def = kBttns[id];
        auto* bttn = new QToolButton(this);
        bttn->setFocusPolicy(Qt::NoFocus);
        bttn->setAutoRaise(true);
        bttn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bttn->setMaximumSize(28, 24);
        bttn->setIconSize(QSize(24, 24));
        bttn->setText(QString::fromLatin1(def.mText));
        bttn->setIcon(PictureIcon(GetImagesDir() + QLatin1String(def.mIcon)));
        QString tip = QCoreApplication::translate(def.mTipContext, def.mTip);
        if (def.mHotKey != kHotKey_None)
            tip += HotKeyPart() + g_HotKeyTable.GetKeyName(def.mHotKey);
        bttn->setToolTip(tip);
        mBttnGroup->addButton(bttn, id);
        m_Bttns[id] = bttn;
    }

    auto* row = new QHBoxLayout(this);
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    // The display order of the buttons. Each -1 adds a 10-pixel gap. Ids 0 to 14 each appear once,
    // giving these groups: auto; first, last, previous and next; the play group with pause and
    // stop; add and delete; decrease and increase.
    const int order[] = {12, -1, 6, 7, 8, 9, -1, 0, 1, 2, 3, 4, 5, -1, 13, 14, -1, 10, 11};
    for (int id : order) {
        if (id < 0)
            row->addSpacing(10);
        else
            row->addWidget(m_Bttns[id]);
    }

    // The group's id is forwarded unchanged as the button id.
    connect(mBttnGroup, &QButtonGroup::idClicked, this, &FPlayMtrlModiPrgpBttns::sigBttnClicked);
    // The bar starts as if no material is open. This also sets the pause tooltip before anything
    // is loaded.
    SetPlayState(kPlayState_NoMtrl);
}

FPlayMtrlModiPrgpBttns::~FPlayMtrlModiPrgpBttns() = default;

void FPlayMtrlModiPrgpBttns::SetPlayState(int aState)
{
    // The previous state is kept so Stop and Pause change only on a transition. Stopped to Playing
    // enables them and Paused to Stopped disables them. Playing to Paused, Paused to Playing and
    // Stopped to Stopped leave them as they are.
    m_PrevPlayState = m_PlayState;
    m_PlayState = aState;
    QToolButton* stop = m_Bttns[kModiPrgpBttn_Stop];
    QToolButton* pause = m_Bttns[kModiPrgpBttn_Pause];
    if (aState == kPlayState_Stopped && m_PrevPlayState != kPlayState_Stopped) {
        stop->setEnabled(false);
        pause->setEnabled(false);
    } else if (aState == kPlayState_Playing && m_PrevPlayState == kPlayState_Stopped) {
        stop->setEnabled(true);
        pause->setEnabled(true);
    }
    // While paused, the same button reads as Resume. Both pause hotkeys are listed.
    const char* text = aState == kPlayState_Paused ? "Resume learning.  " : "Pause learning.  ";
    pause->setToolTip(QCoreApplication::translate("QtAppBase", text) + HotKeyPart() +
                      g_HotKeyTable.GetKeyName(kHotKey_Pause) + QLatin1Char(' ') +
                      g_HotKeyTable.GetKeyName(kHotKey_PauseSpace));
}

void FPlayMtrlModiPrgpBttns::SetActvDlmtType(int aType)
{
    // With no material, or when opening failed, the kind of position is ignored and the buttons
    // are left untouched.
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed)
        return;
    // None turns add, delete and the play group off. Exist turns on delete and the play group. New
    // turns on add and the play group. An unknown kind returns early without changing anything.
    bool add = false, del = false, play = false;
    switch (aType) {
    case NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None:
        break;
    case NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist:
        del = play = true;
        break;
    case NmGlblDef::NmModiPrgp::kActvPrgpDlmt_New:
        add = play = true;
        break;
    default:
        return;
    }
    m_Bttns[kModiPrgpBttn_AddDlmt]->setEnabled(add);
    m_Bttns[kModiPrgpBttn_DelDlmt]->setEnabled(del);
    // The play group also covers the two 500 ms shift buttons. Seek, Pause, Stop and Auto are not
    // affected by the kind of position.
    for (int id : {kModiPrgpBttn_Play2s, kModiPrgpBttn_Play5s, kModiPrgpBttn_Play10s, kModiPrgpBttn_PlayToEnd,
                   kModiPrgpBttn_DlmtDecr, kModiPrgpBttn_DlmtIncr})
        m_Bttns[id]->setEnabled(play);
}

} // namespace NmChpt
} // namespace NmPlayMtrlModi
