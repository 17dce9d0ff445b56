#pragma once
// The first page of the DVD wizard: what it does and what it needs.
#include <QWizardPage>

namespace NmMtrlMake {
namespace NmDVD {

class TDVDIntroPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TDVDIntroPage(QWidget* aParent = nullptr);
};

} // namespace NmDVD
} // namespace NmMtrlMake
