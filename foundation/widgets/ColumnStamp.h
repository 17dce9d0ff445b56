#pragma once
// A drawing a few columns wide over a picture's full height (a delimiter tick, a dialogue edge),
// made once and then copied to each column it stands at: stroking its lines and triangles again
// for each of hundreds of columns costs more than the rest of the picture.
#include <QImage>
#include <QRgb>

#include <functional>

class QPainter;

namespace UIBase {

class CColumnStamp {
public:
    // The drawing reaches at most aLeft columns left of its column and aWidth - aLeft - 1 right.
    CColumnStamp(int aLeft, int aWidth);

    // The pixels aPaint (painter, aCol) gives on aPainter's image aHeight pixels high: aPaint is
    // asked again only for a new aKey, height or ratio, and asked straight where a copy could not
    // land on whole device pixels (a ratio that is not whole, a transformed painter).
    void Draw(QPainter& aPainter, int aCol, int aHeight, QRgb aKey, const std::function<void(QPainter&, int)>& aPaint);

private:
    const int m_Left;
    const int m_Width;
    QImage m_Stamp;
    QRgb m_Key = 0;
    int m_Height = -1;
    int m_Dpr = 0;
};

} // namespace UIBase
