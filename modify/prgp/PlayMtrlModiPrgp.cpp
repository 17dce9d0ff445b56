/*
 * Paragraph editing frame that joins an audio player, the paragraphing waveform, a button row, a
 * volume control and the FModiPrgpInfo list around one shared active position, m_ActvPrgpDlmt: an
 * existing delimiter, a new one being placed, or none. Buttons and hot keys all pass through
 * mPrgpBttns_sigBttnClicked to play, seek, nudge, add, delete or auto-paragraph. Edits are written
 * to the modify interface, and then ShowMtrlChanged rebuilds the list and the waveform and resets
 * the active position. Seeks reported by the waveform or the list go through ImpSeekTo with flags
 * that skip the widget that sent them. The play state decides which parts are enabled.
 */
#include "modify/prgp/PlayMtrlModiPrgp.h"

#include "foundation/app/HotKeyTable.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/widgets/SoundVolume.h"
#include "modify/prgp/ModiPrgpInfo.h"
#include "modify/prgp/PlayMtrlModiPrgpAutoPrgp.h"
#include "modify/prgp/PlayMtrlModiPrgpBttns.h"
#include "modify/waveedit/DisplayAudioModiPrgp.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playframe/PlayState.h"
#include "modify/playbase/PlaySoundModifyNew.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace NmPlayMtrlModi {
namespace NmChpt {

using namespace NmPlayMtrl;
using NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist;
using NmGlblDef::NmModiPrgp::kActvPrgpDlmt_New;
using NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None;
using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

FPlayMtrlModiPrgp::FPlayMtrlModiPrgp(QWidget* aParent)
    : FPlayMtrlModiBase(aParent), m_ActvPrgpDlmt{kActvPrgpDlmt_None, -1, -1}
{
    setMinimumHeight(350);
    setMaximumHeight(600);
    MakePlayer();
    mAudioDisplay = new NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp(this);
    mFrameBttns = new QFrame(this);
    mFrameBttns->setFrameShape(QFrame::StyledPanel);
    mFrameBttns->setFrameShadow(QFrame::Raised);
    mPrgpBttns = new FPlayMtrlModiPrgpBttns(mFrameBttns);
    // Runs before the layout, which adds mSoundVolume to the wave row.
    MakeSoundVolume();
    mModiPrgpInfo = new FModiPrgpInfo(this);

    auto* bttnRow = new QHBoxLayout(mFrameBttns);
    bttnRow->addWidget(mPrgpBttns);
    bttnRow->addSpacing(20);
    bttnRow->addStretch(1);
    auto* waveRow = new QHBoxLayout();
    waveRow->setSpacing(1);
    waveRow->setContentsMargins(0, 0, 0, 0);
    waveRow->addWidget(mAudioDisplay);
    waveRow->addSpacing(10);
    waveRow->addWidget(mSoundVolume);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->addLayout(waveRow, 1);
    layout->addWidget(mFrameBttns);
    layout->addWidget(mModiPrgpInfo, 1);
    layout->addSpacing(2);

    connect(mPrgpBttns, &FPlayMtrlModiPrgpBttns::sigBttnClicked, this, &FPlayMtrlModiPrgp::mPrgpBttns_sigBttnClicked);
    connect(mAudioDisplay, &NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp::sigDisplayActiveDlmtChanged, this,
            &FPlayMtrlModiPrgp::mAudioDisplay_sigDisplayActiveDlmtChanged);
    connect(mAudioDisplay, &NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp::sigDisplayPrgpDlmtTimeChanged, this,
            &FPlayMtrlModiPrgp::mAudioDisplay_sigDisplayPrgpDlmtTimeChanged);
    connect(mModiPrgpInfo, &FModiPrgpInfo::sigPrgpPosChanged, this,
            &FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpPosChanged);
    connect(mModiPrgpInfo, &FModiPrgpInfo::sigPrgpInfoChanged, this,
            &FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpInfoChanged);
    connect(mModiPrgpInfo, &FModiPrgpInfo::sigPrgpDlmtTimeChanged, this,
            &FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpDlmtTimeChanged);
    // Runs last, once every part exists, so the first state can enable or disable all of them.
    RefreshPlayState();
}

FPlayMtrlModiPrgp::~FPlayMtrlModiPrgp() = default;

int FPlayMtrlModiPrgp::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    // Only hands the material on; the file is opened in iOpenMtrl.
    FPlayMtrlModiBase::SetMtrl(aMtrlInfo);
    mAudioDisplay->SetMtrl(aMtrlInfo);
    mModiPrgpInfo->SetMtrl(aMtrlInfo);
    return 0;
}

