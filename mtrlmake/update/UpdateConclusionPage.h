#pragma once
// The last page of the update wizard: the end of the run, with the materials that failed.
#include <QWizardPage>

class QLabel;

namespace NmMtrlMake {
namespace NmUpdate {

class TUpdateConvertPage;

class TUpdateConclusionPage : public QWizardPage {
    Q_OBJECT

public:
    TUpdateConclusionPage(const TUpdateConvertPage* aConvertPage, QWidget* aParent = nullptr);

    void initializePage() override;

    QLabel* LabelFinished() const { return mLabel; }

private:
    const TUpdateConvertPage* m_pConvertPage = nullptr;
    QLabel* mLabel = nullptr;
};

} // namespace NmUpdate
} // namespace NmMtrlMake
