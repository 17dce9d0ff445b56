/*
 * Runs the dialogue-timing play frame. It ties the inherited player to the waveform display, the
 * group time table and the current dialogue's time fields, and it keeps the active position, an
 * existing dialogue or a new selection, in m_ActvDilgPos. Buttons and hotkeys end in the *_clicked
 * handlers, which play ranges, step between dialogues, shift times by 500 ms, or insert and delete
 * dialogues through the material's modify interface. Each change is pushed to the other widgets
 * and reported by signal: times with sigTimeChanged, the active position with
 * sigActvDilgPosChanged, inserts and deletes with sigMtrlChangedModiDilg.
 */
#include "modify/playdilg/PlayMtrlModiDilg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "foundation/app/HotKeyTable.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/StrConv.h"
#include "foundation/widgets/SoundVolume.h"
#include "foundation/widgets/ZorSlider.h"
#include "modify/timeedit/ModiCurDilgTime.h"
#include "modify/timeedit/ModiGroupDilgTime.h"
#include "modify/waveedit/DisplayAudioModiDilg.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playframe/PlayState.h"
#include "modify/playbase/PlaySoundModifyNew.h"

namespace NmPlayMtrlModi {
namespace NmDilg {

using namespace NmGlblDef::NmModiDilg;
using namespace NmPlayMtrl;

namespace {

// The step in ms used by the 500 ms play buttons and by each time change.
const int kStepMs = 500;

} // namespace

FPlayMtrlModiDilg::~FPlayMtrlModiDilg() = default;

int FPlayMtrlModiDilg::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    FPlayMtrlModiBase::SetMtrl(aMtrlInfo);
    mAudioDisplay->SetMtrl(aMtrlInfo);
    mModiGroupDilgTime->SetMtrl(aMtrlInfo);
    mModiCurDilgTime->SetMtrl(aMtrlInfo);
    return 0;
}

int FPlayMtrlModiDilg::iOpenMtrl()
{
    if (!IsMtrlLoaded())
        return -1;
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 0);
    // Reopening closes first, so the previous file and display are released before the new ones
    // load.
    if (IsOpenPlayState(m_PlayState))
        iCloseMtrl();
    // The track bar's maximum is the dialogue count, one step per dialogue index.
    mTrackBarPlay->setMaximum(m_IMtrlInfoFixed->getDilgCount());
    const int opened = mPlaySound->OpenFile(QStr2Str(m_IMtrlInfo->GetAudioFilePath()));
    // A failed open is recorded rather than returned: the displays still open and the state
    // becomes OpenFailed, so editing goes on.
    m_bAudioOpen = opened == 0;
    mAudioDisplay->OpenMtrl();
    mModiGroupDilgTime->OpenMtrl();
    mModiCurDilgTime->OpenMtrl();
    SetPlayState(m_bAudioOpen ? kPlayState_Stopped : kPlayState_OpenFailed);
    ShowAudioState();
    return 0;
}

int FPlayMtrlModiDilg::iCloseMtrl()
{
    if (!IsMtrlLoaded())
        return -1;
    // Only a running or paused play is stopped here; the file and the display are closed below in
    // every case.
    if (m_PlayState == kPlayState_Playing || m_PlayState == kPlayState_Paused)
        CtrlStop();
    mTrackBarPlay->setValue(0);
    mPlaySound->CloseFile();
    mAudioDisplay->CloseMtrl();
    m_bAudioOpen = false;
    SetPlayState(kPlayState_NoMtrl);
    ShowAudioState();
    return 0;
}

int FPlayMtrlModiDilg::CtrlStop()
{
    if (m_PlayState == kPlayState_Stopped)
        return 0;
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 1);
    // From a failed open too: editing the dialogues goes on without the audio.
    StopPlayer();
    return 0;
}

void FPlayMtrlModiDilg::ShowPlayPos(int aState, int aMs) { mAudioDisplay->PlayTo(aState, aMs); }

// True only for an existing dialogue whose index lies within the material's current count, which
// shrinks after a delete.
bool FPlayMtrlModiDilg::ActvIsExistingDilg() const
{
    return m_ActvDilgPos.mType == kActvModiDilgPos_Exist && m_IMtrlInfoFixed && m_ActvDilgPos.mDilgIndx >= 0 &&
           m_ActvDilgPos.mDilgIndx < m_IMtrlInfoFixed->getDilgCount();
}

