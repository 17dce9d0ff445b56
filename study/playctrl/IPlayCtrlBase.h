#pragma once
// What both playback controllers share: they are handed the material object once and told
// each time a material has been opened in it.
namespace NmMtrlInfo {
class IMtrlInfo;
}

namespace NmPlayCtrl {

class IPlayCtrlBase {
public:
    // Keeps the parts the controller reads; the material object outlives the controller.
    virtual int iSetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    // After every load: takes the paragraph count and starts the repetitions afresh.
    virtual int iOpenMtrl() = 0;
    virtual ~IPlayCtrlBase() = default;
};

} // namespace NmPlayCtrl
