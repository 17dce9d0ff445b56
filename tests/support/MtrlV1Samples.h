#pragma once
// Small version-1 fixtures shared by the reader, converter and damage tests: a text material,
// a VobSub material whose dialogues cover every picture case, and a history with distinct
// values everywhere.
#include "support/MtrlV1Writer.h"

namespace ParlaTest {

// Three dialogues with non-Latin text, an empty native line and a third text.
std::vector<SMtfTxtDilg> SampleMtfTxtDilgs();

// Four dialogues over two target-language and two native-language pictures (real DVD
// sub-picture packets): both pictures; no target picture (-1); no native picture; a target
// glyph index equal to the table's size next to a native picture shared with dialogue 0.
// Stream texts of 2, 7 and 16 units (the last with no terminator), a palette, custom colours.
SMtfVobSub SampleMtfVobSub();

// A sub-picture packet of a w x h picture with a pattern chosen by aSeed; its control offset
// goes to *aCtrlOffset.
QByteArray SamplePacket(int aWidth, int aHeight, int aSeed, int* aCtrlOffset);

// A history for aDilgCount dialogues, a record per dialogue, every time, position and mark
// distinct and non-zero.
SMha SampleMha(int aDilgCount);

} // namespace ParlaTest
