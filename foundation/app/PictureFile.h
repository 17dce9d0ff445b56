#pragma once
// The program's pictures are PNG files. Qt's image reader, not told the format, first loads and
// asks every installed image-format plugin (GIF, ICO, JPEG and their libraries) whether it reads
// the file; at start-up that cost the main window as much as decoding all its icons.
#include <QIcon>
#include <QImage>
#include <QString>

// The picture, read by Qt's built-in PNG reader alone; a null image if it cannot be read.
QImage ReadPicture(const QString& aPath);
// The same as an icon; a null icon if the picture cannot be read.
QIcon PictureIcon(const QString& aPath);
