/*
 * Builds the play-button bar that both frame families share and keeps its buttons' enabled and
 * visible states in line with the play state, the paragraph count and the current paragraph. A
 * subclass constructor calls Build. Build runs the overridden CreateUi and InitBttnTips, then puts
 * every button into one button group keyed by its EnPlayBttn id, so any click emits sigBttnClick
 * with that id. SetPlayState, SetPrgpCount and SetCurPrgp store their values. UpdatePrgpBttns then
 * derives the paragraph buttons from those values and the setting's paragraph mode.
 */
#include "study/playbttn/PlayBttnBase.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

#include "foundation/app/AppDirs.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/app/PictureFile.h"
#include "foundation/setting/Setting.h"
#include "resources/ImageNames.h"
#include "study/playbttn/PlayState.h"

namespace NmPlayMtrl {

// Starts in NoMtrl with no paragraphs and current paragraph -1, so UpdatePrgpBttns keeps every
// paragraph button off until told otherwise.
FPlayBttnBase::FPlayBttnBase(QWidget* aParent)
    : QWidget(aParent), m_pBttnB(nullptr), m_pBttnE(nullptr), m_pBttnFB(nullptr), m_pBttnFF(nullptr),
      m_pBttnPB(nullptr), m_pBttnPE(nullptr), m_pBttnPl(nullptr), m_pBttnPs(nullptr), m_pBttnSt(nullptr),
      m_pBttnPrev(nullptr), m_pBttnNext(nullptr), m_pFrameNxtOper(nullptr), m_pBttnNxtOper(nullptr),
      m_pBttnGroupCtrl(nullptr), m_pSetting(nullptr), m_PrgpCount(0), m_CurPrgp(-1), m_PlayState(kPlayState_NoMtrl)
{}

void FPlayBttnBase::Build()
{
    CreateUi();
    InitBttnTips();
    m_pBttnGroupCtrl = new QButtonGroup(this);
    // Non-exclusive: the group only maps buttons to ids and enforces no single checked button.
    m_pBttnGroupCtrl->setExclusive(false);
    m_pBttnGroupCtrl->addButton(m_pBttnPl, kPlayBttn_Play);
    m_pBttnGroupCtrl->addButton(m_pBttnPs, kPlayBttn_Pause);
    m_pBttnGroupCtrl->addButton(m_pBttnSt, kPlayBttn_Stop);
    m_pBttnGroupCtrl->addButton(m_pBttnFB, kPlayBttn_BwdPrgp);
    m_pBttnGroupCtrl->addButton(m_pBttnFF, kPlayBttn_FwdPrgp);
    // The remaining six get their ids from the subclass's IdOf, so one bar class serves both the
    // dialogue and the time numbering. The subclass's CreateUi must already have created
    // m_pBttnPrev and m_pBttnNext.
    for (QToolButton* b : {m_pBttnB, m_pBttnE, m_pBttnPB, m_pBttnPE, m_pBttnPrev, m_pBttnNext})
        m_pBttnGroupCtrl->addButton(b, IdOf(b));
    connect(m_pBttnGroupCtrl, &QButtonGroup::idClicked, this, &FPlayBttnBase::mBttnGroupCtrl_Clicked);
    // The end and paragraph-end buttons and the next-operation indicator start hidden.
    // SetPrgpCount hides the two end buttons again on every call.
    m_pBttnNxtOper->hide();
    m_pBttnE->hide();
    m_pBttnPE->hide();
}

QToolButton* FPlayBttnBase::NewBttn(bool aEnabled)
{
    auto* b = new QToolButton(this);
    // No keyboard focus, so clicking a button leaves focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setMinimumSize(28, 24);
    b->setIconSize(QSize(24, 24));
    b->setEnabled(aEnabled);
    return b;
}

void FPlayBttnBase::CreateUi()
{
    // All nine shared buttons start disabled; SetPlayState and UpdatePrgpBttns turn them on later.
    // Subclasses lay them out and reparent them.
    m_pBttnB = NewBttn(false);
    m_pBttnE = NewBttn(false);
    m_pBttnFB = NewBttn(false);
    m_pBttnFF = NewBttn(false);
    m_pBttnPB = NewBttn(false);
    m_pBttnPE = NewBttn(false);
    m_pBttnPl = NewBttn(false);
    m_pBttnPs = NewBttn(false);
    m_pBttnSt = NewBttn(false);

    // Created without a parent; it gets one when a subclass adds it to a layout.
    m_pFrameNxtOper = new QFrame();
    m_pFrameNxtOper->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pFrameNxtOper->setFrameShape(QFrame::StyledPanel);
    m_pFrameNxtOper->setFrameShadow(QFrame::Raised);
    auto* layout = new QHBoxLayout(m_pFrameNxtOper);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame(m_pFrameNxtOper);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_pBttnNxtOper = new QToolButton(m_pFrameNxtOper);
    m_pBttnNxtOper->setFocusPolicy(Qt::NoFocus);
    m_pBttnNxtOper->setAutoRaise(true);
    layout->addWidget(m_pBttnNxtOper);
    m_pFrameNxtOper->hide();
}

QString FPlayBttnBase::TipText(const char* aText, const char* aContext, const QList<int>& aHotKeys)
{
    QStringList names;
    for (int id : aHotKeys)
        names << g_HotKeyTable.GetKeyName(id);
    // With key names A and B, the text "Pause learning.  " becomes "Pause learning.  Hotkey: A B",
    // after translation in the given context.
    return QCoreApplication::translate(aContext, aText) + QCoreApplication::translate("QtAppBase", "Hotkey: ") +
           names.join(QLatin1Char(' '));
}

void FPlayBttnBase::SetBttnIcon(QToolButton* aBttn, const char* aFileName)
{
    // A missing picture leaves the button with its text only.
    const QString path = GetImagesDir() + QLatin1String(aFileName);
    if (QFile::exists(path))
        aBttn->setIcon(PictureIcon(path));
}

void FPlayBttnBase::InitBttnTips()
{
    struct SBttnText {
        QToolButton* bttn;
        const char* text;
        const char* icon;
        const char* tip;
        int hotKey;
    };
    // One row per button, giving its short text, icon and untranslated tip with a single hot key.
    // The strings are only marked here and are translated in TipText.
    const SBttnText texts[] = {
        {m_pBttnPl, "Pl", NmResources::kImage_CtrlPlay, QT_TRANSLATE_NOOP("FPlayBttn", "Start learning.  "),
         kHotKey_Play},
        {m_pBttnSt, "St", NmResources::kImage_CtrlStop, QT_TRANSLATE_NOOP("FPlayBttn", "Stop learning.  "),
         kHotKey_Stop},
        {m_pBttnFB, "FB", NmResources::kImage_CtrlPrevprgp,
         QT_TRANSLATE_NOOP("FPlayBttn", "Seek backward paragraph.  "), kHotKey_PrevPrgp},
        {m_pBttnFF, "FF", NmResources::kImage_CtrlNextprgp, QT_TRANSLATE_NOOP("FPlayBttn", "Seek forward paragraph.  "),
         kHotKey_NextPrgp},
        {m_pBttnB, "B", NmResources::kImage_CtrlSeek2begin,
         QT_TRANSLATE_NOOP("FPlayBttn", "Seek to the very beginning.  "), kHotKey_SeekBegin},
        {m_pBttnE, "E", NmResources::kImage_CtrlSeek2end, QT_TRANSLATE_NOOP("FPlayBttn", "Seek to the end.  "),
         kHotKey_SeekEnd},
        {m_pBttnPB, "PB", NmResources::kImage_CtrlPrgpbegin,
         QT_TRANSLATE_NOOP("FPlayBttn", "Seek to the begin of this paragraph.  "), kHotKey_PrgpBegin},
        {m_pBttnPE, "PE", NmResources::kImage_CtrlPrgpend,
         QT_TRANSLATE_NOOP("FPlayBttn", "Seek to the end of this paragraph.  "), kHotKey_PrgpEnd},
    };
    for (const SBttnText& t : texts) {
        t.bttn->setText(QLatin1String(t.text));
        t.bttn->setToolTip(TipText(t.tip, "FPlayBttn", {t.hotKey}));
        SetBttnIcon(t.bttn, t.icon);
    }
    // Pause is set up apart from the table because it has two hot keys, and SetPauseTip rewrites
    // its tip whenever the state changes.
    m_pBttnPs->setText(QStringLiteral("Ps"));
    m_pBttnPs->setToolTip(
        TipText(QT_TRANSLATE_NOOP("FPlayBttn", "Pause learning.  "), "FPlayBttn", {kHotKey_Pause, kHotKey_PauseSpace}));
    SetBttnIcon(m_pBttnPs, NmResources::kImage_CtrlPause);
    m_pBttnNxtOper->setText(QStringLiteral("Nxt"));
}

void FPlayBttnBase::mBttnGroupCtrl_Clicked(int aId) { emit sigBttnClick(EnPlayBttn(aId)); }

void FPlayBttnBase::SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting) { m_pSetting = aSetting; }

