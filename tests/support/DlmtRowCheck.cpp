/*
 * Checks a scene that holds one delimiter row for vertical overlaps. Each text item becomes a band
 * less its document margin, and each line item a band widened by half its pen. The check then
 * reports line-against-label overlaps, overlaps between labels adjacent in top order, and a label
 * reaching past the next row's top. It also holds the fixed list of layout cases.
 */
#include "support/DlmtRowCheck.h"

#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QTextDocument>

#include <algorithm>
#include <sstream>

namespace ParlaTest {

namespace {

// A vertical span in scene coordinates, with a name for the report.
struct SBand {
    std::string what;
    double top, bottom;
};

// The pixel rows a label's text may take: its rectangle less the document's margin.
SBand TextBand(const QGraphicsTextItem& aLabel)
{
    const double margin = aLabel.document()->documentMargin();
    const QRectF r = aLabel.mapRectToScene(aLabel.boundingRect());
    return SBand{"label \"" + aLabel.toPlainText().toStdString() + "\"", r.top() + margin, r.bottom() - margin};
}

// Comparisons are strict, so bands that only touch, such as 10..20 and 20..30, do not overlap.
bool Overlap(const SBand& a, const SBand& b) { return a.top < b.bottom && b.top < a.bottom; }

std::string Describe(const SBand& a, const SBand& b)
{
    std::ostringstream out;
    out << a.what << " (" << a.top << ".." << a.bottom << ") overlaps " << b.what << " (" << b.top << ".." << b.bottom
        << ")";
    return out.str();
}

} // namespace

const std::vector<SDlmtRowCase>& DlmtRowCases()
{
    // Width 70 is narrow enough to wrap the labels, while 380 lets them stay on one line.
    static const std::vector<SDlmtRowCase> cases = {
        {"the start of the first paragraph", -1, 380},
        {"between paragraphs 1 and 2", 0, 380},
        {"between paragraphs 9 and 10", 8, 380},
        {"the start of the first paragraph, wrapped in a narrow column", -1, 70},
        {"between paragraphs 1 and 2, wrapped in a narrow column", 0, 70},
    };
    return cases;
}

std::vector<std::string> DlmtRowOverlaps(const QGraphicsScene& aScene, double aNextRowTop)
{
    std::vector<SBand> labels;
    std::vector<SBand> lines;
    // Items that are neither text nor line items are ignored.
    for (QGraphicsItem* item : aScene.items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            labels.push_back(TextBand(*text));
        else if (auto* line = dynamic_cast<QGraphicsLineItem*>(item)) {
            const QLineF l(line->mapToScene(line->line().p1()), line->mapToScene(line->line().p2()));
            const double half = line->pen().widthF() / 2;
            // A horizontal line at y 50 with a pen of width 2 gives the band 49..51.
            lines.push_back(SBand{"line", std::min(l.y1(), l.y2()) - half, std::max(l.y1(), l.y2()) + half});
        }
    }
    std::vector<std::string> found;
    // A scene without a line or without labels is reported as a finding, so the test fails instead
    // of passing with an empty list.
    if (labels.empty() || lines.empty()) {
        found.push_back("no delimiter row in the scene");
        return found;
    }
    // After sorting, only labels adjacent in top order are compared with each other.
    std::sort(labels.begin(), labels.end(), [](const SBand& a, const SBand& b) { return a.top < b.top; });
    for (const SBand& line : lines)
        for (const SBand& label : labels)
            if (Overlap(line, label))
                found.push_back(Describe(line, label));
    for (size_t i = 1; i < labels.size(); ++i)
        if (Overlap(labels[i - 1], labels[i]))
            found.push_back(Describe(labels[i - 1], labels[i]));
    const SBand next{"the next row", aNextRowTop, aNextRowTop + 1};
    // Only the label that starts lowest is checked: a bottom of 121 against a next row at 120 is
    // reported. The 1-pixel band serves the message only.
    if (labels.back().bottom > aNextRowTop)
        found.push_back(Describe(labels.back(), next));
    return found;
}

} // namespace ParlaTest
