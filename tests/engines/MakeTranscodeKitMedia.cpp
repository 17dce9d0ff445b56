// Makes the conversion engine tests' media into the folder given as the only argument, unless
// they were made there after this program was built.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "TranscodeKitMedia.h"
#include "support/Tools.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QFileInfo stamp(ParlaTest::TranscodeKitMediaStamp(dir));
    const QFileInfo self(QFile::symLinkTarget("/proc/self/exe"));
    if (stamp.exists() && stamp.lastModified() >= self.lastModified())
        return 0;
    QDir(dir).removeRecursively();
    if (!QDir().mkpath(dir) || !ParlaTest::MakeTranscodeKitMedia(dir)) {
        std::fprintf(stderr, "could not make the media in %s\n", argv[1]);
        return 1;
    }
    return ParlaTest::WriteAll(stamp.filePath(), "") ? 0 : 1;
}