int FPlayMtrlModiPrgp::iOpenMtrl()
{
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 0);
    if (!IsMtrlLoaded())
        return -1;
    // These are the states with an open file, which is closed before another one is opened.
    if (m_PlayState == kPlayState_Stopped || m_PlayState == kPlayState_Playing || m_PlayState == kPlayState_Paused)
        iCloseMtrl();
    const int opened = mPlaySound->OpenFile(QFile::encodeName(m_IMtrlInfo->GetAudioFilePath()).toStdString());
    // The waveform and the list are opened whatever OpenFile returns; only the play state records
    // a failure, and the return is 0 either way.
    mAudioDisplay->OpenMtrl(nullptr);
    mModiPrgpInfo->OpenMtrl(nullptr);
    SetPlayState(opened == 0 ? kPlayState_Stopped : kPlayState_OpenFailed);
    return 0;
}

int FPlayMtrlModiPrgp::iCloseMtrl()
{
    if (!IsMtrlLoaded())
        return -1;
    // Playback stops before the file is closed.
    StopIfPlaying();
    mPlaySound->CloseFile();
    mAudioDisplay->CloseMtrl();
    mModiPrgpInfo->CloseMtrl();
    SetPlayState(kPlayState_NoMtrl);
    return 0;
}

// Only playing or paused audio is stopped: a frame without a material stays as it is.
int FPlayMtrlModiPrgp::CtrlStop()
{
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 1);
    if (m_PlayState != kPlayState_Playing && m_PlayState != kPlayState_Paused)
        return 0;
    StopPlayer();
    return 0;
}

void FPlayMtrlModiPrgp::ShowPlayPos(int aState, int aMs) { mAudioDisplay->iSetPlayPos(aState, aMs); }

void FPlayMtrlModiPrgp::StopIfPlaying()
{
    if (m_PlayState == kPlayState_Playing || m_PlayState == kPlayState_Paused)
        CtrlStop();
}

bool FPlayMtrlModiPrgp::HandleKey(QKeyEvent* aEvent)
{
    // Key and modifiers are packed into one value, so one comparison against the hot key table
    // covers both.
    const int key = aEvent->key() | int(aEvent->modifiers());
    const struct {
        int mHotKey;
        int mBttn;
    } keys[] = {
        {kHotKey_FirstDlmt, kModiPrgpBttn_FirstDlmt}, {kHotKey_LastDlmt, kModiPrgpBttn_LastDlmt},
        {kHotKey_PrevDlmt, kModiPrgpBttn_PrevDlmt},   {kHotKey_NextDlmt, kModiPrgpBttn_NextDlmt},
        {kHotKey_Play2s, kModiPrgpBttn_Play2s},       {kHotKey_Play5s, kModiPrgpBttn_Play5s},
        {kHotKey_Play10s, kModiPrgpBttn_Play10s},     {kHotKey_Play, kModiPrgpBttn_PlayToEnd},
        {kHotKey_Stop, kModiPrgpBttn_Stop},           {kHotKey_Pause, kModiPrgpBttn_Pause},
        {kHotKey_PauseSpace, kModiPrgpBttn_Pause},    {kHotKey_DlmtDecr, kModiPrgpBttn_DlmtDecr},
        {kHotKey_DlmtIncr, kModiPrgpBttn_DlmtIncr},
    };
    // The first matching entry wins, and Pause has two keys; a handled key returns true.
    for (const auto& k : keys) {
        if (g_HotKeyTable.IsKey(k.mHotKey, key)) {
            mPrgpBttns_sigBttnClicked(k.mBttn);
            return true;
        }
    }
    return false;
}

