/*
 * Provides the dialogue version of the learning play frame, which steps and seeks by dialogue
 * index. The constructor builds the dialogue button bar and strip. It also fills the settings
 * column with the scope comparison, repeat count and interval combos, whose slots write into the
 * dialogue play-control setting. Each hook the base class asks for is answered by calling one
 * dialogue-controller step through a member pointer and copying its SNxtOperDilg into an SPlayOper
 * for the shared dispatch. SetCtrlAndPlayer has to run before activation, opening or any seek,
 * because those paths use the controller pointer without checking it. Scope warnings stay silent
 * until the first dActivate.
 */
#include "study/playframe/PlayMtrlDilgBase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "foundation/app/DiffColor.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/setting/Setting.h"
#include "foundation/widgets/SoundVolume.h"
#include "foundation/widgets/ZorSlider.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/playbttn/PlayBttnSteps.h"
#include "study/playctrl/IPlayCtrlDilg.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playsound/IPlaySoundLrnBase.h"

using NmPlayCtrl::SNxtOperDilg;

namespace NmPlayMtrl {

namespace {

// Translation context for this frame's texts, and the context given with kNoScopeAtOpen when it is
// shown.
const char kContext[] = "FPlayMtrlDilgBase";
// Shown when the material opens, when a scope combo changes, and when seeking to the beginning
// finds no dialogue.
const char kNoScopeAtOpen[] =
    QT_TRANSLATE_NOOP("FPlayMtrlDilgBase", "No dialogue exist for the chosen learning scope.\nPlease change the "
                                           "learning scope (compare note, compare number)");
// Kept under its own translation context, and shown only through WarnNoScope.
const char kNoScopeExists[] =
    QT_TRANSLATE_NOOP("TLrnModeBaseV3", "No dialogue exists for the chosen learning scope.\nPlease change the learning "
                                        "scope (compare note, compare number)");

namespace FILE_LOCAL {
// Translates in kContext.
constexpr NmApp::CTr Tr(kContext);
} // namespace FILE_LOCAL

// The play hotkeys in the order they are compared, with the button each stands for.
using SKeyRowPlayMtrlDilgBase = FPlayMtrlBase::SKeyRow;
// Unused key slots hold -1; pause answers to two keys and the last row to three.
const SKeyRowPlayMtrlDilgBase kKeyRowsPlayMtrlDilgBase[] = {
    {kPlayBttn_BwdDilg, {kHotKey_Backward, -1, -1}},
    {kPlayBttn_FwdDilg, {kHotKey_Forward, -1, -1}},
    {kPlayBttn_Play, {kHotKey_Play, -1, -1}},
    {kPlayBttn_Stop, {kHotKey_Stop, -1, -1}},
    {kPlayBttn_Pause, {kHotKey_Pause, kHotKey_PauseSpace, -1}},
    {kPlayBttn_BwdPrgp, {kHotKey_PrevPrgp, -1, -1}},
    {kPlayBttn_FwdPrgp, {kHotKey_NextPrgp, -1, -1}},
    {kPlayBttn_DilgMtrlBegin, {kHotKey_SeekBegin, -1, -1}},
    {kPlayBttn_DilgMtrlEnd, {kHotKey_SeekEnd, -1, -1}},
    {kPlayBttn_DilgPrgpBegin, {kHotKey_PrgpBegin, -1, -1}},
    {kPlayBttn_DilgPrgpEnd, {kHotKey_PrgpEnd, -1, -1}},
    {kPlayBttn_Spare17, {kHotKey_Spare20, kHotKey_Spare18, kHotKey_Spare19}},
};

// NoFocus means that clicking a combo does not take keyboard focus away from the frame.
QComboBox* NewCombo(QWidget* aParent, const QString& aTip)
{
    auto* combo = new QComboBox(aParent);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->setToolTip(aTip);
    return combo;
}

// The step buttons: the controller's step, whether it needs paragraph mode, and the answers
// that are not carried out (-1: none).
struct SStepPlayMtrlDilgBase {
    int mBttn;
    int (NmPlayCtrl::IPlayCtrlDilg::*mAsk)(SNxtOperDilg*);
    bool mPrgpOnly;
    int mSkip[2];
};
using NmPlayCtrl::IPlayCtrlDilg;
// A trace of the bwd-paragraph row: outside paragraph mode the button does nothing. In paragraph
// mode, an answer of kOper_None or kOper_MtrlEnded is dropped, and any other answer goes to
// ProcPlayCtrl. The bwd-dialogue row drops only kOper_MtrlEnded.
const SStepPlayMtrlDilgBase kStepsPlayMtrlDilgBase[] = {
    {kPlayBttn_BwdDilg, &IPlayCtrlDilg::iBwdDilg, false, {SPlayOper::kOper_MtrlEnded, -1}},
    {kPlayBttn_FwdDilg, &IPlayCtrlDilg::iFwdDilg, false, {-1, -1}},
    {kPlayBttn_BwdPrgp, &IPlayCtrlDilg::iBwdPrgp, true, {SPlayOper::kOper_None, SPlayOper::kOper_MtrlEnded}},
    {kPlayBttn_FwdPrgp, &IPlayCtrlDilg::iFwdPrgp, true, {SPlayOper::kOper_None, -1}},
    {kPlayBttn_DilgMtrlBegin, &IPlayCtrlDilg::iSeekToMtrlBegin, false, {-1, -1}},
    {kPlayBttn_DilgMtrlEnd, &IPlayCtrlDilg::iSeekToMtrlEnd, false, {-1, -1}},
    {kPlayBttn_DilgPrgpBegin, &IPlayCtrlDilg::iSeekToPrgpBegin, true, {-1, -1}},
    {kPlayBttn_DilgPrgpEnd, &IPlayCtrlDilg::iSeekToPrgpEnd, true, {-1, -1}},
};

// The dispatch reads the dialogue controller's codes unchanged.
SPlayOper OperPlayMtrlDilgBase(const SNxtOperDilg& aOper)
{
    // The fields go in SPlayOper's order: operation, dialogue index, begin ms, end ms.
    return {aOper.mNxtOper, aOper.mDilgIndx, aOper.mBeginMs, aOper.mEndMs};
}

// A null widget adds spacing of the paired width; for a real widget the int is ignored.
QHBoxLayout* Row(std::initializer_list<std::pair<QWidget*, int>> aItems)
{
    auto* row = new QHBoxLayout();
    for (const auto& item : aItems) {
        if (item.first)
            row->addWidget(item.first);
        else
            row->addSpacing(item.second);
    }
    return row;
}

} // namespace

// Warnings start suppressed so that setting the combos during the first activation cannot pop up a
// dialog.
FPlayMtrlDilgBase::FPlayMtrlDilgBase(QWidget* aParent)
    : FPlayMtrlBase(aParent), m_pSetting(nullptr), m_pSettingPlayCtrl(nullptr), m_pIPlayCtrl(nullptr),
      m_pIPlaySound(nullptr), m_bSuppressScopeWarning(true)
{
    m_pPlayBttn = new FPlayBttnDilg(this);
    m_pThumbnail = new NmPlay::NmThumbnail::WThumbnailLrnDilg(this);
    LayoutFrame(m_pPlayBttn, m_pThumbnail);
    SetKeyRows(kKeyRowsPlayMtrlDilgBase);

    const QString scopeTip = FILE_LOCAL::Tr("Select learning range according to difficult level");
    // The combos are parented to m_pFrameSetting, so it must already exist here.
    m_pComboCmprRltn = NewCombo(m_pFrameSetting, scopeTip);
    // The slot casts the index straight to EnCmpRltn, so these items must follow the enum's order.
    m_pComboCmprRltn->addItems({">=", ">", "=", "<=", "<"});
    m_pComboCmprNumber = NewCombo(m_pFrameSetting, scopeTip);
    // The item at index i reads i, so the index is passed to SetCmpNum as the number itself.
    for (int i = 0; i < g_DiffLevelCount; ++i)
        m_pComboCmprNumber->addItem(QString::asprintf("%d", i));
    m_pComboRepeatTime = NewCombo(m_pFrameSetting, FILE_LOCAL::Tr("Set repeat times"));
    // Items 1..5 sit at indexes 0..4, and the setting stores index+1 (index 2 means 3 repeats).
    for (int i = 1; i <= 5; ++i)
        m_pComboRepeatTime->addItem(QString::asprintf("%d", i));
    m_pComboInterval = NewCombo(m_pFrameSetting, FILE_LOCAL::Tr("Set the interval between sentences"));
    m_pComboInterval->addItem(FILE_LOCAL::Tr("None"));
    // Index 0 is "None" and index k is k seconds. The index is stored unchanged as the interval.
    for (int i = 1; i <= 4; ++i)
        m_pComboInterval->addItem(QString::asprintf("%d", i) + FILE_LOCAL::Tr("Sec"));

    // The base class has already put the paragraph-mode group into the column, so the separator
    // and this mode's block go below it.
    QVBoxLayout* column = LayoutSettingColumn();
    column->addSpacing(6);
    auto* line = new QFrame(m_pFrameSetting);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    column->addSpacing(4);
    auto* block = new QVBoxLayout();
    block->setSpacing(2);
    block->setContentsMargins(1, 1, 1, 1);
    auto* labelRange = new QLabel(FILE_LOCAL::Tr("Select Range"), m_pFrameSetting);
    labelRange->setBuddy(m_pComboCmprRltn);
    block->addWidget(labelRange);
    block->addLayout(Row({{m_pComboCmprRltn, 0}, {nullptr, 6}, {m_pComboCmprNumber, 0}, {nullptr, 2}}));
    block->addSpacing(4);
    block->addWidget(new QLabel(FILE_LOCAL::Tr("RepeatTimes"), m_pFrameSetting));
    block->addLayout(Row({{m_pComboRepeatTime, 0}, {nullptr, 8}}));
    block->addWidget(new QLabel(FILE_LOCAL::Tr("Interval"), m_pFrameSetting));
    block->addLayout(Row({{m_pComboInterval, 0}, {nullptr, 8}}));
    column->addLayout(block);

    // The connections come after the combos are filled, so the index changes caused by addItems
    // reach no slot.
    connect(m_pTrackBarPlay, &UIBase::TZorSlider::valueChanged, this, &FPlayMtrlDilgBase::mTrackBarPlay_valueChanged);
    connect(m_pThumbnail, &NmPlay::NmThumbnail::WThumbnailLrnDilg::sigThumbnailDilgIndxClicked, this,
            &FPlayMtrlDilgBase::mThumbnail_sigThumbnailDilgIndxClicked);
    connect(m_pComboCmprRltn, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlDilgBase::mComboCmprRltn_SelectedIndexChanged);
    connect(m_pComboCmprNumber, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlDilgBase::mComboCmprNumber_SelectedIndexChanged);
    connect(m_pComboRepeatTime, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlDilgBase::mComboRepeatTime_currentIndexChanged);
    connect(m_pComboInterval, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlDilgBase::mComboInterval_currentIndexChanged);
}

// Each object is held twice, once as the dialogue interface for this class's calls and once as the
// base interface for the shared dispatch.
void FPlayMtrlDilgBase::SetCtrlAndPlayer(NmPlayCtrl::IPlayCtrlDilg* aCtrl, NmPlaySound::IPlaySoundDilg* aPlayer)
{
    m_pIPlayCtrl = aCtrl;
    m_pIPlayCtrlBase = aCtrl;
    m_pIPlaySound = aPlayer;
    m_pIPlaySoundBase = aPlayer;
}

// The current position counts dialogues, not milliseconds.
int FPlayMtrlDilgBase::GetCurPos() { return m_pIPlayCtrl->iGetCurDilgIndx(); }

int FPlayMtrlDilgBase::dActivate()
{
    CPlayLogScope log(DBG_FUNC_NAME);
    // The base step runs first, then the combos are loaded from the setting.
    FPlayMtrlBase::dActivate();
    m_pPlayBttn->UpdateNxtOperLabel();
    if (m_pSettingPlayCtrl) {
        m_pComboCmprRltn->setCurrentIndex(m_pSettingPlayCtrl->GetCmpRltn());
        m_pComboCmprNumber->setCurrentIndex(m_pSettingPlayCtrl->GetCmpNum());
        // The setting counts repeats from 1 and the combo from 0, so a stored 3 selects index 2.
        m_pComboRepeatTime->setCurrentIndex(m_pSettingPlayCtrl->GetRepeatTimes() - 1);
        m_pComboInterval->setCurrentIndex(m_pSettingPlayCtrl->GetIntervalBtwnDilgs());
    }
    // The flag is cleared only after the combos are set, so their change signals above raise no
    // warning.
    m_bSuppressScopeWarning = false;
    return 0;
}

int FPlayMtrlDilgBase::dOpenMtrl()
{
    const char* const kName = DBG_FUNC_NAME;
    CPlayLogScope log(kName);
    if (FPlayMtrlBase::dOpenMtrl() != 0)
        return -1;
    // With an empty scope the user is warned, but opening goes on.
    if (m_pIPlayCtrl->iGetScopeDilgCount() < 1)
        WarnNoScopeDilg(kNoScopeAtOpen, kContext);
    SNxtOperDilg oper{};
    // The saved position is never negative. Only a Seek answer is carried out, under the Open
    // source; any other answer is only logged.
    m_pIPlayCtrl->iSeekToDilgIndx(LastPos(), false, &oper);
    if (oper.mNxtOper == SNxtOperDilg::kNxtOper_Seek)
        ProcPlayCtrl(kPlayCtrlSrc_Open, OperPlayMtrlDilgBase(oper));
    else
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0,
                "m_pIPlayCtrl->iSeekToDilgIndx return type is %d. Must be kNxtOper_Seek or "
                "kNxtOper_MtrlEnded\n",
                int(oper.mNxtOper));
    return 0;
}

