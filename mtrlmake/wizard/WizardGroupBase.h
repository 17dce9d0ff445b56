#pragma once
// The base of the many-material wizard: adds the group converting page.
#include "mtrlmake/wizard/WizardBase.h"

namespace NmMtrlMake {
namespace NmCommon {

class TConvertPageGroup;

class TWizardGroupBase : public TWizardBase {
    Q_OBJECT

public:
    explicit TWizardGroupBase(QWidget* aParent);

    TConvertPageGroup* ConvertPageGroup() const { return mConvertPageGroup; }

protected:
    TConvertPageGroup* mConvertPageGroup;
};

} // namespace NmCommon
} // namespace NmMtrlMake