void FPlayMtrlModiPrgp::RefreshPlayState()
{
    // The buttons are told only when the state differs from the previous one.
    if (m_PlayState != m_PrevPlayState)
        mPrgpBttns->SetPlayState(m_PlayState);
    QWidget* const parts[] = {mAudioDisplay, mSoundVolume, mFrameBttns, mModiPrgpInfo};
    // Parts are disabled without a usable file and re-enabled only on the move from there to
    // Stopped; other changes leave them as they are.
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed) {
        for (QWidget* part : parts)
            part->setEnabled(false);
    } else if (m_PlayState == kPlayState_Stopped &&
               (m_PrevPlayState == kPlayState_NoMtrl || m_PrevPlayState == kPlayState_OpenFailed)) {
        for (QWidget* part : parts)
            part->setEnabled(true);
    }
    mSoundVolume->SetPlayState(m_PlayState);
    RefreshBttns();
}

void FPlayMtrlModiPrgp::RefreshBttns()
{
    // Without a material the buttons keep their last state.
    if (m_PlayState != kPlayState_NoMtrl && m_PlayState != kPlayState_OpenFailed)
        mPrgpBttns->SetActvDlmtType(m_ActvPrgpDlmt.mType);
}

int FPlayMtrlModiPrgp::DlmtMs(int aDlmtIndx)
{
    // Stays -1 if getPrgpEndMs writes nothing.
    int ms = -1;
    m_IMtrlInfoModify->getPrgpEndMs(aDlmtIndx, &ms);
    return ms;
}

SActvPrgpDlmt FPlayMtrlModiPrgp::PlainPosAt(int aMs)
{
    SActvPrgpDlmt pos = {kActvPrgpDlmt_None, -1, aMs};
    CalcActvPrgpDlmtByMs(aMs, m_IMtrlInfoFixed, &pos);
    // After a change the position is kept as an existing delimiter or a plain time, never as a new
    // delimiter still to be added.
    if (pos.mType == kActvPrgpDlmt_New)
        pos.mType = kActvPrgpDlmt_None;
    return pos;
}

void FPlayMtrlModiPrgp::ImpSeekTo(SActvPrgpDlmt aPos, bool aUpdateList, bool aUpdateWave, bool aEmit)
{
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 1);
    // Any seek stops playback first.
    StopIfPlaying();
    m_ActvPrgpDlmt = aPos;
    // An existing delimiter's time is read from the material, so a stale time in aPos is replaced.
    if (aPos.mType == kActvPrgpDlmt_Exist)
        m_ActvPrgpDlmt.mMs = DlmtMs(aPos.mDlmtIndx);
    // The flags let the caller skip the widget that reported the change, so it is not set back to
    // its own position.
    if (aUpdateList)
        mModiPrgpInfo->SetActvPrgpDlmt(&m_ActvPrgpDlmt);
    if (aUpdateWave)
        mAudioDisplay->SetActvDlmt(&m_ActvPrgpDlmt);
    if (aEmit)
        emit sigActiveDlmtChanged(m_ActvPrgpDlmt);
    RefreshBttns();
}

int FPlayMtrlModiPrgp::aSeekToActvPos(SActvPrgpDlmt aPos)
{
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 0);
    // A seek from outside the frame updates both widgets but emits nothing, so the caller gets no
    // echo.
    ImpSeekTo(aPos, true, true, false);
    return 0;
}

int FPlayMtrlModiPrgp::RefreshMtrl(SActvPrgpDlmt* aPos)
{
    StopIfPlaying();
    mModiPrgpInfo->RefreshMtrl(aPos);
    mAudioDisplay->RefreshMtrl(aPos);
    // Without aPos the active position is kept.
    if (aPos != nullptr)
        m_ActvPrgpDlmt = *aPos;
    RefreshBttns();
    return 0;
}

void FPlayMtrlModiPrgp::ShowMtrlChanged(SActvPrgpDlmt aPos)
{
    StopIfPlaying();
    // The list, the outside listener and then the waveform all get the same position, which also
    // becomes the active one.
    mModiPrgpInfo->RefreshMtrl(&aPos);
    emit sigMtrlChangedModiPrgp(aPos);
    mAudioDisplay->RefreshMtrl(&aPos);
    m_ActvPrgpDlmt = aPos;
    RefreshBttns();
}

