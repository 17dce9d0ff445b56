// Difficulty levels and their colours.
#include "foundation/app/DiffColor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// Kept first: it needs a process where InitDiffColors has not run yet.
TEST(DiffColor, BlackAndThreeLevelsBeforeInit)
{
    EXPECT_EQ(g_DiffLevelCount, 3);
    for (short level = -1; level <= 3; ++level)
        EXPECT_EQ(GetDiffColor(level), QColor(Qt::black)) << level;
}

TEST(DiffColor, ColoursPerLevelCount)
{
    const Rgb black{0, 0, 0}, red{255, 0, 0}, magenta{255, 0, 255};
    const struct {
        int asked;
        std::vector<Rgb> colours;
    } cases[] = {
        {-5, {black}},
        {0, {black}},
        {1, {black}},
        {2, {black, red}},
        {3, {black, red, magenta}},
        {4, {black, {127, 0, 0}, red, magenta}},
        {5, {black, {127, 0, 0}, red, {255, 0, 127}, magenta}},
        {6, {black, {85, 0, 0}, {170, 0, 0}, red, {255, 0, 127}, magenta}},
        {7, {black, {85, 0, 0}, {170, 0, 0}, red, {255, 0, 85}, {255, 0, 170}, magenta}},
        {9, {black, {85, 0, 0}, {170, 0, 0}, red, {255, 0, 85}, {255, 0, 170}, magenta}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        InitDiffColors(c.asked);
        const int n = static_cast<int>(c.colours.size());
        ASSERT_EQ(g_DiffLevelCount, n);
        for (int level = 0; level < n; ++level) {
            const Rgb& want = c.colours[static_cast<size_t>(level)];
            EXPECT_EQ(GetDiffColor(static_cast<short>(level)), QColor(want.r, want.g, want.b, 255)) << level;
        }
        // Outside the levels: black.
        EXPECT_EQ(GetDiffColor(static_cast<short>(n)), QColor(Qt::black));
        EXPECT_EQ(GetDiffColor(-1), QColor(Qt::black));
    }
}

TEST(DiffColor, LevelCountRaisedBehindTheTableGivesBlack)
{
    // Readers take g_DiffLevelCount as it stands; a count set without a table must not read
    // past the colours.
    InitDiffColors(2);
    g_DiffLevelCount = 7;
    EXPECT_EQ(GetDiffColor(1), QColor(Qt::red));
    EXPECT_EQ(GetDiffColor(5), QColor(Qt::black));
    InitDiffColors(6);
}

} // namespace
