#pragma once
// The play frame of time-based learning: plays stretches of the material (a paragraph, or on
// to the end) as the time controller decides and follows the player's position. Tells its
// learning-mode frame the position in ms.
#include "study/playctrl/NxtOperTime.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playframe/PlayMtrlBase.h"
#include "study/thumbnail/ThumbnailLrnTime.h"

namespace NmSetting {
class ISetting;
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlTime;
} // namespace NmSettingPlayCtrl
} // namespace NmSetting
namespace NmPlayCtrl {
class IPlayCtrlTime;
}
namespace NmPlaySound {
class IPlaySoundTime;
}

namespace NmPlayMtrl {

class FPlayBttnTime;

class FPlayMtrlTimeBase : public FPlayMtrlBase, public IPlayMtrlTimeBase {
    Q_OBJECT
public:
    explicit FPlayMtrlTimeBase(QWidget* aParent);

    // The position in ms.
    int GetCurPos() override;

    int dOpenMtrl() override;

    NmPlay::NmThumbnail::WThumbnailLrnTime* GetThumbnail() const { return m_pThumbnail; }

signals:
    void sigPlayPosMs(int a_PosMs);

protected slots:
    void mPlayBttn_sigPlayCtrlChanged();
    void mTrackBarPlay_valueChanged(int aValue);
    void mThumbnail_sigThumbnailPosMsClicked(int a_PosMs);

protected:
    void SetCtrlAndPlayer(NmPlayCtrl::IPlayCtrlTime* aCtrl, NmPlaySound::IPlaySoundTime* aPlayer);

    void DoStepBttn(int aPlayBttn, bool aPrgpMode) override;
    int SeekToSource(int aSource, int aMs) override { return SeekToPosMs(aSource, aMs); }
    int BarMaximum() const override;
    void ShowPos(int aMs) override;
    void EmitPlayPos(int aMs) override { emit sigPlayPosMs(aMs); }
    SPlayOper CtrlCurOper() override;
    SPlayOper CtrlPlayEnded() override;
    SPlayOper CtrlFwdPrgp() override;
    SPlayOper CtrlSeekToPrgpBegin() override;
    bool CtrlSeekToMtrlBegin(SPlayOper* aOper) override;

    // The controller's answer to one of its steps.
    SPlayOper Ask(int (NmPlayCtrl::IPlayCtrlTime::*aStep)(NmPlayCtrl::SNxtOperTime*));
    int SeekToPosMs(int aSource, int aMs);
    void SeekByBar(int aMs);

    NmSetting::ISetting* m_pSetting;
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlTime* m_pSettingPlayCtrl;
    NmPlayCtrl::IPlayCtrlTime* m_pIPlayCtrl;
    NmPlaySound::IPlaySoundTime* m_pIPlaySound;
    FPlayBttnTime* m_pPlayBttn;
    NmPlay::NmThumbnail::WThumbnailLrnTime* m_pThumbnail;
};

} // namespace NmPlayMtrl
