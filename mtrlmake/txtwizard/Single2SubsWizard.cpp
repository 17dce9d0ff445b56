/*
 * Builds the single-text wizard: its own intro and input pages come first, followed by the
 * audio-stream, material-name, output, convert and conclusion pages, all under one title. The
 * wizard owns one grouping and passes it to the input, audio-stream, name and convert pages, so
 * each of them reads what the earlier pages set.
 */
#include "mtrlmake/txtwizard/Single2SubsWizard.h"

#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/grouping/Single2SubsGrouping.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/pages/SelAudioStreamPage.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/txtwizard/Single2SubsPages.h"

#include <QCoreApplication>

namespace NmMtrlMake {
namespace NmSingle2Subs {

TSingle2SubsWizard::TSingle2SubsWizard(QWidget* aParent)
    : NmCommon::TWizardSingleBase(aParent), m_pGrouping(std::make_unique<NmCommon::CSingle2SubsGrouping>())
{
    // Creation order does not matter; the addPage calls below fix the order of the pages.
    mInputPage = new TSingle2SubsInputPage(this);
    mIntroPage = new TSingle2SubsIntroPage(this);
    addPage(mIntroPage);
    addPage(mInputPage);
    m_AudioPageId = addPage(mSelAudioStreamPage);
    addPage(mChangeMtrlNamePage);
    addPage(mSelOutPage);
    addPage(mConvertPageSingle);
    addPage(mConclusionPage);

    setWindowTitle(
        QCoreApplication::translate("TSingle2SubsWizard", "Create one learning material from text type subtitle"));
    const QString title =
        QCoreApplication::translate("TSingle2SubsWizard", "Create one learning material from text type subtitle and "
                                                          "multimedia file");
    // This must follow the last addPage; a page added later would get no title.
    for (int id : pageIds())
        page(id)->setTitle(title);

    mInputPage->SetGrouping(m_pGrouping.get());
    mSelAudioStreamPage->SetGrouping(m_pGrouping.get());
    mChangeMtrlNamePage->SetGrouping(m_pGrouping.get());
    mConvertPageSingle->SetGrouping(m_pGrouping.get());
    mConvertPageSingle->SetSubSrcType(kSubSrc_Txt);
}

// No page uses the grouping while it is destroyed.
TSingle2SubsWizard::~TSingle2SubsWizard() = default;

} // namespace NmSingle2Subs
} // namespace NmMtrlMake
