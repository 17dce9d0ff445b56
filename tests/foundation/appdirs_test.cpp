// The program's folders: where they are and how they are made.
#include "foundation/app/AppDirs.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Checks how SetAppDirs and CheckCreateDir lay out and create the program's folders. SetAppDirs
// takes a program path, sets g_AppDir, g_UsrDataDir and g_EngineDir to it with a trailing
// separator, and creates "output", "materials" and "tmp" below it but not "images". The Get*
// helpers build every path by adding a fixed suffix to that root. CheckCreateDir turns backslashes
// into slashes, appends a separator and creates missing parents. The last test runs SetAppDirs
// unprivileged over a read-only program folder and reads the debug log back through LogLines.
TEST(AppDirs, SetAppDirsMakesTheRootsAndTheFoldersBelow)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // A program folder not made yet, given without its trailing separator.
    const QString prog = tmp.path() + QStringLiteral("/Parla vista/prog");
    SetAppDirs(prog);

    const QString root = prog + QLatin1Char('/');
    EXPECT_EQ(g_AppDir, root);
    EXPECT_EQ(g_UsrDataDir, root);
    EXPECT_EQ(g_EngineDir, root);
    // The empty name checks that the root itself was created.
    for (const char* dir : {"", "output", "materials", "tmp"})
        EXPECT_TRUE(QFileInfo(root + QLatin1String(dir)).isDir()) << dir;
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("images")));

    const struct {
        QString got;
        const char* below;
    } paths[] = {
        {GetAppDir(), ""},
        {GetEngineDir(), ""},
        {GetImagesDir(), "images/"},
        {GetMtrlDir(), "materials"},
        {GetTmpDir(), "tmp/"},
        {GetOutputDir(), "output/"},
        {GetAudioDllPath(), "AuralDeck.so"},
        {GetConvertDllPath(), "TranscodeKit.so"},
        {GetTxtSubDllPath(), "CaptionFeed.so"},
        {GetVobSubDllPath(), "DiscCaption.so"},
        {GetUsrInfoPath(), "UsrInfo.mgr"},
        {GetSettingPath(QStringLiteral("sta")), "Setting.sta"},
    };
    // Suffixes differ: "materials" has no trailing separator, while "images/", "tmp/" and
    // "output/" do.
    for (const auto& p : paths)
        EXPECT_EQ(p.got, root + QLatin1String(p.below));

    // Running again over existing folders changes nothing.
    SetAppDirs(root);
    // Passing the root with its separator already on must not double it.
    EXPECT_EQ(g_AppDir, root);
    EXPECT_TRUE(QFileInfo(GetMtrlDir()).isDir());
}

TEST(AppDirs, CheckCreateDirNormalisesAndMakesParents)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString base = tmp.path();
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {base + QStringLiteral("/a/b/c"), base + QStringLiteral("/a/b/c/")},
        {base + QStringLiteral("/d/"), base + QStringLiteral("/d/")},
        {base + QStringLiteral("\\e\\f"), base + QStringLiteral("/e/f/")},
        {base + QStringLiteral("/a"), base + QStringLiteral("/a/")},
    };
    // The cases share one folder tree, so the last input "/a" already exists from the first case;
    // it must still return 0 and be normalised.
    for (const auto& c : cases) {
        QString dir = c.in;
        EXPECT_EQ(CheckCreateDir(dir), 0);
        EXPECT_EQ(dir, c.out);
        EXPECT_TRUE(QFileInfo(c.out).isDir()) << c.out.toStdString();
    }
}

// Reads the log after the child has closed it; one string per line.
QStringList LogLines(const QString& path)
{
    const QString text = QString::fromUtf8(ParlaTest::ReadAll(path));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text that ends in a newline splits into a trailing empty string, e.g. "x\n" gives ["x", ""],
    // so it is dropped to count real lines.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(AppDirs, FolderThatCannotBeMadeIsLoggedOnceAndStartUpGoesOn)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string base = QFile::encodeName(tmp.path()).toStdString();
    ParlaTest::OpenFolderToEverybody(base);

    // A program folder that others may not write into, holding all but "materials".
    const QString prog = tmp.path() + QStringLiteral("/prog/");
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("output")));
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("tmp")));
    // With 0555 the child cannot create "materials", while "output" and "tmp" already exist and
    // need no write.
    ASSERT_EQ(chmod(QFile::encodeName(prog).constData(), 0555), 0);
    const QString logPath = tmp.path() + QStringLiteral("/appdbg.log");

    const int rc = ParlaTest::RunUnprivileged([&]() -> int {
        if (g_DbgLogMain.OpenLogFile(QFile::encodeName(logPath).constData()) != 0)
            return 1;
        SetAppDirs(prog);
        g_DbgLogMain.CloseLogFile();
        // The codes tell the failures apart: 1 means the log did not open, 2 means the paths came
        // out wrong.
        if (g_AppDir != prog || GetMtrlDir() != prog + QStringLiteral("materials"))
            return 2;
        return 0;
    });
    // Permissions are restored before the assertion so QTemporaryDir can still remove the tree if
    // it fails.
    chmod(QFile::encodeName(prog).constData(), 0755);
    ASSERT_EQ(rc, 0);

    EXPECT_FALSE(QFileInfo::exists(prog + QStringLiteral("materials")));
    const QStringList lines = LogLines(logPath);
    // Exactly one line, because only "materials" could not be made.
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.front(), QStringLiteral("Err: \t\t\t\tCheckCreateDir:: mkpath(aDir(") + prog +
                                 QStringLiteral("materials/) error."));
}

} // namespace
