#pragma once
// Intensive listening: dialogue by dialogue, with the learner's difficulty marks and MP3 export.
#include "study/lrnmode/LrnModeDilgBase.h"

namespace NmSetting {
class ISettingListen;
}
namespace NmPlayMtrl {
class FPlayMtrlListen;
}
namespace UIDrawMtrl {
class WDrawMtrlLrnDilg;
}

namespace NmLrnMode {

class TLrnModeListen : public TLrnModeDilgBase {
    Q_OBJECT
public:
    explicit TLrnModeListen(QWidget* aParent = nullptr);

    int SetSetting(NmSetting::ISetting* aSetting) override;
    void BuildUi() override;

    // Null until the first Activate.
    NmPlayMtrl::FPlayMtrlListen* GetPlayMtrl() const { return m_pPlayMtrl; }
    UIDrawMtrl::WDrawMtrlLrnDilg* GetDrawMtrl() const { return m_pDrawMtrl; }

private:
    NmSetting::ISettingListen* m_pSettingListen;
    UIDrawMtrl::WDrawMtrlLrnDilg* m_pDrawMtrl;
    NmPlayMtrl::FPlayMtrlListen* m_pPlayMtrl;
};

} // namespace NmLrnMode
