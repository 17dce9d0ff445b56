// The program's pictures: read as PNG by Qt's own reader, without the image-format plugins.
#include "foundation/app/PictureFile.h"

#include "support/AudioFixtures.h"
#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// ffmpeg arguments for a single frame of solid red from the lavfi colour source, sized as aSize,
// for example "72x48".
QStringList Frame(const char* aSize)
{
    return {QStringLiteral("-f"),        QStringLiteral("lavfi"),
            QStringLiteral("-i"),        QStringLiteral("color=c=red:s=%1").arg(QLatin1String(aSize)),
            QStringLiteral("-frames:v"), QStringLiteral("1")};
}

bool ImageFormatPluginLoaded()
{
    // Looks for a library under an "imageformats" folder in this process's memory map; where /proc
    // cannot be read, it reports none.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

class PictureFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ParlaTest::EnsureGuiApp();
        ASSERT_TRUE(m_Dir.isValid());
        ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(Path("picture.png"), Frame("72x48")));
        ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(Path("photo.jpg"), Frame("16x16")));
        // JPEG bytes under a .png name, so a reader that judges by extension alone would be
        // caught.
        ASSERT_TRUE(QFile::copy(Path("photo.jpg"), Path("photo.png")));
    }
    QString Path(const char* aName) const { return m_Dir.filePath(QLatin1String(aName)); }

    QTemporaryDir m_Dir;
};

TEST_F(PictureFile, ReadsAPngWithoutLoadingAnImageFormatPlugin)
{
    const QImage picture = ReadPicture(Path("picture.png"));
    EXPECT_EQ(picture.size(), QSize(72, 48));
    EXPECT_GT(picture.pixelColor(10, 10).red(), 240);
    const QIcon icon = PictureIcon(Path("picture.png"));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(72, 48)});
    // This check has to come before the JPEG load below, because that load maps a plugin into the
    // process and it stays mapped.
    EXPECT_FALSE(ImageFormatPluginLoaded());

    // Qt's reader told nothing would have loaded them, which is what the check above guards.
    EXPECT_FALSE(QImage(Path("photo.jpg")).isNull());
    EXPECT_TRUE(ImageFormatPluginLoaded());
}

TEST_F(PictureFile, WhatIsNoPngGivesNothing)
{
    // A missing file, JPEG bytes named .png, and a real JPEG must each give a null image and a
    // null icon.
    for (const char* name : {"missing.png", "photo.png", "photo.jpg"}) {
        EXPECT_TRUE(ReadPicture(Path(name)).isNull()) << name;
        EXPECT_TRUE(PictureIcon(Path(name)).isNull()) << name;
    }
}

} // namespace
