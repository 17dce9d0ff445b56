#pragma once
// The upper half of the paragraphing page: the paragraph waveform, the button bar and the
// paragraph list. The learner listens around delimiters, moves one in 500 ms steps, adds a
// proposed one, deletes one, merges a run and paragraphs automatically. Each change goes into
// the material's modification part first, then out as a signal to the page.
#include "modify/playbase/PlayMtrlModiBase.h"
#include "mtrlinfo/common/ActvPrgpDlmt.h"

class QFrame;

namespace NmDisplayAudio {
namespace NmPrgp {
class WDisplayAudioModiPrgp;
}
} // namespace NmDisplayAudio

namespace NmPlayMtrlModi {
namespace NmChpt {

class FModiPrgpInfo;
class FPlayMtrlModiPrgpBttns;

class FPlayMtrlModiPrgp : public FPlayMtrlModiBase {
    Q_OBJECT

public:
    explicit FPlayMtrlModiPrgp(QWidget* aParent = nullptr);
    ~FPlayMtrlModiPrgp() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int iOpenMtrl() override;
    int iCloseMtrl() override;
    int CtrlStop() override;
    bool HandleKey(QKeyEvent* aEvent) override;

    // Makes aPos active without telling the page and without playing.
    int aSeekToActvPos(NmGlblDef::NmModiPrgp::SActvPrgpDlmt aPos);
    // After Undo, Redo or Reload.
    int RefreshMtrl(NmGlblDef::NmModiPrgp::SActvPrgpDlmt* aPos);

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
    void mAudioDisplay_sigDisplayActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpSelPos);
    void mAudioDisplay_sigDisplayPrgpDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);
    void mModiPrgpInfo_sigPrgpPosChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpPos);
    void mModiPrgpInfo_sigPrgpInfoChanged();
    void mModiPrgpInfo_sigPrgpDlmtTimeChanged(int a_PrgpDlmtIndx);

private:
    void ShowPlayPos(int aState, int aMs) override;
    void RefreshPlayState() override;
    void RefreshBttns();
    void StopIfPlaying();
    int DlmtMs(int aDlmtIndx);
    // Makes aPos active; the list and the waveform follow unless it came from them.
    void ImpSeekTo(NmGlblDef::NmModiPrgp::SActvPrgpDlmt aPos, bool aUpdateList, bool aUpdateWave, bool aEmit);
    // The paragraphs changed: every widget shows aPos's paragraphing, the page is told.
    void ShowMtrlChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt aPos);
    // The position at aMs, a time inside a paragraph as a plain position.
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt PlainPosAt(int aMs);

    NmGlblDef::NmModiPrgp::SActvPrgpDlmt m_ActvPrgpDlmt;
    NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp* mAudioDisplay = nullptr;
    QFrame* mFrameBttns = nullptr;
    FPlayMtrlModiPrgpBttns* mPrgpBttns = nullptr;
    FModiPrgpInfo* mModiPrgpInfo = nullptr;
};

} // namespace NmChpt
} // namespace NmPlayMtrlModi
