/*
 * Three wizard pages for making a group of text materials: an introduction, an input page
 * collecting target subtitle, native subtitle and media file lists, and a page listing the
 * candidate materials built from them. Both working pages reach the shared grouping through
 * m_pGrouping and skip every call to it while it is null. The input page marks files found in both
 * subtitle lists and passes the lists on once Next is accepted. The grouping page groups them on
 * entry and lets the current candidate be renamed. It stays incomplete while any name is invalid
 * or repeated, and finishes the grouping on accept.
 */
#include "mtrlmake/txtwizard/Group2SubsPages.h"

#include "foundation/app/Translate.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/grouping/Group2SubsGrouping.h"
#include "mtrlmake/grouping/MtrlName.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/txtwizard/Single2SubsPages.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSet>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmGroup2Subs {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr TrInput("TGroup2SubsInputPage");
constexpr NmApp::CTr TrGrouping("TGroup2SubsGroupingPage");
} // namespace FILE_LOCAL

// Each list row stores its candidate's status under this role, so the name check can skip rows
// without subtitles without asking the grouping.
constexpr int kStatusRole = Qt::UserRole;

} // namespace

TGroup2SubsIntroPage::TGroup2SubsIntroPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TMtrlMakeCommon", "Introduction"));
    setPixmap(QWizard::WatermarkPixmap,
              NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledWatermark1)));
    auto* label = new QLabel(
        QCoreApplication::translate(
            "TGroup2SubsWizard",
            "This wizard is used to create a group of learning materials from text subtitles and multimedia "
            "files.\n\nRequirement: \n    1. Subtitle & multimedia files used for one learning material must take same "
            "base name.\n    2. For each learning material, there are at least one subtile file and one multimedia "
            "file.\n    3. The subtitle files and multimedia file must be time synchronized."),
        this);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

TGroup2SubsInputPage::TGroup2SubsInputPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(FILE_LOCAL::TrInput("Add source files for creating materials"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo1)));
    mInputTargets = new NmCommon::TFilesInputWidget(this);
    mInputTargets->SetTitle(FILE_LOCAL::TrInput("Target language subtitle files"));
    mInputTargets->SetFilters(NmSingle2Subs::TextSubFilters());
    mInputNatives = new NmCommon::TFilesInputWidget(this);
    mInputNatives->SetTitle(FILE_LOCAL::TrInput("Native language subtitle files"));
    mInputNatives->SetFilters(NmSingle2Subs::TextSubFilters());
    mInputMedia = new NmCommon::TFilesInputAudioWidget(this);
    mInputMedia->SetTitle(FILE_LOCAL::TrInput("Audio or video files"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mInputTargets);
    layout->addWidget(mInputNatives);
    layout->addWidget(mInputMedia);

    // A change in either subtitle list rechecks for shared files; changes to the media list do
    // not.
    connect(mInputTargets, &NmCommon::TFilesInputWidget::sigContainChanged, this,
            &TGroup2SubsInputPage::TitleFileListChanged);
    connect(mInputNatives, &NmCommon::TFilesInputWidget::sigContainChanged, this,
            &TGroup2SubsInputPage::TitleFileListChanged);
    // A folder chosen in any of the three lists becomes the default folder of all three dialogs;
    // the media widget is cast so the list has one type.
    for (NmCommon::TFilesInputWidget* w :
         {mInputTargets, mInputNatives, static_cast<NmCommon::TFilesInputWidget*>(mInputMedia)})
        connect(w, &NmCommon::TFilesInputWidget::ChangeDialogDefDir, this,
                &TGroup2SubsInputPage::Inputs_ChangeDialogDefDir);
}

// With no grouping, nothing counts as shared. Old highlights go first, then each shared path is
// marked in both lists. m_bSameFile then blocks validatePage until the file leaves one list; the
// result is always 0.
int TGroup2SubsInputPage::TitleFileListChanged()
{
    const QStringList same =
        m_pGrouping ? m_pGrouping->GetSameFiles(mInputTargets->GetFileNames(), mInputNatives->GetFileNames())
                    : QStringList();
    mInputTargets->ClearErrFileHighlights();
    mInputNatives->ClearErrFileHighlights();
    m_bSameFile = false;
    for (const QString& path : same) {
        mInputTargets->HighlightErrFile(path);
        mInputNatives->HighlightErrFile(path);
    }
    m_bSameFile = !same.isEmpty();
    return 0;
}