// Each case turns on only what its state needs and leaves the other buttons as they were. Playing,
// for example, keeps B and E on from Stopped. Paused, and any value without a case, changes no
// button here. The paragraph buttons and the Pause tip are still recomputed afterwards.
void FPlayBttnBase::SetPlayState(int aState)
{
    m_PlayState = aState;
    switch (aState) {
    case kPlayState_NoMtrl:
        for (QToolButton* b : {m_pBttnB, m_pBttnE, m_pBttnPl, m_pBttnPs, m_pBttnSt})
            b->setEnabled(false);
        break;
    case kPlayState_OpenFailed:
        m_pBttnB->setEnabled(true);
        m_pBttnE->setEnabled(true);
        break;
    case kPlayState_Stopped:
        m_pBttnB->setEnabled(true);
        m_pBttnE->setEnabled(true);
        m_pBttnPl->setEnabled(true);
        m_pBttnPs->setEnabled(false);
        m_pBttnSt->setEnabled(false);
        break;
    case kPlayState_Playing:
        m_pBttnPl->setEnabled(true);
        m_pBttnPs->setEnabled(true);
        m_pBttnSt->setEnabled(true);
        break;
    default:
        break;
    }
    UpdatePrgpBttns();
    SetPauseTip();
}

void FPlayBttnBase::SetPauseTip()
{
    // In the Paused state the tip offers Resume. The context here is "QtAppBase", not the
    // "FPlayBttn" used at build time.
    const char* text = m_PlayState == kPlayState_Paused ? QT_TRANSLATE_NOOP("QtAppBase", "Resume learning.  ")
                                                        : QT_TRANSLATE_NOOP("QtAppBase", "Pause learning.  ");
    m_pBttnPs->setToolTip(TipText(text, "QtAppBase", {kHotKey_Pause, kHotKey_PauseSpace}));
}

