#pragma once
// The "Dialogue" page: dialogue times, added and deleted dialogues, texts and the pairing of
// lines. Keeps one active position in step between its play frame and its script pane and
// turns their change signals into the page's modified state.
#include "modify/frame/ModeModiBase.h"
#include "mtrlinfo/common/ActvModiDilgPos.h"

namespace NmSetting {
class ISettingModify;
}
namespace NmPlayMtrlModi::NmDilg {
class FPlayMtrlModiDilg;
}
namespace UIDrawMtrl {
class WDrawMtrlModify;
}

namespace NmLrnMode {
namespace NmModify {

class TLrnModeModiDilg : public TModeModiBase {
    Q_OBJECT

public:
    explicit TLrnModeModiDilg(QWidget* aParent = nullptr);
    ~TLrnModeModiDilg() override;

    int SetSetting(NmSetting::ISetting* aSetting) override;
    // The active dialogue's begin, or the middle of the active range.
    int GetCurTimeMs() override;

    const NmGlblDef::NmModiDilg::SActvModiDilgPos& ActvDilgPos() const { return m_ActvDilgPos; }
    NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg* PlayFrame() const;
    UIDrawMtrl::WDrawMtrlModify* Pane() const;

public slots:
    void mPlayMtrlModiDilg_sigActvDilgPosChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvDilgPos);
    void mPlayMtrlModiDilg_sigTimeChanged(int a_RangeFrom, int a_RangeTo);
    void mPlayMtrlModiDilg_sigMtrlChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
    void mDrawDilg_sigDilgItemClicked(int aDilgIndx);
    void mDrawDilg_sigDilgTxtChanged(int aDilgIndx);
    void mDrawDilg_sigDilgCountChanged(NmGlblDef::NmModiDilg::SActvModiDilgPos a_ActvPos);
    void mDrawDilg_sigSynchSeek(int seekSentIndx);

protected:
    int BuildUi() override;
    int OpenAtMs(int aMs) override;
    int ReshowAtPos(int* aMs) override;

private:
    NmSetting::ISettingModify* m_ISettingModify = nullptr;
    QWidget* mPlayMtrlModiDilg = nullptr;
    QWidget* mDrawDilg = nullptr;
    NmGlblDef::NmModiDilg::SActvModiDilgPos m_ActvDilgPos;
};

} // namespace NmModify
} // namespace NmLrnMode