// The range counts dialogues.
int FPlayMtrlDilgBase::BarMaximum() const { return m_pIMtrlInfoFixed->getDilgCount(); }

void FPlayMtrlDilgBase::ShowPos(int aDilgIndx)
{
    m_pTrackBarPlay->setValue(aDilgIndx);
    m_pThumbnail->SetCurPos(aDilgIndx);
}

// The step's return value is ignored; only the answer record it fills is used.
SPlayOper FPlayMtrlDilgBase::Ask(int (NmPlayCtrl::IPlayCtrlDilg::*aStep)(SNxtOperDilg*))
{
    SNxtOperDilg oper{};
    (m_pIPlayCtrl->*aStep)(&oper);
    return OperPlayMtrlDilgBase(oper);
}

// Each hook asks exactly one controller step.
SPlayOper FPlayMtrlDilgBase::CtrlCurOper() { return Ask(&NmPlayCtrl::IPlayCtrlDilg::iGetNxtOper); }
SPlayOper FPlayMtrlDilgBase::CtrlPlayEnded() { return Ask(&NmPlayCtrl::IPlayCtrlDilg::iPlayEnded); }
SPlayOper FPlayMtrlDilgBase::CtrlFwdPrgp() { return Ask(&NmPlayCtrl::IPlayCtrlDilg::iFwdPrgp); }
SPlayOper FPlayMtrlDilgBase::CtrlSeekToPrgpBegin() { return Ask(&NmPlayCtrl::IPlayCtrlDilg::iSeekToPrgpBegin); }

