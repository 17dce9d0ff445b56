#pragma once
// The thumbnail strip of the dialogue play frame: a click on a dialogue asks to go there.
#include "study/thumbnail/ThumbnailLrnBase.h"

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawDilgLrnDilg;

class WThumbnailLrnDilg : public WThumbnailLrnBase {
    Q_OBJECT
public:
    explicit WThumbnailLrnDilg(QWidget* aParent = nullptr);
    ~WThumbnailLrnDilg() override;

    int Redraw(int aLevel) override;
    // The dialogue the pin stands at; recomposes the picture.
    int SetCurPos(int aDilgIndx);
    int CurPos() const { return m_CurDilgIndx; }

signals:
    void sigThumbnailDilgIndxClicked(int a_DilgIndx);

protected:
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;

private:
    CThumbDrawDilgLrnDilg* DrawDilg() const;

    int m_CurDilgIndx = -1;
};

} // namespace NmThumbnail
} // namespace NmPlay
