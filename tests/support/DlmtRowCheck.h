#pragma once
// What a delimiter row of a script column draws across: its line against the text of its
// labels, the labels against each other and the lower label against the row that follows.
#include <QGraphicsScene>

#include <string>
#include <vector>

namespace ParlaTest {

// One delimiter row laid out alone at top 10 of a script column 200 high.
struct SDlmtRowCase {
    const char* what;
    int dlmt;
    int columnWidth;
};
const std::vector<SDlmtRowCase>& DlmtRowCases();
const int kDlmtRowTop = 10;
const int kDlmtColumnHeight = 200;
// The gap the pane leaves below a row before the next one.
const int kDlmtRowGap = 10;

// aScene holds one delimiter row (its line and labels) and nothing else; the next row of the
// pane would start at aNextRowTop. One text per overlap found, empty when nothing overlaps.
std::vector<std::string> DlmtRowOverlaps(const QGraphicsScene& aScene, double aNextRowTop);

} // namespace ParlaTest
