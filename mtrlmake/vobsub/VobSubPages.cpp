/*
 * Two pages of the VobSub wizard. The intro page shows a watermark and a word-wrapped text about
 * what the wizard makes, and says that subtitle and media must be time-synchronized. The input
 * page holds a VobSub file input, filtered to ".idx" files or any file, and an audio or video
 * input. On Next it insists on both files and passes them to the grouping when one is set.
 */
#include "mtrlmake/vobsub/VobSubPages.h"

#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/input/FileInputWidget.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmVobSub {

TVobSubIntroPage::TVobSubIntroPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TMtrlMakeCommon", "Introduction"));
    setPixmap(QWizard::WatermarkPixmap,
              NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledWatermark1)));
    auto* label = new QLabel(
        QCoreApplication::translate("TVobSubIntroPage",
                                    "This wizard is used to create one learning material with vobsub subtitle and "
                                    "multimedia file.\n\nRequirement: \n    Subtitle file and multimedia file must be "
                                    "time synchronized.\n"),
        this);
    // Word wrap keeps the multi-line text within the page width.
    label->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
}

TVobSubInputPage::TVobSubInputPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TVobSubInputPage", "Add source files to create the learning material"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo1)));
    mVobSubInput = new NmCommon::TFileInputWidget(this);
    mVobSubInput->SetTitle(QCoreApplication::translate("TVobSubInputPage", "vobsub subtitle file"));
    // The "Any files" filter lets a subtitle file with another extension be chosen.
    mVobSubInput->SetFilters({QCoreApplication::translate("TVobSubInputPage", "vobsub files (*.idx)"),
                              QCoreApplication::translate("TVobSubInputPage", "Any files (*)")});
    mMediaInput = new NmCommon::TFileInputAudioWidget(this);
    mMediaInput->SetTitle(QCoreApplication::translate("TMtrlMakeCommon", "Audio or video file"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(15);
    column->addWidget(mVobSubInput);
    column->addSpacing(15);
    column->addWidget(mMediaInput);
    column->addStretch();

    connect(mVobSubInput, &NmCommon::TFileInputWidget::sigContainChanged, this,
            &TVobSubInputPage::mVobSubInput_ContainChanged);
    // When either input changes its dialog folder, the folder is set on both, so the other input's
    // next dialog opens in the same place.
    connect(mVobSubInput, &NmCommon::TFileInputWidget::ChangeDialogDefDir, this,
            &TVobSubInputPage::Inputs_ChangeDialogDefDir);
    connect(mMediaInput, &NmCommon::TFileInputWidget::ChangeDialogDefDir, this,
            &TVobSubInputPage::Inputs_ChangeDialogDefDir);
}

int TVobSubInputPage::mVobSubInput_ContainChanged() { return 0; }

void TVobSubInputPage::Inputs_ChangeDialogDefDir(QString aDir)
{
    mVobSubInput->SetDialogDefDir(aDir);
    mMediaInput->SetDialogDefDir(aDir);
}

bool TVobSubInputPage::validatePage()
{
    const QString media = mMediaInput->GetFileName();
    const QString vobSub = mVobSubInput->GetFileName();
    const QString title = QCoreApplication::translate("QtAppBase", "Error");
    // The media file is checked before the subtitle file, so with both empty only the media
    // warning shows. Each warning keeps the wizard on this page.
    if (media.isEmpty()) {
        QMessageBox::warning(this, title,
                             QCoreApplication::translate("TMtrlMakeCommon", "Multimedia file cannot be empty!"),
                             QMessageBox::Ok);
        return false;
    }
    if (vobSub.isEmpty()) {
        QMessageBox::warning(
            this, title,
            QCoreApplication::translate("TMtrlMakeCommon", "The subtile file cannot be empty simultaneously!"),
            QMessageBox::Ok);
        return false;
    }
    // Reset runs first, then both files are set, and MakeMtrlName runs only once both are in
    // place. Without a grouping, Next still succeeds.
    if (m_pGrouping) {
        m_pGrouping->Reset();
        m_pGrouping->SetMediaFile(media);
        m_pGrouping->SetVobSubFile(vobSub);
        m_pGrouping->MakeMtrlName();
    }
    return true;
}

} // namespace NmVobSub
} // namespace NmMtrlMake
