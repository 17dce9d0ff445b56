/*
 * Builds the library dialog: a row of wizard buttons above a splitter that holds the library tree
 * and the material list. When a valid folder is selected in the tree, its "selLibDir" property is
 * passed to the material list. Each button creates a wizard, which RunWizard (or the Update slot)
 * runs modally, forwarding its signals, and then deletes. A library change sets m_Result, and
 * done() puts that value in place of any other result. SetMtrlMgr has to be called before a wizard
 * runs, because each wizard is given m_pMtrlMgr.
 */
#include "shell/dialogs/MtrlMgrDialog.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/PictureFile.h"
#include "foundation/widgets/ScreenFit.h"
#include "resources/ImageNames.h"
#include "shell/dialogs/ListMtrlWidget.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/ListLibWidget.h"
#include "mtrlmake/dvd/DVDWizard.h"
#include "mtrlmake/txtwizard/Group2SubsWizard.h"
#include "mtrlmake/txtwizard/Single2SubsWizard.h"
#include "mtrlmake/update/WizardUpdate.h"
#include "mtrlmake/vobsub/VobSubWizard.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace NmMtrlMgr {

TMtrlMgrDialog::TMtrlMgrDialog(QWidget* aParent, Qt::WindowFlags aFlags) : QDialog(aParent, aFlags)
{
    // The widgets must exist before the connect calls below use their pointers.
    CreateUi();
    setMinimumSize(600, 400);
    UIBase::KeepOnScreen(this);
    connect(mListLib, &UiListTree::TListLibWidget::sigSelValid, this, &TMtrlMgrDialog::mListLib_sigSelValid);
    connect(mBttnImportGroupTxt, &QToolButton::clicked, this, &TMtrlMgrDialog::mBttnImportGroupTxt_clicked);
    connect(mBttnImportSingleTxt, &QToolButton::clicked, this, &TMtrlMgrDialog::mBttnImportSingleTxt_clicked);
    connect(mBttnImportVobSub, &QToolButton::clicked, this, &TMtrlMgrDialog::mBttnImportVobSub_clicked);
    connect(mBttnImportDVD, &QToolButton::clicked, this, &TMtrlMgrDialog::mBttnImportDVD_clicked);
    connect(mBttnUpdate, &QToolButton::clicked, this, &TMtrlMgrDialog::mBttnUpdate_clicked);
    setWindowTitle(QCoreApplication::translate("TMtrlMgrDialog", "Learning Metarial Managing Dialog"));
}

TMtrlMgrDialog::~TMtrlMgrDialog() = default;

void TMtrlMgrDialog::CreateUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    mFrameBttns = new QFrame(this);
    // A fixed vertical policy keeps the button bar at its own height while the splitter takes the
    // extra space.
    mFrameBttns->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mFrameBttns->setMinimumSize(16, 40);
    mFrameBttns->setFrameShape(QFrame::WinPanel);
    mFrameBttns->setFrameShadow(QFrame::Raised);
    auto* bttnLayout = new QHBoxLayout(mFrameBttns);
    bttnLayout->setContentsMargins(0, 0, 0, 0);
    bttnLayout->setSpacing(1);
    mBttnImportDVD = CreateBttn(QCoreApplication::translate("TMtrlMgrDialog", "DVD"),
                                QString::fromLatin1(NmResources::kImage_CreateDVD));
    mBttnImportVobSub = CreateBttn(QCoreApplication::translate("TMtrlMgrDialog", "VobSub"),
                                   QString::fromLatin1(NmResources::kImage_CreateVobsub));
    mBttnImportSingleTxt = CreateBttn(QCoreApplication::translate("TMtrlMgrDialog", "TextSingle"),
                                      QString::fromLatin1(NmResources::kImage_CreateSing2subs));
    mBttnImportGroupTxt = CreateBttn(QCoreApplication::translate("TMtrlMgrDialog", "TextGroup"),
                                     QString::fromLatin1(NmResources::kImage_CreateGroup2subs));
    mBttnUpdate = CreateBttn(QCoreApplication::translate("TMtrlMgrDialog", "Update"),
                             QString::fromLatin1(NmResources::kImage_CreateUpdate));
    bttnLayout->addWidget(mBttnImportDVD);
    bttnLayout->addWidget(mBttnImportVobSub);
    bttnLayout->addWidget(mBttnImportSingleTxt);
    bttnLayout->addWidget(mBttnImportGroupTxt);
    // A sunken vertical line separates the import buttons from Update.
    auto* line = new QFrame(mFrameBttns);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    bttnLayout->addWidget(line);
    bttnLayout->addWidget(mBttnUpdate);
    // The stretch keeps the buttons packed on the left.
    bttnLayout->addStretch();
    layout->addWidget(mFrameBttns);

    auto* splitter = new QSplitter(this);
    mListLib = new UiListTree::TListLibWidget(splitter);
    mListMtrl = new UiListMtrl::TListMtrlWidget(splitter);
    splitter->addWidget(mListLib);
    splitter->addWidget(mListMtrl);
    // With these factors, only the material list grows when the dialog widens; the library tree
    // keeps its width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
}