void FPlayMtrlModiDilg::FollowDilgTimes(int aDilgIndx)
{
    // Overwriting the player's range fields makes a running play end at the dialogue's new end on
    // the next poll.
    mPlaySound->m_BeginMs = m_IMtrlInfoFixed->getDilgBeginMs(aDilgIndx);
    mPlaySound->m_EndMs = m_IMtrlInfoFixed->getDilgEndMs(aDilgIndx);
}

void FPlayMtrlModiDilg::MakeActive(const SActvModiDilgPos& aPos, bool aFromDisplay)
{
    // Without a material there is nothing to stop; the frame stays closed.
    if (m_PlayState != kPlayState_Stopped && m_PlayState != kPlayState_NoMtrl)
        CtrlStop();
    // The position is stored before the widgets are told. When the change came from the display,
    // the display is skipped so that it is not handed its own selection back.
    m_ActvDilgPos = aPos;
    mModiCurDilgTime->SetActvPos(aPos);
    if (!aFromDisplay)
        mAudioDisplay->SetActvPos(aPos);
    mTrackBarPlay->setValue(aPos.mDilgIndx);
}

int FPlayMtrlModiDilg::aSeekToActvDilgPos(SActvModiDilgPos aPos, bool aPlay)
{
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 0);
    MakeActive(aPos, false);
    // The play starts after MakeActive, whose stop would otherwise end it at once.
    if (aPlay)
        CtrlPlay(aPos.mBeginMs, aPos.mEndMs);
    RefreshSelBttns();
    return 0;
}

int FPlayMtrlModiDilg::SetGroupRangeFrom(int aDilgIndx) { return mModiGroupDilgTime->SetRangeFrom(aDilgIndx); }

int FPlayMtrlModiDilg::RefreshMtrl(SActvModiDilgPos aPos)
{
    // The same refresh as after an insert or delete, but sigMtrlChangedModiDilg is not emitted.
    ApplyMtrlChange(false, aPos);
    return 0;
}

void FPlayMtrlModiDilg::ApplyMtrlChange(bool aEmit, SActvModiDilgPos aPos)
{
    if (m_PlayState != kPlayState_Stopped && m_PlayState != kPlayState_NoMtrl)
        CtrlStop();
    // The count is read again because the dialogues may have been inserted or deleted; without a
    // material the maximum is 0.
    mTrackBarPlay->setMaximum(m_IMtrlInfoFixed ? m_IMtrlInfoFixed->getDilgCount() : 0);
    mAudioDisplay->RefreshMtrl(&aPos);
    mModiCurDilgTime->SetActvPos(aPos);
    mModiGroupDilgTime->RefreshMtrl();
    m_ActvDilgPos = aPos;
    RefreshSelBttns();
    mTrackBarPlay->setValue(aPos.mDilgIndx);
    if (aEmit)
        emit sigMtrlChangedModiDilg(aPos);
}

void FPlayMtrlModiDilg::mBttnGroupPlayCtrl_clicked(int aId)
{
    setFocus();
    int kind = kActvModiDilgPos_None;
    int indx = -1;
    int begin = 0;
    int end = 0;
    // The range comes from the display's active position rather than m_ActvDilgPos, so a new
    // selection can be played as well.
    mAudioDisplay->GetActvPos(&kind, &indx, &begin, &end);
    if (kind == kActvModiDilgPos_None)
        return;
    switch (aId) {
    case kPlay_Sel:
        CtrlPlay(begin, end);
        break;
    case kPlay_ToEnd:
        CtrlPlay(end, -1);
        break;
    // Ranges near the edges go to CtrlPlay as computed: with begin 300, the 500-before button asks
    // for -200 to 300.
    case kPlay_500Before:
        CtrlPlay(begin - kStepMs, begin);
        break;
    case kPlay_500After:
        CtrlPlay(end, end + kStepMs);
        break;
    case kPlay_First500:
        CtrlPlay(begin, begin + kStepMs);
        break;
    case kPlay_Last500:
        CtrlPlay(end - kStepMs, end);
        break;
    default:
        break;
    }
}

void FPlayMtrlModiDilg::mBttnStopDilg_clicked()
{
    setFocus();
    CtrlStop();
}

