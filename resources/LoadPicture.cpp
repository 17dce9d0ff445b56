/*
 * Reads a picture and marks it as drawn at double density.
 */
#include "resources/LoadPicture.h"

#include "foundation/app/PictureFile.h"
#include "foundation/dbglog/DbgLog.h"

namespace NmResources {

namespace {
constexpr qreal kDrawnRatio = 2.0;
}

QPixmap LoadPicture(const QString& aPath)
{
    QPixmap picture = QPixmap::fromImage(ReadPicture(aPath));
    if (picture.isNull()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 0, "cannot read the picture %s\n",
                aPath.toUtf8().constData());
        return picture;
    }
    // Ratio 2 halves the laid-out size: a 256 by 256 file takes 128 by 128 logical pixels.
    picture.setDevicePixelRatio(kDrawnRatio);
    return picture;
}

} // namespace NmResources
