#pragma once
// One SDL output device fed by a callback on SDL's audio thread. The device plays exactly the
// format it is opened with (SDL converts to whatever the hardware wants), in small buffers so
// that what is handed over is heard within a few tens of milliseconds.
#include <cstdint>

namespace NmAuralDeck {

class CSdlOutput {
public:
    // Called on SDL's audio thread; must fill all a_Bytes and must neither block nor allocate.
    typedef void (*FillFn)(void* a_Context, uint8_t* a_Out, int a_Bytes);

    CSdlOutput() = default;
    ~CSdlOutput() { Close(); }
    CSdlOutput(const CSdlOutput&) = delete;
    CSdlOutput& operator=(const CSdlOutput&) = delete;

    // a_Bits 8 (unsigned) or 16 (signed little-endian). Returns 0, kAudioDllErr_NoWaveDevice
    // without an audio subsystem, kAudioDllErr_OpenWaveOut when the device refuses.
    int Open(int a_Rate, int a_Channels, int a_Bits, FillFn a_Fill, void* a_Context);
    // Closes the device; a running callback has returned when this returns.
    void Close();
    bool IsOpen() const { return m_Device != 0; }
    // Frames per callback: roughly the time between handing audio over and hearing it.
    int BufferFrames() const { return m_BufferFrames; }

    // Buffer size for a rate: a power of two near 25 ms, 256 to 1024 frames.
    static int BufferFramesFor(int a_Rate);

private:
    static void Callback(void* a_User, uint8_t* a_Stream, int a_Len);

    uint32_t m_Device = 0;
    int m_BufferFrames = 0;
    FillFn m_Fill = nullptr;
    void* m_Context = nullptr;
};

} // namespace NmAuralDeck
