/*
 * Collects the old materials to convert as a list of entries, each either a single old material
 * file or a folder with old materials in it or below. The add buttons run a file or folder dialog
 * and pass the result to AddMtrlFiles or AddMtrlDir. Remove deletes the selected entries, and the
 * selection slot keeps Remove enabled only while something is selected. Nothing reaches the shared
 * listing until Next: validatePage clears the listing and refills it from every entry, so going
 * back and forth never leaves entries from an earlier pass.
 */
#include "mtrlmake/update/UpdateInputPage.h"

#include "foundation/app/Translate.h"
#include "foundation/files/PathText.h"
#include "mtrlinfo/v1/MtrlUpdateV1ToV2.h"
#include "mtrlmake/input/InputWidgetBase.h"
#include "mtrlmake/update/UpdateMtrlListing.h"
#include "resources/LoadPicture.h"
#include "mtrlmgr/MtrlMgr.h"
#include "mtrlmgr/MtrlMgrUtils.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmUpdate {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TFilesInputWidget");
} // namespace FILE_LOCAL

// Builds one add or remove button with a translated text and tip; NoFocus keeps keyboard focus off
// the buttons.
QPushButton* MakeBttn(const char* aText, const char* aTip, QWidget* aParent)
{
    auto* bttn = new QPushButton(FILE_LOCAL::Tr(aText), aParent);
    bttn->setToolTip(FILE_LOCAL::Tr(aTip));
    bttn->setFocusPolicy(Qt::NoFocus);
    return bttn;
}

} // namespace

TUpdateInputPage::TUpdateInputPage(CUpdateMtrlListing* aListing, QWidget* aParent)
    : QWizardPage(aParent), m_pMtrlListing(aListing)
{
    setSubTitle(QCoreApplication::translate("TUpdateInputPage", "Add old material files"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo1)));

    auto* label = new QLabel(FILE_LOCAL::Tr("Add old material files"), this);
    mBttnAddMtrl = MakeBttn("Add Material", "Add one old material file", this);
    mBttnAddDir = MakeBttn("Add Dir", "Add one directory", this);
    mBttnRemove = MakeBttn("Remove", "Remove files", this);
    mBttnRemoveAll = MakeBttn("RemoveAll", "Remove all files", this);
    // Remove starts disabled because nothing is selected yet; mList_itemSelectionChanged turns it
    // on.
    mBttnRemove->setEnabled(false);
    mList = new QListWidget(this);
    mList->setFocusPolicy(Qt::NoFocus);
    // ExtendedSelection lets several entries be picked and removed with one click of Remove.
    mList->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* bttnRow = new QHBoxLayout;
    bttnRow->setContentsMargins(1, 1, 1, 1);
    bttnRow->setSpacing(2);
    bttnRow->addSpacing(20);
    bttnRow->addWidget(mBttnAddMtrl);
    bttnRow->addStretch(1);
    bttnRow->addWidget(mBttnAddDir);
    bttnRow->addStretch(1);
    bttnRow->addWidget(mBttnRemove);
    bttnRow->addStretch(1);
    bttnRow->addWidget(mBttnRemoveAll);
    bttnRow->addSpacing(20);

    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(1, 1, 1, 1);
    listRow->setSpacing(2);
    listRow->addSpacing(20);
    listRow->addWidget(mList);
    listRow->addSpacing(20);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(2);
    column->addWidget(label);
    column->addLayout(bttnRow);
    column->addLayout(listRow);

    connect(mBttnAddMtrl, &QPushButton::clicked, this, &TUpdateInputPage::mBttnAddMtrl_clicked);
    connect(mBttnAddDir, &QPushButton::clicked, this, &TUpdateInputPage::mBttnAddDir_clicked);
    connect(mBttnRemove, &QPushButton::clicked, this, &TUpdateInputPage::mBttnRemove_clicked);
    connect(mBttnRemoveAll, &QPushButton::clicked, this, &TUpdateInputPage::mBttnRemoveAll_clicked);
    connect(mList, &QListWidget::itemSelectionChanged, this, &TUpdateInputPage::mList_itemSelectionChanged);
}

