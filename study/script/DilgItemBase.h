#pragma once
// What every dialogue row of a script column knows: its language, its dialogue and the
// material it comes from. A click on a column finds its row through this type.
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <cstdint>

namespace NmMtrlInfo {
class IMtrlInfo;
class IMtrlInfoFixed;
class IMtrlInfoHist;
} // namespace NmMtrlInfo

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {
namespace UiDrawDilgItemLrn {

class WDilgItemBase {
public:
    WDilgItemBase(int aLanguage, NmMtrlInfo::IMtrlInfo* aMtrlInfo, int aDilgIndx);

    int Language() const { return m_Language; }
    int DilgIndx() const { return m_DilgIndx; }

    // The line of the row's language as plain text; a blank for any other language.
    QString RowText() const;
    // The row's picture scaled to aDispWidth and tinted with aColor (0xAARRGGBB); a null
    // pixmap when the dialogue has none in this language.
    QPixmap RowPicture(int aDispWidth, uint32_t aColor) const;
    // The same for a screen of aDevicePixelRatio: aDispWidth stays in logical pixels, the
    // picture is scaled for the device pixels and shows at the size it has at ratio 1.
    QPixmap RowPicture(int aDispWidth, qreal aDevicePixelRatio, uint32_t aColor) const;
    // The dialogue's mark of aMarkType limited to the levels there are.
    int DiffLevel(int aMarkType) const;

protected:
    // The pixels a picture covers in the scene, rounded up so its row holds all of it.
    static QSize LogicalSize(const QPixmap& aPicture);
    // The outline of a picture's opaque pixels in the scene. The pixmap item's own outline
    // counts device pixels as scene pixels, so above ratio 1 a row would catch the clicks
    // meant for the rows below it.
    static QPainterPath LogicalShape(const QPixmap& aPicture);

    int m_Language;
    int m_DilgIndx;
    NmMtrlInfo::IMtrlInfo* m_pMtrlInfo;
    NmMtrlInfo::IMtrlInfoFixed* m_pMtrlInfoFixed;
    NmMtrlInfo::IMtrlInfoHist* m_pMtrlInfoHist;
};

// A row of extensive listening: black, blue while its dialogue plays.
class IDilgItemTimeBase : public WDilgItemBase {
public:
    using WDilgItemBase::WDilgItemBase;
    virtual void SetCurrent(bool aCurrent) = 0;
    virtual ~IDilgItemTimeBase() = default;
};

// A row of the dialogue modes, coloured by its dialogue's difficulty level.
class IDilgItemDiffBase : public WDilgItemBase {
public:
    using WDilgItemBase::WDilgItemBase;
    virtual void UpdateDiffColor() = 0;
    virtual ~IDilgItemDiffBase() = default;
};

// Colours of the extensive-listening rows.
const uint32_t kRowColorNormal = 0xFF000000u;
const uint32_t kRowColorCurrent = 0xFF0000FFu;

} // namespace UiDrawDilgItemLrn
} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
