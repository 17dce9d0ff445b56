/*
 * Assembles the DVD wizard from its own intro, disc, angle, ripping and conclusion pages and the
 * shared audio, language, name, output and convert pages, all sharing one C1SubGrouping. One
 * ripper and one callback queue are made here and handed to the disc pages. The pages report their
 * stage by signal, and a 200 ms timer drains the callback queue into the ripping page only outside
 * the idle stage. Close and Cancel first end any disc wait, then are refused while a rip runs.
 */
#include "mtrlmake/dvd/DVDWizard.h"

#include "foundation/dll/DVDRipperCallback.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/dvd/DVDConclusionPage.h"
#include "mtrlmake/dvd/DVDInputPage.h"
#include "mtrlmake/dvd/DVDIntroPage.h"
#include "mtrlmake/dvd/DVDRippingPage.h"
#include "mtrlmake/dvd/DVDSelAnglePage.h"
#include "mtrlmake/dvd/DVDTreeItem.h"
#include "mtrlmake/dvd/DVDWizardStage.h"
#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/pages/SelAudioStreamPage.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/vobsub/VobSubSelLangIndxPage.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>

namespace NmMtrlMake {
namespace NmDVD {

TDVDWizard::TDVDWizard(QWidget* aParent)
    : NmCommon::TWizardSingleBase(aParent), m_pGrouping(std::make_unique<NmCommon::C1SubGrouping>())
{
    mDVDInputPage = new TDVDInputPage(this);
    mDVDSelAnglePage = new TDVDSelAnglePage(this);
    mDVDRippingPage = new TDVDRippingPage(this);
    mVobSubSelLangIndxPage = new NmVobSub::TVobSubSelLangIndxPage(this);
    mDVDIntroPage = new TDVDIntroPage(this);
    // It deletes only the files of the rip that finished, never what was in the folder before.
    mDVDConclusionPage = new TDVDConclusionPage(mDVDRippingPage, this);
    // The lambda asks mConvertPageSingle for its tally only when the conclusion page calls it, not
    // while the wizard is being built.
    mDVDConclusionPage->SetTallySource([this] { return mConvertPageSingle->Tally(); });
    addPage(mDVDIntroPage);
    addPage(mDVDInputPage);
    addPage(mDVDSelAnglePage);
    addPage(mDVDRippingPage);
    // The language page's id lets Wizard_currentIdChanged open the VobSub when that page is
    // entered.
    m_AudioPageId = addPage(mSelAudioStreamPage);
    m_LangIndxPageId = addPage(mVobSubSelLangIndxPage);
    addPage(mChangeMtrlNamePage);
    addPage(mSelOutPage);
    addPage(mConvertPageSingle);
    addPage(mDVDConclusionPage);
    // The common conclusion page is replaced by the DVD one; unadded, it must not show.
    mConclusionPage->hide();

    setWindowTitle(QCoreApplication::translate("TDVDWizard", "Create learning material from DVD"));
    const QString title = QCoreApplication::translate("TDVDWizard", "Create one learning material from DVD-Video disc");
    for (int id : pageIds())
        page(id)->setTitle(title);

    // Each page that reads or fills the grouping gets the same object, owned here through
    // m_pGrouping, so what one page stores the next page reads.
    mDVDRippingPage->SetGrouping(m_pGrouping.get());
    mSelAudioStreamPage->SetGrouping(m_pGrouping.get());
    mVobSubSelLangIndxPage->SetGrouping(m_pGrouping.get());
    mChangeMtrlNamePage->SetGrouping(m_pGrouping.get());
    mConvertPageSingle->SetGrouping(m_pGrouping.get());

    m_pRipperCallback = new NmDll::NmDVDRipper::CDVDRipperCallback;
    // Null when the engine did not load; the wrapper has reported why, and the search page
    // shows it and does not let the wizard go on.
    m_pRipper = NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::CreateDVDRipper();
    // Without a ripper no callback is attached, but every page still gets the null pointer.
    if (m_pRipper)
        m_pRipper->SetCallback(m_pRipperCallback);
    mDVDInputPage->SetRipper(m_pRipper);
    mDVDSelAnglePage->SetRipper(m_pRipper);
    mDVDRippingPage->SetRipper(m_pRipper);
    mDVDRippingPage->SetRipperCallback(m_pRipperCallback);
    mConvertPageSingle->SetSubSrcType(kSubSrc_VobSub);

    mTimerRippingCallbackInfo = new QTimer(this);
    // The timer starts only when a page reports a stage other than idle.
    mTimerRippingCallbackInfo->setInterval(200);
    connect(mTimerRippingCallbackInfo, &QTimer::timeout, this, &TDVDWizard::mTimerRippingCallbackInfo_Tick);
    connect(mDVDInputPage, &TDVDInputPage::sigChangeWizardStage, this, &TDVDWizard::mRippingPages_sigChangeWizardStage);
    connect(mDVDSelAnglePage, &TDVDSelAnglePage::sigChangeWizardStage, this,
            &TDVDWizard::mRippingPages_sigChangeWizardStage);
    connect(mDVDRippingPage, &TDVDRippingPage::sigChangeWizardStage, this,
            &TDVDWizard::mRippingPages_sigChangeWizardStage);
    connect(mDVDRippingPage, &TDVDRippingPage::sigIsRippingChanged, this,
            &TDVDWizard::mDVDRippingPage_sigIsRippingChanged);
}

TDVDWizard::~TDVDWizard()
{
    // The drain stops first, so no tick pops from the callback queue while it is being torn down.
    mTimerRippingCallbackInfo->stop();
    // Their threads call the ripper: they end before it goes.
    CancelDiscWaits();
    // The ripper stops its thread before it goes, so nothing calls back into the freed queue
    // and the conclusion page (deleted after this) finds the rip's files closed.
    if (m_pRipper)
        m_pRipper->Release(1);
    m_pRipper = nullptr;
    // Qt deletes the child pages after this body runs, so each one is told that the ripper is
    // gone.
    mDVDInputPage->SetRipper(nullptr);
    mDVDSelAnglePage->SetRipper(nullptr);
    mDVDRippingPage->SetRipper(nullptr);
    mDVDRippingPage->SetRipperCallback(nullptr);
    m_pRipperCallback->Release();
    m_pRipperCallback = nullptr;
}

bool TDVDWizard::IsDrainingRipper() const { return mTimerRippingCallbackInfo->isActive(); }

void TDVDWizard::mRippingPages_sigChangeWizardStage(int aStage)
{
    // Any stage but kDVDStage_Idle, such as kDVDStage_SearchDisc (1), starts the timer; calling
    // start on a running timer restarts its interval.
    m_Stage = aStage;
    if (aStage != kDVDStage_Idle)
        mTimerRippingCallbackInfo->start();
    else
        mTimerRippingCallbackInfo->stop();
}

void TDVDWizard::mDVDRippingPage_sigIsRippingChanged(bool aRipping)
{
    m_bRipping = aRipping;
    // Earlier pages would choose another angle under the running rip.
    if (QAbstractButton* back = button(QWizard::BackButton))
        back->setEnabled(!aRipping);
}

void TDVDWizard::mTimerRippingCallbackInfo_Tick()
{
    if (m_Stage == kDVDStage_Idle)
        return;
    // Pops until the queue is empty. Each entry belongs to this loop and is freed at the end of
    // its pass by the unique_ptr.
    while (SCallbackInfo* popped = m_pRipperCallback->PopInfo()) {
        const std::unique_ptr<SCallbackInfo> info(popped);
        // Progress entries set the bar to mPercent cast to int, and value entries pass mValue to
        // OnRipFinished. Entries of any other kind are freed unused.
        if (info->mKind == kCallbackInfo_Progress)
            mDVDRippingPage->mProgressRipping->setValue(static_cast<int>(info->mPercent));
        else if (info->mKind == kCallbackInfo_Value)
            mDVDRippingPage->OnRipFinished(info->mValue);
    }
}

void TDVDWizard::Wizard_currentIdChanged(int aId)
{
    if (aId == m_LangIndxPageId)
        mVobSubSelLangIndxPage->OpenVobSub();
    // On entering the ripping page, the source comes from the chosen angle, and only when its
    // program chain and title set both exist.
    if (currentPage() == mDVDRippingPage && m_pRipper) {
        const TDVDTreeItem* angle = mDVDSelAnglePage->CurAngleItem();
        const TDVDTreeItem* pgc = angle ? angle->m_pParentItem : nullptr;
        if (pgc && pgc->m_pParentItem) {
            const char* disc = m_pRipper->GetVTSPath();
            // The fields are joined by '|': title set 0, chain 2 and angle 1 give "<path>|0|2|1".
            // A null path leaves the first field empty.
            mDVDRippingPage->SetRipSource(QStringLiteral("%1|%2|%3|%4")
                                              .arg(QString::fromUtf8(disc ? disc : ""))
                                              .arg(pgc->m_pParentItem->m_Indx)
                                              .arg(pgc->m_Indx)
                                              .arg(angle->m_Indx));
        }
    }
    NmCommon::TWizardSingleBase::Wizard_currentIdChanged(aId);
}

bool TDVDWizard::RefuseWhileRipping()
{
    if (!m_bRipping)
        return false;
    // The box is modal. True is returned whatever the user clicks, so the close or cancel is
    // refused.
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("QtAppBase", "Warning"),
                    QCoreApplication::translate("TDVDWizard", "First stop ripping"), QMessageBox::Yes, this);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    return true;
}

void TDVDWizard::CancelDiscWaits()
{
    mDVDInputPage->CancelSearch();
    mDVDSelAnglePage->CancelListing();
}

void TDVDWizard::reject()
{
    // Disc waits end before the ripping check, so they stop even when the cancel is then refused.
    CancelDiscWaits();
    if (!RefuseWhileRipping())
        NmCommon::TWizardSingleBase::reject();
}

void TDVDWizard::closeEvent(QCloseEvent* aEvent)
{
    CancelDiscWaits();
    // Ignoring the event keeps the window open while a rip runs.
    if (RefuseWhileRipping()) {
        aEvent->ignore();
        return;
    }
    NmCommon::TWizardSingleBase::closeEvent(aEvent);
}

} // namespace NmDVD
} // namespace NmMtrlMake
