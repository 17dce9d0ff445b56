/*
 * Builds the update wizard from five pages in the order intro, input, output choice, convert and
 * conclusion. It owns the one listing that the input page fills and the convert page reads. The
 * convert page's signals about the library, a material being replaced and its converting state are
 * passed on through the wizard's own signals and slot.
 */
#include "mtrlmake/update/WizardUpdate.h"

#include "foundation/app/AppDirs.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/update/UpdateConclusionPage.h"
#include "mtrlmake/update/UpdateConvertPage.h"
#include "mtrlmake/update/UpdateInputPage.h"
#include "mtrlmake/update/UpdateIntroPage.h"
#include "mtrlmake/update/UpdateMtrlListing.h"

#include <QCoreApplication>

namespace NmMtrlMake {
namespace NmUpdate {

TWizardUpdate::TWizardUpdate(QWidget* aParent)
    : NmCommon::TWizardBaseV2(aParent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_pMtrlListing(new CUpdateMtrlListing)
{
    mIntroPage = new TUpdateIntroPage(this);
    mInputPage = new TUpdateInputPage(m_pMtrlListing, this);
    mConvertPage = new TUpdateConvertPage(m_pMtrlListing, this);
    mConclusionPage = new TUpdateConclusionPage(mConvertPage, this);
    addPage(mIntroPage);
    addPage(mInputPage);
    addPage(mSelOutPage);
    addPage(mConvertPage);
    addPage(mConclusionPage);

    const QString title = QCoreApplication::translate("TWizardUpdate", "Convert old version of material into new one");
    setWindowTitle(title);
    // Every page, the output page included, gets the same title as the window.
    for (int id : pageIds())
        page(id)->setTitle(title);

    connect(mConvertPage, &TUpdateConvertPage::mtrlMgrChanged, this, &TWizardUpdate::sigMtrlLibChanged);
    connect(mConvertPage, &TUpdateConvertPage::sigReplacingMtrl, this, &TWizardUpdate::sigReplacingMtrl);
    connect(mConvertPage, &TUpdateConvertPage::sigConvertingStateChanged, this,
            &TWizardUpdate::mConvertPage_sigConvertingStateChanged);
}

// The pages keep a pointer to the listing but do not use it when they go.
TWizardUpdate::~TWizardUpdate() { delete m_pMtrlListing; }

int TWizardUpdate::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr)
{
    NmCommon::TWizardBaseV2::SetMtrlMgr(aMtrlMgr);
    // The convert page gets the same manager as the base class; the result is always 0.
    mConvertPage->SetMtrlMgr(aMtrlMgr);
    return 0;
}

} // namespace NmUpdate
} // namespace NmMtrlMake
