/*
 * Keeps the number of difficulty levels and a table with one colour per level; InitDiffColors
 * builds the table and GetDiffColor reads it.
 */
#include "foundation/app/DiffColor.h"

#include <vector>

int g_DiffLevelCount = 3;

namespace {

const int kMinDiffLevels = 1;
const int kMaxDiffLevels = 7;

// Empty until InitDiffColors: that is what "the table exists" means.
std::vector<QColor>& DiffColors()
{
    // A function-local static is constructed on first use, whatever order the files are
    // initialised in.
    static std::vector<QColor> colors;
    return colors;
}

} // namespace

void InitDiffColors(int aCount)
{
    const int n = qBound(kMinDiffLevels, aCount, kMaxDiffLevels);
    g_DiffLevelCount = n;

    std::vector<QColor>& colors = DiffColors();
    colors.clear();
    colors.push_back(QColor(Qt::black));
    if (n == 2) {
        colors.push_back(QColor(Qt::red));
    } else if (n == 3) {
        colors.push_back(QColor(Qt::red));
        colors.push_back(QColor(Qt::magenta));
    } else if (n >= 4) {
        // Black to red over levels 0..h, then red towards magenta over the rest.
        const int h = n / 2;
        for (int j = 1; j <= h; ++j)
            colors.push_back(QColor(j * 255 / h, 0, 0));
        // With n = 5, h is 2 and rest is 2, giving black, (127,0,0), (255,0,0), (255,0,127),
        // (255,0,255). Here 1 + h + rest always equals n, and rest is at least 1 whenever n is 4
        // or more, so it is never 0 as a divisor.
        const int rest = n - h - 1;
        for (int k = 1; k <= rest; ++k)
            colors.push_back(QColor(255, 0, 255 * k / rest));
    }
}

QColor GetDiffColor(short aLevel)
{
    const std::vector<QColor>& colors = DiffColors();
    // Both bounds are checked because g_DiffLevelCount is 3 before InitDiffColors runs, while the
    // table is still empty.
    if (aLevel < 0 || aLevel >= g_DiffLevelCount || aLevel >= static_cast<int>(colors.size()))
        return QColor(Qt::black);
    return colors[static_cast<size_t>(aLevel)];
}
