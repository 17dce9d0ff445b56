#pragma once
// The play frame of time-based learning: plays stretches of the material (a paragraph, or on
// to the end) as the time controller decides, follows the player's position and handles the
// ends of paragraphs and of the material. Tells its learning-mode frame the position in ms.
#include "study/playctrl/NxtOperTime.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playframe/PlayMtrlBase.h"
#include "study/thumbnail/ThumbnailLrnTime.h"
#include "study/playbttn/PlayBttnId.h"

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

    // IPlayMtrlTimeBase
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
    int SeekTo(int aMs, bool aPlay) override { return FPlayMtrlBase::SeekTo(aMs, aPlay); }

    int SeekToMs(int aMs, bool aPlay) { return FPlayMtrlBase::SeekTo(aMs, aPlay); }
    int dOpenMtrl() override;

    NmPlay::NmThumbnail::WThumbnailLrnTime* GetThumbnail() const { return m_pThumbnail; }

signals:
    void sigPlayPosMs(int a_PosMs);

protected slots:
    void mPlayBttn_sigPlayCtrlChanged();
    void mPlaySound_sigPlayEnded();
    void mTrackBarPlay_valueChanged(int aValue);
    void mThumbnail_sigThumbnailPosMsClicked(int a_PosMs);

protected:
    void SetCtrlAndPlayer(NmPlayCtrl::IPlayCtrlTime* aCtrl, NmPlaySound::IPlaySoundTime* aPlayer);

    const SKeyRow* KeyRows(int* aCount) const override;
    void DoStepBttn(int aPlayBttn, bool aPrgpMode) override;
    void GetNxtOperMs(int* aBeginMs, int* aEndMs) override;
    int GetCtrlPos() override { return GetCurPos(); }
    int SeekToSource(int aSource, int aMs) override { return SeekToPosMs(aSource, aMs); }

    // aNxtOper null: the controller's current record.
    int ProcPlayCtrl(int aSource, const NmPlayCtrl::SNxtOperTime* aNxtOper);
    int ProcPlayCtrlSeek(int aSource, const NmPlayCtrl::SNxtOperTime& aNxtOper);
    int ProcPrgpFinished(int aSource);
    int ProcMtrlFinished(int aSource);
    int SeekToMtrlBeginWhenMtrlFinished(bool aStop);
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
