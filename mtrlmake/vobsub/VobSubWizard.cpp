/*
 * Builds the VobSub wizard by placing its own intro, input and language pages around the
 * audio-track, name, output, converting and conclusion pages that the bases create. One grouping,
 * owned by the wizard, is handed to each page that reads or writes the job. Through it the files
 * from the input page reach the audio-track and language pages, and the chosen streams reach the
 * converting page.
 */
#include "mtrlmake/vobsub/VobSubWizard.h"

#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/grouping/1SubGrouping.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/pages/SelAudioStreamPage.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/vobsub/VobSubPages.h"
#include "mtrlmake/vobsub/VobSubSelLangIndxPage.h"

#include <QCoreApplication>

namespace NmMtrlMake {
namespace NmVobSub {

TVobSubWizard::TVobSubWizard(QWidget* aParent)
    : NmCommon::TWizardSingleBase(aParent), m_pGrouping(std::make_unique<NmCommon::C1SubGrouping>())
{
    mVobSubInputPage = new TVobSubInputPage(this);
    mVobSubSelLangIndxPage = new TVobSubSelLangIndxPage(this);
    mVobSubIntroPage = new TVobSubIntroPage(this);
    addPage(mVobSubIntroPage);
    addPage(mVobSubInputPage);
    // addPage gives ids in the order pages are added, so the language page's id is m_AudioPageId +
    // 1, the page that TWizardSingleBase::cleanupPage watches to skip back over the audio page.
    m_AudioPageId = addPage(mSelAudioStreamPage);
    m_LangIndxPageId = addPage(mVobSubSelLangIndxPage);
    addPage(mChangeMtrlNamePage);
    addPage(mSelOutPage);
    addPage(mConvertPageSingle);
    addPage(mConclusionPage);

    setWindowTitle(QCoreApplication::translate("TVobSubWizard", "Create one vobsub type learning material"));
    const QString title = QCoreApplication::translate(
        "TVobSubWizard", "Create one learning material from vobsub subtitle and multimedia file");
    // pageIds lists every page added above, so all of them share one title.
    for (int id : pageIds())
        page(id)->setTitle(title);

    mVobSubInputPage->SetGrouping(m_pGrouping.get());
    mSelAudioStreamPage->SetGrouping(m_pGrouping.get());
    mVobSubSelLangIndxPage->SetGrouping(m_pGrouping.get());
    mChangeMtrlNamePage->SetGrouping(m_pGrouping.get());
    mConvertPageSingle->SetGrouping(m_pGrouping.get());
    mConvertPageSingle->SetSubSrcType(kSubSrc_VobSub);
}

// No page uses the grouping while it is destroyed.
TVobSubWizard::~TVobSubWizard() = default;

void TVobSubWizard::Wizard_currentIdChanged(int aId)
{
    // On Next, initializePage has already loaded the file and this call returns at once. On Back,
    // it reloads the file that validatePage closed.
    if (aId == m_LangIndxPageId)
        mVobSubSelLangIndxPage->OpenVobSub();
    // The base opens the media file when the audio-track page becomes current.
    NmCommon::TWizardSingleBase::Wizard_currentIdChanged(aId);
}

} // namespace NmVobSub
} // namespace NmMtrlMake
