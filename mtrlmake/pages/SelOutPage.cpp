/*
 * Builds the wizard page that picks where the made materials are written, and keeps the page
 * incomplete until that place has enough free disk space. The constructor lays out the widgets and
 * wires their signals. SetMtrlMgr and SetSelLibDir store values that initializePage reads, so they
 * only take effect when set before it. initializePage hides the folder controls, switches to
 * library output and loads the library list. Every path change (a radio toggle, typed text, a
 * library selection or the check button) runs CheckDiskSpace. CheckDiskSpace reads OutputPath,
 * measures it with FreeMbOf and emits completeChanged, so the wizard asks isComplete again.
 */
#include "mtrlmake/pages/SelOutPage.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/Translate.h"
#include "foundation/files/PathText.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/input/InputWidgetBase.h"
#include "resources/LoadPicture.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/ListLibWidget.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmCommon {

namespace {
namespace FILE_LOCAL {
// Translator context for this page's own strings; the Browse, dialog title and disk-space texts
// use other contexts through QCoreApplication::translate.
constexpr NmApp::CTr Tr("TMtrlMakeSelOutPage");
} // namespace FILE_LOCAL
} // namespace

TSelOutPage::TSelOutPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(FILE_LOCAL::Tr("Choose where the generated materials are put to"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo3)));

    mLabelHint = new QLabel(FILE_LOCAL::Tr("Click the lib where new materials are put to"), this);
    mRadioDir = new QRadioButton(FILE_LOCAL::Tr("Output to directory"), this);
    mLabelTargetDir = new QLabel(FILE_LOCAL::Tr("Target directory"), this);
    mBttnBrowse = new QPushButton(QCoreApplication::translate("QtAppBase", "Browse"), this);
    mLineEditOutputDir = new QLineEdit(this);
    mRadioLib = new QRadioButton(FILE_LOCAL::Tr("Output to library"), this);
    mListLib = new NmMtrlMgr::UiListTree::TListLibWidget(this);
    mListLib->SetHeaderVisible(false);
    mBttnCheckDiskSpace = new QPushButton(FILE_LOCAL::Tr("Check output disk space"), this);
    mErrLine = new UIBase::TDispSingleErrorWidget(this);
    mErrLine->setWordWrap(true);
    // These controls take no keyboard focus; they still react to the mouse.
    for (QWidget* w : {static_cast<QWidget*>(mRadioDir), static_cast<QWidget*>(mBttnBrowse),
                       static_cast<QWidget*>(mLineEditOutputDir), static_cast<QWidget*>(mRadioLib),
                       static_cast<QWidget*>(mBttnCheckDiskSpace)})
        w->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabelHint);
    layout->addWidget(mRadioDir);
    auto* dirRow = new QHBoxLayout();
    dirRow->addWidget(mLabelTargetDir);
    dirRow->addStretch();
    dirRow->addWidget(mBttnBrowse);
    layout->addLayout(dirRow);
    layout->addWidget(mLineEditOutputDir);
    layout->addWidget(mRadioLib);
    // Stretch factor 1 gives the library list all spare height.
    layout->addWidget(mListLib, 1);
    auto* checkRow = new QHBoxLayout();
    checkRow->addWidget(mBttnCheckDiskSpace);
    checkRow->addStretch();
    layout->addLayout(checkRow);
    layout->addWidget(mErrLine);

    // Wizard fields other pages read: bOut2Lib is the library radio's checked state, strOutDir the
    // line edit's text, and strSelLibDir the list's selLibDir property.
    registerField(QStringLiteral("bOut2Lib"), mRadioLib);
    registerField(QStringLiteral("strOutDir"), mLineEditOutputDir);
    registerField(QStringLiteral("strSelLibDir"), mListLib, "selLibDir");

    connect(mRadioLib, &QRadioButton::toggled, this, &TSelOutPage::mRadioOutput_toggled);
    connect(mBttnBrowse, &QPushButton::clicked, this, &TSelOutPage::mBttnOutputDirBrower_clicked);
    connect(mLineEditOutputDir, &QLineEdit::textChanged, this, &TSelOutPage::mLineEditOutputDir_changed);
    connect(mListLib, &NmMtrlMgr::UiListTree::TListLibWidget::sigSelValid, this, &TSelOutPage::mListLib_sigSelValid);
    connect(mBttnCheckDiskSpace, &QPushButton::clicked, this, &TSelOutPage::mBttnCheckDiskSpace_clicked);
}

int TSelOutPage::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr)
{
    m_pMtrlMgr = aMtrlMgr;
    return 0;
}

int TSelOutPage::SetSelLibDir(const QString& aDir)
{
    m_SelLibDir = aDir;
    return 0;
}

