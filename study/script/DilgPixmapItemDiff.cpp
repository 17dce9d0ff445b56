#include "study/script/DilgPixmapItemDiff.h"

#include "foundation/app/DiffColor.h"

#include <QCursor>

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

WDilgPixmapItemDiff::WDilgPixmapItemDiff(int aMarkType, int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo,
                                         int aDilgIndx, int aDispWidth, QGraphicsItem* aParent)
    : QGraphicsPixmapItem(aParent),
      IDilgItemDiffBase(aLanguage, aMtrlInfo, aDilgIndx),
      m_DispWidth(aDispWidth),
      m_PictureHeight(0),
      m_PictureWidth(0),
      m_MarkType(aMarkType)
{
    setCursor(Qt::PointingHandCursor);
    UpdateDiffColor();
}

void WDilgPixmapItemDiff::UpdateDiffColor()
{
    if (m_MarkType == 0)
        return;
    const QPixmap picture = RowPicture(m_DispWidth, GetDiffColor(short(DiffLevel(m_MarkType))).rgba());
    setPixmap(picture);
    m_PictureHeight = picture.height();
    m_PictureWidth = picture.width();
}

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
