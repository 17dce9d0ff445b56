#pragma once
// Intensive listening's play frame: the dialogue frame over the dialogue controller (scope by
// the intensive-listening difficulty marks) and the dialogue player.
#include "study/playframe/PlayMtrlDilgBase.h"

namespace NmPlayCtrl {
class CPlayCtrlDilg;
}

namespace NmPlayMtrl {

class FPlayMtrlListen : public FPlayMtrlDilgBase {
    Q_OBJECT
public:
    explicit FPlayMtrlListen(QWidget* aParent = nullptr);
    ~FPlayMtrlListen() override;

    int SetSetting(NmSetting::ISetting* aSetting) override;

protected slots:
    void mPlaySound_sigPlayPosChanged(int a_PosMs);

private:
    NmPlayCtrl::CPlayCtrlDilg* m_pPlayCtrl;
};

} // namespace NmPlayMtrl
