/*
 * Drives one LAME encoder handle through the shared library table. Init resets the settings to
 * their defaults, opens a handle and applies them. Encode and Flush pass caller buffers through to
 * the encoder, and Close releases the handle. Init closes any earlier handle first, so one object
 * can be reused across runs. Encode and Flush fail while no handle is open.
 */
#include "study/exportmp3/LameEncStream.h"

namespace NmSoundExportMp3 {

// Releases a handle still open when the stream goes.
CLameEncStream::~CLameEncStream() { Close(); }

int CLameEncStream::Init(int aBitrate, int aSampleRate, int aResampleRate)
{
    Close();
    // Only the three arguments differ from the defaults in SLameEncConfig.
    m_Config = SLameEncConfig();
    m_Config.mInSampleRate = aSampleRate;
    m_Config.mResampleRate = aResampleRate;
    m_Config.mBitrate = aBitrate;
    m_pLame = GetLameDll();
    // Fails while the library is not loaded. m_pLame is kept for Encode, Flush and Close.
    if (!m_pLame)
        return -1;
    m_Handle = m_pLame->lame_init();
    if (!m_Handle)
        return -1;
    const SLameDll& l = *m_pLame;
    const SLameEncConfig& c = m_Config;
    // Each setter returns 0 on success. OR-ing the results keeps any failure, and every setter is
    // still called.
    int bad = 0;
    bad |= l.lame_set_in_samplerate(m_Handle, c.mInSampleRate);
    bad |= l.lame_set_out_samplerate(m_Handle, c.mResampleRate);
    // Fixed at two channels because Encode takes interleaved stereo.
    bad |= l.lame_set_num_channels(m_Handle, 2);
    bad |= l.lame_set_mode(m_Handle, MPEG_mode(c.mMode));
    bad |= l.lame_set_VBR(m_Handle, c.mEnableVbr ? vbr_default : vbr_off);
    bad |= l.lame_set_brate(m_Handle, c.mBitrate);
    bad |= l.lame_set_bWriteVbrTag(m_Handle, c.mWriteVbrTag);
    bad |= l.lame_set_extension(m_Handle, c.mPrivate);
    bad |= l.lame_set_copyright(m_Handle, c.mCopyright);
    bad |= l.lame_set_original(m_Handle, c.mOriginal);
    bad |= l.lame_set_error_protection(m_Handle, c.mCrc);
    bad |= l.lame_set_emphasis(m_Handle, c.mEmphasis);
    bad |= l.lame_set_strict_ISO(m_Handle, c.mStrictIso);
    bad |= l.lame_set_disable_reservoir(m_Handle, c.mNoBitReservoir);
    // On any refusal the handle is closed, so a half-configured encoder is never left for Encode.
    if (bad != 0 || l.lame_init_params(m_Handle) < 0) {
        Close();
        return -1;
    }
    return 0;
}

int CLameEncStream::Encode(const int16_t* aPcm, int aFrames, unsigned char* aMp3, int aMp3Size, int* aBytes)
{
    *aBytes = 0;
    if (!m_Handle)
        return -1;
    // The library counts samples per channel and does not change the input.
    const int n = m_pLame->lame_encode_buffer_interleaved(m_Handle, const_cast<short*>(aPcm), aFrames, aMp3, aMp3Size);
    // A negative count is the library's error. 0 bytes is a valid result, since the encoder may
    // buffer a whole frame's input.
    if (n < 0)
        return -1;
    *aBytes = n;
    return 0;
}

int CLameEncStream::Flush(unsigned char* aMp3, int aMp3Size, int* aBytes)
{
    *aBytes = 0;
    if (!m_Handle)
        return -1;
    // This writes out the frames still buffered in the encoder and should come after the last
    // Encode.
    const int n = m_pLame->lame_encode_flush(m_Handle, aMp3, aMp3Size);
    if (n < 0)
        return -1;
    *aBytes = n;
    return 0;
}

void CLameEncStream::Close()
{
    if (m_Handle)
        m_pLame->lame_close(m_Handle);
    // Nulling the handle makes a second Close, or the destructor after Close, do nothing.
    m_Handle = nullptr;
}

} // namespace NmSoundExportMp3
