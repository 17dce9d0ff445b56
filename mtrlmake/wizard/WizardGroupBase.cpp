/*
 * Gives the many-material wizard its group converting page, adopted so its status, library and
 * replacing signals reach the base.
 */
#include "mtrlmake/wizard/WizardGroupBase.h"

#include "mtrlmake/convert/ConvertPageGroup.h"

namespace NmMtrlMake {
namespace NmCommon {

TWizardGroupBase::TWizardGroupBase(QWidget* aParent)
    : TWizardBase(aParent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    mConvertPageGroup = new TConvertPageGroup(this);
    AdoptConvertPage(mConvertPageGroup);
}

} // namespace NmCommon
} // namespace NmMtrlMake
