#pragma once
// The converting page of the one-material wizards.
#include "mtrlmake/convert/ConvertPageBase.h"

namespace NmMtrlMake {
namespace NmCommon {

class TConvertPageSingle : public TConvertPageBase {
    Q_OBJECT

public:
    explicit TConvertPageSingle(QWidget* aParent = nullptr);
    void initializePage() override;

protected:
    void AfterMtrl(bool aFailed) override;
    bool EndsOnFailure() const override { return true; }
};

} // namespace NmCommon
} // namespace NmMtrlMake