QString TSelOutPage::OutputPath() const
{
    if (!mRadioLib->isChecked())
        return mLineEditOutputDir->text();
    // In library mode a chosen library folder wins; with none chosen the manager's last library
    // folder is used, and without a manager the path is empty, which keeps the page incomplete.
    const QString dir = mListLib->selLibDir();
    if (!dir.isEmpty())
        return dir;
    return m_pMtrlMgr ? m_pMtrlMgr->GetLastLibDir() : QString();
}

qint64 TSelOutPage::FreeMbOf(const QString& aPath)
{
    // A folder that does not exist yet is made on the disk of its nearest existing parent.
    QFileInfo info(QDir::fromNativeSeparators(aPath));
    // Example: for /data/new/sub where only /data exists, the loop climbs from /data/new/sub to
    // /data/new to /data and measures the disk of /data.
    QDir dir(info.absoluteFilePath());
    while (!dir.exists()) {
        const QString parent = QFileInfo(dir.absolutePath()).path();
        // At the root a folder is its own parent, so nothing existing was found; 0 is reported,
        // which fails the check.
        if (parent == dir.absolutePath())
            return 0;
        dir.setPath(parent);
    }
    const QStorageInfo storage(dir.absolutePath());
    if (!storage.isValid() || !storage.isReady())
        return 0;
    // Whole MiB, rounded down: 209,715,100 bytes give 199, which is not above kMinFreeMb, so the
    // check fails until 200 MiB are free.
    return storage.bytesAvailable() / 1048576;
}

int TSelOutPage::CheckDiskSpace()
{
    const QString path = OutputPath();
    // With no path nothing is measured: the error line and m_bDiskSpaceOk keep their last state
    // and no completeChanged is sent, but isComplete is false anyway through the empty path.
    if (path.isEmpty())
        return -1;
    if (FreeMbOf(path) > kMinFreeMb) {
        mErrLine->ClearErrText();
        m_bDiskSpaceOk = true;
    } else {
        mErrLine->SetErrText(QCoreApplication::translate(
            "TDVDRippingPage", "Disk space less than 200M\n please move some files from this disk to another "
                               "disk.\nThen, click check folder buttong!"));
        m_bDiskSpaceOk = false;
    }
    // Lets the wizard call isComplete again, so its Next button follows the new result.
    emit completeChanged();
    return 0;
}

// m_bDiskSpaceOk holds the result of the last check that had a path, so a path alone is not
// enough.
bool TSelOutPage::isComplete() const { return !OutputPath().isEmpty() && m_bDiskSpaceOk; }

void TSelOutPage::ApplyRadioState()
{
    // Only one source is editable at a time: the folder controls in folder mode, the library list
    // in library mode. The output path changes with the mode, so space is checked again.
    const bool toDir = !mRadioLib->isChecked();
    mLabelTargetDir->setEnabled(toDir);
    mBttnBrowse->setEnabled(toDir);
    mLineEditOutputDir->setEnabled(toDir);
    mListLib->setEnabled(!toDir);
    CheckDiskSpace();
}

void TSelOutPage::initializePage()
{
    // The folder controls and both radios are hidden, so only library output is offered, though
    // the line edit still gets the last library folder for the strOutDir field.
    for (QWidget* w :
         {static_cast<QWidget*>(mRadioDir), static_cast<QWidget*>(mLabelTargetDir), static_cast<QWidget*>(mBttnBrowse),
          static_cast<QWidget*>(mLineEditOutputDir), static_cast<QWidget*>(mRadioLib)})
        w->hide();
    mRadioLib->setChecked(true);
    mRadioDir->setChecked(false);
    mLineEditOutputDir->setText(m_pMtrlMgr ? m_pMtrlMgr->GetLastLibDir() : QString());
    ApplyRadioState();
    // The list gets the manager before Reload, and the library from SetSelLibDir is selected only
    // after the list is loaded.
    mListLib->SetMtrlMgr(m_pMtrlMgr);
    mListLib->Reload();
    if (!m_SelLibDir.isEmpty())
        mListLib->setSelLibDir(m_SelLibDir);
    // Checks again once the list and its selection are in place, since the check inside
    // ApplyRadioState ran before the list was loaded.
    CheckDiskSpace();
}

void TSelOutPage::mRadioOutput_toggled(bool) { ApplyRadioState(); }

void TSelOutPage::mBttnOutputDirBrower_clicked()
{
    QString dir = RunDirDialog(this, QCoreApplication::translate("NmMtrlMake::NmCommon::TSelOutPage", "Open Directory"),
                               GetMtrlDir(), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog gives an empty string and leaves the typed folder as it was.
    if (dir.isEmpty())
        return;
    ToBackSlash(dir);
    // Setting the text fires textChanged, which runs the disk check.
    mLineEditOutputDir->setText(dir);
}

void TSelOutPage::mLineEditOutputDir_changed(QString) { CheckDiskSpace(); }

void TSelOutPage::mListLib_sigSelValid() { CheckDiskSpace(); }

void TSelOutPage::mBttnCheckDiskSpace_clicked() { CheckDiskSpace(); }

} // namespace NmCommon
} // namespace NmMtrlMake
