/*
 * Builds the last page of the DVD wizard. It reports whether the run was clean, using a tally from
 * the source given to SetTallySource, and offers to delete the .vob, .idx and .sub files left by
 * ripping. The paths of those files are read again from the ripping page each time the page opens.
 * They are deleted at once by the button, or when the page is destroyed if m_bDelTmpFilesOnExit is
 * set; each click of the check box copies its state into that flag.
 */
#include "mtrlmake/dvd/DVDConclusionPage.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlmake/dvd/DVDRippingPage.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizard>

namespace NmMtrlMake {
namespace NmDVD {

TDVDConclusionPage::TDVDConclusionPage(const TDVDRippingPage* aRippingPage, QWidget* aParent)
    : QWizardPage(aParent), m_pRippingPage(aRippingPage)
{
    setSubTitle(QCoreApplication::translate("TMtrlMakeCommon", "Conclusion"));
    // This watermark lasts only until initializePage, which replaces it with the picture for a
    // clean or unclean run.
    setPixmap(QWizard::WatermarkPixmap,
              NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledWatermark2)));
    mLabelFinished = new QLabel(this);
    mLabelFinished->setWordWrap(true);
    mLabelKeepTmpFiles = new QLabel(this);
    mLabelKeepTmpFiles->setWordWrap(true);
    mBttnDelTmpFiles = new QPushButton(QCoreApplication::translate("TDVDRippingPage", "Delete temp files"), this);
    mBttnDelTmpFiles->setFocusPolicy(Qt::NoFocus);
    mCheckDelTmpFiles = new QCheckBox(QCoreApplication::translate("TDVDRipping", "Delete temp files"), this);
    mCheckDelTmpFiles->setFocusPolicy(Qt::NoFocus);
    // Only the clicked signal updates m_bDelTmpFilesOnExit, so this initial check does not change
    // the flag.
    mCheckDelTmpFiles->setChecked(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(mLabelFinished);
    column->addSpacing(10);
    column->addWidget(mLabelKeepTmpFiles);
    column->addSpacing(10);
    auto* labelDelete = new QLabel(
        QCoreApplication::translate(
            "TDVDRipping", "  Click \"Delete temp files\" button to delete temporary files during DVD ripping."),
        this);
    // Unwrapped, this one line would widen the whole wizard.
    labelDelete->setWordWrap(true);
    column->addWidget(labelDelete);
    column->addSpacing(2);
    column->addWidget(mBttnDelTmpFiles, 0, Qt::AlignLeft);
    column->addSpacing(10);
    column->addWidget(mCheckDelTmpFiles);
    column->addStretch();

    connect(mCheckDelTmpFiles, &QCheckBox::clicked, this, &TDVDConclusionPage::mCheckDelTmpFiles_click);
    connect(mBttnDelTmpFiles, &QPushButton::clicked, this, &TDVDConclusionPage::mBttnDelTmpFiles_click);
}

TDVDConclusionPage::~TDVDConclusionPage()
{
    // The destructor uses the paths from the last initializePage. Files already deleted by the
    // button have cleared paths and are skipped.
    if (m_bDelTmpFilesOnExit)
        DeleteTmpFiles();
}

void TDVDConclusionPage::initializePage()
{
    // Removes the mnemonic marker so the button name reads cleanly inside the message; for
    // example, "&Finish" becomes "Finish".
    QString finish = wizard() ? wizard()->buttonText(QWizard::FinishButton) : QString();
    finish.remove(QLatin1Char('&'));
    // A material kept unchanged or failed is no success.
    const QString unclean =
        NmCommon::UncleanRunText(m_TallySource ? m_TallySource() : NmCommon::SConvertTally(), finish);
    // A non-empty unclean text chooses both the unclean picture and that text in place of the
    // congratulations.
    setPixmap(QWizard::WatermarkPixmap, NmCommon::UncleanRunPicture(!unclean.isEmpty()));
    mLabelFinished->setText(
        !unclean.isEmpty()
            ? unclean
            : QCoreApplication::translate(
                  "TDVDConclusionPage",
                  "  Congratuations!\n    Converting process finished successfully.\n\n  Click %1 to exit.")
                  .arg(finish));
    mLabelKeepTmpFiles->setText(
        QCoreApplication::translate(
            "TDVDConclusionPage",
            "  You can keep the temporary files by uncheck \"%1\". Afterward, you can recreate the "
            "material with the VobSub wizard using those temporary files, if you are not "
            "satisfied with the newly created material.")
            .arg(mCheckDelTmpFiles->text()));
    // QStringList::value gives an empty string for a missing index, so if fewer than three files
    // were ripped, the rest stay empty and DeleteTmpFiles skips them. The files are read in the
    // order vob, idx, sub.
    const QStringList files = m_pRippingPage ? m_pRippingPage->RipFiles() : QStringList();
    m_VobFile = files.value(0);
    m_IdxFile = files.value(1);
    m_SubFile = files.value(2);
}

void TDVDConclusionPage::SetTallySource(std::function<NmCommon::SConvertTally()> aSource)
{
    m_TallySource = std::move(aSource);
}

void TDVDConclusionPage::mCheckDelTmpFiles_click() { m_bDelTmpFilesOnExit = mCheckDelTmpFiles->isChecked(); }

void TDVDConclusionPage::mBttnDelTmpFiles_click() { DeleteTmpFiles(); }

int TDVDConclusionPage::DeleteTmpFiles()
{
    // Each path member is paired with its log message, so one loop handles all three files.
    const struct {
        QString* file;
        const char* failure;
    } files[] = {{&m_VobFile, "cannot delete the temp .vob file.\n"},
                 {&m_IdxFile, "cannot delete the temp .idx file.\n"},
                 {&m_SubFile, "cannot delete the temp .sub file.\n"}};
    for (const auto& f : files) {
        if (f.file->isEmpty())
            continue;
        // A failure is logged only when the removal failed and the file still exists; a file that
        // is already gone counts as deleted. Each deleted path is cleared, so a later call, such
        // as the one in the destructor, does not try it again.
        if (!QFile::remove(*f.file) && QFile::exists(*f.file))
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 2, "%s", f.failure);
        else
            f.file->clear();
    }
    // Always returns 0; failures are only logged.
    return 0;
}

} // namespace NmDVD
} // namespace NmMtrlMake
