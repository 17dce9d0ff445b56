#pragma once
// The language page of the VobSub and DVD wizards: the target and the native stream of the
// job's VobSub file, each chosen with a preview of its pictures.
#include <QWizardPage>

namespace NmMtrlMake {
namespace NmCommon {
class C1SubGrouping;
}
namespace NmVobSub {

class TSelVobSubLangIndx;

class TVobSubSelLangIndxPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TVobSubSelLangIndxPage(QWidget* aParent = nullptr);

    int SetGrouping(NmCommon::C1SubGrouping* aGrouping);
    // Loads the job's VobSub file into both choosers unless it is loaded already; the wizard
    // calls it each time the page becomes current. Always 0.
    int OpenVobSub();

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    TSelVobSubLangIndx* Target() const { return mSelLangIndxTarget; }
    TSelVobSubLangIndx* Native() const { return mSelLangIndxNative; }

public slots:
    void mSelLangIndx_IndxChanged(int aIndx);

private:
    TSelVobSubLangIndx* mSelLangIndxTarget = nullptr;
    TSelVobSubLangIndx* mSelLangIndxNative = nullptr;
    NmCommon::C1SubGrouping* m_pGrouping = nullptr;
    bool m_bLoaded = false;
};

} // namespace NmVobSub
} // namespace NmMtrlMake