bool FPlayMtrlDilgBase::CtrlSeekToMtrlBegin(SPlayOper* aOper)
{
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iSeekToMtrlBegin(&oper);
    // With no dialogue in scope, nothing plays, and the caller gets false.
    if (oper.mNxtOper == SNxtOperDilg::kNxtOper_NoDilg) {
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0,
                "No dialogue exist for the chosen learning scope. \n");
        // The player has just been stopped: the frame must not go on showing "playing".
        SetStopped();
        RefreshCtrls();
        WarnNoScopeDilg(kNoScopeAtOpen, kContext);
        return false;
    }
    // The first dialogue plays with its own times.
    *aOper = {oper.mNxtOper, oper.mDilgIndx, m_pIMtrlInfoFixed->getDilgBeginMs(oper.mDilgIndx),
              m_pIMtrlInfoFixed->getDilgEndMs(oper.mDilgIndx)};
    return true;
}

// The same warning dialog as on open, but with the other text and its own context.
void FPlayMtrlDilgBase::WarnNoScope() { WarnNoScopeDilg(kNoScopeExists, "TLrnModeBaseV3"); }

// An index of -1 means the last dialogue; with 10 dialogues it becomes 9. The seek passes no
// answer record, so the answer is read afterwards with iGetNxtOper. Only a Seek answer is carried
// out; otherwise the result is -1.
int FPlayMtrlDilgBase::SeekToDilgIndx(int aSource, int aDilgIndx)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return -1;
    if (aDilgIndx == -1)
        aDilgIndx = m_pIMtrlInfoFixed->getDilgCount() - 1;
    m_pIPlayCtrl->iSeekToDilgIndx(aDilgIndx, false, nullptr);
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iGetNxtOper(&oper);
    if (oper.mNxtOper != SNxtOperDilg::kNxtOper_Seek)
        return -1;
    ProcPlayCtrl(aSource, OperPlayMtrlDilgBase(oper));
    return 0;
}

