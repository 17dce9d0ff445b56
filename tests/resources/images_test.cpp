// The pictures of the assembled program folder and the compiled-in wizard pictures: every name the
// code uses is there, loads, has the size its table row asks for and is not blank.
#include "resources/ImageNames.h"
#include "resources/LoadPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QTextStream>

#include <iterator>
#include <map>

namespace {

QString ImagesDir() { return QStringLiteral(PARLA_PROGRAM_DIR "images/"); }

// Where a picture's file is: the resource path as it is, a folder picture in the images folder.
QString PathOf(const QString& aName) { return aName.startsWith(QLatin1String(":/")) ? aName : ImagesDir() + aName; }

// The shown size of every row of resources/images.table, read independently of the build.
std::map<QString, QSize> ShownSizes()
{
    std::map<QString, QSize> sizes;
    QFile file(QStringLiteral(PARLA_SOURCE_DIR "resources/images.table"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    const QRegularExpression size(QStringLiteral("^(\\d+)(?:x(\\d+))?$"));
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        EXPECT_EQ(fields.size(), 3) << line.toStdString();
        const auto m = size.match(fields.value(1));
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        const int width = m.captured(1).toInt();
        const int height = m.captured(2).isEmpty() ? width : m.captured(2).toInt();
        sizes[fields.value(0)] = QSize(width, height);
    }
    return sizes;
}

QStringList AllNames()
{
    QStringList names;
    for (const char* name : NmResources::kImageNames)
        names << QString::fromLatin1(name);
    for (const char* name : NmResources::kResourceImageNames)
        names << QString::fromLatin1(name);
    return names;
}

bool HasVisiblePixel(const QImage& aImage)
{
    const QImage argb = aImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                return true;
    return false;
}

class Images : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "images_test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

TEST_F(Images, EveryNameLoadsAtTwiceItsShownSize)
{
    const auto sizes = ShownSizes();
    for (const QString& name : AllNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPixmap picture(PathOf(name));
        ASSERT_FALSE(picture.isNull());
        const auto row = sizes.find(name);
        ASSERT_NE(row, sizes.end()) << "no row in images.table";
        EXPECT_EQ(picture.size(), row->second * 2);
        EXPECT_TRUE(HasVisiblePixel(picture.toImage())) << "rendered blank";
    }
}

// The list the code uses, the table the build renders and the folder it fills agree: a name only
// in the table would be a picture the code never asks for, a file only in the folder a leftover.
TEST_F(Images, ListTableAndFolderHoldTheSameNames)
{
    const QStringList names = AllNames();
    const QSet<QString> listed(names.begin(), names.end());
    EXPECT_EQ(listed.size(), names.size()) << "a name is listed twice";

    QSet<QString> tabled;
    for (const auto& row : ShownSizes())
        tabled.insert(row.first);
    EXPECT_EQ(tabled, listed);

    QSet<QString> inFolder;
    for (const QString& file : QDir(ImagesDir()).entryList({QStringLiteral("*.png")}, QDir::Files))
        inFolder.insert(file);
    QSet<QString> folderNames;
    for (const char* name : NmResources::kImageNames)
        folderNames.insert(QString::fromLatin1(name));
    EXPECT_EQ(inFolder, folderNames);
}

TEST_F(Images, TheIconSetLicenceLiesBesideThePictures)
{
    for (const char* file : {"breeze-icons.copyright", "LGPL-3", "GPL-3"}) {
        QFile licence(ImagesDir() + QLatin1String(file));
        ASSERT_TRUE(licence.open(QIODevice::ReadOnly)) << file;
        EXPECT_GT(licence.size(), 0) << file;
    }
}

TEST_F(Images, LoadPictureKeepsTheShownSize)
{
    const auto sizes = ShownSizes();
    for (const QString& name : {QStringLiteral(":/images/logo1.png"), QStringLiteral(":/images/watermark2.png"),
                                QStringLiteral("banner.png"), QStringLiteral("platform.png")}) {
        SCOPED_TRACE(name.toStdString());
        const QPixmap picture = NmResources::LoadPicture(PathOf(name));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), sizes.at(name));
    }
    EXPECT_TRUE(NmResources::LoadPicture(ImagesDir() + QStringLiteral("no_such_picture.png")).isNull());
}

} // namespace
