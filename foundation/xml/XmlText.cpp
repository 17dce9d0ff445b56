/*
 * Converts between value texts and bool or int.
 */
#include "foundation/xml/XmlText.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace NmXml {

const char* BoolToText(bool aValue) { return aValue ? "true" : "false"; }

bool TextToBool(const char* aText) { return aText != nullptr && std::strcmp(aText, "true") == 0; }

int TextToInt(const char* aText)
{
    if (aText == nullptr)
        return 0;
    // strtoll saturates at the long long limits, and the checks below clamp to the int range:
    // "99999999999" gives INT_MAX.
    const long long value = std::strtoll(aText, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

} // namespace NmXml
