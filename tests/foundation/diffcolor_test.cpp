// Difficulty levels and their colours.
#include "foundation/app/DiffColor.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// The state before InitDiffColors is a process's first state: it is checked in a fresh run of
// this program, whatever the other tests have set up in this one.
TEST(DiffColor, BlackAndThreeLevelsBeforeInit)
{
    if (std::getenv("PARLA_DIFFCOLOR_FRESH") != nullptr) {
        EXPECT_EQ(g_DiffLevelCount, 3);
        for (short level = -1; level <= 3; ++level)
            EXPECT_EQ(GetDiffColor(level), QColor(Qt::black)) << level;
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("PARLA_DIFFCOLOR_FRESH", "1", 1);
        unsetenv("GTEST_SHUFFLE");
        execl(self.c_str(), self.c_str(), "--gtest_filter=DiffColor.BlackAndThreeLevelsBeforeInit",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the fresh run found colours or levels before InitDiffColors";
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
