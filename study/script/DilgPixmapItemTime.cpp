#include "study/script/DilgPixmapItemTime.h"

#include <QCursor>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

WDilgPixmapItemTime::WDilgPixmapItemTime(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx,
                                         int aDispWidth, QGraphicsItem* aParent)
    : QGraphicsPixmapItem(aParent),
      IDilgItemTimeBase(aLanguage, aMtrlInfo, aDilgIndx),
      m_DispWidth(aDispWidth),
      m_PictureHeight(0),
      m_PictureWidth(0)
{
    setCursor(Qt::PointingHandCursor);
    Draw(kRowColorNormal);
}

void WDilgPixmapItemTime::Draw(uint32_t aColor)
{
    const QPixmap picture = RowPicture(m_DispWidth, aColor);
    setPixmap(picture);
    m_PictureHeight = picture.height();
    m_PictureWidth = picture.width();
}

void WDilgPixmapItemTime::SetCurrent(bool aCurrent)
{
    Draw(aCurrent ? kRowColorCurrent : kRowColorNormal);
}

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
