#pragma once
// The zoom of the waveform composites: slider value to milliseconds per pixel.

namespace NmDisplayAudio {
namespace NmComm {

// Milliseconds per pixel of slider value aValue (20..100) for an editor aWidth pixels wide on a
// material of aDurationMs (0: unknown): a short material fills the view; at least 5.
int ZoomMsPerPixel(int aValue, int aWidth, int aDurationMs);

} // namespace NmComm
} // namespace NmDisplayAudio
