#pragma once
// The dialogue player of intensive listening: plays one dialogue's range the configured number
// of times, with the configured pause between the passes, and reports the end after the last.
#include "study/playsound/PlaySoundBaseV2.h"

class QTimer;

namespace NmSetting {
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlBase;
class ISettingPlayCtrlDilg;
} // namespace NmSettingPlayCtrl
} // namespace NmSetting

namespace NmPlaySound {

class TPlaySoundDilg : public TPlaySoundBaseV2 {
    Q_OBJECT
public:
    explicit TPlaySoundDilg(QObject* aParent = nullptr);
    ~TPlaySoundDilg() override;

    int Pause() override;
    int Resume() override;
    void StartTimer() override;
    void StopTimer() override;
    // Takes the dialogue play-control setting (other kinds are not kept); not owned.
    virtual int SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting);

private slots:
    void mTimerCtrl_Timeout();
    void mTimerCheckSentStart_Timeout();

private:
    // One pass of the range is over: the next pass from the begin, or the end of the range.
    void PassEnd();

    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* m_pSetting = nullptr;
    bool m_EndReached = false;
    QTimer* mTimerCtrl = nullptr;
    QTimer* mTimerCheckSentStart = nullptr;
};

} // namespace NmPlaySound
