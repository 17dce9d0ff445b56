#pragma once
// The waveform picture of a waveform editor: reads the PCM of one window of time through the
// audio engine's decoder, keeps the smallest and largest sample of each pixel column, maps them
// to rows with an automatic gain and paints the column spans into 32-bit pixel buffers.
#include <cstdint>
#include <vector>

namespace NmDll {
namespace NmAudioDll {
class IAudioProvider;
}
} // namespace NmDll

namespace NmDisplayAudio {
namespace NmComm {

class CAudioDrawWaveform {
public:
    // Takes a decoder from the audio engine; without an engine every column stays flat.
    CAudioDrawWaveform();
    // Takes aProvider (may be null) instead, with the same ownership: Uninit and Release(1).
    explicit CAudioDrawWaveform(NmDll::NmAudioDll::IAudioProvider* aProvider);
    ~CAudioDrawWaveform();
    CAudioDrawWaveform(const CAudioDrawWaveform&) = delete;
    CAudioDrawWaveform& operator=(const CAudioDrawWaveform&) = delete;

    int SetColumnCount(int aCount);
    // aPath is UTF-8. A file that does not open leaves the waveform flat. Always 0.
    int OpenAudio(const char* aPath);
    int CloseAudio();
    // aMsPerColumn may be fractional: a picture at a device pixel ratio above 1 has more
    // columns than the editor has logical pixels.
    int CalcWaveform(int aBeginMs, double aMsPerColumn, int aHeight);
    // aPixels holds ColumnCount() x aHeight values, row after row.
    int DrawWaveImage(uint32_t* aPixels, int aHeight, uint32_t aBackground, uint32_t aWave) const;

    int ColumnCount() const { return int(m_ColMin.size()); }
    int ColumnMin(int i) const { return m_ColMin[i]; }
    int ColumnMax(int i) const { return m_ColMax[i]; }
    int TopRow(int i) const { return m_TopRow[i]; }
    int BottomRow(int i) const { return m_BottomRow[i]; }
    bool IsAudioOpen() const { return m_bOpen; }

private:
    NmDll::NmAudioDll::IAudioProvider* m_pProvider = nullptr;
    bool m_bOpen = false;
    int m_SampleRate = 0;
    int m_Channels = 0;
    int m_BytesPerSample = 0;
    int64_t m_BytesPerSecond = 0;
    std::vector<uint8_t> m_ReadBuf;
    std::vector<int32_t> m_ColMin;
    std::vector<int32_t> m_ColMax;
    std::vector<int32_t> m_TopRow;
    std::vector<int32_t> m_BottomRow;
};

} // namespace NmComm
} // namespace NmDisplayAudio