// Four answers are handed to the dispatch with the Bar source; any other answer is only logged.
// Nothing happens without loaded material in an open play state.
void FPlayMtrlDilgBase::SeekByBar(int aDilgIndx)
{
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return;
    SNxtOperDilg oper{};
    m_pIPlayCtrl->iSeekToDilgIndx(aDilgIndx, false, &oper);
    switch (oper.mNxtOper) {
    case SNxtOperDilg::kNxtOper_Seek:
    case SNxtOperDilg::kNxtOper_NoDilg:
    case SNxtOperDilg::kNxtOper_PrgpEnded:
    case SNxtOperDilg::kNxtOper_MtrlEnded:
        ProcPlayCtrl(kPlayCtrlSrc_Bar, OperPlayMtrlDilgBase(oper));
        break;
    default:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0,
                "m_pIPlayCtrl->iSeekToDilgIndx return type is %d. Must be kNxtOper_Seek or "
                "kNxtOper_MtrlEnded\n",
                int(oper.mNxtOper));
        break;
    }
}

// Both the bar and the strip go through the same seek.
void FPlayMtrlDilgBase::mTrackBarPlay_valueChanged(int aValue) { SeekByBar(aValue); }

void FPlayMtrlDilgBase::mThumbnail_sigThumbnailDilgIndxClicked(int a_DilgIndx) { SeekByBar(a_DilgIndx); }

