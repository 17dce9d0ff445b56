/*
 * Implements what the learning-mode play frames share: the paragraph-mode column with its
 * end-operation and repeat-times combo boxes, the volume control, the row of play buttons, track
 * bar and thumbnail strip, and the play state those controls mirror through RefreshCtrls. Open,
 * close, play, pause and stop move m_PlayState between no material, stopped, open failed, playing
 * and paused, while BeginStudyTime and EndStudyTime keep at most one learning-time span open
 * through m_bStudyOpen. Closing stores the frame's current position as the mode's last position
 * and writes the material file. LayoutFrame must run before the methods that use the buttons or
 * thumbnail, and the sound object and play controller must be in place before activation and
 * opening, since the constructor leaves them null.
 */
#include "study/playframe/PlayMtrlBase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/app/HotKeyTable.h"
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/setting/Setting.h"
#include "foundation/widgets/SoundVolume.h"
#include "foundation/widgets/ZorSlider.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/playbttn/PlayBttnBase.h"
#include "study/playctrl/IPlayCtrlBase.h"
#include "study/playframe/PlayLogScope.h"
#include "study/playsound/IPlaySoundLrnBase.h"
#include "study/thumbnail/ThumbnailLrnBase.h"

namespace NmPlayMtrl {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("FPlayMtrlBase");
} // namespace FILE_LOCAL

