/*
 * Opens one SDL playback device in 8- or 16-bit format and feeds it through a static trampoline
 * that hands each buffer request from SDL's audio thread to the caller's fill function and
 * context. Open first closes any device it already holds and starts playback at once; Close waits
 * for the audio thread to finish.
 */
#include "engines/auraldeck/SdlOutput.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/auraldeck/Engine.h"
#include "engines/auraldeck/EngineLog.h"

#include <SDL.h>

namespace NmAuralDeck {

int CSdlOutput::BufferFramesFor(int a_Rate)
{
    // Doubles from 256 while the doubled size still fits in a_Rate / 40 frames (25 ms), up to
    // 1024: 48000 Hz gives 1024, 22050 Hz gives 512 (1024 > 551), and 8000 Hz stays at 256.
    int frames = 256;
    while (frames < 1024 && frames * 2 <= a_Rate / 40)
        frames *= 2;
    return frames;
}

int CSdlOutput::Open(int a_Rate, int a_Channels, int a_Bits, FillFn a_Fill, void* a_Context)
{
    Close();
    if (!CEngine::Instance().HaveAudio())
        return kAudioDllErr_NoWaveDevice;
    if (a_Rate <= 0 || a_Channels <= 0 || a_Channels > 8 || (a_Bits != 8 && a_Bits != 16)) {
        AD_LOG(kLog_Error, "CSdlOutput::Open", "unsupported output format %d Hz, %d channels, %d bits\n", a_Rate,
               a_Channels, a_Bits);
        return kAudioDllErr_OpenWaveOut;
    }
    // Stored before the device exists, so that the callback never sees the fill function of an
    // earlier Open.
    m_Fill = a_Fill;
    m_Context = a_Context;
    SDL_AudioSpec want{};
    want.freq = a_Rate;
    want.format = a_Bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = Uint8(a_Channels);
    want.samples = Uint16(BufferFramesFor(a_Rate));
    want.callback = &CSdlOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        AD_LOG(kLog_Error, "CSdlOutput::Open", "cannot open the output device: %s\n", SDL_GetError());
        return kAudioDllErr_OpenWaveOut;
    }
    m_Device = device;
    // Uses the buffer size SDL granted, or the requested one when SDL reports none.
    m_BufferFrames = have.samples > 0 ? have.samples : want.samples;
    // Devices open paused; unpausing starts the callbacks.
    SDL_PauseAudioDevice(device, 0);
    return 0;
}

void CSdlOutput::Close()
{
    if (m_Device != 0) {
        SDL_CloseAudioDevice(m_Device); // joins SDL's audio thread
        m_Device = 0;
    }
    m_BufferFrames = 0;
}

void CSdlOutput::Callback(void* a_User, uint8_t* a_Stream, int a_Len)
{
    CSdlOutput* self = static_cast<CSdlOutput*>(a_User);
    self->m_Fill(self->m_Context, a_Stream, a_Len);
}

} // namespace NmAuralDeck