void TGroup2SubsInputPage::Inputs_ChangeDialogDefDir(QString aDir)
{
    mInputMedia->SetDialogDefDir(aDir);
    mInputTargets->SetDialogDefDir(aDir);
    mInputNatives->SetDialogDefDir(aDir);
}

// QWizard calls this when the user goes back from the page: all three lists empty and the
// shared-file flag drops.
void TGroup2SubsInputPage::cleanupPage()
{
    mInputTargets->Clear();
    mInputNatives->Clear();
    mInputMedia->Clear();
    m_bSameFile = false;
}

// Checks run in order, and the first refusal shows a warning box and keeps the page: no media
// first, then both subtitle lists empty, then a shared file. One subtitle list may stay empty.
// Only an accepted page hands its lists to the grouping.
bool TGroup2SubsInputPage::validatePage()
{
    auto refuse = [this](const QString& aText) {
        QMessageBox::warning(this, QCoreApplication::translate("QtAppBase", "Error"), aText, QMessageBox::Ok);
        return false;
    };
    if (mInputMedia->GetFileNames().isEmpty())
        return refuse(FILE_LOCAL::TrInput("Multimedia file list cannot be empty!"));
    if (mInputTargets->GetFileNames().isEmpty() && mInputNatives->GetFileNames().isEmpty())
        return refuse(FILE_LOCAL::TrInput("Target or native language subtile file list cannot be empty!"));
    if (m_bSameFile)
        return refuse(
            FILE_LOCAL::TrInput("Same file exists in both target and native language subtile file list!\n They are "
                                "shown in red color!"));
    if (m_pGrouping) {
        m_pGrouping->SetTargetSubFiles(mInputTargets->GetFileNames());
        m_pGrouping->SetNativeSubFiles(mInputNatives->GetFileNames());
        m_pGrouping->SetMediaFiles(mInputMedia->GetFileNames());
    }
    return true;
}

TGroup2SubsGroupingPage::TGroup2SubsGroupingPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(FILE_LOCAL::TrGrouping("List all materials to be created."));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo2)));
    auto* labelList = new QLabel(FILE_LOCAL::TrGrouping("Learning material list"), this);
    mListMtrl = new QListWidget(this);
    mListMtrl->setFocusPolicy(Qt::NoFocus);
    labelList->setBuddy(mListMtrl);
    mLabelNoSub = new QLabel(
        FILE_LOCAL::TrGrouping("  Red represents no subtitle files exist for this learning material."), this);
    QPalette red = mLabelNoSub->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    mLabelNoSub->setPalette(red);
    mLabelOneSub = new QLabel(FILE_LOCAL::TrGrouping("  Blue represents only one subtitle file exists."), this);
    QPalette blue = mLabelOneSub->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    mLabelOneSub->setPalette(blue);

    auto* box = new QGroupBox(FILE_LOCAL::TrGrouping("Current learning material info"), this);
    auto* boxLayout = new QVBoxLayout(box);
    // Builds a label and line edit pair in the box. Read-only fields also take no focus, leaving
    // only the name editable.
    auto addRow = [&](const QString& aLabel, bool aEditable) {
        auto* label = new QLabel(aLabel, box);
        auto* edit = new QLineEdit(box);
        label->setBuddy(edit);
        if (!aEditable) {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
        }
        boxLayout->addWidget(label);
        boxLayout->addWidget(edit);
        return edit;
    };
    mEditMtrlName = addRow(FILE_LOCAL::TrGrouping("Meterial name"), true);
    mEditTargetSub = addRow(FILE_LOCAL::TrGrouping("Target language subtitle file"), false);
    mEditNativeSub = addRow(FILE_LOCAL::TrGrouping("Native language subtitle file"), false);
    mEditMedia = addRow(FILE_LOCAL::TrGrouping("Audio or video file"), false);
    mErrLine = new UIBase::TDispSingleErrorWidget(this);
    mErrLine->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelList);
    layout->addWidget(mListMtrl, 1);
    layout->addWidget(mLabelNoSub);
    layout->addWidget(mLabelOneSub);
    layout->addWidget(box);
    layout->addWidget(mErrLine);

    // textEdited fires only on user typing, not on setText, so filling the name field when the row
    // changes does not rename the candidate.
    connect(mListMtrl, &QListWidget::currentItemChanged, this, &TGroup2SubsGroupingPage::MtrlListCurItemChanged);
    connect(mEditMtrlName, &QLineEdit::textEdited, this, &TGroup2SubsGroupingPage::MtrlNameChanged);
}