QToolButton* TMtrlMgrDialog::CreateBttn(const QString& aText, const QString& aIconName)
{
    // The button's parent is mFrameBttns, so CreateUi has to create the frame before calling this.
    auto* bttn = new QToolButton(mFrameBttns);
    bttn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A fixed font family at 12 points; if the family is not installed, Qt's font matching picks a
    // substitute.
    QFont font(QStringLiteral("华文新魏"), 12);
    font.setWeight(QFont::Normal);
    bttn->setFont(font);
    bttn->setFocusPolicy(Qt::NoFocus);
    bttn->setAutoRaise(true);
    bttn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Icons are 36 by 36 pixels, with the text under them.
    bttn->setIconSize(QSize(36, 36));
    bttn->setText(aText);
    // A missing picture leaves the button with its text.
    bttn->setIcon(PictureIcon(GetImagesDir() + aIconName));
    return bttn;
}

int TMtrlMgrDialog::SetMtrlMgr(IMtrlMgr* aMtrlMgr)
{
    m_pMtrlMgr = aMtrlMgr;
    // Both lists share the manager. The tree is reloaded after they get it, so that it reads from
    // this manager.
    mListLib->SetMtrlMgr(aMtrlMgr);
    mListMtrl->SetMtrlMgr(aMtrlMgr);
    mListLib->Reload();
    return 0;
}

void TMtrlMgrDialog::mChild_sigMtrlLibChanged()
{
    // This value is never reset, so it lasts until the dialog closes.
    m_Result = kMtrlMgrDlg_LibChanged;
    mListLib->Reload();
    // Refreshes the material list from the tree's current "selLibDir", so new materials appear at
    // once.
    mListLib_sigSelValid();
}

void TMtrlMgrDialog::RunWizard(NmMtrlMake::NmCommon::TWizardBase* aWizard, bool aPresetLibDir)
{
    aWizard->SetMtrlMgr(m_pMtrlMgr);
    if (aPresetLibDir) {
        // An empty folder leaves the wizard with its own default. Only the single-text wizard asks
        // for this preset.
        const QString dir = mListLib->property("selLibDir").toString();
        if (!dir.isEmpty())
            aWizard->SetSelLibDir(dir);
    }
    // Connected before exec() so that signals sent during the modal run reach this dialog.
    connect(aWizard, &NmMtrlMake::NmCommon::TWizardBase::sigMtrlLibChanged, this,
            &TMtrlMgrDialog::mChild_sigMtrlLibChanged);
    connect(aWizard, &NmMtrlMake::NmCommon::TWizardBase::sigReplacingMtrl, this, &TMtrlMgrDialog::sigReplacingMtrl);
    aWizard->exec();
    // The wizard is deleted as soon as exec() returns, and its connections go with it;
    // sigWizardEnded is emitted after the deletion.
    delete aWizard;
    emit sigWizardEnded();
}

void TMtrlMgrDialog::mBttnImportGroupTxt_clicked()
{
    RunWizard(new NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard(this), false);
}

void TMtrlMgrDialog::mBttnImportSingleTxt_clicked()
{
    RunWizard(new NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard(this), true);
}

void TMtrlMgrDialog::mBttnImportVobSub_clicked() { RunWizard(new NmMtrlMake::NmVobSub::TVobSubWizard(this), false); }

void TMtrlMgrDialog::mBttnImportDVD_clicked() { RunWizard(new NmMtrlMake::NmDVD::TDVDWizard(this), false); }

void TMtrlMgrDialog::mBttnUpdate_clicked()
{
    // The Update wizard is run here instead of through RunWizard, and it never gets a preset
    // folder.
    auto* wizard = new NmMtrlMake::NmUpdate::TWizardUpdate(this);
    wizard->SetMtrlMgr(m_pMtrlMgr);
    connect(wizard, &NmMtrlMake::NmUpdate::TWizardUpdate::sigMtrlLibChanged, this,
            &TMtrlMgrDialog::mChild_sigMtrlLibChanged);
    connect(wizard, &NmMtrlMake::NmUpdate::TWizardUpdate::sigReplacingMtrl, this, &TMtrlMgrDialog::sigReplacingMtrl);
    wizard->exec();
    delete wizard;
    emit sigWizardEnded();
}

// Whatever folder the tree holds in "selLibDir" is passed on; SetLibDir leaves the list unchanged
// for a folder the manager does not know.
void TMtrlMgrDialog::mListLib_sigSelValid() { mListMtrl->SetLibDir(mListLib->property("selLibDir").toString()); }

// m_Result starts at -1. For example, after a library change a Cancel (0) closes with 2; with no
// change, r passes through unchanged.
void TMtrlMgrDialog::done(int r) { QDialog::done(m_Result > 0 ? m_Result : r); }

} // namespace NmMtrlMgr