// The line gets its parent when a layout on a widget takes it.
QFrame* SunkenLine(QFrame::Shape aShape)
{
    auto* line = new QFrame();
    line->setFrameShape(aShape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The setting column is made without a parent so a learning-mode frame can place it elsewhere; the
// destructor frees it only when nobody took it.
FPlayMtrlBase::FPlayMtrlBase(QWidget* aParent)
    : QWidget(aParent), m_pFrameSetting(new QFrame()), m_ModeId(kLrnMode_None), m_PlayState(kPlayState_NoMtrl),
      m_pIMtrlInfo(nullptr), m_pIMtrlInfoFixed(nullptr), m_pIMtrlInfoHist(nullptr), m_pSettingPlayCtrlBase(nullptr),
      m_pIPlayCtrlBase(nullptr), m_pIPlaySoundBase(nullptr), m_pPlayBttnBase(nullptr), m_pSoundVolume(nullptr),
      m_pTrackBarPlay(nullptr), m_pThumbnailBase(nullptr), m_bStudyOpen(false)
{
    setMaximumHeight(400);
    // 108 px is the column's narrowest; it grows where the labels and combo boxes need more in
    // the desktop's font, so that "Paragraph Mode" or "Next Prgp" are never clipped.
    m_pFrameSetting->setMinimumWidth(108);

    m_pSoundVolume = new UIBase::TSoundVolume(this, UIBase::TSoundVolume::kKind_Sound, false);
    m_pSoundVolume->setMaximumHeight(28);
    m_pSoundVolume->setMinimumSize(120, 24);
    m_pSoundVolume->setSizePolicy(QSizePolicy::Fixed, m_pSoundVolume->sizePolicy().verticalPolicy());

    m_pGroupPrgp = new QGroupBox(FILE_LOCAL::Tr("Paragraph Mode"), m_pFrameSetting);
    m_pGroupPrgp->setCheckable(true);
    m_pGroupPrgp->setFlat(true);
    m_pGroupPrgp->setFocusPolicy(Qt::NoFocus);
    m_pGroupPrgp->setToolTip(FILE_LOCAL::Tr("Paragraph Mode"));

    m_pComboPrgpEndedOper = new QComboBox(m_pGroupPrgp);
    m_pComboPrgpEndedOper->setFocusPolicy(Qt::NoFocus);
    // The item order must match NmSetting::EnPrgpEndOper, since the change handler casts the index
    // to it and dActivate sets the index from it.
    m_pComboPrgpEndedOper->addItems(
        {FILE_LOCAL::Tr("Replay"), FILE_LOCAL::Tr("Next Prgp"), FILE_LOCAL::Tr("Stop"), FILE_LOCAL::Tr("Dialog")});
    m_pComboPrgpEndedOper->setToolTip(FILE_LOCAL::Tr("When one paragraph is played"));
    m_pComboPrgpRepeatTime = new QComboBox(m_pGroupPrgp);
    m_pComboPrgpRepeatTime->setFocusPolicy(Qt::NoFocus);
    // Items 1..5 sit at indexes 0..4, so index = repeat times - 1: index 2 stands for 3 repeats.
    for (int i = 1; i <= 5; ++i)
        m_pComboPrgpRepeatTime->addItem(QString::number(i));
    m_pComboPrgpRepeatTime->setToolTip(FILE_LOCAL::Tr("Set paragraph repeat times"));

    auto* labelEnd = new QLabel(FILE_LOCAL::Tr("When Prgp End"), m_pGroupPrgp);
    labelEnd->setBuddy(m_pComboPrgpEndedOper);
    auto* labelRepeat = new QLabel(FILE_LOCAL::Tr("RepeatTimes"), m_pGroupPrgp);
    labelRepeat->setBuddy(m_pComboPrgpRepeatTime);
    auto* group = new QVBoxLayout(m_pGroupPrgp);
    group->setSpacing(2);
    group->setContentsMargins(2, 2, 2, 2);
    // Each combo box sits 14 px in under its label with 8 px to spare on the right.
    auto row = [](QWidget* aCombo) {
        auto* r = new QHBoxLayout();
        r->addSpacing(14);
        r->addWidget(aCombo);
        r->addSpacing(8);
        return r;
    };
    group->addWidget(labelEnd);
    group->addLayout(row(m_pComboPrgpEndedOper));
    group->addSpacing(2);
    group->addWidget(labelRepeat);
    group->addLayout(row(m_pComboPrgpRepeatTime));

    // QGroupBox::clicked comes only from the user, so dActivate's setChecked does not write back
    // to the setting; the combo boxes' currentIndexChanged also fires for setCurrentIndex.
    connect(m_pGroupPrgp, &QGroupBox::clicked, this, &FPlayMtrlBase::mGroupPrgp_clicked);
    connect(m_pComboPrgpEndedOper, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlBase::mComboPrgpEndedOper_currentIndexChanged);
    connect(m_pComboPrgpRepeatTime, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FPlayMtrlBase::mComboPrgpRepeatTime_currentIndexChanged);
    connect(m_pSoundVolume, &UIBase::TSoundVolume::sigVolumeChanged, this,
            &FPlayMtrlBase::mSoundVolume_sigVolumeChanged);
}

FPlayMtrlBase::~FPlayMtrlBase()
{
    // The learning-mode frame may have taken the column into its panel; if not, it is ours.
    if (m_pFrameSetting && m_pFrameSetting->parent() == nullptr)
        delete m_pFrameSetting;
}

void FPlayMtrlBase::LayoutFrame(FPlayBttnBase* aBttns, NmPlay::NmThumbnail::WThumbnailLrnBase* aThumbnail)
{
    m_pPlayBttnBase = aBttns;
    // The track bar is made here but starts hidden, and PlaceThumbnail skips hidden widgets when
    // it sums widths.
    m_pTrackBarPlay = new UIBase::TZorSlider(this);
    m_pTrackBarPlay->setOrientation(Qt::Horizontal);
    m_pThumbnailBase = aThumbnail;
    auto* row = new QHBoxLayout();
    row->setSpacing(4);
    row->setContentsMargins(2, 0, 2, 0);
    m_pPlayBttnBase->setMinimumHeight(28);
    row->addWidget(m_pPlayBttnBase);
    row->addSpacing(2);
    m_pLineStrip = SunkenLine(QFrame::VLine);
    row->addWidget(m_pLineStrip);
    m_pTrackBarPlay->setFocusPolicy(Qt::NoFocus);
    m_pTrackBarPlay->hide();
    row->addWidget(m_pTrackBarPlay);
    aThumbnail->setFocusPolicy(Qt::NoFocus);
    // Stretch factor 1 lets the strip take the row's spare width.
    row->addWidget(aThumbnail, 1);
    m_pLineVolume = SunkenLine(QFrame::VLine);
    row->addWidget(m_pLineVolume);
    row->addWidget(m_pSoundVolume);
    m_pRowCtrls = row;
    m_pRowThumbnail = new QHBoxLayout();
    m_pRowThumbnail->setSpacing(row->spacing());
    m_pRowThumbnail->setContentsMargins(2, 0, 2, 0);
    // A widget holds one layout, so LayoutFrame must run only once per frame.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addSpacing(2);
    outer->addLayout(row);
    outer->addLayout(m_pRowThumbnail);
    outer->addSpacing(2);
    connect(m_pPlayBttnBase, &FPlayBttnBase::sigBttnClick, this, &FPlayMtrlBase::mPlayBttn_sigBttnClick);
}

// The column is returned so the caller can add its own controls below the paragraph group.
QVBoxLayout* FPlayMtrlBase::LayoutSettingColumn()
{
    auto* column = new QVBoxLayout(m_pFrameSetting);
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(m_pGroupPrgp);
    return column;
}

void FPlayMtrlBase::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    // Each resize rechecks which row the thumbnail strip belongs in.
    PlaceThumbnail();
}

void FPlayMtrlBase::PlaceThumbnail()
{
    if (m_pRowCtrls == nullptr || m_pThumbnailBase == nullptr)
        return;
    const QMargins margins = m_pRowCtrls->contentsMargins();
    // Below this the strip no longer shows the material's shape well enough to aim a click.
    constexpr int kMinThumbnailWidth = 240;
    // The strip, the line before the volume and the volume move together.
    QWidget* const moving[] = {m_pThumbnailBase, m_pLineVolume, m_pSoundVolume};
    // Both rows are summed and the moving widgets counted wherever they sit, so the width needed
    // is the same whichever row holds the strip and the placement does not flip back on the next
    // resize. Spacer items have no widget and count by their own size hint.
    int needed = margins.left() + margins.right() + kMinThumbnailWidth;
    for (QLayout* row : {static_cast<QLayout*>(m_pRowCtrls), static_cast<QLayout*>(m_pRowThumbnail)}) {
        for (int i = 0; i < row->count(); ++i) {
            QLayoutItem* item = row->itemAt(i);
            QWidget* widget = item->widget();
            // The line before the strip counts while hidden, so that the width to fit stays the same.
            if (widget == m_pLineStrip) {
                needed += widget->sizeHint().width() + m_pRowCtrls->spacing();
                continue;
            }
            if (widget == m_pThumbnailBase || (widget != nullptr && widget->isHidden()))
                continue;
            needed += item->sizeHint().width() + m_pRowCtrls->spacing();
        }
    }
    const bool inCtrlRow = m_pRowCtrls->indexOf(m_pThumbnailBase) >= 0;
    const bool fits = width() >= needed;
    // Example: with 700 px needed, a frame 650 px wide sends the strip, its line and the volume to
    // the second row; nothing moves while the placement already matches.
    if (fits == inCtrlRow)
        return;
    QHBoxLayout* from = fits ? m_pRowThumbnail : m_pRowCtrls;
    QHBoxLayout* to = fits ? m_pRowCtrls : m_pRowThumbnail;
    for (QWidget* widget : moving) {
        from->removeWidget(widget);
        to->addWidget(widget, widget == m_pThumbnailBase ? 1 : 0);
    }
    // Without the strip after it the line before it would end the row.
    m_pLineStrip->setVisible(fits);
    // Alone in its row the strip would take no height of its own.
    m_pThumbnailBase->setMinimumHeight(fits ? 0 : m_pPlayBttnBase->sizeHint().height());
}

bool FPlayMtrlBase::IsMtrlLoaded() const { return m_pIMtrlInfo != nullptr && m_pIMtrlInfo->IsMtrlLoaded(); }

int FPlayMtrlBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pIMtrlInfo = aMtrlInfo;
    // A null material clears the frame's pointers, and IsMtrlLoaded then answers false.
    m_pIMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pIMtrlInfoHist = aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr;
    if (m_pIPlayCtrlBase)
        m_pIPlayCtrlBase->iSetMtrl(aMtrlInfo);
    // m_pThumbnailBase must have been set by LayoutFrame.
    m_pThumbnailBase->SetMtrl(aMtrlInfo);
    return 0;
}

