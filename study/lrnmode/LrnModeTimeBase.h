#pragma once
// A learning-mode frame that studies by time: joins a time play frame and a time script pane
// with a tool panel of show-language boxes. The concrete frame creates the play frame and the
// script pane and takes its part of the setting.
#include "mtrlinfo/common/LrnMode.h"
#include "study/lrnmode/LrnModeBase.h"

namespace NmSetting {
class ISettingDrawDilg;
}
namespace NmPlayMtrl {
class IPlayMtrlTimeBase;
}
namespace UIDrawMtrl {
class IDrawMtrlLrnTime;
}

namespace NmLrnMode {

class TLrnModeTimeBase : public TLrnModeBase {
    Q_OBJECT
public:
    explicit TLrnModeTimeBase(QWidget* aParent);

    // ILrnModeFrame (SetSetting is the concrete frame's)
    int GetCurTimeMs() override;

    void BuildUi() override;

protected slots:
    void mDrawDilg_sigSynchSeek(int seekSentIndx);
    void mPlayMtrl_sigPlayPosMs(int a_PosMs);

protected:
    NmPlayMtrl::IPlayMtrlBase* PlayMtrl() const override;
    UIDrawMtrl::IDrawMtrlLrnBase* DrawMtrl() const override;
    void ShowPlayFramePos() override;
    // The script pane's position at aMs.
    void ShowPlayPosMs(int aMs);

    NmPlayMtrl::IPlayMtrlTimeBase* m_pIPlayMtrl;
    UIDrawMtrl::IDrawMtrlLrnTime* m_pIDrawMtrl;
};

} // namespace NmLrnMode
