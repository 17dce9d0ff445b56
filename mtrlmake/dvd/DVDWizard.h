#pragma once
// The DVD wizard: finds a DVD-Video disc, rips one angle of one title into temporary files
// and makes one VobSub material of them with the pages of the VobSub wizard.
#include "mtrlmake/wizard/WizardSingleBase.h"

#include <memory>

class QCloseEvent;
class QTimer;

namespace NmDll {
namespace NmDVDRipper {
class IDVDSubRipper;
class CDVDRipperCallback;
} // namespace NmDVDRipper
} // namespace NmDll

namespace NmMtrlMake {
namespace NmCommon {
class C1SubGrouping;
}
namespace NmVobSub {
class TVobSubSelLangIndxPage;
}
namespace NmDVD {

class TDVDConclusionPage;
class TDVDInputPage;
class TDVDIntroPage;
class TDVDRippingPage;
class TDVDSelAnglePage;

class TDVDWizard : public NmCommon::TWizardSingleBase {
    Q_OBJECT

public:
    explicit TDVDWizard(QWidget* aParent = nullptr);
    ~TDVDWizard() override;

    void reject() override;

    TDVDInputPage* InputPage() const { return mDVDInputPage; }
    TDVDSelAnglePage* AnglePage() const { return mDVDSelAnglePage; }
    TDVDRippingPage* RippingPage() const { return mDVDRippingPage; }
    TDVDConclusionPage* DVDConclusionPage() const { return mDVDConclusionPage; }
    NmVobSub::TVobSubSelLangIndxPage* LangPage() const { return mVobSubSelLangIndxPage; }
    NmCommon::C1SubGrouping* Grouping() const { return m_pGrouping.get(); }
    int LangIndxPageId() const { return m_LangIndxPageId; }
    int Stage() const { return m_Stage; }
    bool IsRipping() const { return m_bRipping; }
    bool IsDrainingRipper() const;

public slots:
    void Wizard_currentIdChanged(int aId) override;
    void mTimerRippingCallbackInfo_Tick();
    void mRippingPages_sigChangeWizardStage(int aStage);
    void mDVDRippingPage_sigIsRippingChanged(bool aRipping);

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    // Shows "First stop ripping" and returns true while a rip runs.
    bool RefuseWhileRipping();
    // Ends the disc search or title reading still running, first of all on closing: a stalled
    // disc must not keep the wizard, nor the program, from ending.
    void CancelDiscWaits();

    TDVDIntroPage* mDVDIntroPage = nullptr;
    TDVDInputPage* mDVDInputPage = nullptr;
    TDVDSelAnglePage* mDVDSelAnglePage = nullptr;
    TDVDRippingPage* mDVDRippingPage = nullptr;
    NmVobSub::TVobSubSelLangIndxPage* mVobSubSelLangIndxPage = nullptr;
    TDVDConclusionPage* mDVDConclusionPage = nullptr;
    std::unique_ptr<NmCommon::C1SubGrouping> m_pGrouping;
    NmDll::NmDVDRipper::CDVDRipperCallback* m_pRipperCallback = nullptr;
    NmDll::NmDVDRipper::IDVDSubRipper* m_pRipper = nullptr;
    QTimer* mTimerRippingCallbackInfo = nullptr;
    int m_Stage = 0;
    bool m_bRipping = false;
    int m_LangIndxPageId = -1;
};

} // namespace NmDVD
} // namespace NmMtrlMake