int FPlayMtrlBase::dActivate()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "++\n");
    if (m_pSettingPlayCtrlBase) {
        // Copies the setting into the widgets; the combos' change handlers write the same values
        // straight back.
        m_pGroupPrgp->setChecked(m_pSettingPlayCtrlBase->GetPrgpMode());
        m_pComboPrgpEndedOper->setEnabled(true);
        m_pComboPrgpEndedOper->setCurrentIndex(m_pSettingPlayCtrlBase->GetPrgpEndOper());
        m_pComboPrgpRepeatTime->setEnabled(true);
        m_pComboPrgpRepeatTime->setCurrentIndex(m_pSettingPlayCtrlBase->GetPrgpRepeatTimes() - 1);
    }
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_LrnMode, 0, "PlaySound->Initialize()\n");
    m_pIPlaySoundBase->Initialize();
    const int volume = m_pIPlaySoundBase->GetSoundVolume();
    // A volume of 0 or below leaves the widget at its own value.
    if (volume > 0)
        m_pSoundVolume->SetVolume(volume);
    m_pSoundVolume->SetPlayState(m_PlayState);
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "--\n");
    return 0;
}

int FPlayMtrlBase::dDeActivate()
{
    // Closing comes before the sound is uninitialized, so the position is stored and any study
    // span ended first.
    if (IsOpenPlayState(m_PlayState))
        dCloseMtrl();
    m_pIPlaySoundBase->Uninitialize();
    return 0;
}

