/*
 * Lets the user pick an audio stream of a media file and preview it. OpenAudioFile opens the file
 * on the widget's own CMediaProbe, lists one combo entry per stream and selects entry 0, which
 * runs SelectStream. Start opens the IAudioOut output and starts a feeder thread running Feed,
 * which reads blocks from the probe into the output. The GUI thread and the feeder share
 * m_PreviewState and m_FeedLock. A one-second timer moves the slider and, once the state is
 * Finished, collects the thread. JoinFeeder is the only place the thread is waited for and
 * deleted, and CloseAudioFile calls it before closing the file.
 */
#include "mtrlmake/pages/SelAudioStreamWidget.h"

#include "foundation/app/Translate.h"
#include "foundation/core/Thread.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/files/StrConv.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "foundation/widgets/ZorSlider.h"
#include "mtrlmake/input/ConvertErrText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <thread>

namespace NmMtrlMake {
namespace NmCommon {

namespace {
namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TMtrlMake2SubsConvertPage");
} // namespace FILE_LOCAL
} // namespace

TSelAudioStreamWidget::TSelAudioStreamWidget(QWidget* aParent) : QWidget(aParent)
{
    mLabelPath = new QLabel(this);
    // The path label holds the open file's name but is never shown.
    mLabelPath->hide();
    auto* labelIndx = new QLabel(QCoreApplication::translate("TSelAudioStream", "Choose audio index"), this);
    mBoxAudioIndx = new QComboBox(this);
    mBttnStart = new QPushButton(QCoreApplication::translate("TSelAudioStream", "Start"), this);
    mBttnStop = new QPushButton(QCoreApplication::translate("TSelAudioStream", "Stop"), this);
    mBttnStop->setEnabled(false);
    mTrackBarPlay = new UIBase::TZorSlider(this);
    mTrackBarPlay->setOrientation(Qt::Horizontal);
    mTrackBarPlay->setEnabled(false);
    mErrLine = new UIBase::TDispSingleErrorWidget(this);
    mErrLine->setWordWrap(true);
    mTimerProgress = new QTimer(this);
    // One-second ticks match the slider, which counts whole seconds.
    mTimerProgress->setInterval(1000);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabelPath);
    auto* indxRow = new QHBoxLayout();
    indxRow->addWidget(labelIndx);
    indxRow->addSpacing(20);
    indxRow->addWidget(mBoxAudioIndx);
    indxRow->addStretch();
    layout->addLayout(indxRow);
    auto* bttnRow = new QHBoxLayout();
    bttnRow->addWidget(mBttnStart);
    bttnRow->addWidget(mBttnStop);
    bttnRow->addStretch();
    layout->addLayout(bttnRow);
    auto* sliderRow = new QHBoxLayout();
    sliderRow->addSpacing(20);
    sliderRow->addWidget(mTrackBarPlay);
    sliderRow->addSpacing(20);
    layout->addLayout(sliderRow);
    layout->addWidget(mErrLine);
    layout->addSpacing(10);

    connect(mBoxAudioIndx, &QComboBox::currentIndexChanged, this,
            &TSelAudioStreamWidget::mBoxAudioIndx_currentIndexChanged);
    connect(mTrackBarPlay, &UIBase::TZorSlider::valueChanged, this, &TSelAudioStreamWidget::mTrackBarPlay_valueChanged);
    connect(mBttnStart, &QPushButton::clicked, this, &TSelAudioStreamWidget::mBttnStart_clicked);
    connect(mBttnStop, &QPushButton::clicked, this, &TSelAudioStreamWidget::mBttnStop_clicked);
    connect(mTimerProgress, &QTimer::timeout, this, &TSelAudioStreamWidget::mTimerProgress_Tick);
    // Queued, because Feed emits this from the feeder thread and the error line may only be
    // touched on the GUI thread.
    connect(this, &TSelAudioStreamWidget::sigFeederError, this, &TSelAudioStreamWidget::Feeder_sigFeederError,
            Qt::QueuedConnection);
}

