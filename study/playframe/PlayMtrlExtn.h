#pragma once
// Extensive listening's play frame: the time frame over the time controller and time player.
#include "study/playframe/PlayMtrlTimeBase.h"

namespace NmPlayCtrl {
class CPlayCtrlTime;
}

namespace NmPlayMtrl {

class FPlayMtrlExtn : public FPlayMtrlTimeBase {
    Q_OBJECT
public:
    explicit FPlayMtrlExtn(QWidget* aParent = nullptr);
    ~FPlayMtrlExtn() override;

    int SetSetting(NmSetting::ISetting* aSetting) override;

protected slots:
    void mPlaySound_sigPlayPosChanged(int a_PosMs);

private:
    NmPlayCtrl::CPlayCtrlTime* m_pPlayCtrl;
};

} // namespace NmPlayMtrl
