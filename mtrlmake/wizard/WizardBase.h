#pragma once
// What every creation wizard that converts media shares: the output, converting and conclusion
// pages, the library manager, the window's look, the buttons while a run converts and the
// question before closing. Derived wizards add the pages in their own order.
#include "mtrlmake/wizard/ConvertStatus.h"

#include <QWizard>

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMake {
namespace NmCommon {

class TConclusionPage;
class TConvertPageBase;
class TSelOutPage;

// The common look of the creation wizards: size, buttons without focus, banner, background
// and the button order.
void SetWizardLook(QWizard* aWizard);

// True when the wizard may close now: never while converting ("First stop converting"), else
// when the user confirms.
bool AskCloseWizard(QWidget* aParent, bool aConverting);

// The wizard's buttons for a converting page's status; aConverting follows it.
void ApplyConvertStatus(QWizard* aWizard, EuConvertStatus aStatus, bool& aConverting);

class TWizardBase : public QWizard {
    Q_OBJECT

public:
    TWizardBase(QWidget* aParent, Qt::WindowFlags aFlags);

    int SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr);
    int SetSelLibDir(const QString& aDir);

    bool IsConverting() const { return m_bConverting; }
    TSelOutPage* SelOutPage() const { return mSelOutPage; }
    TConvertPageBase* ConvertPage() const { return mConvertPage; }
    TConclusionPage* ConclusionPage() const { return mConclusionPage; }

    void reject() override;

signals:
    void sigMtrlLibChanged();
    // A converting page is about to replace the material aMtrlBase (see its signal).
    void sigReplacingMtrl(const QString& aMtrlBase, bool* aKeep);

public slots:
    virtual void Wizard_currentIdChanged(int aId);
    void mConvertPage_sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus);

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    // Called by the single and group bases with their converting page.
    void AdoptConvertPage(TConvertPageBase* aPage);

    TSelOutPage* mSelOutPage;
    NmMtrlMgr::IMtrlMgr* m_pMtrlMgr = nullptr;
    TConvertPageBase* mConvertPage = nullptr;
    TConclusionPage* mConclusionPage;
    bool m_bConverting = false;
};

} // namespace NmCommon
} // namespace NmMtrlMake