void FPlayMtrlModiDilg::mBttnPauseDilg_clicked()
{
    setFocus();
    // When the player is neither playing nor paused, no state changes and the widgets are simply
    // brought back in line with m_PlayState.
    if (!PauseOrResume())
        RefreshPlayState();
}

void FPlayMtrlModiDilg::mBttnGroupSeekCtrl_clicked(int aBttn)
{
    setFocus();
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 0);
    // A play running before the step carries on at the new dialogue, once MakeActive has stopped
    // the old one.
    const int stateBefore = m_PlayState;
    // Without a material the count is taken as 0, so every button returns early.
    const int count = m_IMtrlInfoFixed && m_PlayState != kPlayState_NoMtrl ? m_IMtrlInfoFixed->getDilgCount() : 0;
    // Without a dialogue there is nothing to go to.
    if (count <= 0)
        return;
    int target = -1;
    switch (aBttn) {
    case kSeek_Begin:
        target = 0;
        break;
    case kSeek_End:
        target = count - 1;
        break;
    case kSeek_Prev:
        // From an existing dialogue Prev goes to the one before it; from any other position the
        // kept index is the target. At dialogue 0, Prev gives -1 and nothing happens.
        target = m_ActvDilgPos.mType == kActvModiDilgPos_Exist ? m_ActvDilgPos.mDilgIndx - 1 : m_ActvDilgPos.mDilgIndx;
        break;
    case kSeek_Next:
        target = m_ActvDilgPos.mDilgIndx + 1;
        break;
    default:
        return;
    }
    if (target == -1)
        return;
    SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
    CalcActvModiDilgPosByIndx(target, m_IMtrlInfoFixed, &pos);
    MakeActive(pos, false);
    emit sigActvDilgPosChanged(pos);
    if (stateBefore == kPlayState_Playing)
        CtrlPlay(pos.mBeginMs, pos.mEndMs);
    RefreshSelBttns();
}

void FPlayMtrlModiDilg::mBttnGroupChangeTime_clicked(int aId)
{
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl)
        return;
    int kind = kActvModiDilgPos_None;
    int indx = -1;
    int begin = 0;
    int end = 0;
    mAudioDisplay->GetActvPos(&kind, &indx, &begin, &end);
    switch (aId) {
    case kChange_BeginDecr:
        begin -= kStepMs;
        break;
    case kChange_BeginIncr:
        begin += kStepMs;
        break;
    case kChange_EndDecr:
        end -= kStepMs;
        break;
    case kChange_EndIncr:
        end += kStepMs;
        break;
    default:
        return;
    }
    // A time before the audio's start means nothing: the step stops at 0.
    begin = std::max(begin, 0);
    end = std::max(end, 0);
    // Times that cross are swapped: begin 1200, end 1500 with the end decreased gives end 1000, so
    // the result is 1000 to 1200.
    if (begin > end)
        std::swap(begin, end);

    // A new selection moves only on the display; the material is not touched and no signal is
    // sent.
    if (m_ActvDilgPos.mType == kActvModiDilgPos_NewSel) {
        mAudioDisplay->SetNewSelTimes(begin, end);
        mAudioDisplay->Redraw();
        return;
    }
    if (!ActvIsExistingDilg())
        return;
    const int i = m_ActvDilgPos.mDilgIndx;
    // The times are read both before and after, because the material may refuse the change.
    const std::pair<int, int> before(m_IMtrlInfoFixed->getDilgBeginMs(i), m_IMtrlInfoFixed->getDilgEndMs(i));
    m_IMtrlInfoModify->setDilgBeginMs(i, begin);
    m_IMtrlInfoModify->setDilgEndMs(i, end);
    // The material refuses an end past its duration; then nothing changed to report.
    if (before == std::make_pair(m_IMtrlInfoFixed->getDilgBeginMs(i), m_IMtrlInfoFixed->getDilgEndMs(i)))
        return;
    emit sigTimeChanged(i, i);
    mModiGroupDilgTime->RefreshTimes(i, i);
    mModiCurDilgTime->RefreshTimes();
    mAudioDisplay->RefreshDilgTimes(i, i);
    // Last of all the player takes the new times, so a running play of this dialogue ends at the
    // new end.
    FollowDilgTimes(i);
}

