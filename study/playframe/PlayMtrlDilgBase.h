#pragma once
// The play frame of dialogue-by-dialogue learning: plays one dialogue at a time as the
// dialogue controller decides and shows the learning-scope, repeat and interval settings.
// Tells its learning-mode frame which dialogue is played.
#include "study/playctrl/NxtOperDilg.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playframe/PlayMtrlBase.h"
#include "study/thumbnail/ThumbnailLrnDilg.h"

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

    // The current dialogue index.
    int GetCurPos() override;

    int dActivate() override;
    int dOpenMtrl() override;

    NmPlay::NmThumbnail::WThumbnailLrnDilg* GetThumbnail() const { return m_pThumbnail; }

signals:
    void sigPlayDilgIndx(int a_DilgIndx);

protected slots:
    void mTrackBarPlay_valueChanged(int aValue);
    void mThumbnail_sigThumbnailDilgIndxClicked(int a_DilgIndx);
    void mComboCmprRltn_SelectedIndexChanged(int aIndex);
    void mComboCmprNumber_SelectedIndexChanged(int aIndex);
    void mComboRepeatTime_currentIndexChanged(int aIndex);
    void mComboInterval_currentIndexChanged(int aIndex);

protected:
    // The concrete frame hands over the controller and the player it made.
    void SetCtrlAndPlayer(NmPlayCtrl::IPlayCtrlDilg* aCtrl, NmPlaySound::IPlaySoundDilg* aPlayer);

    void DoStepBttn(int aPlayBttn, bool aPrgpMode) override;
    int SeekToSource(int aSource, int aDilgIndx) override { return SeekToDilgIndx(aSource, aDilgIndx); }
    int BarMaximum() const override;
    void ShowPos(int aDilgIndx) override;
    void EmitPlayPos(int aDilgIndx) override { emit sigPlayDilgIndx(aDilgIndx); }
    SPlayOper CtrlCurOper() override;
    SPlayOper CtrlPlayEnded() override;
    SPlayOper CtrlFwdPrgp() override;
    SPlayOper CtrlSeekToPrgpBegin() override;
    bool CtrlSeekToMtrlBegin(SPlayOper* aOper) override;
    void WarnNoScope() override;

    // The controller's answer to one of its steps.
    SPlayOper Ask(int (NmPlayCtrl::IPlayCtrlDilg::*aStep)(NmPlayCtrl::SNxtOperDilg*));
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
