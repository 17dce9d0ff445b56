#pragma once
// The translucent red block of an editor strip: the stretch of time the waveform shows.
class QImage;
class QPainter;

namespace NmPlay {
namespace NmThumbnail {

class CThumbDrawWaveBlck {
public:
    int SetRange(int aBeginMs, int aEndMs);
    // begin <= trunc(column / scale) <= end; the scale is above 0.
    bool HitTest(int aCol, double aScale) const;
    int Draw(QImage& aPicture, int aWidth, int aHeight, double aScale);
    // The same with a painter already open on the picture (and clipped where it is redrawn).
    int Draw(QPainter& aPainter, int aWidth, int aHeight, double aScale);
    int BeginMs() const { return m_BeginMs; }
    int EndMs() const { return m_EndMs; }

private:
    int m_BeginMs = -1;
    int m_EndMs = -1;
};

} // namespace NmThumbnail
} // namespace NmPlay
