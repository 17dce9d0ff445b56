// The widgets of the dialogue-timing play frame: construction, layout, tooltips and which
// buttons the play state and the active position enable.
#include "modify/playdilg/PlayMtrlModiDilg.h"

#include <QButtonGroup>
#include <algorithm>
#include <iterator>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/app/AppDirs.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/app/PictureFile.h"
#include "foundation/widgets/SoundVolume.h"
#include "foundation/widgets/ZorSlider.h"
#include "modify/timeedit/ModiCurDilgTime.h"
#include "modify/timeedit/ModiGroupDilgTime.h"
#include "modify/waveedit/DisplayAudioModiDilg.h"
#include "study/playframe/PlayState.h"
#include "modify/playbase/PlaySoundModifyNew.h"
#include "resources/ImageNames.h"

namespace NmPlayMtrlModi {
namespace NmDilg {

using namespace NmGlblDef::NmModiDilg;
using namespace NmPlayMtrl;

// The member list starts the active position as None with index -1 and zero times, and audio as
// not open. BuildUi must run first because every connect below reads widget pointers it creates,
// and InitBttnTips needs the buttons. RefreshPlayState runs last so the widgets start enabled or
// disabled to match whatever play state the base holds.
FPlayMtrlModiDilg::FPlayMtrlModiDilg(QWidget* aParent)
    : FPlayMtrlModiBase(aParent), m_ActvDilgPos{kActvModiDilgPos_None, -1, 0, 0}, m_bAudioOpen(false)
{
    BuildUi();
    InitBttnTips();

    // idClicked passes the id given to addButton, so each group slot gets a kSeek_, kPlay_ or
    // kChange_ value rather than a button pointer.
    connect(mBttnGroupSeekCtrl, &QButtonGroup::idClicked, this, &FPlayMtrlModiDilg::mBttnGroupSeekCtrl_clicked);
    connect(mBttnGroupPlayCtrl, &QButtonGroup::idClicked, this, &FPlayMtrlModiDilg::mBttnGroupPlayCtrl_clicked);
    connect(mBttnGroupChangeTime, &QButtonGroup::idClicked, this, &FPlayMtrlModiDilg::mBttnGroupChangeTime_clicked);
    connect(mBttnStopDilg, &QToolButton::clicked, this, &FPlayMtrlModiDilg::mBttnStopDilg_clicked);
    connect(mBttnPauseDilg, &QToolButton::clicked, this, &FPlayMtrlModiDilg::mBttnPauseDilg_clicked);
    connect(mBttnAddSel, &QToolButton::clicked, this, &FPlayMtrlModiDilg::mBttnAddSel_clicked);
    connect(mBttnDelSel, &QToolButton::clicked, this, &FPlayMtrlModiDilg::mBttnDelSel_clicked);
    connect(mTrackBarPlay, &UIBase::TZorSlider::valueChanged, this, &FPlayMtrlModiDilg::mTrackBarPlay_valueChanged);
    connect(mAudioDisplay, &NmDisplayAudio::NmDilg::WDisplayAudioModiDilg::sigDisplayActvPosChanged, this,
            &FPlayMtrlModiDilg::mAudioDisplay_sigDisplayActvPosChanged);
    connect(mAudioDisplay, &NmDisplayAudio::NmDilg::WDisplayAudioModiDilg::sigDisplayDilgTimeChanged, this,
            &FPlayMtrlModiDilg::mAudioDisplay_sigDisplayDilgTimeChanged);
    connect(mModiGroupDilgTime, &FModiGroupDilgTime::sigRangeTimeChanged, this,
            &FPlayMtrlModiDilg::mModiGroupDilgTime_sigRangeTimeChanged);
    connect(mModiCurDilgTime, &FModiCurDilgTime::sigCurTimeChanged, this,
            &FPlayMtrlModiDilg::mModiCurDilgTime_sigCurTimeChanged);
    // The player is made only after all widgets and connections exist.
    MakePlayer();
    RefreshPlayState();
}

// Each button is parented to mFrameBttns, so BuildUi has to create that frame before its first
// NewBttn call. NoFocus keeps a click from taking keyboard focus away from the rest of the page.
QToolButton* FPlayMtrlModiDilg::NewBttn(const char* aText, const char* aIcon)
{
    auto* b = new QToolButton(mFrameBttns);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setMaximumSize(28, 24);
    b->setIconSize(QSize(24, 24));
    b->setText(QLatin1String(aText));
    // A missing picture leaves the button with its text.
    b->setIcon(PictureIcon(GetImagesDir() + QLatin1String(aIcon)));
    return b;
}

void FPlayMtrlModiDilg::BuildUi()
{
    // MakeSoundVolume is called here because mSoundVolume is placed in displayRow further down.
    mAudioDisplay = new NmDisplayAudio::NmDilg::WDisplayAudioModiDilg(this);
    MakeSoundVolume();

    mFrameBttns = new QFrame(this);
    mFrameBttns->setFrameShape(QFrame::StyledPanel);
    mFrameBttns->setFrameShadow(QFrame::Raised);
    // The waveform takes the height the frame is given, not the button row.
    mFrameBttns->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mBttnSeekBegin = NewBttn("B", NmResources::kImage_CtrlSeek2begin);
    mBttnPlayDilg = NewBttn("Pl", NmResources::kImage_CtrlPlay);
    mBttnPauseDilg = NewBttn("Ps", NmResources::kImage_CtrlPause);
    mBttnStopDilg = NewBttn("St", NmResources::kImage_CtrlStop);
    mBttnSeekEnd = NewBttn("E", NmResources::kImage_CtrlSeek2end);
    mBttnPrevDilg = NewBttn("B", NmResources::kImage_CtrlPrevsent);
    mBttnNextDilg = NewBttn("F", NmResources::kImage_CtrlNextsent);
    mBttnPlay500Before = NewBttn("500[", NmResources::kImage_ModiBttnPlay500before);
    mBttnPlayFirst500 = NewBttn("[500", NmResources::kImage_ModiBttnPlayfirst500);
    mBttnPlayLast500 = NewBttn("500]", NmResources::kImage_ModiBttnPlaylast500);
    mBttnPlay500After = NewBttn("]500", NmResources::kImage_ModiBttnPlay500after);
    mBttnPlayToEnd = NewBttn("", NmResources::kImage_ModiBttnPlay2end);
    mBttnAddSel = NewBttn("A_S", NmResources::kImage_ModiBttnAddsel);
    mBttnDelSel = NewBttn("Del", NmResources::kImage_ModiBttnDelsel);
    mBttnBeginDecr = NewBttn("", NmResources::kImage_ModiBttnBeginDecr);
    mBttnBeginIncr = NewBttn("", NmResources::kImage_ModiBttnBeginIncr);
    mBttnEndDecr = NewBttn("", NmResources::kImage_ModiBttnEndDecr);
    mBttnEndIncr = NewBttn("", NmResources::kImage_ModiBttnEndIncr);

    // Ids are scoped per group, so kSeek_Prev and kPlay_500Before can both be 2. The groups are
    // non-exclusive and serve only to turn clicks into ids; the change ids run 4 to 7.
    mBttnGroupSeekCtrl = new QButtonGroup(mFrameBttns);
    mBttnGroupSeekCtrl->setExclusive(false);
    mBttnGroupSeekCtrl->addButton(mBttnSeekBegin, kSeek_Begin);
    mBttnGroupSeekCtrl->addButton(mBttnSeekEnd, kSeek_End);
    mBttnGroupSeekCtrl->addButton(mBttnPrevDilg, kSeek_Prev);
    mBttnGroupSeekCtrl->addButton(mBttnNextDilg, kSeek_Next);
    mBttnGroupPlayCtrl = new QButtonGroup(mFrameBttns);
    mBttnGroupPlayCtrl->setExclusive(false);
    mBttnGroupPlayCtrl->addButton(mBttnPlayDilg, kPlay_Sel);
    mBttnGroupPlayCtrl->addButton(mBttnPlayToEnd, kPlay_ToEnd);
    mBttnGroupPlayCtrl->addButton(mBttnPlay500Before, kPlay_500Before);
    mBttnGroupPlayCtrl->addButton(mBttnPlay500After, kPlay_500After);
    mBttnGroupPlayCtrl->addButton(mBttnPlayFirst500, kPlay_First500);
    mBttnGroupPlayCtrl->addButton(mBttnPlayLast500, kPlay_Last500);
    mBttnGroupChangeTime = new QButtonGroup(mFrameBttns);
    mBttnGroupChangeTime->setExclusive(false);
    mBttnGroupChangeTime->addButton(mBttnBeginDecr, kChange_BeginDecr);
    mBttnGroupChangeTime->addButton(mBttnBeginIncr, kChange_BeginIncr);
    mBttnGroupChangeTime->addButton(mBttnEndDecr, kChange_EndDecr);
    mBttnGroupChangeTime->addButton(mBttnEndIncr, kChange_EndIncr);

    // The track bar follows the dialogues but is never shown.
    mFrameTrackBar = new QFrame(mFrameBttns);
    mFrameTrackBar->setFrameShape(QFrame::StyledPanel);
    mFrameTrackBar->setFrameShadow(QFrame::Raised);
    mFrameTrackBar->setMinimumSize(16, 24);
    auto* trackRow = new QHBoxLayout(mFrameTrackBar);
    trackRow->setSpacing(1);
    trackRow->setContentsMargins(0, 0, 0, 0);
    mTrackBarPlay = new UIBase::TZorSlider(mFrameTrackBar);
    mTrackBarPlay->setOrientation(Qt::Horizontal);
    mTrackBarPlay->setFocusPolicy(Qt::NoFocus);
    for (int side = 0; side < 2; ++side) {
        auto* line = new QFrame(mFrameTrackBar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        trackRow->addWidget(line);
        if (side == 0)
            trackRow->addWidget(mTrackBarPlay);
    }
    mFrameTrackBar->hide();

    // Word wrap lets a long failure message fit in the width left beside the buttons.
    mLabelAudioFailed = new QLabel(mFrameBttns);
    mLabelAudioFailed->setWordWrap(true);
    mLabelAudioFailed->hide();

    auto* bttnRow = new QHBoxLayout(mFrameBttns);
    bttnRow->setSpacing(1);
    bttnRow->setContentsMargins(0, 0, 0, 0);
    // A 10 px gap follows each of these buttons. That splits the row into
    // seek/play/pause/stop/end, previous/next, the 500 ms and to-end play buttons, add/delete, and
    // the four time-change buttons.
    const QToolButton* spacedAfter[] = {mBttnSeekEnd, mBttnNextDilg, mBttnPlayToEnd, mBttnDelSel};
    for (QToolButton* b :
         {mBttnSeekBegin, mBttnPlayDilg, mBttnPauseDilg, mBttnStopDilg, mBttnSeekEnd, mBttnPrevDilg, mBttnNextDilg,
          mBttnPlay500Before, mBttnPlayFirst500, mBttnPlayLast500, mBttnPlay500After, mBttnPlayToEnd, mBttnAddSel,
          mBttnDelSel, mBttnBeginDecr, mBttnBeginIncr, mBttnEndDecr, mBttnEndIncr}) {
        bttnRow->addWidget(b);
        if (std::find(std::begin(spacedAfter), std::end(spacedAfter), b) != std::end(spacedAfter))
            bttnRow->addSpacing(10);
    }
    // The label and the track bar frame both stretch by 100. The track bar stays hidden, so the
    // label gets that width when shown, and the trailing stretch of 1 takes the rest.
    bttnRow->addSpacing(20);
    bttnRow->addWidget(mLabelAudioFailed, 100);
    bttnRow->addWidget(mFrameTrackBar, 100);
    bttnRow->addStretch(1);

    // Both time editors are children of this widget rather than the button frame. The
    // current-dialogue editor starts hidden, while the batch editor is visible from the start.
    mModiGroupDilgTime = new FModiGroupDilgTime(this);
    mModiCurDilgTime = new FModiCurDilgTime(this);
    mModiCurDilgTime->hide();

    auto* displayRow = new QHBoxLayout();
    displayRow->setSpacing(1);
    displayRow->setContentsMargins(0, 0, 0, 0);
    displayRow->addWidget(mAudioDisplay);
    displayRow->addSpacing(10);
    displayRow->addWidget(mSoundVolume);

    auto* editorRow = new QHBoxLayout();
    editorRow->setSpacing(1);
    editorRow->setContentsMargins(0, 0, 0, 0);
    editorRow->addWidget(mModiCurDilgTime);
    editorRow->addWidget(mModiGroupDilgTime);
    editorRow->addStretch();

    // Installing the vertical layout on this widget also takes ownership of displayRow and
    // editorRow when they are added. The result is waveform and volume on top, then the button
    // frame, then the editors, capped at 400 px in height.
    auto* frame = new QVBoxLayout(this);
    frame->setSpacing(5);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addLayout(displayRow);
    frame->addWidget(mFrameBttns);
    frame->addLayout(editorRow);
    frame->addSpacing(2);
    setMaximumHeight(400);
}

// The context string must match the one used in QT_TRANSLATE_NOOP. That macro only marks the text
// for extraction, and the lookup happens at run time through translate. The pause button is absent
// from the table because RefreshPlayState rewrites its tip on each state change.
void FPlayMtrlModiDilg::InitBttnTips()
{
    struct STip {
        QToolButton* bttn;
        const char* context;
        const char* text;
        int hotKey; // kHotKey_None: no hotkey in the tip
    };
    const STip tips[] = {
        {mBttnSeekBegin, "TPlayOper", QT_TRANSLATE_NOOP("TPlayOper", "Seek to the very beginning.  "),
         kHotKey_SeekBegin},
        {mBttnPlayDilg, "TPlayOper", QT_TRANSLATE_NOOP("TPlayOper", "Play current dialogue.  "), kHotKey_Play},
        {mBttnStopDilg, "TPlayOper", QT_TRANSLATE_NOOP("TPlayOper", "Stop learning.  "), kHotKey_Stop},
        {mBttnSeekEnd, "TPlayOper", QT_TRANSLATE_NOOP("TPlayOper", "Seek to the end.  "), kHotKey_SeekEnd},
        {mBttnPrevDilg, "TPlayOper", QT_TRANSLATE_NOOP("TPlayOper", "Seek to the previous dialogue.  "),
         kHotKey_Backward},
        {mBttnNextDilg, "TPlayOper", QT_TRANSLATE_NOOP("TPlayOper", "Seek to the next dialogue.  "), kHotKey_Forward},
        {mBttnPlay500Before, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play 500ms before this selection.  "), kHotKey_Play500Before},
        {mBttnPlayFirst500, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play first 500ms of this selection.  "), kHotKey_PlayFirst500},
        {mBttnPlayLast500, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play last 500ms of this selection.  "), kHotKey_PlayLast500},
        {mBttnPlay500After, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play 500ms after this selection.  "), kHotKey_Play500After},
        {mBttnPlayToEnd, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Play to the end from this selection.  "), kHotKey_PlayToEnd},
        {mBttnAddSel, "FPlayMtrlModiDilg", QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Add new dialogue. "), kHotKey_None},
        {mBttnDelSel, "FPlayMtrlModiDilg", QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Delete the selected dialogue. "),
         kHotKey_None},
        {mBttnBeginDecr, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Decrease begin time of this selection by 500ms.  "),
         kHotKey_BeginDecr},
        {mBttnBeginIncr, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Increase begin time of this selection by 500ms.  "),
         kHotKey_BeginIncr},
        {mBttnEndDecr, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Decrease end time of this selection by 500ms.  "), kHotKey_EndDecr},
        {mBttnEndIncr, "FPlayMtrlModiDilg",
         QT_TRANSLATE_NOOP("FPlayMtrlModiDilg", "Increase end time of this selection by 500ms.  "), kHotKey_EndIncr},
    };
    for (const STip& t : tips) {
        QString tip = QCoreApplication::translate(t.context, t.text);
        // Each text ends with spaces so the hotkey part reads apart. For example, the seek-begin
        // tip becomes the translated "Seek to the very beginning.  " followed by "Hotkey: " and
        // the key name from g_HotKeyTable.
        if (t.hotKey != kHotKey_None)
            tip += QCoreApplication::translate("QtAppBase", "Hotkey: ") + g_HotKeyTable.GetKeyName(t.hotKey);
        t.bttn->setToolTip(tip);
    }
}

// Any group value other than Seek or Play selects the change group. An id not in the chosen group
// gives a null button, and qobject_cast then returns null; Bttn(kGroup_Change, 0) is null because
// change ids are 4 to 7.
QToolButton* FPlayMtrlModiDilg::Bttn(EnGroup aGroup, int aId) const
{
    QButtonGroup* group = aGroup == kGroup_Seek   ? mBttnGroupSeekCtrl
                          : aGroup == kGroup_Play ? mBttnGroupPlayCtrl
                                                  : mBttnGroupChangeTime;
    return qobject_cast<QToolButton*>(group->button(aId));
}

// Enabling depends on the transition from m_PrevPlayState to m_PlayState, not only on the new
// state. Disabling a part also disables its child buttons. Paused and any other state fall to the
// default branch and leave enabling as it was.
void FPlayMtrlModiDilg::RefreshPlayState()
{
    QWidget* const parts[] = {mAudioDisplay, mSoundVolume, mFrameBttns, mModiGroupDilgTime, mModiCurDilgTime};
    const bool wasClosed = m_PrevPlayState == kPlayState_NoMtrl || m_PrevPlayState == kPlayState_OpenFailed;
    switch (m_PlayState) {
    case kPlayState_NoMtrl:
    case kPlayState_OpenFailed:
        for (QWidget* w : parts)
            w->setEnabled(false);
        break;
    case kPlayState_Stopped:
        // The parts are re-enabled only when leaving a closed or failed state, so stopping after
        // playback leaves them untouched.
        if (wasClosed) {
            for (QWidget* w : parts)
                w->setEnabled(true);
        }
        mBttnStopDilg->setEnabled(false);
        mBttnPauseDilg->setEnabled(false);
        break;
    case kPlayState_Playing:
        // Stop and pause are enabled only when playback starts from Stopped. Resuming from Paused
        // keeps the flags they already have.
        if (m_PrevPlayState == kPlayState_Stopped) {
            mBttnStopDilg->setEnabled(true);
            mBttnPauseDilg->setEnabled(true);
        }
        break;
    default:
        break;
    }
    mSoundVolume->SetPlayState(m_PlayState);
    // The selection buttons run after the state switch, so their own enabling is settled last.
    RefreshSelBttns();
    // The tip reads "Resume learning." while paused and "Pause learning." otherwise. Both pause
    // hotkey names are appended, separated by a space.
    const char* pause = m_PlayState == kPlayState_Paused ? QT_TRANSLATE_NOOP("QtAppBase", "Resume learning.  ")
                                                         : QT_TRANSLATE_NOOP("QtAppBase", "Pause learning.  ");
    mBttnPauseDilg->setToolTip(
        QCoreApplication::translate("QtAppBase", pause) + QCoreApplication::translate("QtAppBase", "Hotkey: ") +
        g_HotKeyTable.GetKeyName(kHotKey_Pause) + QLatin1Char(' ') + g_HotKeyTable.GetKeyName(kHotKey_PauseSpace));
}

void FPlayMtrlModiDilg::RefreshSelBttns()
{
    // No material and a failed open already have every part disabled, so the per-button flags are
    // left alone.
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed)
        return;
    // The dialogue -1 of a material without dialogues is no selection.
    const bool exist = ActvIsExistingDilg();
    // This sets the buttons from the kind of active position. Suppose a new range is drawn, so
    // mType is NewSel: the play and time-change buttons and Add are enabled, while Delete and the
    // current-time editor are disabled. On an existing dialogue, Delete and the editor are enabled
    // and Add is disabled.
    const bool newSel = m_ActvDilgPos.mType == kActvModiDilgPos_NewSel;
    for (QToolButton* b : {mBttnPlayDilg, mBttnPlayToEnd, mBttnPlay500Before, mBttnPlayFirst500, mBttnPlayLast500,
                           mBttnPlay500After, mBttnBeginDecr, mBttnBeginIncr, mBttnEndDecr, mBttnEndIncr})
        b->setEnabled(exist || newSel);
    mModiCurDilgTime->setEnabled(exist);
    mBttnDelSel->setEnabled(exist);
    mBttnAddSel->setEnabled(newSel);
}

} // namespace NmDilg
} // namespace NmPlayMtrlModi