void FPlayBttnBase::SetPrgpCount(int aCount)
{
    m_PrgpCount = aCount;
    // A count of 1 hides PB, FB and FF, while a count of 3 shows them. Their enabled state is left
    // to UpdatePrgpBttns.
    const bool show = aCount > 1;
    m_pBttnPB->setVisible(show);
    m_pBttnFB->setVisible(show);
    m_pBttnFF->setVisible(show);
    m_pBttnPE->hide();
    m_pBttnE->hide();
}

void FPlayBttnBase::SetCurPrgp(int aPrgpIndx)
{
    m_CurPrgp = aPrgpIndx;
    UpdatePrgpBttns();
}

void FPlayBttnBase::UpdatePrgpBttns()
{
    // For example, with paragraph mode on, a material open and 3 paragraphs: at current 0, PB, PE
    // and FF are on and FB is off. At current 2, FF turns off. At the initial -1, FB stays off.
    const bool on =
        m_pSetting != nullptr && m_pSetting->GetPrgpMode() && m_PlayState != kPlayState_NoMtrl && m_PrgpCount > 1;
    m_pBttnPB->setEnabled(on);
    m_pBttnPE->setEnabled(on);
    m_pBttnFB->setEnabled(on && m_CurPrgp > 0);
    m_pBttnFF->setEnabled(on && m_CurPrgp < m_PrgpCount - 1);
}

void FPlayBttnBase::UpdateNxtOperLabel()
{
    // Only a dialogue-mode setting carries a next-dialogue operation; any other setting leaves the
    // label unchanged.
    auto* dilg = dynamic_cast<NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg*>(m_pSetting);
    if (dilg == nullptr)
        return;
    const int oper = dilg->GetNxtDlgOper();
    // The value 0 shows "Auto", 1 shows "Manu", and any other value shows "Pause".
    m_pBttnNxtOper->setText(oper == 0   ? QStringLiteral("Auto")
                            : oper == 1 ? QStringLiteral("Manu")
                                        : QStringLiteral("Pause"));
}

QToolButton* FPlayBttnBase::Bttn(int aId) const
{
    // Null before Build creates the group, and null for any id that no button in the group has.
    return m_pBttnGroupCtrl ? qobject_cast<QToolButton*>(m_pBttnGroupCtrl->button(aId)) : nullptr;
}

} // namespace NmPlayMtrl
