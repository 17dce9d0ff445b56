/*
 * A wizard page that shows the first group's media and subtitle files read-only and lets the user
 * edit the material name. SetGrouping must come first; without a grouping, initializePage fills
 * nothing. initializePage then fills the fields from the grouping. Each user edit runs
 * MtrlNameChanged, which writes only valid names back into the grouping. It then calls
 * ShowNameCheck, which updates the error line and emits completeChanged so the wizard asks
 * isComplete again. MtrlNameErrText gives the message for a name, or an empty string when
 * IsValidMtrlName accepts it.
 */
#include "mtrlmake/pages/ChangeMtrlNamePage.h"

#include "foundation/app/Translate.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/grouping/IRawStffsGrouping.h"
#include "mtrlmake/grouping/MtrlName.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmCommon {

namespace {
namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TChangeMtrlNamePage");
} // namespace FILE_LOCAL
} // namespace

QString MtrlNameErrText(const QString& aName)
{
    // Validity is tested first, so the empty-name message appears only when IsValidMtrlName
    // rejects an empty name; every other rejected name gets the general message.
    if (IsValidMtrlName(aName))
        return QString();
    if (aName.isEmpty())
        return FILE_LOCAL::Tr("The material name cannot be empty.");
    return FILE_LOCAL::Tr(
        "The material name must be one file name: no \"/\", \"\\\" or control characters, not \".\" or "
        "\"..\", and at most 200 bytes.");
}

TChangeMtrlNamePage::TChangeMtrlNamePage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(FILE_LOCAL::Tr("Change the material name."));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo2)));

    auto* labelName = new QLabel(FILE_LOCAL::Tr("Meterial name"), this);
    // Only this edit takes keyboard focus; the three file fields below are made read-only and
    // unfocusable.
    mEditName = new QLineEdit(this);
    labelName->setBuddy(mEditName);
    mErrLine = new UIBase::TDispSingleErrorWidget(this);
    mErrLine->setWordWrap(true);
    // The target and native labels are members, unlike the other two, because initializePage
    // relabels the first and hides the second for a VobSub file.
    mLabelTarget = new QLabel(FILE_LOCAL::Tr("Target language subtitle file"), this);
    mEditTarget = new QLineEdit(this);
    mLabelNative = new QLabel(FILE_LOCAL::Tr("Native language subtitle file"), this);
    mEditNative = new QLineEdit(this);
    auto* labelMedia = new QLabel(FILE_LOCAL::Tr("Audio or video file"), this);
    mEditMedia = new QLineEdit(this);
    for (QLineEdit* edit : {mEditTarget, mEditNative, mEditMedia}) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelName);
    layout->addWidget(mEditName);
    layout->addWidget(mErrLine);
    layout->addSpacing(10);
    layout->addWidget(mLabelTarget);
    layout->addWidget(mEditTarget);
    layout->addWidget(mLabelNative);
    layout->addWidget(mEditNative);
    layout->addWidget(labelMedia);
    layout->addWidget(mEditMedia);
    layout->addStretch();

    // textEdited fires only on user typing, not on setText, so filling the edit in initializePage
    // does not write back to the grouping; that is why initializePage calls ShowNameCheck itself.
    connect(mEditName, &QLineEdit::textEdited, this, &TChangeMtrlNamePage::MtrlNameChanged);
}

// Always returns 0. The pointer is stored and used later by initializePage and MtrlNameChanged, so
// the grouping must outlive those calls.
int TChangeMtrlNamePage::SetGrouping(IRawStffsGrouping* aGrouping)
{
    m_pGrouping = aGrouping;
    return 0;
}

void TChangeMtrlNamePage::initializePage()
{
    if (!m_pGrouping)
        return;
    QString media, name, vobSub;
    int targetLang = -1, nativeLang = -1;
    // Every query uses group 0: the page handles one material only.
    m_pGrouping->GetMediaFile(0, media);
    m_pGrouping->GetMtrlName(0, name);
    m_pGrouping->GetVobSubFile(0, vobSub, targetLang, nativeLang);
    QString target, native;
    // Text subtitle files are consulted only when there is no VobSub file. With neither, the
    // warning is shown and the page returns before any field is filled, so the fields keep their
    // earlier contents.
    if (vobSub.isEmpty()) {
        m_pGrouping->GetTextSubFiles(0, target, native);
        if (target.isEmpty() && native.isEmpty()) {
            QMessageBox::warning(this, QCoreApplication::translate("QtAppBase", "Error"),
                                 FILE_LOCAL::Tr("No subtitle files exist."), QMessageBox::Ok);
            return;
        }
    }
    mEditMedia->setText(media);
    mEditName->setText(name);
    // Needed here because setText does not emit textEdited; this sets the error line and the Next
    // state for the loaded name.
    ShowNameCheck(name);
    // A VobSub file fills a single subtitle field under the label "Subtitle file" and hides the
    // native pair. Text subtitles use both fields and show the pair again in case an earlier visit
    // hid it.
    if (vobSub.isEmpty()) {
        mLabelTarget->setText(FILE_LOCAL::Tr("Target language subtitle file"));
        mEditTarget->setText(target);
        mEditNative->setText(native);
        mLabelNative->show();
        mEditNative->show();
    } else {
        mLabelTarget->setText(FILE_LOCAL::Tr("Subtitle file"));
        mEditTarget->setText(vobSub);
        mLabelNative->hide();
        mEditNative->hide();
    }
}

// Reads the edit, not the grouping, so an invalid typed name disables Next even while the grouping
// still holds the last valid one.
bool TChangeMtrlNamePage::isComplete() const { return IsValidMtrlName(mEditName->text()); }

void TChangeMtrlNamePage::ShowNameCheck(const QString& aName)
{
    const QString err = MtrlNameErrText(aName);
    if (err.isEmpty())
        mErrLine->ClearErrText();
    else
        mErrLine->SetErrText(err);
    // Emitted on every check, valid or not, so Next follows each keystroke.
    emit completeChanged();
}

void TChangeMtrlNamePage::MtrlNameChanged(QString aNewName)
{
    // The grouping keeps its last valid name; Next stays off until the typed one is valid.
    if (m_pGrouping && IsValidMtrlName(aNewName))
        m_pGrouping->SetMtrlName(0, aNewName);
    ShowNameCheck(aNewName);
}

} // namespace NmCommon
} // namespace NmMtrlMake