TSelAudioStreamWidget::~TSelAudioStreamWidget()
{
    // The file is closed and any feeder joined before the output is uninitialised, because Feed
    // writes into m_pAudioOut. JoinFeeder returns at once when no thread exists.
    CloseAudioFile();
    JoinFeeder();
    if (m_pAudioOut) {
        m_pAudioOut->Uninit();
        m_pAudioOut->Release(1);
    }
}

int TSelAudioStreamWidget::OpenAudioFile(const QString& aFile)
{
    // Opening a second file closes the first, stopping any preview.
    if (m_bOpened)
        CloseAudioFile();
    mLabelPath->setText(aFile);
    auto fail = [this](const QString& aText) {
        mErrLine->SetErrText(aText);
        m_PreviewState = kPreviewState_Idle;
        return -1;
    };
    // The read buffer is sized once to one block and kept for later files.
    if (m_ReadBuf.empty())
        m_ReadBuf.resize(m_ReadBlockBytes);
    // The probe and the output are created on the first open and reused for later files. The
    // output format is set only when the probe is created, and Init runs only at creation,
    // matching the single Uninit in the destructor.
    if (!m_Probe.Get()) {
        if (!m_Probe.Ensure(DBG_FUNC_NAME, 0))
            return fail(FILE_LOCAL::Tr("Cannot create audio provider"));
        m_Probe.Get()->SetOutputFormat(22050, 2);
    }
    if (!m_pAudioOut) {
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "Create Audio Out.\n");
        m_pAudioOut = NmDll::NmAudioDll::CAudioDllWrapper::CreateAudioOut();
        if (!m_pAudioOut)
            return fail(FILE_LOCAL::Tr("Cannot create audio out"));
        m_pAudioOut->Init();
    }
    mErrLine->ClearErrText();
    auto* provider = m_Probe.Get();
    if (provider->OpenFile(QStr2Str(aFile).c_str()) != 0)
        return fail(FILE_LOCAL::Tr("Open multimedia file error!"));
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "m_IAudioProvider->OpenFile(...) succeed.\n");
    m_bOpened = true;
    m_PreviewState = kPreviewState_Idle;
    mTrackBarPlay->setMinimum(0);
    // The slider counts seconds: its value goes to SeekSec and is compared with the played
    // milliseconds divided by 1000.
    mTrackBarPlay->setMaximum(int(provider->GetDuration()));
    mTrackBarPlay->setValue(0);
    {
        // Signals are blocked while the list is rebuilt, so clearing and refilling run no
        // SelectStream. Resetting to -1 inside the block makes the unblocked setCurrentIndex(0) a
        // real change, so SelectStream(0) runs once and sets m_bValid. With zero streams the box
        // stays at -1 and no stream is selected.
        const QSignalBlocker block(mBoxAudioIndx);
        mBoxAudioIndx->clear();
        for (int i = 0; i < provider->GetStreamCount(); ++i)
            mBoxAudioIndx->addItem(QString::number(i));
        mBoxAudioIndx->setCurrentIndex(-1);
    }
    mBoxAudioIndx->setCurrentIndex(0);
    mBoxAudioIndx->setEnabled(true);
    // m_bValid already holds the result of SelectStream(0) from the signal just above.
    mBttnStart->setEnabled(m_bValid);
    mBttnStop->setEnabled(false);
    return 0;
}

void TSelAudioStreamWidget::CloseAudioFile()
{
    if (!m_bOpened)
        return;
    // The feeder reads from the provider, so it must end before CloseFile.
    JoinFeeder();
    SetIdleButtons();
    m_PreviewState = kPreviewState_Idle;
    m_Probe.Get()->CloseFile();
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "m_IAudioProvider->CloseFile() succeed.\n");
    {
        const QSignalBlocker block(mBoxAudioIndx);
        mBoxAudioIndx->clear();
    }
    mLabelPath->clear();
    mErrLine->ClearErrText();
    m_bOpened = false;
    // m_bValid goes false, so GetSelAudioIndx reports -1 until another file is opened and a stream
    // is selected.
    m_bValid = false;
}