void FPlayMtrlModiPrgp::mPrgpBttns_sigBttnClicked(int aBttn)
{
    switch (aBttn) {
    case kModiPrgpBttn_Play2s:
    case kModiPrgpBttn_Play5s:
    case kModiPrgpBttn_Play10s:
    case kModiPrgpBttn_PlayToEnd:
        mBttnGroupPlayCtrl_clicked(aBttn);
        break;
    case kModiPrgpBttn_Pause:
        mBttnPauseDilg_clicked();
        break;
    case kModiPrgpBttn_Stop:
        mBttnStopDilg_clicked();
        break;
    case kModiPrgpBttn_FirstDlmt:
    case kModiPrgpBttn_LastDlmt:
    case kModiPrgpBttn_PrevDlmt:
    case kModiPrgpBttn_NextDlmt:
        mBttnGroupSeekCtrl_clicked(aBttn);
        break;
    case kModiPrgpBttn_DlmtDecr:
    case kModiPrgpBttn_DlmtIncr:
        mBttnGroupChangeTime_clicked(aBttn);
        break;
    case kModiPrgpBttn_AutoPrgp:
        mBttnAutoPrgp_clicked();
        break;
    case kModiPrgpBttn_AddDlmt:
        mBttnAddSel_clicked();
        break;
    case kModiPrgpBttn_DelDlmt:
        mBttnDelSel_clicked();
        break;
    default:
        break;
    }
}

void FPlayMtrlModiPrgp::mBttnGroupPlayCtrl_clicked(int aBttn)
{
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed)
        return;
    SActvPrgpDlmt pos = m_ActvPrgpDlmt;
    // The waveform may hold a new delimiter whose time is not in m_ActvPrgpDlmt, so its position
    // is asked for first.
    mAudioDisplay->GetActvDlmt(&pos);
    if (pos.mType == kActvPrgpDlmt_None)
        return;
    const int t = pos.mMs;
    int begin = t, end = -1;
    // The timed buttons play that many seconds either side of the delimiter; PlayToEnd starts at
    // it with end left at -1. At t = 1200, Play2s plays from 0, clamped from -800, to 3200.
    switch (aBttn) {
    case kModiPrgpBttn_Play2s:
        begin = t - 2000, end = t + 2000;
        break;
    case kModiPrgpBttn_Play5s:
        begin = t - 5000, end = t + 5000;
        break;
    case kModiPrgpBttn_Play10s:
        begin = t - 10000, end = t + 10000;
        break;
    default:
        break;
    }
    CtrlPlay(std::max(begin, 0), end);
}

void FPlayMtrlModiPrgp::mBttnStopDilg_clicked()
{
    setFocus();
    CtrlStop();
}

void FPlayMtrlModiPrgp::mBttnPauseDilg_clicked()
{
    setFocus();
    PauseOrResume();
}

void FPlayMtrlModiPrgp::mBttnGroupSeekCtrl_clicked(int aBttn)
{
    CPlayLogScope log(DBG_FUNC_NAME, NmDbg::kDbgCat_PlayMtrlModi, 1);
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed)
        return;
    const int n = m_IMtrlInfoFixed->getPrgpCount();
    // n paragraphs have n - 1 delimiters, indexed 0 to n - 2; with fewer than two paragraphs there
    // is none.
    if (n < 2)
        return;
    int d = 0;
    switch (aBttn) {
    case kModiPrgpBttn_FirstDlmt:
        d = 0;
        break;
    case kModiPrgpBttn_LastDlmt:
        d = n - 2;
        break;
    case kModiPrgpBttn_PrevDlmt:
        // Prev and Next clamp to the first and last delimiter; when the active index is -1, both
        // go to delimiter 0.
        d = std::max(m_ActvPrgpDlmt.mDlmtIndx - 1, 0);
        break;
    default:
        d = std::min(m_ActvPrgpDlmt.mDlmtIndx + 1, n - 2);
        break;
    }
    // Read before ImpSeekTo, which stops playback; if it was playing, one second either side of
    // the new delimiter is played.
    const bool wasPlaying = m_PlayState == kPlayState_Playing;
    const int t = DlmtMs(d);
    ImpSeekTo({kActvPrgpDlmt_Exist, d, t}, true, true, true);
    if (wasPlaying)
        CtrlPlay(std::max(t - 1000, 0), t + 1000);
}

