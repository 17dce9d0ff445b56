#pragma once
// Chooses the audio stream of a media file and lets the user hear it first: the chosen stream is
// decoded by the conversion engine and played on the audio engine's PCM output, fed by a thread
// of its own.
#include "mtrlmake/input/MediaProbe.h"

#include <QWidget>

#include <atomic>
#include <mutex>
#include <vector>

class IAudioOut;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace NmThread {
class CThread;
}
namespace UIBase {
class TDispSingleErrorWidget;
class TZorSlider;
} // namespace UIBase

namespace NmMtrlMake {
namespace NmCommon {

class TSelAudioStreamWidget : public QWidget {
    Q_OBJECT

public:
    enum EnPreviewState : int {
        kPreviewState_Idle = 0,
        kPreviewState_Playing = 1,
        kPreviewState_StopRequested = 2,
        kPreviewState_Finished = 3,
    };

    explicit TSelAudioStreamWidget(QWidget* aParent = nullptr);
    ~TSelAudioStreamWidget() override;

    // 0, or -1 with the reason in the error line.
    int OpenAudioFile(const QString& aFile);
    // Stops the preview and closes the file; nothing when none is open.
    void CloseAudioFile();
    // The chosen stream, or -1 while none is usable.
    int GetSelAudioIndx() const;

    int PreviewState() const { return m_PreviewState.load(); }
    bool IsOpened() const { return m_bOpened; }
    QComboBox* BoxAudioIndx() const { return mBoxAudioIndx; }
    QPushButton* BttnStart() const { return mBttnStart; }
    QPushButton* BttnStop() const { return mBttnStop; }
    UIBase::TZorSlider* TrackBarPlay() const { return mTrackBarPlay; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }

signals:
    void sigSelAudioValid(bool aValid);
    // From the feeder thread; delivered queued on the GUI thread.
    void sigFeederError(QString aText);

public slots:
    void mBoxAudioIndx_currentIndexChanged(int aIndex);
    void mTrackBarPlay_valueChanged(int aValue);
    void mBttnStart_clicked();
    void mBttnStop_clicked();
    void mTimerProgress_Tick();

private slots:
    void Feeder_sigFeederError(QString aText);

private:
    static void FeedPreview(void* aArg);
    void Feed();
    // Ends a feeder thread that exists, whatever it is doing, and closes the output.
    void JoinFeeder();
    void SetIdleButtons();

    QLabel* mLabelPath;
    QComboBox* mBoxAudioIndx;
    QPushButton* mBttnStart;
    QPushButton* mBttnStop;
    UIBase::TZorSlider* mTrackBarPlay;
    UIBase::TDispSingleErrorWidget* mErrLine;
    QTimer* mTimerProgress;

    CMediaProbe m_Probe;
    IAudioOut* m_pAudioOut = nullptr;
    std::vector<char> m_ReadBuf;
    static constexpr int m_ReadBlockBytes = 2048;
    NmThread::CThread* m_pFeederThread = nullptr;
    std::atomic<int> m_PreviewState{kPreviewState_Idle};
    // Held by the feeder for each read-and-write step and by the GUI thread for each seek, so a
    // seek never lands in the middle of a block.
    std::mutex m_FeedLock;
    bool m_bOpened = false;
    bool m_bValid = false;
};

} // namespace NmCommon
} // namespace NmMtrlMake
