// Path splitting and string conversions.
#include "foundation/files/PathText.h"
#include "foundation/files/StrConv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Each row holds a path and what GetDirOfPath, GetFileNameOfPath, GetPathNoExt and GetExtOfPath
// must return for it.
struct PathCase {
    const char* path;
    const char* dir;
    const char* fileName;
    const char* noExt;
    const char* ext;
};

// A leading root separator is not kept as a folder, so "/file" has an empty folder. A trailing
// separator leaves an empty name. A final dot with nothing after it is cut from the name and gives
// an empty extension.
const PathCase kPathCases[] = {
    {"/a/b.mf2", "/a", "b.mf2", "/a/b", "mf2"},
    {"C:\\a\\b.mf2", "C:\\a", "b.mf2", "C:\\a\\b", "mf2"},
    {"C:/a/b.mf2", "C:/a", "b.mf2", "C:/a/b", "mf2"},
    // A bare file name: no folder, the whole text is the name.
    {"b.mf2", "", "b.mf2", "b", "mf2"},
    {"movie", "", "movie", "movie", ""},
    // A dot in a folder name is no extension.
    {"/a.b/file", "/a.b", "file", "/a.b/file", ""},
    {"C:\\a.b\\file", "C:\\a.b", "file", "C:\\a.b\\file", ""},
    // Mixed separators: the last one of either kind counts.
    {"/a/b\\c.x", "/a/b", "c.x", "/a/b\\c", "x"},
    {"/a\\b/c.x", "/a\\b", "c.x", "/a\\b/c", "x"},
    {"/a/b.tar.gz", "/a", "b.tar.gz", "/a/b.tar", "gz"},
    {"/a/b.", "/a", "b.", "/a/b", ""},
    {"/a/dir/", "/a/dir", "", "/a/dir/", ""},
    {"/file", "", "file", "/file", ""},
    {"", "", "", "", ""},
};

TEST(PathText, SplitsPathsIntoFolderNameAndExtension)
{
    for (const PathCase& c : kPathCases) {
        const QString path = QString::fromUtf8(c.path);
        // Names the path in any failure, since a single loop runs every row.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetDirOfPath(path), QString::fromUtf8(c.dir));
        EXPECT_EQ(GetFileNameOfPath(path), QString::fromUtf8(c.fileName));
        EXPECT_EQ(GetPathNoExt(path), QString::fromUtf8(c.noExt));
        EXPECT_EQ(GetExtOfPath(path), QString::fromUtf8(c.ext));
    }
}

TEST(PathText, NameWithoutExtensionOfAFile)
{
    // How material names are made from media files.
    EXPECT_EQ(GetPathNoExt(GetFileNameOfPath(QStringLiteral("/m/films.v2/Movie One.avi"))),
              QStringLiteral("Movie One"));
    EXPECT_EQ(GetPathNoExt(GetFileNameOfPath(QStringLiteral("/m/films.v2/Movie"))), QStringLiteral("Movie"));
}

TEST(PathText, NormalisesSeparatorsAndTrailingSeparator)
{
    const struct {
        const char* in;
        const char* toSlash;
        const char* appended;
    } cases[] = {
        {"C:\\a\\b", "C:/a/b", "C:\\a\\b/"},
        {"/a/b", "/a/b", "/a/b/"},
        {"/a/", "/a/", "/a/"},
        {"C:\\a\\", "C:/a/", "C:\\a\\"},
        {"", "", "/"},
    };
    // ToBackSlash turns each backslash into '/'. AppendBackSlash adds '/' only where the text does
    // not already end in either separator; empty text gets "/".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        QString s = QString::fromUtf8(c.in);
        ToBackSlash(s);
        EXPECT_EQ(s, QString::fromUtf8(c.toSlash));
        // ToBackSlash changed s in place, so the append is checked on the original text again.
        s = QString::fromUtf8(c.in);
        AppendBackSlash(s);
        EXPECT_EQ(s, QString::fromUtf8(c.appended));
    }
}

TEST(StrConv, EightBitTextIsUtf8)
{
    // Characters beyond Latin-1 and of different UTF-8 lengths, so any 8-bit conversion other than
    // UTF-8 shows up as a mismatch.
    const QString text = QStringLiteral("/m/日本語/Ölçü ü €.mf2");
    const std::string utf8 = text.toUtf8().toStdString();
    EXPECT_EQ(QStr2Str(text), utf8);
    EXPECT_EQ(WStr2Str(text.toStdU16String().c_str()), utf8);
    // A null wide pointer gives an empty string rather than failing.
    EXPECT_EQ(WStr2Str(nullptr), std::string());
    EXPECT_EQ(QStr2WStr(text), text.toStdU16String());
    EXPECT_EQ(QStr2Str(QString()), std::string());
}

// Qt writes the file under a non-Latin-1 name, and plain fopen must then find it through the bytes
// QStr2Str gives for the same path.
TEST(StrConv, EightBitPathOpensAFileBeyondLatin1)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString path = tmp.path() + QStringLiteral("/字幕 ü.srt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();

    FILE* fp = std::fopen(QStr2Str(path).c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(std::fgetc(fp), 'x');
    std::fclose(fp);
}

} // namespace
