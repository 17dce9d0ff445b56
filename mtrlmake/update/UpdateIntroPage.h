#pragma once
// The first page of the update wizard: what it does.
#include <QWizardPage>

namespace NmMtrlMake {
namespace NmUpdate {

class TUpdateIntroPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TUpdateIntroPage(QWidget* aParent = nullptr);
};

} // namespace NmUpdate
} // namespace NmMtrlMake