int TSelAudioStreamWidget::GetSelAudioIndx() const
{
    if (!m_bValid || !m_Probe.Get())
        return -1;
    const int index = mBoxAudioIndx->currentIndex();
    // An index outside the probe's stream count also gives -1.
    return index >= 0 && index < m_Probe.Get()->GetStreamCount() ? index : -1;
}

void TSelAudioStreamWidget::mBoxAudioIndx_currentIndexChanged(int aIndex)
{
    // Index -1 comes from an emptied box; nothing is selected without an open file.
    if (aIndex < 0 || !m_bOpened)
        return;
    // Switching streams during playback stops the preview, selects the new stream, and starts
    // again from the slider position. If the selection fails, playback stays stopped.
    const bool wasPlaying = m_PreviewState.load() == kPreviewState_Playing;
    if (wasPlaying)
        mBttnStop_clicked();
    // A nonzero code is turned into text by ConvertErrText; the choice becomes invalid and both
    // buttons are disabled.
    const int code = m_Probe.Get()->SelectStream(aIndex);
    if (code != 0) {
        mErrLine->SetErrText(ConvertErrText(code));
        m_bValid = false;
        mBttnStart->setEnabled(false);
        mBttnStop->setEnabled(false);
        emit sigSelAudioValid(false);
        return;
    }
    mErrLine->ClearErrText();
    mBttnStart->setEnabled(true);
    mBttnStop->setEnabled(false);
    m_bValid = true;
    emit sigSelAudioValid(true);
    if (wasPlaying)
        mBttnStart_clicked();
}

void TSelAudioStreamWidget::mBttnStart_clicked()
{
    if (!m_bOpened || !m_bValid || !m_pAudioOut)
        return;
    JoinFeeder(); // a feeder that ended by itself and was not collected yet
    auto* provider = m_Probe.Get();
    int rate = 0, channels = 0, bits = 0;
    // The output is opened in the probe's current wave format. On failure the buttons keep their
    // idle state and no thread starts.
    if (provider->GetWaveFmt(&rate, &channels, &bits) < 0 || m_pAudioOut->Open(rate, channels, bits, 200, 200) != 0) {
        mErrLine->SetErrText(QCoreApplication::translate("TSelAudioStream", "Unexpected error!"));
        return;
    }
    // Example: slider at 65 gives SeekSec(65) and SetStartMs(65000), so played time counts from 65
    // seconds.
    const int sec = mTrackBarPlay->value();
    provider->SeekSec(sec);
    m_pAudioOut->SetStartMs(sec * 1000);
    mBttnStart->setEnabled(false);
    mBttnStop->setEnabled(true);
    mTrackBarPlay->setEnabled(true);
    // The state is set to Playing before Start, so a thread that ends at once cannot have its
    // Finished overwritten afterwards.
    m_pFeederThread = NmThread::CreateWin32Thread();
    m_PreviewState = kPreviewState_Playing;
    // If the thread cannot be created or started, the state becomes Finished, so the next timer
    // tick resets buttons and slider as after a natural end.
    if (!m_pFeederThread || !m_pFeederThread->Start(&TSelAudioStreamWidget::FeedPreview, this)) {
        m_PreviewState = kPreviewState_Finished;
        delete m_pFeederThread;
        m_pFeederThread = nullptr;
    }
    mTimerProgress->start();
}

// Thread entry point; aArg is the widget passed to Start.
void TSelAudioStreamWidget::FeedPreview(void* aArg) { static_cast<TSelAudioStreamWidget*>(aArg)->Feed(); }

