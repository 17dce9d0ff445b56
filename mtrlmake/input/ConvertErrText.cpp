/*
 * Looks up a conversion code's text and strips the engine's signature prefix when the text starts
 * with it.
 */
#include "mtrlmake/input/ConvertErrText.h"

#include "foundation/app/ErrorProcessing.h"

namespace NmMtrlMake {
namespace NmCommon {

QString ConvertErrText(int aCode)
{
    static const QLatin1String kEngineSign("TranscodeKit: ");
    QString text = CErrorProcessing::GetConvertErrText(aCode);
    if (text.startsWith(kEngineSign))
        text.remove(0, kEngineSign.size());
    return text;
}

} // namespace NmCommon
} // namespace NmMtrlMake
