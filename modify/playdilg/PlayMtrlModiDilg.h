#pragma once
// The upper half of the "Dialogue" page: the waveform composite, the volume control, the row of
// player and editing buttons and the dialogue time editors. It plays ranges around the active
// position with its own player, moves dialogue times in 500 ms steps, adds a dialogue from a
// new selection and deletes the selected one. Every change goes into the material's
// modification part first; then the page is told by a signal.
#include "modify/playbase/PlayMtrlModiBase.h"
#include "mtrlinfo/common/ActvModiDilgPos.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QToolButton;

namespace NmDisplayAudio {
namespace NmDilg {
class WDisplayAudioModiDilg;
}
} // namespace NmDisplayAudio

namespace UIBase {
class TZorSlider;
}

namespace NmPlayMtrlModi {
namespace NmDilg {

class FModiCurDilgTime;
class FModiGroupDilgTime;

class FPlayMtrlModiDilg : public FPlayMtrlModiBase {
    Q_OBJECT
public:
    // The ids of the three button groups.
    enum EnSeekBttn { kSeek_Begin = 0, kSeek_End = 1, kSeek_Prev = 2, kSeek_Next = 3 };
    enum EnPlayBttn {
        kPlay_Sel = 0,
        kPlay_ToEnd = 1,
        kPlay_500Before = 2,
        kPlay_500After = 3,
        kPlay_First500 = 4,
        kPlay_Last500 = 5,
    };
    enum EnChangeBttn { kChange_BeginDecr = 4, kChange_BeginIncr = 5, kChange_EndDecr = 6, kChange_EndIncr = 7 };

    explicit FPlayMtrlModiDilg(QWidget* aParent = nullptr);
    ~FPlayMtrlModiDilg() override;

    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int iOpenMtrl() override;
    int iCloseMtrl() override;
    int CtrlStop() override;
    bool HandleKey(QKeyEvent* aEvent) override;

    // Makes the page's position active, and plays it when asked; no signal.
    int aSeekToActvDilgPos(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos, bool aPlay);
    // The batch editor's "From:".
    int SetGroupRangeFrom(int aDilgIndx);
    // After undo, redo, reload or a change made in the script pane.
    int RefreshMtrl(NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);

    int GetPlayState() const { return m_PlayState; }
    NmGlblDef::NmModiDilg::SActvModiDilgPos GetActvDilgPos() const { return m_ActvDilgPos; }
    // The button of a group id (kGroup_*), for tests and screens.
    enum EnGroup { kGroup_Seek, kGroup_Play, kGroup_Change };
    QToolButton* Bttn(EnGroup aGroup, int aId) const;
    QToolButton* BttnPause() const { return mBttnPauseDilg; }
    QToolButton* BttnStop() const { return mBttnStopDilg; }
    QToolButton* BttnAdd() const { return mBttnAddSel; }
    QToolButton* BttnDel() const { return mBttnDelSel; }
    NmPlaySound::TPlaySoundModifyNew* Player() const { return mPlaySound; }
    NmDisplayAudio::NmDilg::WDisplayAudioModiDilg* AudioDisplay() const { return mAudioDisplay; }
    QLabel* LabelAudioFailed() const { return mLabelAudioFailed; }

signals:
    void sigActvDilgPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvDilgPos);
    void sigTimeChanged(int a_RangeFromDilgIndx, int a_RangeToDilgIndx);
    void sigMtrlChangedModiDilg(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);

private slots:
    void mBttnGroupPlayCtrl_clicked(int aId);
    void mBttnStopDilg_clicked();
    void mBttnPauseDilg_clicked();
    void mBttnGroupSeekCtrl_clicked(int aBttn);
    void mBttnGroupChangeTime_clicked(int aId);
    void mBttnAddSel_clicked();
    void mBttnDelSel_clicked();
    void mAudioDisplay_sigDisplayActvPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActiveSel);
    void mAudioDisplay_sigDisplayDilgTimeChanged(NmGlblDef::NmModiDilg::EnActvModiDilgPosType a_DilgType,
                                                 int a_ExistDilgIndx);
    void mTrackBarPlay_valueChanged(int aValue);
    void mModiGroupDilgTime_sigRangeTimeChanged(int a_RangeFrom, int a_RangeTo);
    void mModiCurDilgTime_sigCurTimeChanged(int a_DilgIndx);

private:
    void BuildUi();
    QToolButton* NewBttn(const char* aText, const char* aIcon);
    void InitBttnTips();
    void ShowPlayPos(int aState, int aMs) override;
    void RefreshPlayState() override;
    void RefreshSelBttns();
    void ApplyMtrlChange(bool aEmit, NmGlblDef::NmModiDilg::SActvModiDilgPos aPos);
    // Making a position active; the composite is not called back for its own position.
    void MakeActive(const NmGlblDef::NmModiDilg::SActvModiDilgPos& aPos, bool aFromDisplay);
    // The active position is one of the material's dialogues (not the -1 of a material
    // without dialogues).
    bool ActvIsExistingDilg() const;
    // The player's range follows the times of the dialogue being played.
    void FollowDilgTimes(int aDilgIndx);
    void ShowAudioState();

    NmGlblDef::NmModiDilg::SActvModiDilgPos m_ActvDilgPos;
    NmDisplayAudio::NmDilg::WDisplayAudioModiDilg* mAudioDisplay;
    QFrame* mFrameBttns;

    QToolButton* mBttnSeekBegin;
    QToolButton* mBttnPlayDilg;
    QToolButton* mBttnPauseDilg;
    QToolButton* mBttnStopDilg;
    QToolButton* mBttnSeekEnd;
    QToolButton* mBttnPrevDilg;
    QToolButton* mBttnNextDilg;
    QToolButton* mBttnPlay500Before;
    QToolButton* mBttnPlayFirst500;
    QToolButton* mBttnPlayLast500;
    QToolButton* mBttnPlay500After;
    QToolButton* mBttnPlayToEnd;
    QToolButton* mBttnAddSel;
    QToolButton* mBttnDelSel;
    QToolButton* mBttnBeginDecr;
    QToolButton* mBttnBeginIncr;
    QToolButton* mBttnEndDecr;
    QToolButton* mBttnEndIncr;
    QButtonGroup* mBttnGroupSeekCtrl;
    QButtonGroup* mBttnGroupPlayCtrl;
    QButtonGroup* mBttnGroupChangeTime;

    QFrame* mFrameTrackBar;
    UIBase::TZorSlider* mTrackBarPlay;
    FModiGroupDilgTime* mModiGroupDilgTime;
    FModiCurDilgTime* mModiCurDilgTime;
    // Shown while the open material's audio could not be opened: editing goes on without it.
    QLabel* mLabelAudioFailed;
    bool m_bAudioOpen;
};

} // namespace NmDilg
} // namespace NmPlayMtrlModi
