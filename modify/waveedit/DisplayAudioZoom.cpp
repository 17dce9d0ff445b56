/*
 * Slider value maps cubically from 5 ms per pixel at 20 to 50 at 100, e.g. 60 gives 14. A material
 * shorter than the view gets duration / width + 1 instead: 10000 ms across 1000 pixels gives 11.
 * The result is never below 5.
 */
#include "modify/waveedit/DisplayAudioZoom.h"

#include <algorithm>

namespace NmDisplayAudio {
namespace NmComm {

int ZoomMsPerPixel(int aValue, int aWidth, int aDurationMs)
{
    const double v = aValue;
    int ms = int(5 + 45 * (v * v * v - 20.0 * 20 * 20) / (100.0 * 100 * 100 - 20.0 * 20 * 20));
    if (aDurationMs != 0 && aWidth > 0 && int64_t(aDurationMs) < int64_t(aWidth) * ms)
        ms = aDurationMs / aWidth + 1;
    return std::max(ms, 5);
}

} // namespace NmComm
} // namespace NmDisplayAudio
