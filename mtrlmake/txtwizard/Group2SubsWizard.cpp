/*
 * Builds the group-text wizard: it creates its own intro, input and grouping pages and places them
 * ahead of the output, convert and conclusion pages, which are not created here. It gives every
 * page one title. It owns one grouping object and hands it to the input, grouping and convert
 * pages, which fill and read it in page order.
 */
#include "mtrlmake/txtwizard/Group2SubsWizard.h"

#include "mtrlmake/convert/ConvertPageGroup.h"
#include "mtrlmake/grouping/Group2SubsGrouping.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/txtwizard/Group2SubsPages.h"

#include <QCoreApplication>

namespace NmMtrlMake {
namespace NmGroup2Subs {

TGroup2SubsWizard::TGroup2SubsWizard(QWidget* aParent)
    : NmCommon::TWizardGroupBase(aParent), m_pGrouping(std::make_unique<NmCommon::CGroup2SubsGrouping>())
{
    setMinimumSize(600, 480);
    mInputPage = new TGroup2SubsInputPage(this);
    mGroupingPage = new TGroup2SubsGroupingPage(this);
    mIntroPage = new TGroup2SubsIntroPage(this);
    // Pages run in addPage order, not in the order they were created above.
    addPage(mIntroPage);
    addPage(mInputPage);
    addPage(mGroupingPage);
    addPage(mSelOutPage);
    addPage(mConvertPageGroup);
    addPage(mConclusionPage);

    setWindowTitle(QCoreApplication::translate("TGroup2SubsWizard", "Create a group of text type materials"));
    const QString title = QCoreApplication::translate("TGroup2SubsWizard",
                                                      "Create new materials with text subtitles and multimedia files");
    // This has to run after the last addPage so that each page, including the later ones, gets the
    // title.
    for (int id : pageIds())
        page(id)->setTitle(title);

    mInputPage->SetGrouping(m_pGrouping.get());
    mGroupingPage->SetGrouping(m_pGrouping.get());
    mConvertPageGroup->SetGrouping(m_pGrouping.get());
    mConvertPageGroup->SetSubSrcType(kSubSrc_Txt);
}

TGroup2SubsWizard::~TGroup2SubsWizard() = default;

} // namespace NmGroup2Subs
} // namespace NmMtrlMake
