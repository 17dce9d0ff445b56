#pragma once
// The time player of extensive listening: plays a stretch of time, possibly to the end of the
// audio, reports the position whenever it has moved more than 200 ms and reports the end.
#include "study/playsound/PlaySoundBaseV2.h"

class QTimer;

namespace NmSetting {
namespace NmSettingPlayCtrl {
class ISettingPlayCtrlBase;
} // namespace NmSettingPlayCtrl
} // namespace NmSetting

namespace NmPlaySound {

class TPlaySoundAbsTime : public TPlaySoundBaseV2 {
    Q_OBJECT
public:
    explicit TPlaySoundAbsTime(QObject* aParent = nullptr);
    ~TPlaySoundAbsTime() override;

    int Pause() override;
    int Resume() override;
    void StartTimer() override;
    void StopTimer() override;
    // Kept for the frame's sake; the time player reads nothing from it.
    virtual int SetSetting(NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* aSetting);

    // The position last reported by any time player (all of them share it).
    static int LastReportedPosMs();

private slots:
    void mTimerCtrl_timeout();

private:
    NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlBase* m_pSetting = nullptr;
    QTimer* mTimerCtrl = nullptr;
};

} // namespace NmPlaySound