// The text is translated when shown, in the context the caller passes.
void FPlayMtrlDilgBase::WarnNoScopeDilg(const char* aText, const char* aContext)
{
    QMessageBox::warning(this, QCoreApplication::translate("QtAppBase", "Error"),
                         QCoreApplication::translate(aContext, aText), QMessageBox::Ok);
}

// The warning appears only after the first activation, and only when the new scope holds no
// dialogue.
void FPlayMtrlDilgBase::WarnScopeAfterChange()
{
    if (!m_bSuppressScopeWarning && m_pIPlayCtrl->iGetScopeDilgCount() < 1)
        WarnNoScopeDilg(kNoScopeAtOpen, kContext);
}

void FPlayMtrlDilgBase::mComboCmprRltn_SelectedIndexChanged(int aIndex)
{
    // A negative index, which Qt reports when a combo has no current item, is ignored, as is a
    // missing setting.
    if (m_pSettingPlayCtrl == nullptr || aIndex < 0)
        return;
    m_pSettingPlayCtrl->SetCmpRltn(NmSetting::EnCmpRltn(aIndex));
    WarnScopeAfterChange();
}

void FPlayMtrlDilgBase::mComboCmprNumber_SelectedIndexChanged(int aIndex)
{
    if (m_pSettingPlayCtrl == nullptr || aIndex < 0)
        return;
    m_pSettingPlayCtrl->SetCmpNum(aIndex);
    WarnScopeAfterChange();
}

void FPlayMtrlDilgBase::mComboRepeatTime_currentIndexChanged(int aIndex)
{
    if (m_pSettingPlayCtrl && aIndex >= 0)
        m_pSettingPlayCtrl->SetRepeatTimes(aIndex + 1);
}

void FPlayMtrlDilgBase::mComboInterval_currentIndexChanged(int aIndex)
{
    if (m_pSettingPlayCtrl && aIndex >= 0)
        m_pSettingPlayCtrl->SetIntervalBtwnDilgs(aIndex);
}

// The generic lambda receives each row's member pointer and asks the controller through Ask.
void FPlayMtrlDilgBase::DoStepBttn(int aPlayBttn, bool aPrgpMode)
{
    DoStepByTable(kStepsPlayMtrlDilgBase, aPlayBttn, aPrgpMode, [this](auto aStep) { return Ask(aStep); });
}

} // namespace NmPlayMtrl
