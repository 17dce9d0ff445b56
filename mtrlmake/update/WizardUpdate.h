#pragma once
// The update wizard: converts old (version-1) materials, single files or whole folder trees,
// into current materials inside a library folder and adds them to the library.
#include "mtrlmake/wizard/WizardBaseV2.h"

namespace NmMtrlMake {
namespace NmUpdate {

class CUpdateMtrlListing;
class TUpdateConclusionPage;
class TUpdateConvertPage;
class TUpdateInputPage;
class TUpdateIntroPage;

class TWizardUpdate : public NmCommon::TWizardBaseV2 {
    Q_OBJECT

public:
    explicit TWizardUpdate(QWidget* aParent = nullptr);
    ~TWizardUpdate() override;

    int SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr) override;

    TUpdateInputPage* InputPage() const { return mInputPage; }
    TUpdateConvertPage* ConvertPage() const { return mConvertPage; }
    TUpdateConclusionPage* ConclusionPage() const { return mConclusionPage; }
    CUpdateMtrlListing* Listing() const { return m_pMtrlListing; }

private:
    CUpdateMtrlListing* m_pMtrlListing = nullptr;
    TUpdateIntroPage* mIntroPage = nullptr;
    TUpdateInputPage* mInputPage = nullptr;
    TUpdateConvertPage* mConvertPage = nullptr;
    TUpdateConclusionPage* mConclusionPage = nullptr;
};

} // namespace NmUpdate
} // namespace NmMtrlMake
