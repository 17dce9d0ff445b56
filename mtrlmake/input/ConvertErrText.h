#pragma once
// The text of a conversion-engine code as the learner sees it: without the engine's name, with
// which the engine signs its messages for the log.
#include <QString>

namespace NmMtrlMake {
namespace NmCommon {

// Empty for a code that has no text.
QString ConvertErrText(int aCode);

} // namespace NmCommon
} // namespace NmMtrlMake