void FPlayMtrlModiDilg::mBttnAddSel_clicked()
{
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl)
        return;
    // Any play is stopped before the material changes.
    if (m_PlayState != kPlayState_Stopped)
        CtrlStop();
    int kind = kActvModiDilgPos_None;
    int indx = -1;
    int begin = 0;
    int end = 0;
    mAudioDisplay->GetActvPos(&kind, &indx, &begin, &end);
    if (kind != kActvModiDilgPos_NewSel)
        return;
    // The insertion index comes from the selection's middle. Example: a selection from 4000 to
    // 6000 has its middle at 5000; between dialogues 2 and 3 the new dialogue goes in at index 3.
    const int middle = begin + (end - begin) / 2;
    SDilgPos where{kDilgPos_Unset, -1, 0};
    CalcDilgPosByMs(middle, m_IMtrlInfoFixed, &where);
    int at = -1;
    switch (where.mType) {
    case kDilgPos_BeforeFirst:
        at = 0;
        break;
    case kDilgPos_AfterLast:
        at = m_IMtrlInfoFixed->getDilgCount();
        break;
    case kDilgPos_BetweenDilgs:
        at = where.mDilgIndx + 1;
        break;
    default:
        return; // the middle lies inside a dialogue
    }
    m_IMtrlInfoModify->BeginCommand();
    const int inserted = m_IMtrlInfoModify->InsertDialogue(at, begin, end);
    m_IMtrlInfoModify->EndCommand();
    // A selection the material cannot hold stays a selection.
    if (inserted != 0)
        return;
    SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
    // The active position is recomputed from the same middle time against the updated dialogues.
    CalcActvModiDilgPosByMs(middle, m_IMtrlInfoFixed, &pos);
    ApplyMtrlChange(true, pos);
}

void FPlayMtrlModiDilg::mBttnDelSel_clicked()
{
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl || !ActvIsExistingDilg())
        return;
    const int i = m_ActvDilgPos.mDilgIndx;
    // The times are read before the delete, while index i still names this dialogue.
    const int begin = m_IMtrlInfoFixed->getDilgBeginMs(i);
    const int end = m_IMtrlInfoFixed->getDilgEndMs(i);
    if (m_IMtrlInfoModify->DelDialogue(i) != 0)
        return;
    SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
    CalcActvModiDilgPosByMs(begin + (end - begin) / 2, m_IMtrlInfoFixed, &pos);
    // The gap at the deleted dialogue's middle would come back as a new selection; it is turned
    // into no active position instead.
    if (pos.mType == kActvModiDilgPos_NewSel)
        pos.mType = kActvModiDilgPos_None;
    ApplyMtrlChange(true, pos);
}

void FPlayMtrlModiDilg::mAudioDisplay_sigDisplayActvPosChanged(SActvModiDilgPos a_ActiveSel)
{
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 0);
    // The position came from the display, so MakeActive does not send it back there.
    MakeActive(a_ActiveSel, true);
    emit sigActvDilgPosChanged(a_ActiveSel);
    RefreshSelBttns();
}

void FPlayMtrlModiDilg::mAudioDisplay_sigDisplayDilgTimeChanged(EnActvModiDilgPosType a_DilgType, int a_ExistDilgIndx)
{
    // Only an existing dialogue with a valid index has times to refresh; new selections stay
    // within the display.
    if (a_DilgType != kActvModiDilgPos_Exist || a_ExistDilgIndx == -1)
        return;
    mModiGroupDilgTime->RefreshTimes(a_ExistDilgIndx, a_ExistDilgIndx);
    // The current-time fields and the player follow only when the changed dialogue is the active
    // one.
    if (a_ExistDilgIndx == m_ActvDilgPos.mDilgIndx && ActvIsExistingDilg()) {
        mModiCurDilgTime->RefreshTimes();
        FollowDilgTimes(a_ExistDilgIndx);
    }
    emit sigTimeChanged(a_ExistDilgIndx, a_ExistDilgIndx);
}

void FPlayMtrlModiDilg::mTrackBarPlay_valueChanged(int aValue)
{
    // Before a material is given there is nothing to look the index up in.
    if (!m_IMtrlInfoFixed)
        return;
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 0);
    SActvModiDilgPos pos{kActvModiDilgPos_None, -1, -1, -1};
    CalcActvModiDilgPosByIndx(aValue, m_IMtrlInfoFixed, &pos);
    MakeActive(pos, false);
    emit sigActvDilgPosChanged(pos);
    RefreshSelBttns();
}

