/*
 * Lists the seven audio quality presets as translated combo texts and applies one preset to a
 * conversion job. Both functions share one position order, 0 (best) to 6 (worst).
 */
#include "mtrlmake/convert/AudioQuality.h"

#include "engines/api/ConverterDllIntf.h"

#include <QCoreApplication>

namespace NmMtrlMake {
namespace NmCommon {

QStringList AudioQualityTexts()
{
    QStringList texts;
    // The order of these texts is the index that ApplyAudioQuality switches on.
    for (const char* text : {"Best", "Very Good", "Good", "Average", "Bad", "Very Bad", "Worst"})
        texts.append(QCoreApplication::translate("TConvertPage", text));
    return texts;
}

void ApplyAudioQuality(IConvertJob* aJob, int aIndex)
{
    // Only presets 4 to 6 set mono. Presets 0 to 2 set no sample rate. Index 3 and any other
    // value, such as -1 from a combo with no current item, take the default branch.
    switch (aIndex) {
    case 0:
        aJob->SetQuality(1.0);
        aJob->SetChannels(2);
        break;
    case 1:
        aJob->SetQuality(0.3);
        aJob->SetChannels(2);
        break;
    case 2:
        aJob->SetQuality(-0.05);
        aJob->SetChannels(2);
        break;
    case 4:
        aJob->SetSampleRate(22050);
        aJob->SetChannels(1);
        aJob->SetQuality(-0.1);
        break;
    case 5:
        aJob->SetSampleRate(16000);
        aJob->SetChannels(1);
        aJob->SetQuality(-0.1);
        break;
    case 6:
        aJob->SetSampleRate(8000);
        aJob->SetChannels(1);
        aJob->SetQuality(-0.1);
        break;
    default: // 3 and no current item
        aJob->SetSampleRate(22050);
        aJob->SetQuality(-0.1);
        aJob->SetChannels(2);
        break;
    }
}

} // namespace NmCommon
} // namespace NmMtrlMake
