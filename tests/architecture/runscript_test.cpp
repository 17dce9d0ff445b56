// The program a newcomer starts with scripts/run is built alone: no test or benchmark is compiled
// before the window can appear.
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using ParlaTest::RunTool;

TEST(RunScript, BuildsOnlyWhatTheProgramFolderNeeds)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString source = QStringLiteral(PARLA_SOURCE_DIR);
    const auto configured = RunTool(QStringLiteral("bash"),
                                    {QStringLiteral("-c"),
                                     QStringLiteral("source \"$1/scripts/common.sh\" && "
                                                    "configure_program_tree \"$2\""),
                                     QStringLiteral("bash"), source, tree.path()},
                                    300000);
    ASSERT_EQ(configured.exitCode, 0) << configured.err.toStdString();

    // Every command a build of the program runs, without running any.
    const auto plan = RunTool(QStringLiteral("ninja"), {QStringLiteral("-C"), tree.path(), QStringLiteral("-t"),
                                                        QStringLiteral("commands"), QStringLiteral("all")});
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    const QString steps = QString::fromUtf8(plan.out);
    for (const char* needed : {"program/Parlavista", "program/AuralDeck.so", "program/TranscodeKit.so",
                               "program/CaptionFeed.so", "program/DiscCaption.so", "rsvg-convert", "program/help/"})
        EXPECT_TRUE(steps.contains(QLatin1String(needed))) << needed;
    for (const char* unwanted : {"/tests/", "/benchmarks/", "gtest", "libbenchmark"})
        EXPECT_FALSE(steps.contains(QLatin1String(unwanted))) << unwanted;

    // A second start does not configure again, and builds the program's target alone.
    const auto again = RunTool(QStringLiteral("bash"), {QStringLiteral("-c"),
                                                        QStringLiteral("source \"$1/scripts/common.sh\" && "
                                                                       "cmake() { echo \"cmake $*\"; } && "
                                                                       "build_program \"$2\""),
                                                        QStringLiteral("bash"), source, tree.path()});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    const QString calls = QString::fromUtf8(again.out).trimmed();
    EXPECT_FALSE(calls.contains(QLatin1String(" -S "))) << calls.toStdString();
    EXPECT_TRUE(calls.startsWith(QStringLiteral("cmake --build ") + tree.path())) << calls.toStdString();
    EXPECT_TRUE(calls.endsWith(QLatin1String("--target Parlavista"))) << calls.toStdString();
}

} // namespace
