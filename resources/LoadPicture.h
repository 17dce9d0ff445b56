#pragma once

#include <QPixmap>
#include <QString>

namespace NmResources {

// Every picture is drawn at twice the size it is shown at (resources/images.table). Loaded with
// a plain QPixmap it would show at twice its size where the pixmap is used as it is (wizard
// banner, watermark, logo and background); this one keeps the shown size and stays sharp at a
// device pixel ratio of 2. A picture that cannot be read gives a null pixmap and a log line.
QPixmap LoadPicture(const QString& aPath);

} // namespace NmResources
