#pragma once
// The listing of a disc's titles, in the disc probe: every title set of the disc read into the
// tree the ripper hands to the program, sent back to the engine whole (TitleTreeWire.h).
#include <cstdint>
#include <string>

namespace NmDiscCaption {

// a_OpenPath: the disc's folder or image.
void RunTitleRead(const std::string& a_OpenPath);

// A program chain's colour table entry (0x00YYCrCb) as 0x00RRGGBB.
uint32_t YCrCbToRgb(uint32_t a_Entry);

} // namespace NmDiscCaption