void TUpdateInputPage::mBttnAddMtrl_clicked()
{
    // The filter offers only files with the extension that CMtrlUpdateV1ToV2::GetSrcFileExt
    // reports.
    const QString filter = QCoreApplication::translate("TUpdateInputPage", "material v1 files (*.%1)")
                               .arg(NmMtrlInfo::CMtrlUpdateV1ToV2::GetSrcFileExt());
    const QStringList files = NmCommon::RunFilesDialog(this, filter);
    // An empty result from the dialog adds nothing.
    if (!files.isEmpty())
        AddMtrlFiles(files);
}

void TUpdateInputPage::mBttnAddDir_clicked()
{
    const QString dir = NmCommon::RunDirDialog(this, QString(), QString(), QFileDialog::ShowDirsOnly);
    if (!dir.isEmpty())
        AddMtrlDir(dir);
}

void TUpdateInputPage::AddMtrlFiles(const QStringList& aPaths)
{
    // path is a copy for each entry, so ToBackSlash can rewrite it. The list is sorted once after
    // all entries are added, so adding b then a ends as a, b.
    for (QString path : aPaths) {
        ToBackSlash(path);
        mList->addItem(path);
    }
    mList->sortItems(Qt::AscendingOrder);
}

bool TUpdateInputPage::AddMtrlDir(const QString& aDir)
{
    QString dir = aDir;
    ToBackSlash(dir);
    // A throwaway manager that knows only the old extension scans the folder tree. The folder is
    // listed only when that scan counts at least one material, and the result tells the caller
    // whether it was listed.
    NmMtrlMgr::CMtrlMgr mgr;
    mgr.SetMtrlExt(NmMtrlInfo::CMtrlUpdateV1ToV2::GetSrcFileExt());
    mgr.AddLib(dir);
    if (NmMtrlMgr::CMtrlMgrUtils::GetMgrTotalMtrlCount(&mgr) <= 0)
        return false;
    mList->addItem(dir);
    return true;
}

void TUpdateInputPage::mBttnRemove_clicked()
{
    // qDeleteAll deletes the selected items, which also takes them out of the list. The slot is
    // then called directly to update the Remove button.
    qDeleteAll(mList->selectedItems());
    mList_itemSelectionChanged();
}

void TUpdateInputPage::mBttnRemoveAll_clicked()
{
    if (mList->count() > 0)
        mList->clear();
    mList_itemSelectionChanged();
}

void TUpdateInputPage::mList_itemSelectionChanged() { mBttnRemove->setEnabled(!mList->selectedItems().isEmpty()); }

bool TUpdateInputPage::validatePage()
{
    // The listing is cleared before anything else, so even a refused Next leaves it empty rather
    // than holding an older run.
    m_pMtrlListing->Clear();
    if (mList->count() == 0)
        return false;
    int total = 0;
    const QString srcExt = NmMtrlInfo::CMtrlUpdateV1ToV2::GetSrcFileExt();
    for (int i = 0; i < mList->count(); ++i) {
        const QString entry = mList->item(i)->text();
        // An entry with the old extension, compared without regard to case, counts as one file.
        // Every other entry is taken as a folder and counts what AddMtrlDir found in it.
        if (GetExtOfPath(entry).compare(srcExt, Qt::CaseInsensitive) == 0) {
            m_pMtrlListing->AddMtrlFile(entry);
            ++total;
        } else {
            int added = 0;
            m_pMtrlListing->AddMtrlDir(entry, &added);
            total += added;
        }
    }
    // With a total of 0 the wizard stays on this page. For example, two entries yielding 0 and 0
    // refuse Next, while 0 and 3 accept it.
    return total > 0;
}

} // namespace NmUpdate
} // namespace NmMtrlMake