int FPlayMtrlBase::dOpenMtrl()
{
    // -1 without a material; an audio file that fails to open still gives 0, with the state
    // OpenFailed.
    if (!IsMtrlLoaded())
        return -1;
    // A material still open is closed first so its last position is stored.
    if (IsOpenPlayState(m_PlayState))
        dCloseMtrl();
    const QByteArray path = QFile::encodeName(m_pIMtrlInfo->GetAudioFilePath());
    m_PlayState = m_pIPlaySoundBase->OpenFile(path.constData()) == 0 ? kPlayState_Stopped : kPlayState_OpenFailed;
    RefreshCtrls();
    const int prgpCount = m_pIMtrlInfoFixed->getPrgpCount();
    m_pPlayBttnBase->SetPrgpCount(prgpCount);
    // The paragraph group shows only for materials with more than one paragraph.
    m_pGroupPrgp->setVisible(prgpCount > 1);
    m_pTrackBarPlay->setMaximum(BarMaximum());
    m_pThumbnailBase->MtrlOpened();
    // The controller opens last, after the controls know the paragraph count and bar range.
    m_pIPlayCtrlBase->iOpenMtrl();
    return 0;
}

int FPlayMtrlBase::dCloseMtrl()
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded()) {
        m_PlayState = kPlayState_NoMtrl;
        return -1;
    }
    // Stopping ends the study span through SetStopped; EndStudyTime then closes a span left open
    // in any other state.
    if (m_PlayState == kPlayState_Playing || m_PlayState == kPlayState_Paused)
        fCtrlStop();
    EndStudyTime();
    // The position is read before the file closes; a negative one is stored as 0.
    const int pos = GetCurPos();
    m_pIMtrlInfoHist->setLrnModeLastPos(m_ModeId, pos < 0 ? 0 : pos);
    m_pIMtrlInfo->UpdateToMtrlFile();
    m_pTrackBarPlay->setValue(0);
    m_pThumbnailBase->MtrlClosed();
    m_pIPlaySoundBase->CloseFile();
    m_PlayState = kPlayState_NoMtrl;
    RefreshCtrls();
    return 0;
}

