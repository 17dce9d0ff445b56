#pragma once
// The VobSub wizard: one material from a media file and a VobSub file that holds the target
// and the native language as two of its streams.
#include "mtrlmake/wizard/WizardSingleBase.h"

#include <memory>

namespace NmMtrlMake {
namespace NmCommon {
class C1SubGrouping;
}
namespace NmVobSub {

class TVobSubInputPage;
class TVobSubIntroPage;
class TVobSubSelLangIndxPage;

class TVobSubWizard : public NmCommon::TWizardSingleBase {
    Q_OBJECT

public:
    explicit TVobSubWizard(QWidget* aParent = nullptr);
    ~TVobSubWizard() override;

    TVobSubInputPage* InputPage() const { return mVobSubInputPage; }
    TVobSubSelLangIndxPage* LangPage() const { return mVobSubSelLangIndxPage; }
    int LangIndxPageId() const { return m_LangIndxPageId; }
    NmCommon::C1SubGrouping* Grouping() const { return m_pGrouping.get(); }

public slots:
    void Wizard_currentIdChanged(int aId) override;

private:
    std::unique_ptr<NmCommon::C1SubGrouping> m_pGrouping;
    TVobSubIntroPage* mVobSubIntroPage = nullptr;
    TVobSubInputPage* mVobSubInputPage = nullptr;
    TVobSubSelLangIndxPage* mVobSubSelLangIndxPage = nullptr;
    int m_LangIndxPageId = -1;
};

} // namespace NmVobSub
} // namespace NmMtrlMake
