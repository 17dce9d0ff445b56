#pragma once
// Exports the dialogues of one material whose difficulty lies in the chosen range into one MP3
// file: a worker thread decodes them with the audio engine, encodes them with LAME and writes
// the frames. Every call comes from the GUI thread; the GUI only reads the run state and the
// progress, both atomics.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "study/exportmp3/ExptMp3Setting.h"
#include "study/exportmp3/PlayCtrlExportMp3.h"

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmDll {
namespace NmAudioDll {
class IAudioProvider;
}
} // namespace NmDll
namespace NmThread {
class CThread;
}

namespace NmSoundExportMp3 {

enum EnExptMp3State : int32_t {
    kExptMp3State_Idle = 0,
    kExptMp3State_Running = 1,
    kExptMp3State_StopRequested = 2,
    kExptMp3State_Finished = 3,
};

// How the last run ended.
enum EnExptMp3Result : int32_t {
    kExptMp3Result_Ok = 0,        // every dialogue written, or the audio ended, or stopped
    kExptMp3Result_OpenAudio = 1, // the decoder cannot open the material's audio
    kExptMp3Result_WaveFmt = 2,   // a sound format the export does not take
    kExptMp3Result_EncInit = 3,   // the encoder refused to start
    kExptMp3Result_Encode = 4,    // the encoder failed on the way
    kExptMp3Result_Write = 5,     // the MP3 file could not be written (a full disk)
};

class CExptMp3SnglMtrlV2 {
public:
    CExptMp3SnglMtrlV2();
    ~CExptMp3SnglMtrlV2();
    CExptMp3SnglMtrlV2(const CExptMp3SnglMtrlV2&) = delete;
    CExptMp3SnglMtrlV2& operator=(const CExptMp3SnglMtrlV2&) = delete;

    // 0, or -1 when the audio engine gives no decoder (it is not loaded).
    int Initialize(const SExptMp3Setting* aSetting);
    // Builds the list of dialogues to export. 0, or -1 when it could not be built.
    int Prepare(NmMtrlInfo::IMtrlInfo* aMtrl);
    int GetListSize() const { return m_PlayList.GetListSize(); }
    int GetExportedCount() const { return m_ExportedCount.load(); }
    bool IsRunning() const;
    int GetRunState() const { return m_RunState.load(); }
    // Valid once the run has finished.
    int GetRunResult() const { return m_RunResult.load(); }
    // aPath is UTF-8. 0, or -1 when the file cannot be created or nothing is prepared.
    int Start(const char* aPath);
    // Asks the worker to stop after its current chunk and waits for it. Always 0.
    int Stop();
    // Stops and frees everything Initialize made. 0, or -1 when something failed on the way.
    int Release();

private:
    static void EncProc(void* aArg);
    void RunWorker();
    int EncodeRun(FILE* aFile);
    bool StopRequested() const { return m_RunState.load() == kExptMp3State_StopRequested; }
    void SetState(int32_t aState);
    void JoinWorker();

    NmMtrlInfo::IMtrlInfo* m_pMtrl = nullptr;
    const SExptMp3Setting* m_pSetting = nullptr;
    CPlayCtrlExportMp3 m_PlayList;
    NmDll::NmAudioDll::IAudioProvider* m_pDecoder = nullptr;
    FILE* m_pOutFile = nullptr;
    std::string m_AudioPath;
    int32_t m_FramesPerChunk = 576;
    std::vector<unsigned char> m_PcmBuf;
    std::vector<int16_t> m_ConvBuf;
    std::vector<unsigned char> m_Mp3Buf;
    std::atomic<int32_t> m_ExportedCount{0};
    std::unique_ptr<NmThread::CThread> m_pThread;
    bool m_WorkerStarted = false;
    std::atomic<int32_t> m_RunState{kExptMp3State_Idle};
    std::atomic<int32_t> m_RunResult{kExptMp3Result_Ok};
    std::mutex m_StateLock;
};

} // namespace NmSoundExportMp3
