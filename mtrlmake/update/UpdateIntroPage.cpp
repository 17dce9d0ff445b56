/*
 * First page of the update wizard: a watermark picture, a translated subtitle and one label saying
 * the wizard converts old materials into the current version.
 */
#include "mtrlmake/update/UpdateIntroPage.h"

#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmUpdate {

TUpdateIntroPage::TUpdateIntroPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TMtrlMakeCommon", "Introduction"));
    setPixmap(QWizard::WatermarkPixmap,
              NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledWatermark1)));
    auto* label = new QLabel(
        QCoreApplication::translate("TWizardUpdate",
                                    "This wizard is used to convert old version of material into current version.\n\n"),
        this);
    // Word wrap lets the sentence break at the page width instead of widening the page.
    label->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
}

} // namespace NmUpdate
} // namespace NmMtrlMake
