#pragma once
// Decodes ahead of the encoder: a thread of its own reads the decoder a block at a time into a
// small buffer while the encoder works on the previous blocks, so that an export takes about as
// long as its encoding alone. Reads give exactly the bytes the decoder's own Read would give.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace NmDll {
namespace NmAudioDll {
class IAudioProvider;
}
} // namespace NmDll

namespace NmSoundExportMp3 {

class CReadAheadAudio {
public:
    // aDecoder has its file open and outlives this object; nobody else uses it meanwhile.
    explicit CReadAheadAudio(NmDll::NmAudioDll::IAudioProvider* aDecoder);
    ~CReadAheadAudio();
    CReadAheadAudio(const CReadAheadAudio&) = delete;
    CReadAheadAudio& operator=(const CReadAheadAudio&) = delete;

    // As the decoder's: the buffered bytes are dropped and decoding goes on from there.
    void SetPosition(double aSec);
    // As the decoder's: up to aBytes bytes, fewer only at the end of the stream or beyond the
    // buffer's size; below 1 at the end or on an error, as the decoder answered it.
    int Read(void* aBuf, int aBytes);

private:
    void Run();

    NmDll::NmAudioDll::IAudioProvider* const m_pDecoder;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<unsigned char> m_Buf; // decoded bytes not read yet, from m_Begin
    size_t m_Begin = 0;
    bool m_Paused = true;   // until the first seek or read, and while a seek waits for the decoder
    bool m_Reading = false; // the thread is inside the decoder's Read
    bool m_Ended = false;   // the decoder answered below 1
    int m_EndResult = 0;
    bool m_Quit = false;
    std::thread m_Thread;
};

} // namespace NmSoundExportMp3
