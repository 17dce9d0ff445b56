/*
 * Implements the single-text wizard's intro and input pages. The input page holds two subtitle
 * file widgets and one media widget that share one dialog folder, and it tracks whether the two
 * subtitle names match. In validatePage it checks the three names. Only when all checks pass does
 * it write them into the shared grouping and have the grouping make the material name.
 */
#include "mtrlmake/txtwizard/Single2SubsPages.h"

#include "foundation/app/Translate.h"
#include "mtrlmake/grouping/Single2SubsGrouping.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmSingle2Subs {

namespace {
namespace FILE_LOCAL {
// Translator whose context is the input page's class name; the input page uses it for its own
// texts.
constexpr NmApp::CTr Tr("TSingle2SubsInputPage");
} // namespace FILE_LOCAL
} // namespace

QStringList TextSubFilters()
{
    // The first filter limits the dialog to .srt, .ssa and .ass files; the second lets the user
    // pick any file.
    return {QStringLiteral("sub files (*.srt *.ssa *.ass)"), QStringLiteral("Any files (*)")};
}

TSingle2SubsIntroPage::TSingle2SubsIntroPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TMtrlMakeCommon", "Introduction"));
    setPixmap(QWizard::WatermarkPixmap,
              NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledWatermark1)));
    auto* label =
        new QLabel(QCoreApplication::translate(
                       "TSingle2SubsWizard",
                       "This wizard is used to create one learning material from text subtitle and "
                       "multimedia file.\n\nRequirement: \n    Subtitle file and multimedia file must be time "
                       "synchronized.\n"),
                   this);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

TSingle2SubsInputPage::TSingle2SubsInputPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(FILE_LOCAL::Tr("Add source files to create learning material"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo1)));
    mInputTarget = new NmCommon::TFileInputWidget(this);
    mInputTarget->SetTitle(FILE_LOCAL::Tr("Target language subtitle file"));
    mInputTarget->SetFilters(TextSubFilters());
    mInputNative = new NmCommon::TFileInputWidget(this);
    mInputNative->SetTitle(FILE_LOCAL::Tr("Native language subtitle file"));
    mInputNative->SetFilters(TextSubFilters());
    mInputMedia = new NmCommon::TFileInputAudioWidget(this);
    mInputMedia->SetTitle(FILE_LOCAL::Tr("Audio or video file"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mInputTarget);
    layout->addWidget(mInputNative);
    layout->addWidget(mInputMedia);
    layout->addStretch();

    connect(mInputTarget, &NmCommon::TFileInputWidget::sigContainChanged, this,
            &TSingle2SubsInputPage::TitleFileListChanged);
    connect(mInputNative, &NmCommon::TFileInputWidget::sigContainChanged, this,
            &TSingle2SubsInputPage::TitleFileListChanged);
    // The audio widget is cast to its base so the initializer list has one element type; all three
    // widgets then report their folder to the same slot.
    for (NmCommon::TFileInputWidget* w :
         {mInputTarget, mInputNative, static_cast<NmCommon::TFileInputWidget*>(mInputMedia)})
        connect(w, &NmCommon::TFileInputWidget::ChangeDialogDefDir, this,
                &TSingle2SubsInputPage::Inputs_ChangeDialogDefDir);
}

int TSingle2SubsInputPage::TitleFileListChanged()
{
    // The comparison ignores case, so "A.srt" and "a.SRT" count as one file; two empty names also
    // compare equal.
    m_bSameFile = mInputTarget->GetFileName().compare(mInputNative->GetFileName(), Qt::CaseInsensitive) == 0;
    return 0;
}

void TSingle2SubsInputPage::Inputs_ChangeDialogDefDir(QString aDir)
{
    mInputMedia->SetDialogDefDir(aDir);
    mInputTarget->SetDialogDefDir(aDir);
    mInputNative->SetDialogDefDir(aDir);
}

bool TSingle2SubsInputPage::validatePage()
{
    // Shows the warning and returns false, so each failed check ends validation in one statement.
    auto refuse = [this](const QString& aText) {
        QMessageBox::warning(this, QCoreApplication::translate("QtAppBase", "Error"), aText, QMessageBox::Ok);
        return false;
    };
    const QString media = mInputMedia->GetFileName();
    const QString target = mInputTarget->GetFileName();
    const QString native = mInputNative->GetFileName();
    if (media.isEmpty())
        return refuse(QCoreApplication::translate("TMtrlMakeCommon", "Multimedia file cannot be empty!"));
    if (target.isEmpty() && native.isEmpty())
        return refuse(QCoreApplication::translate(
            "TMtrlMakeCommon", "Target or native language subtile file cannot be empty simultaneously!"));
    // This is reached only when at least one name is set, so two empty names never land here, and
    // one empty name never equals a set one.
    if (target.compare(native, Qt::CaseInsensitive) == 0 || m_bSameFile)
        return refuse(FILE_LOCAL::Tr("The target and native language subtile file is same!\n"));
    if (m_pGrouping) {
        // Reset comes first so that names from an earlier pass through this page (Back, then Next)
        // do not remain; the material name is made only after all three files are set.
        m_pGrouping->Reset();
        m_pGrouping->SetTargetSubFile(target);
        m_pGrouping->SetNativeSubFile(native);
        m_pGrouping->SetMediaFile(media);
        m_pGrouping->MakeMtrlName();
    }
    return true;
}

} // namespace NmSingle2Subs
} // namespace NmMtrlMake
