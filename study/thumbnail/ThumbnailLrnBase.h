#pragma once
// The base of the thumbnail strips of the learning play frames: the strip picture pipeline, a
// resize rebuilding the picture, and the pin that marks the play position.
#include "study/thumbnail/ThumbnailBase.h"

class QPainter;

namespace NmPlay {
namespace NmThumbnail {

class WThumbnailLrnBase : public WThumbnailBase {
    Q_OBJECT
public:
    explicit WThumbnailLrnBase(QWidget* aParent = nullptr);
    ~WThumbnailLrnBase() override;

protected:
    void DrawPosPin(QPainter& aPainter, int aMs, int aHeight) const;
};

} // namespace NmThumbnail
} // namespace NmPlay
