#pragma once
// Shared by the benchmarks: where their files go, and materials of typical shape.
#include "support/MtrlFileBytesWriter.h"
#include "support/MtrlV1Writer.h"

#include <QString>

namespace ParlaTest {

// On tmpfs where there is one, so that syncing a saved file costs next to nothing.
QString BenchDir();
// On the file system of the build folder, where a save pays the sync a user's disk costs.
QString BenchDiskDir();
// BenchDiskDir() for aOnDisk, else BenchDir(); the label of a benchmark that runs on both.
QString BenchDirOn(bool aOnDisk);

// A text material of aDilgCount dialogues, one every 3 s (0.2 s to 2.4 s of each slot), with
// target and native lines of typical length, split into aPrgpCount equal paragraphs.
SMf2Fixture TypicalTextMaterial(int aDilgCount, int aPrgpCount);
// aDilgCount dialogues of the same lines spread evenly over aDurationMs, each spoken in the
// middle three quarters of its slot, split into aPrgpCount equal paragraphs.
SMf2Fixture SpreadTextMaterial(int aDilgCount, int aPrgpCount, int aDurationMs);

// A 2-hour speech-like signal (8 kHz mono, a tone whose loudness swells every few seconds) made
// once into the folder aCacheDir; empty when sox could not make it.
QString TwoHourOgg(const QString& aCacheDir);
constexpr int kTwoHoursMs = 7200000;
// The same dialogues for a version-1 text material.
std::vector<SMtfTxtDilg> TypicalV1TextDilgs(int aDilgCount);

} // namespace ParlaTest
