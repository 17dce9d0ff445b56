/*
 * Builds the disc search page and runs one search at a time through a CDiscWait, which calls the
 * ripper's disc search and reports the ripper's code by sigDone. A search starts when the page is
 * entered and when the button is clicked; while it runs, the button is off and the busy line
 * shows. Both the finished search and the missing-engine case end in ShowResult, which fills or
 * clears the two fields, sets m_bDiscFound and emits completeChanged so the wizard reads
 * isComplete again. CancelSearch, called from SetRipper, cleanupPage and from outside, stops a
 * running search and returns the controls to idle.
 */
#include "mtrlmake/dvd/DVDInputPage.h"

#include "engines/api/DVDSubRipper.h"
#include "foundation/app/AppDirs.h"
#include "foundation/app/DllLoadErr.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/app/Translate.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/dvd/DVDWizardStage.h"
#include "mtrlmake/dvd/DiscBusyLine.h"
#include "mtrlmake/dvd/DiscWait.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmDVD {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TDVDInputPage");
} // namespace FILE_LOCAL

} // namespace

TDVDInputPage::TDVDInputPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TVobSubInputPage", "Search DVD disc"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo1)));
    mBttnSearchDVD = new QPushButton(FILE_LOCAL::Tr("SearchDVD"), this);
    mBttnSearchDVD->setFocusPolicy(Qt::NoFocus);
    mLabelDiscFound = new QLabel(FILE_LOCAL::Tr("The following DVD disc found. "), this);
    mEditVtsPath = new QLineEdit(this);
    mEditDiscName = new QLineEdit(this);
    // Both fields only show what the ripper reports, so they are read-only and never take focus.
    for (QLineEdit* edit : {mEditVtsPath, mEditDiscName}) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    mErrLine = new UIBase::TDispSingleErrorWidget(this);
    mBusyLine = new TDiscBusyLine(FILE_LOCAL::Tr("Searching for a DVD disc..."), this);
    // Created before any caller can run: CancelSearch and IsSearching use it without a null check.
    m_pSearch = new CDiscWait(this);

    // Beside the button, which keeps the row's height whether the line shows or not.
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(15);
    searchRow->addWidget(mBttnSearchDVD);
    searchRow->addWidget(mBusyLine, 1);
    searchRow->addStretch();

    auto* grid = new QGridLayout;
    grid->setSpacing(15);
    grid->setContentsMargins(10, 0, 10, 0);
    grid->addWidget(new QLabel(FILE_LOCAL::Tr("Vts Path"), this), 0, 0);
    grid->addWidget(mEditVtsPath, 0, 1);
    grid->addWidget(new QLabel(FILE_LOCAL::Tr("Disc Name"), this), 1, 0);
    grid->addWidget(mEditDiscName, 1, 1);

    // Back-to-back spacings add up: 25 px above the search row and 35 px below it.
    auto* column = new QVBoxLayout(this);
    column->addSpacing(5);
    column->addSpacing(20);
    column->addLayout(searchRow);
    column->addSpacing(20);
    column->addSpacing(15);
    column->addWidget(mLabelDiscFound);
    column->addLayout(grid);
    column->addStretch();
    column->addWidget(mErrLine);
    column->addSpacing(10);

    connect(mBttnSearchDVD, &QPushButton::clicked, this, &TDVDInputPage::mBttnSearchDVD_clicked);
    // A finished search arrives with the ripper's code; 0 means a disc was found.
    connect(m_pSearch, &CDiscWait::sigDone, this, &TDVDInputPage::Search_sigDone);
}

void TDVDInputPage::SetRipper(NmDll::NmDVDRipper::IDVDSubRipper* aRipper)
{
    // Cancelled first so a search started on the old ripper cannot end in ShowResult, which reads
    // the disc from m_pRipper.
    CancelSearch();
    m_pRipper = aRipper;
}

void TDVDInputPage::initializePage()
{
    // Entering the page tells the wizard the stage and starts a search at once, as if the button
    // were clicked.
    emit sigChangeWizardStage(kDVDStage_SearchDisc);
    mBttnSearchDVD_clicked();
}

void TDVDInputPage::cleanupPage()
{
    CancelSearch();
    QWizardPage::cleanupPage();
}

void TDVDInputPage::mBttnSearchDVD_clicked()
{
    if (!m_pRipper) {
        // Without the engine no disc can be read: say why and stay here.
        ShowResult(kDVDRipErr_Unknown, CErrorProcessing::GetDllLoadErrText(kDllLoadErr_LoadDll, GetVobSubDllPath()));
        return;
    }
    // Nothing found yet: nothing of an earlier disc stays choosable while this search runs.
    ShowResult(kDVDRipErr_Unknown, QString());
    // The button stays off until EndBusy, so a second search cannot start while one runs.
    mBttnSearchDVD->setEnabled(false);
    mBusyLine->SetBusy(true);
    m_pSearch->Start(m_pRipper, CDiscWait::kCall_SearchDVD);
}

void TDVDInputPage::Search_sigDone(int aCode)
{
    EndBusy();
    // A nonzero code becomes its message; 0 passes an empty text because ShowResult then reads the
    // disc from the ripper.
    ShowResult(aCode, aCode != 0 ? CErrorProcessing::GetDVDRipErrText(aCode) : QString());
}

void TDVDInputPage::CancelSearch()
{
    // With nothing running, nothing changes, and a disc already shown stays shown.
    if (!m_pSearch->IsRunning())
        return;
    m_pSearch->Cancel();
    // The controls go idle here at once instead of waiting for a result.
    EndBusy();
}

bool TDVDInputPage::IsSearching() const { return m_pSearch->IsRunning(); }

void TDVDInputPage::EndBusy()
{
    mBusyLine->SetBusy(false);
    mBttnSearchDVD->setEnabled(true);
}

void TDVDInputPage::ShowResult(int aCode, const QString& aError)
{
    // Code 0 requires a set ripper; the path comes as UTF-8 and the name as UTF-16, and a null
    // from either shows as an empty field.
    if (aCode == 0) {
        const char* vts = m_pRipper->GetVTSPath();
        const char16_t* name = m_pRipper->GetDiscName();
        mEditVtsPath->setText(vts ? QString::fromUtf8(vts) : QString());
        mEditDiscName->setText(name ? QString::fromUtf16(name) : QString());
        mLabelDiscFound->setEnabled(true);
        m_bDiscFound = true;
        mErrLine->ClearErrText();
    } else {
        mEditVtsPath->clear();
        mEditDiscName->clear();
        mErrLine->SetErrText(aError);
        mLabelDiscFound->setEnabled(false);
        m_bDiscFound = false;
    }
    // The wizard re-reads isComplete, which returns m_bDiscFound.
    emit completeChanged();
}

bool TDVDInputPage::isComplete() const { return m_bDiscFound; }

} // namespace NmDVD
} // namespace NmMtrlMake
