/*
 * Lets the user pick two streams of the job's VobSub file, one for the target language and one for
 * the native language, each in its own chooser. The file name comes from the shared grouping.
 * OpenVobSub loads the file into both choosers once per visit, guarded by m_bLoaded, and both
 * initializePage and the wizard's page-change handler call it. validatePage stores both indices in
 * the grouping, closes the file in both choosers and clears m_bLoaded, so the next visit loads the
 * file again.
 */
#include "mtrlmake/vobsub/VobSubSelLangIndxPage.h"

#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/vobsub/SelVobSubLangIndx.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmVobSub {

TVobSubSelLangIndxPage::TVobSubSelLangIndxPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(
        QCoreApplication::translate("TVobSubSelLangIndxPage", "Select subtilte index for target & native language"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo1)));
    mSelLangIndxTarget = new TSelVobSubLangIndx(this);
    mSelLangIndxTarget->SetTitle(
        QCoreApplication::translate("TVobSubSelLangIndxPage", "Select target language subtitle"));
    mSelLangIndxNative = new TSelVobSubLangIndx(this);
    mSelLangIndxNative->SetTitle(
        QCoreApplication::translate("TVobSubSelLangIndxPage", "Select Native language subtitle"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(mSelLangIndxTarget, 1);
    column->addWidget(mSelLangIndxNative, 1);
    for (TSelVobSubLangIndx* sel : {mSelLangIndxTarget, mSelLangIndxNative}) {
        connect(sel, &TSelVobSubLangIndx::IndxChanged, this, &TVobSubSelLangIndxPage::mSelLangIndx_IndxChanged);
        // The page is complete once a file's streams are listed.
        connect(sel->Combo(), qOverload<int>(&QComboBox::currentIndexChanged), this,
                &TVobSubSelLangIndxPage::completeChanged);
    }
}

// The page only keeps the pointer and does not own it; the result is always 0.
int TVobSubSelLangIndxPage::SetGrouping(NmCommon::C1SubGrouping* aGrouping)
{
    m_pGrouping = aGrouping;
    return 0;
}

void TVobSubSelLangIndxPage::initializePage()
{
    // Resetting both loaders and clearing m_bLoaded makes OpenVobSub load again, even if an
    // earlier visit left the flag set.
    mSelLangIndxTarget->InitializeSubLoader();
    mSelLangIndxNative->InitializeSubLoader();
    m_bLoaded = false;
    OpenVobSub();
}

int TVobSubSelLangIndxPage::OpenVobSub()
{
    if (m_bLoaded)
        return 0;
    QString file;
    int target = -1, native = -1;
    // Only the file of the grouping's entry 0 is used, and the target and native indices it fills
    // are not read here. Without a grouping the name stays empty and the warning is shown.
    if (m_pGrouping)
        m_pGrouping->GetVobSubFile(0, file, target, native);
    if (!file.isEmpty()) {
        // One failure is reported once, and leaves neither chooser with a stream to pick.
        if (mSelLangIndxTarget->OpenVobSub(file) == 0) {
            if (mSelLangIndxNative->OpenVobSub(file) != 0)
                mSelLangIndxTarget->Empty();
        } else {
            mSelLangIndxNative->Empty();
        }
    } else {
        QMessageBox::warning(this, QCoreApplication::translate("QtAppBase", "Error"),
                             QCoreApplication::translate("TVobSubSelLangIndxPage", "Non subtitle file exist!"),
                             QMessageBox::Ok);
    }
    // The flag is set after a failure or a warning too, so the wizard's second call on the same
    // visit neither opens the file again nor warns twice.
    m_bLoaded = true;
    emit completeChanged();
    return 0;
}

void TVobSubSelLangIndxPage::mSelLangIndx_IndxChanged(int) { emit completeChanged(); }

bool TVobSubSelLangIndxPage::isComplete() const
{
    // One chosen stream is enough, the same rule validatePage applies.
    return mSelLangIndxTarget->Combo()->currentIndex() != -1 || mSelLangIndxNative->Combo()->currentIndex() != -1;
}

bool TVobSubSelLangIndxPage::validatePage()
{
    const int target = mSelLangIndxTarget->Combo()->currentIndex();
    const int native = mSelLangIndxNative->Combo()->currentIndex();
    if (target == -1 && native == -1)
        return false;
    // An unchosen side is passed as -1.
    if (m_pGrouping)
        m_pGrouping->SetLangIndx(target, native);
    // The file is released when the page is left forward. After a Back into this page only the
    // wizard's page-change call reaches OpenVobSub, and the cleared flag makes that call load the
    // file again.
    mSelLangIndxTarget->CloseVobSub();
    mSelLangIndxNative->CloseVobSub();
    m_bLoaded = false;
    return true;
}

} // namespace NmVobSub
} // namespace NmMtrlMake
