#include "mtrlmake/wizard/WizardBase.h"

#include "foundation/app/AppDirs.h"
#include "foundation/widgets/ScreenFit.h"
#include "mtrlmake/convert/ConvertPageBase.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>

namespace NmMtrlMake {
namespace NmCommon {

void SetWizardLook(QWizard* aWizard)
{
    aWizard->setMinimumSize(600, 450);
    UIBase::KeepOnScreen(aWizard);
    for (QWizard::WizardButton which : {QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton})
        aWizard->button(which)->setFocusPolicy(Qt::NoFocus);
    aWizard->setPixmap(QWizard::BannerPixmap,
                       NmResources::LoadPicture(GetImagesDir() + QLatin1String(NmResources::kImage_Banner)));
    aWizard->setPixmap(QWizard::BackgroundPixmap,
                       NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledBackground)));
    aWizard->setButtonLayout(
        {QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton, QWizard::CancelButton});
}

bool AskCloseWizard(QWidget* aParent, bool aConverting)
{
    if (aConverting) {
        QMessageBox box(QMessageBox::Information, QCoreApplication::translate("QtAppBase", "Warning"),
                        QCoreApplication::translate("TMtrlMgrDialog", "First stop converting"), QMessageBox::Yes,
                        aParent);
        box.setDefaultButton(QMessageBox::Yes);
        box.exec();
        return false;
    }
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("QtAppBase", "Info"),
                    QCoreApplication::translate("TMtrlMgrDialog", "Do you really want to close this wizard?"),
                    QMessageBox::Yes | QMessageBox::No, aParent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ApplyConvertStatus(QWizard* aWizard, EuConvertStatus aStatus, bool& aConverting)
{
    aConverting = aStatus == kConvertStatus_Converting;
    switch (aStatus) {
    case kConvertStatus_Converting:
        aWizard->button(QWizard::BackButton)->setEnabled(false);
        aWizard->button(QWizard::CancelButton)->setEnabled(false);
        break;
    case kConvertStatus_Finished:
        aWizard->button(QWizard::CancelButton)->setEnabled(true);
        aWizard->next();
        break;
    case kConvertStatus_FinishedWithError:
        aWizard->button(QWizard::BackButton)->setEnabled(true);
        aWizard->button(QWizard::NextButton)->setEnabled(false);
        aWizard->button(QWizard::CancelButton)->setEnabled(true);
        break;
    default:
        aWizard->button(QWizard::BackButton)->setEnabled(true);
        aWizard->button(QWizard::CancelButton)->setEnabled(true);
        break;
    }
}

TWizardBase::TWizardBase(QWidget* aParent, Qt::WindowFlags aFlags) : QWizard(aParent, aFlags)
{
    mSelOutPage = new TSelOutPage(this);
    mConclusionPage = new TConclusionPage(this);
    mConclusionPage->SetTallySource([this] { return mConvertPage ? mConvertPage->Tally() : SConvertTally(); });
    SetWizardLook(this);
    connect(this, &QWizard::currentIdChanged, this, &TWizardBase::Wizard_currentIdChanged);
}

void TWizardBase::AdoptConvertPage(TConvertPageBase* aPage)
{
    mConvertPage = aPage;
    connect(aPage, &TConvertPageBase::sigConvertingStateChanged, this,
            &TWizardBase::mConvertPage_sigConvertingStateChanged);
    connect(aPage, &TConvertPageBase::mtrlMgrChanged, this, &TWizardBase::sigMtrlLibChanged);
}

int TWizardBase::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr)
{
    m_pMtrlMgr = aMtrlMgr;
    mSelOutPage->SetMtrlMgr(aMtrlMgr);
    if (mConvertPage)
        mConvertPage->SetMtrlMgr(aMtrlMgr);
    return 0;
}

int TWizardBase::SetSelLibDir(const QString& aDir) { return mSelOutPage->SetSelLibDir(aDir); }

void TWizardBase::Wizard_currentIdChanged(int) {}

void TWizardBase::mConvertPage_sigConvertingStateChanged(NmMtrlMake::EuConvertStatus aConvStatus)
{
    ApplyConvertStatus(this, aConvStatus, m_bConverting);
}

void TWizardBase::reject()
{
    if (AskCloseWizard(this, m_bConverting))
        QWizard::reject();
}

void TWizardBase::closeEvent(QCloseEvent* aEvent)
{
    if (AskCloseWizard(this, m_bConverting)) {
        QWizard::reject();
        aEvent->accept();
    } else
        aEvent->ignore();
}

} // namespace NmCommon
} // namespace NmMtrlMake