void TSelAudioStreamWidget::Feed()
{
    auto* provider = m_Probe.Get();
    // Only JoinFeeder's StopRequested ends the loop from outside; end of stream and errors end it
    // from within.
    while (m_PreviewState.load() != kPreviewState_StopRequested) {
        int got = 0;
        bool full = false;
        {
            std::lock_guard<std::mutex> lock(m_FeedLock);
            // A full output means free space of at most one block (2048 bytes). The 10 ms sleep
            // happens after the lock is released, so a seek from the GUI is not held up.
            if (m_pAudioOut->GetFreeBytes() <= m_ReadBlockBytes) {
                full = true;
            } else {
                got = provider->Read(m_ReadBuf.data(), m_ReadBlockBytes);
                if (got > 0)
                    m_pAudioOut->Write(m_ReadBuf.data(), got);
            }
        }
        if (full) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // Read returns 0 at the end of the stream and a negative value on error.
        if (got == 0)
            break;
        if (got < 0) {
            emit sigFeederError(QCoreApplication::translate("TSelAudioStream", "Unexpected error!"));
            break;
        }
    }
    // Finished tells the timer that the thread has ended on its own.
    m_PreviewState = kPreviewState_Finished;
}

void TSelAudioStreamWidget::Feeder_sigFeederError(QString aText) { mErrLine->SetErrText(aText); }

void TSelAudioStreamWidget::JoinFeeder()
{
    if (!m_pFeederThread)
        return;
    // Only Playing becomes StopRequested; a thread that already set Finished keeps it, and Wait
    // returns promptly.
    int expected = kPreviewState_Playing;
    m_PreviewState.compare_exchange_strong(expected, kPreviewState_StopRequested);
    m_pFeederThread->Wait();
    delete m_pFeederThread;
    m_pFeederThread = nullptr;
    m_PreviewState = kPreviewState_Finished;
    // The output closes only after the thread is gone, so no Write can follow Close.
    if (m_pAudioOut)
        m_pAudioOut->Close();
    mTimerProgress->stop();
}

void TSelAudioStreamWidget::SetIdleButtons()
{
    mBttnStart->setEnabled(m_bValid);
    mBttnStop->setEnabled(false);
    mTrackBarPlay->setEnabled(false);
}

void TSelAudioStreamWidget::mBttnStop_clicked()
{
    // Stop acts only during playback; the slider keeps its position, so Start resumes from there.
    if (m_PreviewState.load() != kPreviewState_Playing)
        return;
    JoinFeeder();
    SetIdleButtons();
}

void TSelAudioStreamWidget::mTimerProgress_Tick()
{
    // Without a probe or an output there is nothing to track, so the timer stops itself.
    if (!m_Probe.Get() || !m_pAudioOut) {
        mTimerProgress->stop();
        return;
    }
    if (m_PreviewState.load() == kPreviewState_Finished) {
        // The stream ended by itself or failed.
        JoinFeeder();
        mBttnStart->setEnabled(m_bValid);
        mBttnStop->setEnabled(false);
        m_Probe.Get()->SeekSec(0);
        mTrackBarPlay->setValue(0);
        m_PreviewState = kPreviewState_Idle;
        return;
    }
    if (m_PreviewState.load() == kPreviewState_Playing) {
        // The timer keeps running at the end of the slider, so the end of the stream is seen.
        mTrackBarPlay->setValue(std::min(m_pAudioOut->GetPlayedMs() / 1000, mTrackBarPlay->maximum()));
    }
}

void TSelAudioStreamWidget::mTrackBarPlay_valueChanged(int aValue)
{
    // Seeks only during playback. The lock makes the seek wait for the feeder's current block, and
    // the output's start time moves to the new second so played ms keep matching the slider.
    if (m_PreviewState.load() != kPreviewState_Playing)
        return;
    std::lock_guard<std::mutex> lock(m_FeedLock);
    m_Probe.Get()->SeekSec(aValue);
    m_pAudioOut->SetStartMs(aValue * 1000);
}

} // namespace NmCommon
} // namespace NmMtrlMake
