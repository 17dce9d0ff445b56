#pragma once
// The "Paragraphing" page: paragraph delimiters. Keeps the active delimiter position in step
// between its play frame and its script pane and turns their change signals into the page's
// modified state.
#include "modify/frame/ModeModiBase.h"
#include "mtrlinfo/common/ActvPrgpDlmt.h"

namespace NmSetting {
class ISettingModify;
}
namespace NmPlayMtrlModi {
namespace NmChpt {
class FPlayMtrlModiPrgp;
}
} // namespace NmPlayMtrlModi

namespace UIDrawMtrl {
class WDrawMtrlModiPrgp;
}

namespace NmLrnMode {
namespace NmModify {

class TLrnModeModiPrgp : public TModeModiBase {
    Q_OBJECT

public:
    explicit TLrnModeModiPrgp(QWidget* aParent = nullptr);
    ~TLrnModeModiPrgp() override;

    int SetSetting(NmSetting::ISetting* aSetting) override;
    // The active position's time; -1 before any position.
    int GetCurTimeMs() override;

    const NmGlblDef::NmModiPrgp::SActvPrgpDlmt& ActvPrgpDlmt() const { return m_ActvPrgpDlmt; }
    NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp* PlayFrame() const;
    UIDrawMtrl::WDrawMtrlModiPrgp* Pane() const;

public slots:
    void mPlayMtrlModiPrgp_sigActiveDlmtChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpSelPos);
    void mPlayMtrlModiPrgp_sigDlmtTimeChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_DlmtPos);
    void mPlayMtrlModiPrgp_sigMtrlChanged(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);
    void mDrawMtrl_sigActvPosClicked(NmGlblDef::NmModiPrgp::SActvPrgpDlmt a_PrgpDlmt);

protected:
    int BuildUi() override;
    int OpenAtMs(int aMs) override;
    int ReshowAtPos(int* aMs) override;

private:
    // The lookup's answer for aMs, a time inside a paragraph kept as a plain position.
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt PosAtMs(int aMs);

    NmSetting::ISettingModify* m_ISettingModify = nullptr;
    QWidget* mPlayMtrlModiPrgp = nullptr;
    QWidget* mDrawMtrl = nullptr;
    NmGlblDef::NmModiPrgp::SActvPrgpDlmt m_ActvPrgpDlmt;
};

} // namespace NmModify
} // namespace NmLrnMode
