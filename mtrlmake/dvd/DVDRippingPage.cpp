/*
 * Lets the user pick a folder and a name, checks the free space there, and has the ripper write
 * <name>.vob, .idx and .sub. mBttnStart_clicked checks the name, asks before replacing files,
 * points the grouping at the new .vob and .idx, drains stale ripper reports and starts the rip;
 * mBttnStop_clicked stops it and may delete the partial files. OnRipFinished, called from outside
 * with the ripper's end code, sets m_bRipFinished, which isComplete and RipFiles expose.
 * SetRipSource drops a finished rip when the chosen source differs from m_RippedSource, which is
 * recorded at start. sigIsRippingChanged tells the wizard when a rip starts or ends.
 */
#include "mtrlmake/dvd/DVDRippingPage.h"

#include "engines/api/DVDSubRipper.h"
#include "foundation/app/AppDirs.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/app/Translate.h"
#include "foundation/dll/DVDRipperCallback.h"
#include "foundation/files/PathText.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/dvd/DVDWizardStage.h"
#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/grouping/MtrlName.h"
#include "mtrlmake/input/InputWidgetBase.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace NmMtrlMake {
namespace NmDVD {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TDVDRippingPage");
} // namespace FILE_LOCAL

// The three output extensions, in the order m_RipFiles lists the paths.
const char* const kExts[] = {".vob", ".idx", ".sub"};

} // namespace

