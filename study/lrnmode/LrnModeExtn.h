#pragma once
// Extensive listening: the material plays on continuously, the script following the position.
#include "study/lrnmode/LrnModeTimeBase.h"

namespace NmSetting {
class ISettingExtn;
}
namespace NmPlayMtrl {
class FPlayMtrlExtn;
}
namespace UIDrawMtrl {
class WDrawMtrlLrnTime;
}

namespace NmLrnMode {

class TLrnModeExtn : public TLrnModeTimeBase {
    Q_OBJECT
public:
    explicit TLrnModeExtn(QWidget* aParent = nullptr);

    int SetSetting(NmSetting::ISetting* aSetting) override;
    void BuildUi() override;

    // Null until the first Activate.
    NmPlayMtrl::FPlayMtrlExtn* GetPlayMtrl() const { return m_pPlayMtrl; }
    UIDrawMtrl::WDrawMtrlLrnTime* GetDrawMtrl() const { return m_pDrawMtrl; }

private:
    NmSetting::ISettingExtn* m_pSettingExtn;
    NmPlayMtrl::FPlayMtrlExtn* m_pPlayMtrl;
    UIDrawMtrl::WDrawMtrlLrnTime* m_pDrawMtrl;
};

} // namespace NmLrnMode