void FPlayMtrlModiDilg::mModiGroupDilgTime_sigRangeTimeChanged(int a_RangeFrom, int a_RangeTo)
{
    const int actv = m_ActvDilgPos.mDilgIndx;
    // The active dialogue counts only inside the changed range. Example: for range 3 to 7 with
    // dialogue 5 active, its fields and the player's end are refreshed.
    const bool inRange = a_RangeFrom <= actv && actv <= a_RangeTo && ActvIsExistingDilg();
    if (inRange)
        mModiCurDilgTime->RefreshTimes();
    mAudioDisplay->RefreshDilgTimes(a_RangeFrom, a_RangeTo);
    if (inRange)
        FollowDilgTimes(actv);
    emit sigTimeChanged(a_RangeFrom, a_RangeTo);
}

void FPlayMtrlModiDilg::mModiCurDilgTime_sigCurTimeChanged(int a_DilgIndx)
{
    mModiGroupDilgTime->RefreshTimes(a_DilgIndx, a_DilgIndx);
    mAudioDisplay->RefreshDilgTimes(a_DilgIndx, a_DilgIndx);
    if (a_DilgIndx == m_ActvDilgPos.mDilgIndx && ActvIsExistingDilg())
        FollowDilgTimes(a_DilgIndx);
    emit sigTimeChanged(a_DilgIndx, a_DilgIndx);
}

bool FPlayMtrlModiDilg::HandleKey(QKeyEvent* aEvent)
{
    // The key and its modifiers are combined into the single int that the hot-key table compares.
    const int key = aEvent->keyCombination().toCombined();
    struct SKeyAct {
        int hotKey;
        int group; // -1 swallowed, 0 seek, 1 play, 2 change, 3 stop, 4 pause
        int id;
    };
    // The table is walked in order and the first matching hot key wins. Spare keys return true
    // without any action, so they count as handled.
    static const SKeyAct acts[] = {
        {kHotKey_Backward, 0, kSeek_Prev},
        {kHotKey_Forward, 0, kSeek_Next},
        {kHotKey_Spare20, -1, 0},
        {kHotKey_SeekBegin, 0, kSeek_Begin},
        {kHotKey_SeekEnd, 0, kSeek_End},
        {kHotKey_Play, 1, kPlay_Sel},
        {kHotKey_Stop, 3, 0},
        {kHotKey_Pause, 4, 0},
        {kHotKey_PauseSpace, 4, 0},
        {kHotKey_Play500Before, 1, kPlay_500Before},
        {kHotKey_PlayFirst500, 1, kPlay_First500},
        {kHotKey_PlayLast500, 1, kPlay_Last500},
        {kHotKey_Play500After, 1, kPlay_500After},
        {kHotKey_PlayToEnd, 1, kPlay_ToEnd},
        {kHotKey_BeginDecr, 2, kChange_BeginDecr},
        {kHotKey_BeginIncr, 2, kChange_BeginIncr},
        {kHotKey_EndDecr, 2, kChange_EndDecr},
        {kHotKey_EndIncr, 2, kChange_EndIncr},
        {kHotKey_Spare18, -1, 0},
        {kHotKey_Spare19, -1, 0},
    };
    for (const SKeyAct& a : acts) {
        if (!g_HotKeyTable.IsKey(a.hotKey, key))
            continue;
        switch (a.group) {
        case 0:
            mBttnGroupSeekCtrl_clicked(a.id);
            break;
        case 1:
            mBttnGroupPlayCtrl_clicked(a.id);
            break;
        case 2:
            mBttnGroupChangeTime_clicked(a.id);
            break;
        case 3:
            mBttnStopDilg_clicked();
            break;
        case 4:
            mBttnPauseDilg_clicked();
            break;
        default:
            break;
        }
        return true;
    }
    return false;
}

void FPlayMtrlModiDilg::ShowAudioState()
{
    // The note shows only when a material is present and its audio did not open; with no material
    // it is hidden.
    const bool failed = m_PlayState != kPlayState_NoMtrl && !m_bAudioOpen;
    if (failed && m_IMtrlInfo) {
        mLabelAudioFailed->setText(
            tr("The audio file \"%1\" could not be opened: the dialogues can be edited, but not played.")
                .arg(m_IMtrlInfo->GetAudioFilePath()));
    }
    mLabelAudioFailed->setVisible(failed);
}

} // namespace NmDilg
} // namespace NmPlayMtrlModi