TDVDRippingPage::TDVDRippingPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TVobSubInputPage", "Rip DVD into temporary files"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo1)));
    mBttnBrowseRippingDir = new QPushButton(QCoreApplication::translate("QtAppBase", "Browse"), this);
    mBttnBrowseRippingDir->setToolTip(FILE_LOCAL::Tr("Browse temporary folder"));
    mBttnBrowseRippingDir->setFocusPolicy(Qt::NoFocus);
    mEditRippingDir = new QLineEdit(this);
    mEditRippingDir->setReadOnly(true);
    mEditRippingDir->setFocusPolicy(Qt::NoFocus);
    mEditRippingName = new QLineEdit(this);
    mBttnStart = new QPushButton(FILE_LOCAL::Tr("Start"), this);
    mBttnStop = new QPushButton(FILE_LOCAL::Tr("Stop"), this);
    // Start stays off until CheckDiskSpace finds room, and Stop stays off until a rip runs.
    for (QPushButton* b : {mBttnStart, mBttnStop}) {
        b->setEnabled(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    mProgressRipping = new QProgressBar(this);
    // Progress is a percentage, set back to 0 when the page opens, when a rip starts or is
    // stopped, and when the source changes.
    mProgressRipping->setRange(0, 100);
    mProgressRipping->setValue(0);
    mProgressRipping->setFocusPolicy(Qt::NoFocus);
    mErrLine = new UIBase::TDispSingleErrorWidget(this);

    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(new QLabel(FILE_LOCAL::Tr("Ripping to directory"), this));
    dirRow->addStretch();
    dirRow->addWidget(mBttnBrowseRippingDir);
    // Indents a widget 20 px under its caption; each call returns a new row that the column then
    // owns.
    auto indented = [this](QWidget* aWidget) {
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(aWidget);
        return row;
    };
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(mBttnStart);
    startRow->addStretch();
    startRow->addWidget(mBttnStop);

    auto* column = new QVBoxLayout(this);
    column->addSpacing(5);
    column->addLayout(dirRow);
    column->addLayout(indented(mEditRippingDir));
    column->addSpacing(5);
    column->addWidget(new QLabel(FILE_LOCAL::Tr("Ripping name"), this));
    column->addLayout(indented(mEditRippingName));
    column->addSpacing(20);
    column->addLayout(startRow);
    column->addSpacing(5);
    column->addWidget(new QLabel(FILE_LOCAL::Tr("Ripping progress"), this));
    column->addLayout(indented(mProgressRipping));
    column->addSpacing(15);
    column->addStretch();
    column->addWidget(mErrLine);
    column->addSpacing(5);

    connect(mBttnBrowseRippingDir, &QPushButton::clicked, this, &TDVDRippingPage::mBttnBrowseRippingDir_clicked);
    connect(mBttnStart, &QPushButton::clicked, this, &TDVDRippingPage::mBttnStart_clicked);
    connect(mBttnStop, &QPushButton::clicked, this, &TDVDRippingPage::mBttnStop_clicked);
}

void TDVDRippingPage::initializePage()
{
    emit sigChangeWizardStage(kDVDStage_Rip);
    // Each entry to the page starts again from the temporary folder, which also re-runs the space
    // check.
    SetRipDir(GetTmpDir());
    const char16_t* disc = m_pRipper ? m_pRipper->GetDiscName() : nullptr;
    // The disc's name becomes a file name: only as a valid material name.
    const QString name = disc ? QString::fromUtf16(disc) : QString();
    // An empty or missing disc name leaves the field empty, and mBttnStart_clicked then uses
    // "rip".
    mEditRippingName->setText(name.isEmpty() ? QString() : CleanMtrlName(name));
    mProgressRipping->setValue(0);
}

void TDVDRippingPage::SetRipDir(const QString& aDir)
{
    m_RipDir = aDir;
    mEditRippingDir->setText(aDir);
    // Every folder change re-checks the space, so Start follows the folder currently chosen.
    CheckDiskSpace();
}

void TDVDRippingPage::SetRipSource(const QString& aSource)
{
    m_RipSource = aSource;
    // A rip is undone only if one finished and it was of another source. Example: after a finished
    // rip of A, SetRipSource(A) returns here, while SetRipSource(B) clears the flag, resets
    // progress and turns Next off.
    if (!m_bRipFinished || m_RippedSource == aSource)
        return;
    m_bRipFinished = false;
    mProgressRipping->setValue(0);
    SetIdleButtons();
    CheckDiskSpace();
    emit completeChanged();
}

bool TDVDRippingPage::isComplete() const { return m_bRipFinished; }

int TDVDRippingPage::CheckDiskSpace()
{
    // A folder not made yet is made on the disk of its nearest existing parent.
    const qint64 freeMb = NmCommon::TSelOutPage::FreeMbOf(m_RipDir);
    // The comparison is strict: 1999 MB free fails and 2000 MB passes.
    if (freeMb > kMinFreeMb) {
        mErrLine->ClearErrText();
        mBttnStart->setEnabled(true);
        return 0;
    }
    mErrLine->SetErrText(FILE_LOCAL::Tr("Disk space less than 2G\n please select another directory!"));
    mBttnStart->setEnabled(false);
    return -1;
}

void TDVDRippingPage::mBttnBrowseRippingDir_clicked()
{
    const QString dir = NmCommon::RunDirDialog(
        this, QCoreApplication::translate("NmMtrlMake::NmDVD::TDVDRippingPage", "Open Directory"), m_RipDir,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // An empty result leaves the folder as it was.
    if (!dir.isEmpty())
        SetRipDir(dir);
}

void TDVDRippingPage::DrainCallbacks()
{
    if (!m_pCallback)
        return;
    // PopInfo returns one queued report at a time and null once the queue is empty; each report is
    // deleted here unread.
    while (SCallbackInfo* info = m_pCallback->PopInfo())
        delete info;
}

void TDVDRippingPage::SetIdleButtons()
{
    // This is the idle state after a failed start, a stop or a change of source: name and folder
    // are editable again, Start is on and Stop is off.
    mBttnStart->setEnabled(true);
    mBttnBrowseRippingDir->setEnabled(true);
    mBttnStop->setEnabled(false);
    mEditRippingName->setReadOnly(false);
}

void TDVDRippingPage::mBttnStart_clicked()
{
    QString name = mEditRippingName->text();
    // An empty name falls back to "rip", giving rip.vob, rip.idx and rip.sub.
    if (name.isEmpty())
        name = QStringLiteral("rip");
    if (!IsValidMtrlName(name)) {
        mErrLine->SetErrText(FILE_LOCAL::Tr("The ripping name cannot be a file name. Please choose another one."));
        return;
    }
    QString dir = m_RipDir;
    ToBackSlash(dir);
    AppendBackSlash(dir);
    // The adjusted folder is stored back, so later starts and the folder dialog use the same form;
    // base is this folder followed by the name.
    m_RipDir = dir;
    const QString base = dir + name;

    QStringList files;
    QStringList existing;
    // All three paths are built, and only those already on disk are listed in the question.
    for (const char* ext : kExts) {
        files << base + QLatin1String(ext);
        if (QFile::exists(files.back()))
            existing << files.back();
    }
    if (!existing.isEmpty()) {
        // A rip truncates its files: never without the user's consent.
        QMessageBox box(QMessageBox::Question, FILE_LOCAL::Tr("Files exist"),
                        FILE_LOCAL::Tr("These files exist already and would be replaced:\n%1\nReplace them?")
                            .arg(existing.join(QLatin1Char('\n'))),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return;
    }

    // From here on the new paths replace the old ones, and no earlier finish counts, even if the
    // rip then fails to start.
    m_RipBasePath = base;
    m_RipFiles = files;
    m_bRipFinished = false;
    // The source at start is what SetRipSource later compares against.
    m_RippedSource = m_RipSource;
    // The grouping is reset and given the .vob as its media and the .idx as its subtitle file
    // before the rip starts, and the material name is made from them.
    if (m_pGrouping) {
        m_pGrouping->Reset();
        m_pGrouping->SetMediaFile(base + QStringLiteral(".vob"));
        m_pGrouping->SetVobSubFile(base + QStringLiteral(".idx"));
        m_pGrouping->MakeMtrlName();
    }
    mProgressRipping->setValue(0);
    // Next turns off at once, since m_bRipFinished was just cleared.
    emit completeChanged();

    // Reports of an earlier rip must not reach this one.
    DrainCallbacks();
    QDir().mkpath(dir); // the free-space check passed it on its nearest existing parent
    // Without a ripper the start fails as kDVDRipErr_Unknown. SetOutput gets the base path without
    // an extension, in the file system's encoding, and StartRip runs only if SetOutput returned 0.
    int code = m_pRipper ? m_pRipper->SetOutput(QFile::encodeName(base).constData()) : kDVDRipErr_Unknown;
    if (code == 0)
        code = m_pRipper->StartRip();
    // A failed start drains whatever the ripper queued, shows the error and returns the controls
    // to idle; sigIsRippingChanged is not emitted because no rip began.
    if (code != 0) {
        DrainCallbacks();
        mErrLine->SetErrText(CErrorProcessing::GetDVDRipErrText(code));
        SetIdleButtons();
        return;
    }
    mErrLine->ClearErrText();
    // While the rip runs, only Stop can be used and the name is frozen, so the files on disk keep
    // matching m_RipFiles.
    mBttnStop->setEnabled(true);
    mBttnStart->setEnabled(false);
    mBttnBrowseRippingDir->setEnabled(false);
    mEditRippingName->setReadOnly(true);
    emit sigIsRippingChanged(true);
}

void TDVDRippingPage::mBttnStop_clicked()
{
    SetIdleButtons();
    if (m_pRipper)
        m_pRipper->StopRip();
    // The stopped rip's end is in the queue now; it must not mark this rip done.
    DrainCallbacks();
    // Next turns off, even if the rip had already finished.
    mProgressRipping->setValue(0);
    m_bRipFinished = false;
    emit completeChanged();
    QMessageBox box(QMessageBox::Information, FILE_LOCAL::Tr("Stop ripping"),
                    FILE_LOCAL::Tr("Stop ripping. Delete unfinished files?"), QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    // Yes, the default, removes each path in m_RipFiles, whether or not that file exists yet.
    if (box.exec() == QMessageBox::Yes) {
        for (const QString& file : m_RipFiles)
            QFile::remove(file);
    }
    // The wizard learns that the rip ended only after the user has answered the question.
    emit sigIsRippingChanged(false);
}

void TDVDRippingPage::OnRipFinished(int aCode)
{
    // Code 0: the rip is done and isComplete turns Next on; all three buttons stay off until
    // SetRipSource with a new source turns them back on.
    if (aCode == 0) {
        m_bRipFinished = true;
        emit completeChanged();
        mBttnStop->setEnabled(false);
        mBttnStart->setEnabled(false);
        mBttnBrowseRippingDir->setEnabled(false);
    } else if (aCode == kDVDRipErr_Stopped) {
        m_bRipFinished = false;
        mBttnStop->setEnabled(false);
        mBttnStart->setEnabled(true);
        mBttnBrowseRippingDir->setEnabled(true);
        mEditRippingName->setReadOnly(false);
        mProgressRipping->setValue(0);
    } else {
        // Any other code only shows its message; the controls keep their state.
        mErrLine->SetErrText(CErrorProcessing::GetDVDRipErrText(aCode));
    }
    // Every end, whatever the code, tells the wizard that ripping stopped.
    emit sigIsRippingChanged(false);
}

} // namespace NmDVD
} // namespace NmMtrlMake
