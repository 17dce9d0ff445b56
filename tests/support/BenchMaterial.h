#pragma once
// Shared by the benchmarks: where their files go, and a material of typical shape.
#include "support/MtrlFileBytesWriter.h"

#include <QString>

namespace ParlaTest {

// On tmpfs where there is one, so that syncing a saved file costs next to nothing.
QString BenchDir();

// A text material of aDilgCount dialogues, one every 3 s (0.2 s to 2.4 s of each slot), with
// target and native lines of typical length, split into aPrgpCount equal paragraphs.
SMf2Fixture TypicalTextMaterial(int aDilgCount, int aPrgpCount);

} // namespace ParlaTest
