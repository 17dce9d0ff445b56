#pragma once
// What the two modification play frames share: the material and setting they were given, their
// own player and its volume control, the play state, activation and the player's steps (play a
// range, stop, pause and resume, follow the position on the waveform). Opening, closing,
// stopping and the keys stay the frame's: the dialogue frame lets editing go on over audio that
// failed to open, the paragraphing frame does not.
#include <QWidget>

#include "modify/playbase/IPlayMtrlModi.h"

namespace NmMtrlInfo {
class IMtrlInfoFixed;
class IMtrlInfoModify;
} // namespace NmMtrlInfo
namespace NmPlaySound {
class TPlaySoundModifyNew;
}
namespace UIBase {
class TSoundVolume;
}

namespace NmPlayMtrlModi {

class FPlayMtrlModiBase : public QWidget, public NmPlayMtrl::IPlayMtrlModi {
    Q_OBJECT
    Q_INTERFACES(NmPlayMtrl::IPlayMtrlModi)
public:
    ~FPlayMtrlModiBase() override;

    // IPlayMtrlModi (the frame adds its widgets to SetMtrl)
    int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) override;
    int SetSetting(NmSetting::ISetting* aSetting) override;
    int iActivate() override;
    int iDeActivate() override;

    // aEndMs -1 plays to the end of the audio. -1 without a material or audio.
    int CtrlPlay(int aBeginMs, int aEndMs);

protected slots:
    void mPlaySound_sigPlayEnded();
    void mPlaySound_sigPosChanged(int a_PlayPosMs);
    void mSoundVolume_sigVolumeChanged(int aVolume);

protected:
    explicit FPlayMtrlModiBase(QWidget* aParent);

    // The player, connected; made where the frame made it, so that the children keep their order.
    void MakePlayer();
    // The volume control, connected; the frame lays it out.
    void MakeSoundVolume();
    // The waveform shows the play position: aState 0 started, 1 stopped, 2 at aMs.
    virtual void ShowPlayPos(int aState, int aMs) = 0;
    // The widgets follow m_PlayState, coming from m_PrevPlayState.
    virtual void RefreshPlayState() = 0;
    void SetPlayState(int aState);
    // Stops the player; the frame is stopped.
    void StopPlayer();
    // Pauses a playing player or resumes a paused one; false when neither.
    bool PauseOrResume();
    bool IsMtrlLoaded() const;

    NmMtrlInfo::IMtrlInfo* m_IMtrlInfo = nullptr;
    NmMtrlInfo::IMtrlInfoModify* m_IMtrlInfoModify = nullptr;
    NmMtrlInfo::IMtrlInfoFixed* m_IMtrlInfoFixed = nullptr;
    NmSetting::ISetting* m_ISetting = nullptr;
    int m_PlayState;
    int m_PrevPlayState;
    NmPlaySound::TPlaySoundModifyNew* mPlaySound = nullptr;
    UIBase::TSoundVolume* mSoundVolume = nullptr;
};

} // namespace NmPlayMtrlModi
