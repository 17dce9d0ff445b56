/*
 * Fills the last page of the update wizard when it is shown, using the convert page's list of
 * failed materials. When none failed it shows a plain success note; otherwise it shows the failed
 * count, the run's total and each failed name.
 */
#include "mtrlmake/update/UpdateConclusionPage.h"

#include "mtrlmake/update/UpdateConvertPage.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWizard>

namespace NmMtrlMake {
namespace NmUpdate {

TUpdateConclusionPage::TUpdateConclusionPage(const TUpdateConvertPage* aConvertPage, QWidget* aParent)
    : QWizardPage(aParent), m_pConvertPage(aConvertPage)
{
    setSubTitle(QCoreApplication::translate("TMtrlMakeCommon", "Conclusion"));
    setPixmap(QWizard::WatermarkPixmap,
              NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledWatermark2)));
    mLabel = new QLabel(this);
    mLabel->setWordWrap(true);
    // Plain text, so material names show as written and are not read as markup.
    mLabel->setTextFormat(Qt::PlainText);
    auto* column = new QVBoxLayout(this);
    column->addWidget(mLabel);
}

void TUpdateConclusionPage::initializePage()
{
    QString finish = wizard() ? wizard()->buttonText(QWizard::FinishButton) : QString();
    // Drops the mnemonic marker, e.g. "&Finish" becomes "Finish".
    finish.remove(QLatin1Char('&'));
    // Without a convert page the list is empty and the success text is shown.
    const QStringList failed = m_pConvertPage ? m_pConvertPage->FailedMtrls() : QStringList();
    if (failed.isEmpty()) {
        mLabel->setText(QCoreApplication::translate(
                            "TMtrlMakeCommon",
                            "  Congratuations!\n    Converting process finished successfully.\n\n  Click %1 to exit.")
                            .arg(finish));
        return;
    }
    // A run with failures must not read as a success: say which materials were not made.
    mLabel->setText(QCoreApplication::translate("TUpdateConclusionPage",
                                                "  Converting process finished, but %1 of %2 materials failed:\n"
                                                "%3\n\n  Click %4 to exit.")
                        .arg(failed.size())
                        .arg(m_pConvertPage->MtrlCount())
                        .arg(QStringLiteral("    ") + failed.join(QStringLiteral("\n    ")))
                        .arg(finish));
}

} // namespace NmUpdate
} // namespace NmMtrlMake