void FPlayMtrlModiPrgp::mBttnGroupChangeTime_clicked(int aBttn)
{
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed)
        return;
    // Each press moves the delimiter by half a second.
    const int step = aBttn == kModiPrgpBttn_DlmtDecr ? -500 : 500;
    SActvPrgpDlmt sent = m_ActvPrgpDlmt;
    if (m_ActvPrgpDlmt.mType == kActvPrgpDlmt_Exist) {
        const int i = m_ActvPrgpDlmt.mDlmtIndx;
        const int t = DlmtMs(i) + step;
        // A delimiter that reached a neighbour would leave an empty paragraph: it stays
        // strictly between the begin of its paragraph and the end of the next one.
        int lo = 0, hi = 0, unused = 0;
        m_IMtrlInfoFixed->getPrgpTimeRange(i, &lo, &unused);
        m_IMtrlInfoFixed->getPrgpTimeRange(i + 1, &unused, &hi);
        // With paragraph i beginning at 4700 and delimiter i at 5000, a decrease to 4500 is
        // refused.
        if (t <= lo || t >= hi)
            return;
        // The time is read back after writing, and the list's two cells that show it are updated.
        m_IMtrlInfoModify->SetPrgpDelimitMs(i, t);
        sent = {kActvPrgpDlmt_Exist, i, DlmtMs(i)};
        m_ActvPrgpDlmt.mMs = sent.mMs;
        mModiPrgpInfo->SetDlmtTime(i);
    } else if (m_ActvPrgpDlmt.mType == kActvPrgpDlmt_New) {
        // A new delimiter only moves on the waveform; nothing is written to the material until it
        // is added.
        SActvPrgpDlmt wave = m_ActvPrgpDlmt;
        mAudioDisplay->GetActvDlmt(&wave);
        const int t = wave.mMs + step;
        m_ActvPrgpDlmt.mMs = t;
        sent = {kActvPrgpDlmt_New, wave.mDlmtIndx, t};
    } else {
        return;
    }
    mAudioDisplay->SetDlmtTime(&sent);
    emit sigDlmtTimeChanged(sent);
}

void FPlayMtrlModiPrgp::mBttnAutoPrgp_clicked()
{
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed)
        return;
    StopIfPlaying();
    const int n = m_IMtrlInfoFixed->getPrgpCount();
    // Confirmation is asked only when the material already has at least one delimiter.
    if (n >= 2) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, QCoreApplication::translate("QtAppBase", "Warning"),
            QCoreApplication::translate("FPlayMtrlModiPrgp",
                                        "Paragraph information exists.\n Do you really wanna paragraphing?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    auto dialog = std::make_unique<FPlayMtrlModiPrgpAutoPrgp>(this);
    // The dialog is given the material, and only once it is accepted are its m_DlmtTimes applied.
    dialog->m_IMtrlInfo = m_IMtrlInfo;
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Merging all paragraphs into one and inserting each computed time are bracketed by
    // BeginCommand and EndCommand.
    m_IMtrlInfoModify->BeginCommand();
    if (n > 1)
        m_IMtrlInfoModify->MergePrgp(0, n - 1);
    for (int t : dialog->m_DlmtTimes)
        m_IMtrlInfoModify->InsertPrgp(t);
    m_IMtrlInfoModify->EndCommand();
    // Delimiter indexes changed, so the active position is looked up again at its old time.
    SActvPrgpDlmt pos = {kActvPrgpDlmt_None, -1, m_ActvPrgpDlmt.mMs};
    CalcActvPrgpDlmtByMs(m_ActvPrgpDlmt.mMs, m_IMtrlInfoFixed, &pos);
    ShowMtrlChanged(pos);
}

