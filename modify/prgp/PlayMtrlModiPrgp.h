#pragma once
// The upper half of the paragraphing page: the paragraph waveform, the button bar and the
// paragraph list. The learner listens around delimiters, moves one in 500 ms steps, adds a
// proposed one, deletes one, merges a run and paragraphs automatically. Each change goes into
// the material's modification part first, then out as a signal to the page.
#include "mtrlinfo/common/ActvPrgpDlmt.h"
#include "study/playframe/IPlayMtrlModi.h"

#include <QWidget>

class QFrame;

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo
namespace NmPlaySound {
class TPlaySoundModifyNew;
}
namespace NmDisplayAudio {
namespace NmPrgp {
class WDisplayAudioModiPrgp;
}
} // namespace NmDisplayAudio
namespace UIBase {
class TSoundVolume;
}

namespace NmPlayMtrlModi {
namespace NmChpt {

class FModiPrgpInfo;
class FPlayMtrlModiPrgpBttns;

class FPlayMtrlModiPrgp : public QWidget, public NmPlayMtrl::IPlayMtrlModi {
    Q_OBJECT
    Q_INTERFACES(NmPlayMtrl::IPlayMtrlModi)

public:
    explicit FPlayMtrlModiPrgp(QWidget* aParent = nullptr);
    ~FPlayMtrlModiPrgp() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int SetSetting(NmSetting::ISetting* aSetting) override;
    int iActivate() override;
    int iDeActivate() override;
    int iOpenMtrl() override;
    int iCloseMtrl() override;
    int CtrlStop() override;
    bool HandleKey(QKeyEvent* aEvent) override;

    // Makes aPos active without telling the page and without playing.
    int aSeekToActvPos(NmGlblDef::NmModiPrgp::SActvPrgpDlmt aPos);
    // After Undo, Redo or Reload.
    int RefreshMtrl(NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aPos);
    // aEndMs -1: to the end of the audio. -1 when nothing can play.
    int CtrlPlay(int aBeginMs, int aEndMs);

    int PlayState() const { return m_PlayState; }
    const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& ActvPrgpDlmt() const { return m_ActvPrgpDlmt; }
    FPlayMtrlModiPrgpBttns* PrgpBttns() const { return mPrgpBttns; }
    FModiPrgpInfo* ModiPrgpInfo() const { return mModiPrgpInfo; }
    NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp* AudioDisplay() const { return mAudioDisplay; }
    NmPlaySound::TPlaySoundModifyNew* PlaySound() const { return mPlaySound; }

signals:
    void sigActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);
    void sigDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);
    void sigMtrlChangedModiPrgp(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

public slots:
    void mPrgpBttns_sigBttnClicked(int aBttn);
    void mBttnGroupPlayCtrl_clicked(int aBttn);
    void mBttnStopDilg_clicked();
    void mBttnPauseDilg_clicked();
    void mBttnGroupSeekCtrl_clicked(int aBttn);
    void mBttnGroupChangeTime_clicked(int aBttn);
    void mBttnAutoPrgp_clicked();
    void mBttnAddSel_clicked();
    void mBttnDelSel_clicked();
    void mPlaySound_sigPlayEnded();
    void mPlaySound_sigPosChanged(int a_PlayPosMs);
    void mAudioDisplay_sigDisplayActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpSelPos);
    void mAudioDisplay_sigDisplayPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);
    void mModiPrgpInfo_sigPrgpPosChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
    void mModiPrgpInfo_sigPrgpInfoChanged();
    void mModiPrgpInfo_sigPrgpDlmtTimeChanged(int a_PrgpDlmtIndx);
    void mSoundVolume_sigVolumeChanged(int aVolume);

private:
    void SetPlayState(int aState);
    void RefreshPlayState();
    void RefreshBttns();
    void StopIfPlaying();
    int DlmtMs(int aDlmtIndx);
    // Makes aPos active; the list and the waveform follow unless it came from them.
    void ImpSeekTo(NmGlblDef::NmModiPrgp::SActvPrgpDlmt aPos, bool aUpdateList, bool aUpdateWave, bool aEmit);
    // The paragraphs changed: every widget shows aPos's paragraphing, the page is told.
    void ShowMtrlChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt aPos);
    // The position at aMs, a time inside a paragraph as a plain position.
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt PlainPosAt(int aMs);

    NmMtrlInfo::IMtrlInfo* m_IMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoModify* m_IMtrlInfoModify = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_IMtrlInfoFixed = nullptr;
    NmSetting::ISetting* m_ISetting = nullptr;
    int m_PlayState = 0;
    int m_PrevPlayState = 0;
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt m_ActvPrgpDlmt;
    NmPlaySound::TPlaySoundModifyNew* mPlaySound = nullptr;
    NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp* mAudioDisplay = nullptr;
    QFrame* mFrameBttns = nullptr;
    FPlayMtrlModiPrgpBttns* mPrgpBttns = nullptr;
    UIBase::TSoundVolume* mSoundVolume = nullptr;
    FModiPrgpInfo* mModiPrgpInfo = nullptr;
};

} // namespace NmChpt
} // namespace NmPlayMtrlModi
