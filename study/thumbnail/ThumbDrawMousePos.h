#pragma once
// The dotted line under the mouse. Moving it rewrites two pixel columns of the strip's
// picture in place: the old one from the clean copy, the new one dotted. No painter is
// opened and nothing is allocated, so a mouse move costs next to nothing.
class QImage;

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawMousePos {
public:
    // aCol: a column, or -1 for none.
    int SetHoverCol(int aCol);
    int HoverCol() const { return m_HoverCol; }
    // aPicture and aClean: the picture and its copy before any hover line, same size.
    int Draw(QImage& aPicture, const QImage& aClean, int aWidth, int aHeight);

private:
    int m_HoverCol = -1;
    int m_DrawnCol = -1;
};

} // namespace NmThumbnail
} // namespace NmPlay
