/*
 * Reads PNG pictures with Qt's PNG reader alone and returns them as images or icons, null when
 * reading fails.
 */
#include "foundation/app/PictureFile.h"

#include <QImageReader>
#include <QPixmap>

QImage ReadPicture(const QString& aPath)
{
    QImageReader reader(aPath, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon PictureIcon(const QString& aPath)
{
    const QImage picture = ReadPicture(aPath);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}
