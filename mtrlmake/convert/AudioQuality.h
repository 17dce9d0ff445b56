#pragma once
// The audio quality presets of the converting pages and what each sets on a conversion job.
#include <QStringList>

class IConvertJob;

namespace NmMtrlMake {
namespace NmCommon {

// The combo's texts, preset 0 (best) to 6 (worst).
QStringList AudioQualityTexts();
// Sets the preset's sample rate (none for the three best: the source's rate stays), channels and
// Vorbis quality on a job; an index outside the presets gives 22050 Hz, 2 channels, -0.1.
void ApplyAudioQuality(IConvertJob* aJob, int aIndex);

} // namespace NmCommon
} // namespace NmMtrlMake
