/*
 * Turns a window of decoded PCM into one vertical span per pixel column. SetColumnCount sizes the
 * per-column arrays. CalcWaveform seeks the provider, reads each column's bytes, records the
 * smallest and largest sample and maps them to rows. DrawWaveImage then paints those rows.
 * OpenAudio must succeed before any real samples are read; otherwise every column stays flat.
 */
#include "modify/waveform/AudioDrawWaveform.h"

#include "foundation/dll/AudioDllWrapper.h"

#include <algorithm>
#include <cmath>

namespace NmDisplayAudio {
namespace NmComm {

CAudioDrawWaveform::CAudioDrawWaveform()
    : CAudioDrawWaveform(NmDll::NmAudioDll::CAudioDllWrapper::CreateAudioProvider())
{}

// Init is paired with Uninit and Release(1) in the destructor; a null provider skips both.
CAudioDrawWaveform::CAudioDrawWaveform(NmDll::NmAudioDll::IAudioProvider* aProvider) : m_pProvider(aProvider)
{
    if (m_pProvider)
        m_pProvider->Init();
}

CAudioDrawWaveform::~CAudioDrawWaveform()
{
    if (m_pProvider) {
        m_pProvider->Uninit();
        m_pProvider->Release(1);
    }
}

// The four arrays are reallocated and zeroed only when the count changes; a negative count becomes
// 0.
int CAudioDrawWaveform::SetColumnCount(int aCount)
{
    aCount = std::max(aCount, 0);
    if (aCount == ColumnCount())
        return 0;
    m_ColMin.assign(aCount, 0);
    m_ColMax.assign(aCount, 0);
    m_TopRow.assign(aCount, 0);
    m_BottomRow.assign(aCount, 0);
    return 0;
}

int CAudioDrawWaveform::OpenAudio(const char* aPath)
{
    // Resetting first means every failed path leaves IsAudioOpen false, and every path returns 0.
    m_bOpen = false;
    m_SampleRate = m_Channels = m_BytesPerSample = 0;
    m_BytesPerSecond = 0;
    if (!m_pProvider || !aPath)
        return 0;
    // A file that fails to open has no format to size reads from: it draws flat.
    if (m_pProvider->OpenFile(aPath) != 0)
        return 0;
    int rate = 0, channels = 0, bits = 0;
    if (m_pProvider->GetWaveFmt(&rate, &channels, &bits) < 0 || rate <= 0 || channels <= 0) {
        m_pProvider->CloseFile();
        return 0;
    }
    m_SampleRate = rate;
    m_Channels = channels;
    // Any width other than 8 bits is read as 2 bytes. Example: 44100 Hz, 2 channels, 16 bits give
    // 176400 bytes per second.
    m_BytesPerSample = bits == 8 ? 1 : 2;
    m_BytesPerSecond = int64_t(m_BytesPerSample) * rate * channels;
    m_bOpen = true;
    return 0;
}

int CAudioDrawWaveform::CloseAudio()
{
    if (m_pProvider && m_bOpen)
        m_pProvider->CloseFile();
    m_bOpen = false;
    m_BytesPerSecond = 0;
    return 0;
}

int CAudioDrawWaveform::CalcWaveform(int aBeginMs, double aMsPerColumn, int aHeight)
{
    const int n = ColumnCount();
    if (n == 0)
        return 0;
    // Zeroing first leaves columns that are never read flat.
    std::fill(m_ColMin.begin(), m_ColMin.end(), 0);
    std::fill(m_ColMax.begin(), m_ColMax.end(), 0);

    if (m_bOpen && aMsPerColumn > 0) {
        m_pProvider->SetPosition(std::max(aBeginMs, 0) / 1000.0);
        const int frameBytes = m_BytesPerSample * m_Channels;
        // One column's bytes with slack, in whole frames.
        const int64_t colBytes = int64_t(std::ceil(aMsPerColumn * double(m_BytesPerSecond) / 1000.0));
        // Example: 10 ms per column at 176400 B/s gives colBytes 1764, and need becomes
        // ((110+2)*16/4+1)*4 = 1796 bytes.
        const int64_t need = ((colBytes / 16 + 2) * 16 / frameBytes + 1) * frameBytes;
        if (int64_t(m_ReadBuf.size()) < need)
            m_ReadBuf.assign(size_t(need), 0);
        const int64_t capacity = int64_t(m_ReadBuf.size()) / frameBytes * frameBytes;

        int64_t consumed = 0;
        for (int i = 0; i < n; ++i) {
            // Column ends fall on whole frames; the remainder goes to the next column.
            int64_t target = int64_t(double(i + 1) * aMsPerColumn * double(m_BytesPerSecond) / 1000.0);
            target -= target % frameBytes;
            // A column asks for no more than the buffer holds; a want of zero or less leaves it
            // flat.
            const int64_t want = std::min(target - consumed, capacity);
            if (want <= 0)
                continue;
            const int got = m_pProvider->Read(m_ReadBuf.data(), int(want));
            // A failed read ends the loop, and the remaining columns stay at 0.
            if (got < 1)
                break;
            // After a short read of a partial frame, the first whole frame of this read.
            const int skew = int((frameBytes - consumed % frameBytes) % frameBytes);
            int lo, hi;
            if (m_BytesPerSample == 1) {
                lo = 255;
                hi = -255;
                for (int at = skew; at < got; at += frameBytes) {
                    const int v = m_ReadBuf[at];
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            } else {
                lo = 65535;
                hi = -65535;
                for (int at = skew; at + 1 < got; at += frameBytes) {
                    const int v = int16_t(uint16_t(m_ReadBuf[at]) | uint16_t(m_ReadBuf[at + 1]) << 8);
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            }
            // lo <= hi only when at least one sample was seen.
            if (lo <= hi) {
                m_ColMin[i] = lo;
                m_ColMax[i] = hi;
            }
            consumed += got;
        }
    }

    // Automatic gain: centre is the mean midpoint and meanRange the mean span, so a column of mean
    // span covers a quarter of the height. Example: c=100, centre 0, meanRange 1000, min -500 and
    // max 500 give rows 37 and 62.
    double sum = 0, range = 0;
    for (int i = 0; i < n; ++i) {
        sum += double(m_ColMax[i]) + m_ColMin[i];
        range += double(m_ColMax[i]) - m_ColMin[i];
    }
    const double centre = sum / (2.0 * n);
    const double meanRange = range / n;
    const int c = std::max(aHeight, 1);
    for (int i = 0; i < n; ++i) {
        if (meanRange <= 0) {
            m_TopRow[i] = m_BottomRow[i] = 0;
            continue;
        }
        const double top = c / 2 + c * (m_ColMin[i] - centre) / (4.0 * meanRange);
        const double bottom = c / 2 + c * (m_ColMax[i] - centre) / (4.0 * meanRange);
        // The inner clamp keeps the int conversion in range before rows are clamped to 0..c-1.
        m_TopRow[i] = std::clamp(int(std::trunc(std::clamp(top, -1e9, 1e9))), 0, c - 1);
        m_BottomRow[i] = std::clamp(int(std::trunc(std::clamp(bottom, -1e9, 1e9))), 0, c - 1);
    }
    return 0;
}

int CAudioDrawWaveform::DrawWaveImage(uint32_t* aPixels, int aHeight, uint32_t aBackground, uint32_t aWave) const
{
    const int n = ColumnCount();
    if (!aPixels || n == 0 || aHeight < 1)
        return 0;
    // The buffer is row-major with a stride of n columns.
    std::fill(aPixels, aPixels + size_t(n) * aHeight, aBackground);
    for (int i = 0; i < n; ++i) {
        // Rows are clamped again in case aHeight differs from the height given to CalcWaveform.
        const int top = std::min(m_TopRow[i], aHeight - 1);
        const int bottom = std::min(m_BottomRow[i], aHeight - 1);
        for (int r = top; r <= bottom; ++r)
            aPixels[size_t(r) * n + i] = aWave;
    }
    return 0;
}

} // namespace NmComm
} // namespace NmDisplayAudio
