#include "study/script/DilgItemBase.h"

#include "foundation/app/DiffColor.h"
#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"

#include <QBitmap>
#include <QImage>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

WDilgItemBase::WDilgItemBase(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx)
    : m_Language(aLanguage), m_DilgIndx(aDilgIndx), m_pMtrlInfo(aMtrlInfo),
      m_pMtrlInfoFixed(aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr),
      m_pMtrlInfoHist(aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr)
{}

QString WDilgItemBase::RowText() const
{
    if (m_pMtrlInfoFixed && m_Language == 1)
        return m_pMtrlInfoFixed->getDilgOrigTxt(m_DilgIndx);
    if (m_pMtrlInfoFixed && m_Language == 2)
        return m_pMtrlInfoFixed->getDilgTranTxt(m_DilgIndx);
    return QStringLiteral(" ");
}

QPixmap WDilgItemBase::RowPicture(int aDispWidth, uint32_t aColor) const { return RowPicture(aDispWidth, 1.0, aColor); }

QPixmap WDilgItemBase::RowPicture(int aDispWidth, qreal aDevicePixelRatio, uint32_t aColor) const
{
    if (!m_pMtrlInfoFixed || (m_Language != 1 && m_Language != 2) || aDispWidth <= 0)
        return QPixmap();
    // Scaled once, straight to the device pixels: a picture made for the logical width and
    // stretched by the painter would be soft.
    const qreal ratio = aDevicePixelRatio > 0 ? aDevicePixelRatio : 1.0;
    const int deviceWidth = std::max(1, int(aDispWidth * ratio));
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    const int rc =
        m_Language == 1
            ? m_pMtrlInfoFixed->getDilgOrigBitmapColor(m_DilgIndx, deviceWidth, &aColor, &pixels, &width, &height)
            : m_pMtrlInfoFixed->getDilgTranBitmapColor(m_DilgIndx, deviceWidth, &aColor, &pixels, &width, &height);
    if (rc != 0 || !pixels || width <= 0 || height <= 0) {
        // -1: the dialogue has no picture in this language, an ordinary case.
        if (rc != 0 && rc != -1)
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrl, 0,
                    "dialogue %d language %d: picture failed with 0x%x", m_DilgIndx, m_Language, rc);
        return QPixmap();
    }
    // The pixels belong to the material until its next picture request. A pixmap made from an
    // image of the native format shares that image's pixels, so it gets a copy of its own:
    // otherwise the next row's picture would be drawn into this one.
    const QImage image(reinterpret_cast<const uchar*>(pixels), width, height, width * 4,
                       NmMtrlInfoCommon::CVobSubImageFastStretch::kImageFormat);
    QPixmap picture = QPixmap::fromImage(image.copy());
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QSize WDilgItemBase::LogicalSize(const QPixmap& aPicture)
{
    const QSizeF size = aPicture.deviceIndependentSize();
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QPainterPath WDilgItemBase::LogicalShape(const QPixmap& aPicture)
{
    QPainterPath shape;
    if (aPicture.isNull())
        return shape;
    shape.addRegion(QRegion(aPicture.mask()));
    const qreal ratio = aPicture.devicePixelRatio();
    return ratio == 1.0 ? shape : QTransform::fromScale(1 / ratio, 1 / ratio).map(shape);
}

int WDilgItemBase::DiffLevel(int aMarkType) const
{
    if (!m_pMtrlInfoHist)
        return 0;
    const int mark = m_pMtrlInfoHist->getDilgMark(aMarkType, m_DilgIndx);
    return mark > g_DiffLevelCount - 1 ? g_DiffLevelCount - 1 : mark;
}

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
