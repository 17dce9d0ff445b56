#pragma once
// Where the side columns of the script panes paint, at any device pixel ratio: one set of rows
// laid out in a column 40 wide and the pixels each scan line crosses, in logical pixels.
#include <QImage>
#include <QWidget>

#include <utility>
#include <vector>

namespace ParlaTest {

const int kSideColumnWidth = 40;
const int kSideColumnHeight = 160;

// The rows every case paints, as the pane hands them over (a column stores them 2 px lower):
// dialogue 0 at 10-40, delimiter 0 at 50-86, dialogue 1 at 90-120.
struct SSideRow {
    bool dlmt;
    int indx, top, bottom;
};
const std::vector<SSideRow>& SideColumnRows();

struct SSideScan {
    const char* what;
    bool positionColumn; // the learning panes' position column, else the dialogue-number column
    bool horizontal;     // along a pixel row at `line`, else along a pixel column
    int line;
    int from, to;                             // the stretch of the scan line looked at
    std::vector<std::pair<int, int>> painted; // closed ranges painted at ratio 1
};
// Both columns with their marker on dialogue 1.
const std::vector<SSideScan>& SideColumnScans();

// aWidget painted without its background into an image of its own device pixel ratio.
QImage PaintWithoutBackground(QWidget& aWidget);
// The device pixels painted on the logical scan line of aScan, at device line `line * ratio +
// aSub`; and what they are at ratio aRatio when every logical pixel covers aRatio device pixels.
std::vector<int> PaintedAlong(const QImage& aImage, const SSideScan& aScan, int aSub);
std::vector<int> ExpectedAlong(const SSideScan& aScan, int aRatio);

} // namespace ParlaTest
