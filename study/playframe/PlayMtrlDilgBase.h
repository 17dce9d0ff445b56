#pragma once
// The play frame of dialogue-by-dialogue learning: plays one dialogue at a time as the
// dialogue controller decides, shows the learning-scope, repeat and interval settings, and
// handles the ends of paragraphs and of the material. Tells its learning-mode frame which
// dialogue is played.
#include "study/playctrl/NxtOperDilg.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playframe/PlayMtrlBase.h"
#include "study/thumbnail/ThumbnailLrnDilg.h"
#include "study/playbttn/PlayBttnId.h"

class QComboBox;

namespace NmSetting {
class ISetting;
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlDilg;
} // namespace NmSettingPlayCtrl
} // namespace NmSetting
namespace NmPlayCtrl {
class IPlayCtrlDilg;
}
namespace NmPlaySound {
class IPlaySoundDilg;
}

namespace NmPlayMtrl {

class FPlayBttnDilg;

class FPlayMtrlDilgBase : public FPlayMtrlBase, public IPlayMtrlDilgBase {
    Q_OBJECT
public:
    explicit FPlayMtrlDilgBase(QWidget* aParent);

    // IPlayMtrlDilgBase
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override { return FPlayMtrlBase::SetMtrl(aMtrlInfo); }
    int SetSetting(NmSetting::ISetting* aSetting) override;
    int iActivate() override { return dActivate(); }
    int iDeActivate() override { return dDeActivate(); }
    int iOpenMtrl() override { return dOpenMtrl(); }
    int iCloseMtrl() override { return dCloseMtrl(); }
    int CtrlStop() override { return FPlayMtrlBase::CtrlStop(); }
    bool HandleKey(QKeyEvent* aEvent) override { return FPlayMtrlBase::HandleKey(aEvent); }
    int GetPlayState() override { return m_PlayState; }
    int GetCurPos() override;
    int SeekTo(int aDilgIndx, bool aPlay) override { return FPlayMtrlBase::SeekTo(aDilgIndx, aPlay); }

    int dActivate() override;
    int dOpenMtrl() override;

    NmPlay::NmThumbnail::WThumbnailLrnDilg* GetThumbnail() const { return m_pThumbnail; }

signals:
    void sigPlayDilgIndx(int a_DilgIndx);

protected slots:
    void mPlaySound_sigPlayEnded();
    void mTrackBarPlay_valueChanged(int aValue);
    void mThumbnail_sigThumbnailDilgIndxClicked(int a_DilgIndx);
    void mComboCmprRltn_SelectedIndexChanged(int aIndex);
    void mComboCmprNumber_SelectedIndexChanged(int aIndex);
    void mComboRepeatTime_currentIndexChanged(int aIndex);
    void mComboInterval_currentIndexChanged(int aIndex);

protected:
    // The concrete frame hands over the controller and the player it made.
    void SetCtrlAndPlayer(NmPlayCtrl::IPlayCtrlDilg* aCtrl, NmPlaySound::IPlaySoundDilg* aPlayer);

    const SKeyRow* KeyRows(int* aCount) const override;
    void DoStepBttn(int aPlayBttn, bool aPrgpMode) override;
    void GetNxtOperMs(int* aBeginMs, int* aEndMs) override;
    int GetCtrlPos() override { return GetCurPos(); }
    int SeekToSource(int aSource, int aDilgIndx) override { return SeekToDilgIndx(aSource, aDilgIndx); }

    int ProcPlayCtrl(int aSource, const NmPlayCtrl::SNxtOperDilg& aNxtOper);
    int ProcPlayCtrlSeek(int aSource, const NmPlayCtrl::SNxtOperDilg& aNxtOper);
    int ProcPrgpFinished(int aSource);
    int ProcMtrlFinished(int aSource);
    int SeekToMtrlBeginWhenMtrlFinished(bool aStop);
    int SeekToDilgIndx(int aSource, int aDilgIndx);
    void SeekByBar(int aDilgIndx);
    void WarnNoScopeDilg(const char* aText, const char* aContext);
    void WarnScopeAfterChange();

    NmSetting::ISetting* m_pSetting;
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* m_pSettingPlayCtrl;
    NmPlayCtrl::IPlayCtrlDilg* m_pIPlayCtrl;
    NmPlaySound::IPlaySoundDilg* m_pIPlaySound;
    FPlayBttnDilg* m_pPlayBttn;
    NmPlay::NmThumbnail::WThumbnailLrnDilg* m_pThumbnail;
    bool m_bSuppressScopeWarning;
    QComboBox* m_pComboCmprRltn;
    QComboBox* m_pComboCmprNumber;
    QComboBox* m_pComboRepeatTime;
    QComboBox* m_pComboInterval;
};

} // namespace NmPlayMtrl
