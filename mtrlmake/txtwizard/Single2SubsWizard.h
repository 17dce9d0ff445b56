#pragma once
// Makes one material from a media file and up to two text subtitle files.
#include "mtrlmake/wizard/WizardSingleBase.h"

#include <memory>

namespace NmMtrlMake {
namespace NmCommon {
class CSingle2SubsGrouping;
}

namespace NmSingle2Subs {

class TSingle2SubsInputPage;
class TSingle2SubsIntroPage;

class TSingle2SubsWizard : public NmCommon::TWizardSingleBase {
    Q_OBJECT

public:
    explicit TSingle2SubsWizard(QWidget* aParent = nullptr);
    ~TSingle2SubsWizard() override;

    TSingle2SubsInputPage* InputPage() const { return mInputPage; }
    NmCommon::CSingle2SubsGrouping* Grouping() const { return m_pGrouping.get(); }

private:
    TSingle2SubsIntroPage* mIntroPage;
    TSingle2SubsInputPage* mInputPage;
    std::unique_ptr<NmCommon::CSingle2SubsGrouping> m_pGrouping;
};

} // namespace NmSingle2Subs
} // namespace NmMtrlMake
