/*
 * The last page of the converting wizard reports how the run ended. initializePage gets a
 * SConvertTally from the callback given to SetTallySource and builds the text through
 * UncleanRunText. It picks the watermark through UncleanRunPicture. An empty text from
 * UncleanRunText means a clean run, which gets the congratulation text and the same picture the
 * constructor sets. The Finish button's label is read from the wizard at that moment, so the text
 * names the button as it is shown.
 */
#include "mtrlmake/pages/ConclusionPage.h"

#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWizard>

namespace NmMtrlMake {
namespace NmCommon {

TConclusionPage::TConclusionPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TMtrlMakeCommon", "Conclusion"));
    setPixmap(QWizard::WatermarkPixmap,
              NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledWatermark2)));
    mLabel = new QLabel(this);
    mLabel->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
}

// Without a source, initializePage uses a default tally of all zeros, which counts as a clean run.
void TConclusionPage::SetTallySource(std::function<SConvertTally()> aSource) { m_TallySource = std::move(aSource); }

QPixmap UncleanRunPicture(bool aUnclean)
{
    // The clean picture is the one the constructor sets, so a clean run keeps the page's initial
    // look.
    return NmResources::LoadPicture(
        QLatin1String(aUnclean ? NmResources::kImage_CompiledWatermark3 : NmResources::kImage_CompiledWatermark2));
}

QString UncleanRunText(const SConvertTally& aTally, const QString& aFinish)
{
    // Clean means nothing failed, kept or warned. mMade is not tested, so an all-zero tally also
    // yields the empty, clean result.
    if (aTally.mFailed == 0 && aTally.mKept == 0 && aTally.mWarned == 0)
        return QString();
    // Only a run with failures gets the wording that points to the converting page's error
    // messages.
    const char* text = aTally.mFailed > 0
                           ? QT_TRANSLATE_NOOP("TMtrlMakeCommon",
                                               "  Converting process finished.\n    %1 made, %2 kept unchanged, %3 "
                                               "failed (see the error messages of the converting page).\n\n  Click %4 "
                                               "to exit.")
                           : QT_TRANSLATE_NOOP("TMtrlMakeCommon", "  Converting process finished.\n    %1 made, %2 "
                                                                  "kept unchanged, %3 failed.\n\n  Click %4 to exit.");
    // Example: made 3, kept 1, failed 0, warned 0 and finish "Finish" give "  Converting process
    // finished.\n    3 made, 1 kept unchanged, 0 failed.\n\n  Click Finish to exit."
    QString label = QCoreApplication::translate("TMtrlMakeCommon", text)
                        .arg(aTally.mMade)
                        .arg(aTally.mKept)
                        .arg(aTally.mFailed)
                        .arg(aFinish);
    if (aTally.mWarned > 0) {
        // Said before the closing line: the material exists, but not all of its subtitles made it.
        const qsizetype cut = label.lastIndexOf(QStringLiteral("\n\n"));
        // %n selects the plural form from mWarned. For example, 2 gives "2 made with warnings:
        // ...", inserted before "\n\n  Click ...".
        label.insert(cut < 0 ? label.size() : cut,
                     QCoreApplication::translate("TMtrlMakeCommon",
                                                 "\n    %n made with warnings: damaged subtitles were skipped, "
                                                 "repaired or cut (see the red lines of the converting page).",
                                                 nullptr, aTally.mWarned));
    }
    return label;
}

void TConclusionPage::initializePage()
{
    QString finish;
    if (wizard())
        finish = wizard()->buttonText(QWizard::FinishButton);
    // Strips mnemonic markers, so "&Finish" reads "Finish". Without a wizard the text stays empty.
    finish.remove(u'&');
    const SConvertTally tally = m_TallySource ? m_TallySource() : SConvertTally();
    // A run with failed, kept or damaged materials must not claim success for all of them, in
    // words or with the check mark.
    const QString unclean = UncleanRunText(tally, finish);
    // Set on every entry, so coming back after a changed tally swaps between the check mark and
    // the warning sign.
    setPixmap(QWizard::WatermarkPixmap, UncleanRunPicture(!unclean.isEmpty()));
    if (!unclean.isEmpty()) {
        mLabel->setText(unclean);
        return;
    }
    mLabel->setText(QCoreApplication::translate(
                        "TMtrlMakeCommon",
                        "  Congratuations!\n    Converting process finished successfully.\n\n  Click %1 to exit.")
                        .arg(finish));
}

} // namespace NmCommon
} // namespace NmMtrlMake
