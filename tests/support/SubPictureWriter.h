#pragma once
// Writes DVD sub-picture units ("packets") in the public DVD-Video format, so the decoder
// is tested against packets that it did not make itself.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace ParlaTest {

struct SSubPicture {
    int x1 = 0;
    int y1 = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> codes;     // width x height pixel codes 0..3, row by row
    uint16_t colorWord = 0x3210;    // palette index per code, code 3 in the top nibble
    uint16_t contrastWord = 0xFFF0; // contrast per code, same order
    int startDelay = 0;             // in 1024/90000 s
    int stopDelay = 100;
    bool forced = false;
    // A row of one code is written as a lone end-of-line code (as encoders do for blank rows).
    bool uniformRowsAsLineEnd = true;
    // The last run of every other row is written as an end-of-line code instead of a run.
    bool lastRunAsLineEnd = false;
};

// Run-length codes of one row, padded to a whole byte.
std::vector<uint8_t> EncodeSubPictureRow(const uint8_t* codes, int width, bool uniformAsLineEnd, bool lastRunAsLineEnd);

// The whole packet: size, control offset, top field (even rows), bottom field (odd rows), a
// start sequence (colours, contrast, area, field offsets) and a stop sequence naming itself.
QByteArray BuildSubPicture(const SSubPicture& pic, int* controlOffset = nullptr);

} // namespace ParlaTest