// Runs AutoGrouping each time the page is entered, then rebuilds the list from scratch with
// m_CurIndex reset. Rows with one subtitle are blue, rows with none red, and others keep the
// default color. Each legend line shows only when such a row exists, and ShowNamesCheck then sets
// the error line and completeness.
void TGroup2SubsGroupingPage::initializePage()
{
    if (!m_pGrouping)
        return;
    m_pGrouping->AutoGrouping();
    const int n = m_pGrouping->GetCandidateCount();
    mListMtrl->clear();
    m_CurIndex = -1;
    bool anyRed = false, anyBlue = false;
    for (int i = 0; i < n; ++i) {
        QString target, native, media, name;
        int status = NmCommon::kGroupStatus_NoSub;
        m_pGrouping->GetCandidate(i, target, native, media, name, status);
        auto* item = new QListWidgetItem(name, mListMtrl);
        item->setData(kStatusRole, status);
        if (status == NmCommon::kGroupStatus_OneSub) {
            item->setForeground(Qt::blue);
            anyBlue = true;
        } else if (status == NmCommon::kGroupStatus_NoSub) {
            item->setForeground(Qt::red);
            anyRed = true;
        }
    }
    mLabelNoSub->setVisible(anyRed);
    mLabelOneSub->setVisible(anyBlue);
    ShowNamesCheck();
}

void TGroup2SubsGroupingPage::MtrlListCurItemChanged(QListWidgetItem* aCurItem, QListWidgetItem*)
{
    // No current row gives -1. m_CurIndex is updated only after the fields are filled, and their
    // setText calls cannot rename anything.
    const int row = aCurItem ? mListMtrl->row(aCurItem) : -1;
    QString target, native, media, name;
    int status = -1;
    if (m_pGrouping)
        m_pGrouping->GetCandidate(row, target, native, media, name, status);
    mEditTargetSub->setText(target);
    mEditNativeSub->setText(native);
    mEditMedia->setText(media);
    // The row shows what was typed last, also a name not taken yet.
    mEditMtrlName->setText(aCurItem ? aCurItem->text() : name);
    m_CurIndex = row;
}

void TGroup2SubsGroupingPage::MtrlNameChanged(QString aNewName)
{
    // Typing is ignored while no row in range is current.
    if (!m_pGrouping || m_CurIndex < 0 || m_CurIndex >= m_pGrouping->GetCandidateCount())
        return;
    // The grouping keeps its last valid name; Next stays off while the typed one is not valid.
    m_pGrouping->SetCandidateName(m_CurIndex, aNewName);
    // The row keeps the typed text, valid or not, so the name check sees it.
    mListMtrl->item(m_CurIndex)->setText(aNewName);
    ShowNamesCheck();
}

// Checks rows top to bottom, skipping rows without subtitles, and returns the first problem found.
// That is either a name error with a 1-based material number or a repeated name, compared as exact
// strings. If rows "a", "b", "a" all pass the name check, the third row reports "a" as repeated.
QString TGroup2SubsGroupingPage::NamesErrText() const
{
    QSet<QString> seen;
    for (int i = 0; i < mListMtrl->count(); ++i) {
        const QListWidgetItem* item = mListMtrl->item(i);
        if (item->data(kStatusRole).toInt() == NmCommon::kGroupStatus_NoSub)
            continue;
        const QString name = item->text();
        const QString err = NmCommon::MtrlNameErrText(name);
        if (!err.isEmpty())
            return FILE_LOCAL::TrGrouping("Material %1: %2").arg(i + 1).arg(err);
        if (seen.contains(name))
            return FILE_LOCAL::TrGrouping("Two materials are named \"%1\": give them different names.").arg(name);
        seen.insert(name);
    }
    return QString();
}

void TGroup2SubsGroupingPage::ShowNamesCheck()
{
    const QString err = NamesErrText();
    if (err.isEmpty())
        mErrLine->ClearErrText();
    else
        mErrLine->SetErrText(err);
    // completeChanged makes the wizard ask isComplete again, updating its Next button.
    emit completeChanged();
}

// Recomputed on each call, so it follows every edit to the list's names.
bool TGroup2SubsGroupingPage::isComplete() const { return NamesErrText().isEmpty(); }

// Finishes the grouping and accepts the page unconditionally.
bool TGroup2SubsGroupingPage::validatePage()
{
    if (m_pGrouping)
        m_pGrouping->FinishGrouping();
    return true;
}

} // namespace NmGroup2Subs
} // namespace NmMtrlMake
