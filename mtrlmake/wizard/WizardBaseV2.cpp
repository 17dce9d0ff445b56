/*
 * Gives the update wizard the same look, close guard and button handling as TWizardBase through
 * the free functions defined with that class, but without a converting page: nothing here connects
 * a page to mConvertPage_sigConvertingStateChanged.
 */
#include "mtrlmake/wizard/WizardBaseV2.h"

#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/wizard/WizardBase.h"

#include <QAbstractButton>
#include <QCloseEvent>

namespace NmMtrlMake {
namespace NmCommon {

TWizardBaseV2::TWizardBaseV2(QWidget* aParent, Qt::WindowFlags aFlags) : QWizard(aParent, aFlags)
{
    mSelOutPage = new TSelOutPage(this);
    SetWizardLook(this);
}

int TWizardBaseV2::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr)
{
    m_pMtrlMgr = aMtrlMgr;
    mSelOutPage->SetMtrlMgr(aMtrlMgr);
    return 0;
}

void TWizardBaseV2::mConvertPage_sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus)
{
    ApplyConvertStatus(this, aConvStatus, m_bConverting);
}

void TWizardBaseV2::reject()
{
    if (AskCloseWizard(this, m_bConverting))
        QWizard::reject();
}

void TWizardBaseV2::closeEvent(QCloseEvent* aEvent)
{
    if (AskCloseWizard(this, m_bConverting)) {
        // Closing by the window's button rejects like Cancel; ignoring the event keeps the window
        // open.
        QWizard::reject();
        aEvent->accept();
    } else {
        aEvent->ignore();
    }
}

} // namespace NmCommon
} // namespace NmMtrlMake