void FPlayMtrlBase::RefreshCtrls()
{
    m_pPlayBttnBase->SetPlayState(m_PlayState);
    m_pSoundVolume->SetPlayState(m_PlayState);
    const bool open = IsOpenPlayState(m_PlayState);
    m_pTrackBarPlay->setEnabled(open);
    m_pThumbnailBase->setEnabled(open);
}

int FPlayMtrlBase::LastPos() const
{
    int pos = 0;
    m_pIMtrlInfoHist->getLrnModeLastPos(m_ModeId, &pos);
    // Negative stored positions come back as 0.
    return pos < 0 ? 0 : pos;
}

int FPlayMtrlBase::CtrlStop() { return fCtrlStop(); }

int FPlayMtrlBase::CtrlPlay()
{
    CPlayLogScope log(DBG_FUNC_NAME);
    if (!IsMtrlLoaded())
        return -1;
    // From Stopped, playback starts over the range of the current operation; Paused resumes; other
    // states, Playing included, answer -1.
    if (m_PlayState == kPlayState_Stopped) {
        const SPlayOper oper = CtrlCurOper();
        return StartPlay(oper.mBeginMs, oper.mEndMs);
    }
    if (m_PlayState == kPlayState_Paused) {
        m_pIPlaySoundBase->Resume();
        m_PlayState = kPlayState_Playing;
        RefreshCtrls();
        return 0;
    }
    return -1;
}

int FPlayMtrlBase::StartPlay(int aBeginMs, int aEndMs)
{
    // A failed Play leaves the frame Stopped, ending any study span, and answers -1.
    if (m_pIPlaySoundBase->Play(aBeginMs, aEndMs) != 0) {
        SetStopped();
        RefreshCtrls();
        return -1;
    }
    BeginStudyTime();
    m_PlayState = kPlayState_Playing;
    RefreshCtrls();
    return 0;
}

void FPlayMtrlBase::ShowCurPrgp(int aBeginMs, int aEndMs)
{
    int prgp = 0;
    // The paragraph holding the stretch's midpoint is marked: 10000..20000 looks up 15000.
    CalcPrgpIndxByMs((aBeginMs + aEndMs) / 2, m_pIMtrlInfoFixed, &prgp);
    m_pPlayBttnBase->SetCurPrgp(prgp);
}

int FPlayMtrlBase::SeekTo(int aIndxOrMs, bool aPlay)
{
    if (!aPlay)
        return SeekToSource(kPlayCtrlSrc_Seek, aIndxOrMs);
    const int result = SeekToSource(kPlayCtrlSrc_SeekPlay, aIndxOrMs);
    if (m_PlayState == kPlayState_Playing)
        BeginStudyTime();
    return result;
}

bool FPlayMtrlBase::HandleKey(QKeyEvent* aEvent)
{
    const int key = aEvent->keyCombination().toCombined();
    // Rows are scanned in order and the first row holding the key wins; negative ids are skipped.
    // Only a matching key writes the log lines.
    for (int i = 0; i < m_KeyRowCount; ++i) {
        for (int id : m_pKeyRows[i].mKeys) {
            if (id >= 0 && g_HotKeyTable.IsKey(id, key)) {
                CPlayLogScope log(DBG_FUNC_NAME);
                DoPlayBttn(m_pKeyRows[i].mBttn);
                return true;
            }
        }
    }
    return false;
}

void FPlayMtrlBase::mPlayBttn_sigBttnClick(NmPlayMtrl::EnPlayBttn aPlayBttn)
{
    CPlayLogScope log(DBG_FUNC_NAME);
    // Keyboard focus comes back to the frame instead of staying on the clicked button.
    setFocus();
    DoPlayBttn(aPlayBttn);
}

