#pragma once
// Makes many materials in one run from lists of media files and text subtitle files named after
// them.
#include "mtrlmake/wizard/WizardGroupBase.h"

#include <memory>

namespace NmMtrlMake {
namespace NmCommon {
class CGroup2SubsGrouping;
}

namespace NmGroup2Subs {

class TGroup2SubsGroupingPage;
class TGroup2SubsInputPage;
class TGroup2SubsIntroPage;

class TGroup2SubsWizard : public NmCommon::TWizardGroupBase {
    Q_OBJECT

public:
    explicit TGroup2SubsWizard(QWidget* aParent = nullptr);
    ~TGroup2SubsWizard() override;

    TGroup2SubsInputPage* InputPage() const { return mInputPage; }
    TGroup2SubsGroupingPage* GroupingPage() const { return mGroupingPage; }
    NmCommon::CGroup2SubsGrouping* Grouping() const { return m_pGrouping.get(); }

private:
    TGroup2SubsIntroPage* mIntroPage;
    TGroup2SubsInputPage* mInputPage;
    TGroup2SubsGroupingPage* mGroupingPage;
    std::unique_ptr<NmCommon::CGroup2SubsGrouping> m_pGrouping;
};

} // namespace NmGroup2Subs
} // namespace NmMtrlMake