void FPlayMtrlModiPrgp::mBttnAddSel_clicked()
{
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed)
        return;
    SActvPrgpDlmt wave = m_ActvPrgpDlmt;
    mAudioDisplay->GetActvDlmt(&wave);
    // Only a new delimiter placed on the waveform, with a time, can be added.
    if (wave.mType != kActvPrgpDlmt_New || wave.mMs == -1)
        return;
    const int t = wave.mMs;
    // A delimiter at the very begin or end of the material, or on an existing one, would make an
    // empty paragraph.
    SActvPrgpDlmt there = {kActvPrgpDlmt_None, -1, t};
    CalcActvPrgpDlmtByMs(t, m_IMtrlInfoFixed, &there);
    if (t <= 0 || t >= m_IMtrlInfoFixed->getMtrlDurationMs() || there.mType == kActvPrgpDlmt_Exist)
        return;
    m_IMtrlInfoModify->BeginCommand();
    m_IMtrlInfoModify->InsertPrgp(t);
    m_IMtrlInfoModify->EndCommand();
    // The position is recomputed at that time after the insert, so its type and index match the
    // new paragraph list.
    SActvPrgpDlmt pos = {kActvPrgpDlmt_None, -1, t};
    CalcActvPrgpDlmtByMs(t, m_IMtrlInfoFixed, &pos);
    ShowMtrlChanged(pos);
}

void FPlayMtrlModiPrgp::mBttnDelSel_clicked()
{
    setFocus();
    if (m_PlayState == kPlayState_NoMtrl || m_PlayState == kPlayState_OpenFailed ||
        m_ActvPrgpDlmt.mType != kActvPrgpDlmt_Exist)
        return;
    const int i = m_ActvPrgpDlmt.mDlmtIndx;
    // The time is saved before paragraphs i and i + 1 are merged, so the active position stays at
    // that spot as a plain time.
    const int t = DlmtMs(i);
    m_IMtrlInfoModify->MergePrgp(i, i + 1);
    ShowMtrlChanged(PlainPosAt(t));
}

void FPlayMtrlModiPrgp::mAudioDisplay_sigDisplayActiveDlmtChanged(SActvPrgpDlmt a_PrgpSelPos)
{
    // From the waveform: the list follows and the change is emitted, while the waveform itself is
    // left alone.
    ImpSeekTo(a_PrgpSelPos, true, false, true);
}

void FPlayMtrlModiPrgp::mAudioDisplay_sigDisplayPrgpDlmtTimeChanged(SActvPrgpDlmt a_DlmtPos)
{
    if (a_DlmtPos.mType == kActvPrgpDlmt_None)
        return;
    // The waveform already shows this time; only the list cells and the active position follow,
    // and playback is not stopped since ImpSeekTo is not used.
    if (a_DlmtPos.mType == kActvPrgpDlmt_Exist)
        mModiPrgpInfo->SetDlmtTime(a_DlmtPos.mDlmtIndx);
    m_ActvPrgpDlmt = a_DlmtPos;
    emit sigDlmtTimeChanged(a_DlmtPos);
}

void FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpPosChanged(SActvPrgpDlmt a_PrgpPos)
{
    // From the list: the waveform follows, while the list is left alone.
    ImpSeekTo(a_PrgpPos, false, true, true);
}

// After a merge from the list, the active position is looked up at its old time.
void FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpInfoChanged() { ShowMtrlChanged(PlainPosAt(m_ActvPrgpDlmt.mMs)); }

void FPlayMtrlModiPrgp::mModiPrgpInfo_sigPrgpDlmtTimeChanged(int a_PrgpDlmtIndx)
{
    // The time is read from the material, then sent to the waveform and outward.
    SActvPrgpDlmt sent = {kActvPrgpDlmt_Exist, a_PrgpDlmtIndx, DlmtMs(a_PrgpDlmtIndx)};
    mAudioDisplay->SetDlmtTime(&sent);
    emit sigDlmtTimeChanged(sent);
}

} // namespace NmChpt
} // namespace NmPlayMtrlModi