void FPlayMtrlBase::DoPlayBttn(int aPlayBttn)
{
    switch (aPlayBttn) {
    case kPlayBttn_Play:
        CtrlPlay();
        return;
    case kPlayBttn_Stop:
        fCtrlStop();
        return;
    case kPlayBttn_Pause:
        CtrlPauseResume();
        return;
    default:
        break;
    }
    // Steps move the controller: without audio nothing may move, or closing would store a
    // position that nothing ever played.
    if (!IsMtrlLoaded() || !IsOpenPlayState(m_PlayState))
        return;
    // Without a setting object the step runs as outside paragraph mode.
    DoStepBttn(aPlayBttn, m_pSettingPlayCtrlBase != nullptr && m_pSettingPlayCtrlBase->GetPrgpMode());
}

int FPlayMtrlBase::fCtrlStop()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_PlayMtrl, 0, "++\n");
    // Answers -1 without material, and also below when neither playing nor paused.
    if (!IsMtrlLoaded())
        return -1;
    if (m_PlayState == kPlayState_Playing || m_PlayState == kPlayState_Paused) {
        m_pIPlaySoundBase->Stop();
        SetStopped();
        RefreshCtrls();
        return 0;
    }
    // Without audio there is nothing to be stopped: an open failure stays one, so that no
    // control comes alive over a file that never opened.
    RefreshCtrls();
    return -1;
}

void FPlayMtrlBase::CtrlPauseResume()
{
    // In any other state the call does nothing.
    if (m_PlayState == kPlayState_Playing) {
        m_pIPlaySoundBase->Pause();
        m_PlayState = kPlayState_Paused;
        RefreshCtrls();
    } else if (m_PlayState == kPlayState_Paused) {
        m_pIPlaySoundBase->Resume();
        m_PlayState = kPlayState_Playing;
        RefreshCtrls();
    }
}

void FPlayMtrlBase::BeginStudyTime()
{
    if (m_pIMtrlInfoHist == nullptr || m_bStudyOpen)
        return;
    // Times are whole seconds since the epoch; the flag keeps each begin paired with one end.
    m_pIMtrlInfoHist->BeginLrnMode(m_ModeId, QDateTime::currentSecsSinceEpoch());
    m_bStudyOpen = true;
}

void FPlayMtrlBase::EndStudyTime()
{
    if (m_pIMtrlInfoHist == nullptr || !m_bStudyOpen)
        return;
    m_pIMtrlInfoHist->EndLrnMode(m_ModeId, QDateTime::currentSecsSinceEpoch());
    m_bStudyOpen = false;
}

void FPlayMtrlBase::SetStopped()
{
    EndStudyTime();
    m_PlayState = kPlayState_Stopped;
}

void FPlayMtrlBase::mGroupPrgp_clicked(bool a_Checked)
{
    // Without a setting object only the buttons update.
    if (m_pSettingPlayCtrlBase)
        m_pSettingPlayCtrlBase->SetPrgpMode(a_Checked);
    m_pPlayBttnBase->UpdatePrgpBttns();
    // The time frame moves a running stretch to the new paragraph mode.
    emit m_pPlayBttnBase->sigPlayCtrlChanged();
}

void FPlayMtrlBase::mComboPrgpEndedOper_currentIndexChanged(int aIndex)
{
    if (m_pSettingPlayCtrlBase)
        m_pSettingPlayCtrlBase->SetPrgpEndOper(NmSetting::EnPrgpEndOper(aIndex));
}

void FPlayMtrlBase::mComboPrgpRepeatTime_currentIndexChanged(int aIndex)
{
    // Index 0 stands for one repeat.
    if (m_pSettingPlayCtrlBase)
        m_pSettingPlayCtrlBase->SetPrgpRepeatTimes(aIndex + 1);
}

void FPlayMtrlBase::mSoundVolume_sigVolumeChanged(int aVolume) { m_pIPlaySoundBase->SetSoundVolume(aVolume); }

// The frame's CtrlPlayEnded result goes to ProcPlayCtrl tagged as coming from a finished play.
void FPlayMtrlBase::mPlaySound_sigPlayEnded() { ProcPlayCtrl(kPlayCtrlSrc_PlayEnded, CtrlPlayEnded()); }

} // namespace NmPlayMtrl
