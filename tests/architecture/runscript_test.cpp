// The program a newcomer starts with scripts/run is built alone: no test or benchmark is compiled
// before the window can appear.
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using ParlaTest::RunTool;

// Runs aScript in bash with scripts/common.sh sourced and its ROOT moved to a scratch folder that
// has an empty scripts/, so that the package check reads and marks nothing of the source tree.
// In aScript, $1 is the source tree and $2 the scratch folder.
ParlaTest::ToolResult RunInScratchRoot(const QString& aScript)
{
    QTemporaryDir root;
    if (!root.isValid())
        return {-1, {}, "no scratch folder"};
    return RunTool(
        QStringLiteral("bash"),
        {QStringLiteral("-c"),
         QStringLiteral("source \"$1/scripts/common.sh\" && ROOT=\"$2\" && mkdir -p \"$2/scripts\" && ") + aScript,
         QStringLiteral("bash"), QStringLiteral(PARLA_SOURCE_DIR), root.path()});
}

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

// A second start does not wait on the package database: a check that found everything installed
// is remembered until the package list (or the database) changes.
TEST(RunScript, ASecondStartSkipsThePackageCheck)
{
    const auto run = RunInScratchRoot(QStringLiteral(
        "queries=\"$2/queries\" && cp \"$1/scripts/packages.txt\" \"$2/scripts/\" && "
        // Everything reported installed: nothing is ever installed here.
        "dpkg-query() { echo queried >>\"$queries\"; for p in \"${@:3}\"; do echo \"$p install ok installed\"; "
        "done; } && "
        "ensure_packages && ensure_packages && touch \"$2/scripts/packages.txt\" && ensure_packages && "
        "cat \"$2/queries\""));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.out).count(QStringLiteral("queried")), 2) << run.out.toStdString();
}

// On a new machine most packages are missing, and dpkg-query fails for those: the script must go
// on to install them, not end in silence. A script's own extras (a "group:" line) come only when
// that script asks for them, and only they.
TEST(RunScript, AFirstStartInstallsWhatIsMissing)
{
    struct SCase {
        const char* group;
        const char* installed;
    };
    for (const SCase& c : {SCase{"", "sox"}, SCase{"walk", "xdotool"}}) {
        const auto run = RunInScratchRoot(
            QStringLiteral(
                "mkdir -p \"$2/bin\" && printf 'cmake\\n# a comment\\nsox # the tool\\nwalk: xdotool # for "
                "people\\nother: gdb\\n' >\"$2/scripts/packages.txt\" && "
                // As dpkg-query answers for one installed and the unknown packages.
                "dpkg-query() { echo 'cmake install ok installed'; echo 'dpkg-query: no packages found' >&2; "
                "return 1; } && "
                "for tool in apt-get sudo; do printf '#!/bin/sh\\n[ \"$(basename \"$0\")\" = sudo ] && exec "
                "\"$@\"\\n"
                "echo \"apt-get $*\"\\n' >\"$2/bin/$tool\"; chmod +x \"$2/bin/$tool\"; done && "
                "PATH=\"$2/bin:$PATH\" ensure_packages %1")
                .arg(QLatin1String(c.group)));
        ASSERT_EQ(run.exitCode, 0) << c.group << run.err.toStdString();
        const QString out = QString::fromUtf8(run.out);
        EXPECT_TRUE(out.contains(QStringLiteral("Installing: %1\n").arg(QLatin1String(c.installed))))
            << c.group << run.out.toStdString();
        EXPECT_TRUE(out.contains(
            QStringLiteral("apt-get install -y -q --no-install-recommends %1\n").arg(QLatin1String(c.installed))))
            << c.group << run.out.toStdString();
    }
}

} // namespace
