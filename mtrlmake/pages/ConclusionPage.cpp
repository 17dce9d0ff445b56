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

void TConclusionPage::SetTallySource(std::function<SConvertTally()> aSource) { m_TallySource = std::move(aSource); }

void TConclusionPage::initializePage()
{
    QString finish;
    if (wizard())
        finish = wizard()->buttonText(QWizard::FinishButton);
    finish.remove(u'&');
    const SConvertTally tally = m_TallySource ? m_TallySource() : SConvertTally();
    if (tally.mFailed == 0 && tally.mKept == 0) {
        mLabel->setText(QCoreApplication::translate(
                            "TMtrlMakeCommon",
                            "  Congratuations!\n    Converting process finished successfully.\n\n  Click %1 to exit.")
                            .arg(finish));
        return;
    }
    // A run with failed or kept materials must not claim success for all of them.
    const char* text = tally.mFailed > 0
                           ? QT_TRANSLATE_NOOP("TMtrlMakeCommon",
                                               "  Converting process finished.\n    %1 made, %2 kept unchanged, %3 "
                                               "failed (see the error messages of the converting page).\n\n  Click %4 "
                                               "to exit.")
                           : QT_TRANSLATE_NOOP("TMtrlMakeCommon", "  Converting process finished.\n    %1 made, %2 "
                                                                  "kept unchanged, %3 failed.\n\n  Click %4 to exit.");
    mLabel->setText(QCoreApplication::translate("TMtrlMakeCommon", text)
                        .arg(tally.mMade)
                        .arg(tally.mKept)
                        .arg(tally.mFailed)
                        .arg(finish));
}

} // namespace NmCommon
} // namespace NmMtrlMake
