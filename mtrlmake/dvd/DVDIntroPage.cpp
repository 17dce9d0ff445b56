/*
 * Builds the wizard's first page: a subtitle, the watermark picture and one label that says what
 * the wizard makes and what it needs, including free disk space for temporary files.
 */
#include "mtrlmake/dvd/DVDIntroPage.h"

#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmDVD {

TDVDIntroPage::TDVDIntroPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TMtrlMakeCommon", "Introduction"));
    setPixmap(QWizard::WatermarkPixmap,
              NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledWatermark1)));
    auto* label = new QLabel(
        QCoreApplication::translate("TDVDWizard", "This wizard is used to create one material from DVD-Video.\n\n"
                                                  "Requirement: \n    The DVD-Video disc containing subtitles.\n"
                                                  "    May more than 2GB hard disk space for temporary files.\n"),
        this);
    // Word wrap lets the long text follow the page width instead of widening the wizard.
    label->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
}

} // namespace NmDVD
} // namespace NmMtrlMake
