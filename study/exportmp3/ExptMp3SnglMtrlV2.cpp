/*
 * Exports one material. Initialize makes the decoder, the buffers and the thread, and Prepare
 * builds the segment list. Start opens the output file and runs RunWorker on the thread, where
 * EncodeRun walks the play list: it seeks to each segment, reads PCM in chunks, converts it to
 * 16-bit stereo when needed, encodes it and writes the MP3 bytes. m_RunState carries Running,
 * StopRequested and Finished between the threads, and its writes go through m_StateLock. Stop and
 * Release wait for the worker before returning.
 */
#include "study/exportmp3/ExptMp3SnglMtrlV2.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engines/api/AudioDllIntf.h"
#include "foundation/core/Thread.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/files/StrConv.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/exportmp3/LameEncStream.h"

namespace NmSoundExportMp3 {

namespace {

const int kPcmBufBytes = 4608;
const int kMp3BufBytes = 88200;

// The product is taken in 64 bits before dividing, and the result truncates. For example, 1500 ms
// at 44100 Hz gives 66150 frames.
int64_t FramesOfMs(int64_t aMs, int aRate) { return aMs * aRate / 1000; }

} // namespace

CExptMp3SnglMtrlV2::CExptMp3SnglMtrlV2() = default;

CExptMp3SnglMtrlV2::~CExptMp3SnglMtrlV2() { Release(); }

int CExptMp3SnglMtrlV2::Initialize(const SExptMp3Setting* aSetting)
{
    DBG_LOG(NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_ExportMp3, 0, "++\n");
    m_pSetting = aSetting;
    m_PlayList.SetSetting(aSetting);
    DBG_LOG(NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_ExportMp3, 1, "Create IAudioProvider\n");
    // The decoder and the thread are made only when absent, so a repeated Initialize reuses them.
    if (!m_pDecoder)
        m_pDecoder = NmDll::NmAudioDll::CAudioDllWrapper::CreateAudioProvider();
    m_FramesPerChunk = 576;
    m_PcmBuf.assign(kPcmBufBytes, 0);
    // The conversion buffer holds 576 stereo 16-bit frames, which is 1152 values. The largest
    // read, 576 frames of 4 bytes or 2304 bytes, fits in the PCM buffer.
    m_ConvBuf.assign(size_t(m_FramesPerChunk) * 2, 0);
    m_Mp3Buf.assign(kMp3BufBytes, 0);
    if (!m_pThread)
        m_pThread.reset(NmThread::CreateWin32Thread());
    SetState(kExptMp3State_Idle);
    DBG_LOG(NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_ExportMp3, 0, "--\n");
    if (!m_pDecoder || !m_pThread) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 1, "No audio decoder or thread\n");
        return -1;
    }
    return 0;
}

int CExptMp3SnglMtrlV2::Prepare(NmMtrlInfo::IMtrlInfo* aMtrl)
{
    m_pMtrl = aMtrl;
    // Without a material the list's parts are reset and the list is rebuilt. Start then refuses
    // because m_pMtrl is null.
    if (!aMtrl) {
        m_PlayList.SetMtrlParts(nullptr, nullptr);
        m_PlayList.BuildList();
        return -1;
    }
    m_PlayList.SetMtrlParts(aMtrl->GetMtrlInfoFixed(), aMtrl->GetMtrlInfoHist());
    return m_PlayList.BuildList();
}

bool CExptMp3SnglMtrlV2::IsRunning() const
{
    const int32_t s = m_RunState.load();
    // StopRequested still counts as running because the worker has not returned yet. Finished does
    // not count.
    return s == kExptMp3State_Running || s == kExptMp3State_StopRequested;
}

void CExptMp3SnglMtrlV2::SetState(int32_t aState)
{
    // The lock orders this store against Stop's load-then-store. Without it, a Finished stored by
    // the worker between those two steps could be overwritten with StopRequested.
    std::lock_guard<std::mutex> guard(m_StateLock);
    m_RunState.store(aState);
}

void CExptMp3SnglMtrlV2::JoinWorker()
{
    // m_WorkerStarted keeps Wait from being called on a thread that was never started or was
    // already joined.
    if (m_WorkerStarted && m_pThread) {
        m_pThread->Wait();
        m_WorkerStarted = false;
    }
}

int CExptMp3SnglMtrlV2::Start(const char* aPath)
{
    DBG_LOG(NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_ExportMp3, 1, "Start exporting.\n");
    if (IsRunning())
        return -1;
    // A previous run in the Finished state is joined here before the thread is reused.
    JoinWorker(); // a run that ended by itself
    if (!m_pDecoder || !m_pThread || !m_pMtrl || !aPath || m_Mp3Buf.empty()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 1, "Not initialized or prepared.\n");
        return -1;
    }
    // The path is converted here on the GUI thread, and the worker uses only this copy.
    m_AudioPath = QStr2Str(m_pMtrl->GetAudioFilePath());
    m_pOutFile = std::fopen(aPath, "wb");
    if (!m_pOutFile) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 1, "Cannot create the mp3 file.\n");
        return -1;
    }
    // Progress and result are reset before the state becomes Running, so the GUI never pairs a new
    // run with old figures.
    m_ExportedCount.store(0);
    m_RunResult.store(kExptMp3Result_Ok);
    SetState(kExptMp3State_Running);
    if (!m_pThread->Start(&CExptMp3SnglMtrlV2::EncProc, this)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 1, "Cannot start the thread.\n");
        // The file fopen created stays on disk empty. The state returns to Idle so that a later
        // Start is accepted.
        std::fclose(m_pOutFile);
        m_pOutFile = nullptr;
        SetState(kExptMp3State_Idle);
        return -1;
    }
    m_WorkerStarted = true;
    return 0;
}

int CExptMp3SnglMtrlV2::Stop()
{
    // Only Running becomes StopRequested. The worker checks for this between chunks, and the join
    // then waits for it to finish flushing and closing the file.
    if (IsRunning()) {
        std::lock_guard<std::mutex> guard(m_StateLock);
        if (m_RunState.load() == kExptMp3State_Running)
            m_RunState.store(kExptMp3State_StopRequested);
    }
    JoinWorker();
    // After Stop the state is Idle rather than Finished, while GetRunResult keeps the last run's
    // result.
    SetState(kExptMp3State_Idle);
    return 0;
}

int CExptMp3SnglMtrlV2::Release()
{
    int result = 0;
    try {
        // Stop runs first so the worker no longer uses the decoder or the buffers when they are
        // freed. Any exception on the way turns into -1.
        Stop();
        if (m_pDecoder)
            m_pDecoder->Release(1);
        m_pDecoder = nullptr;
        m_PcmBuf.clear();
        m_ConvBuf.clear();
        m_Mp3Buf.clear();
        m_pThread.reset();
    } catch (...) {
        result = -1;
    }
    return result;
}

// aArg is the this pointer that Start passes to the thread.
void CExptMp3SnglMtrlV2::EncProc(void* aArg) { static_cast<CExptMp3SnglMtrlV2*>(aArg)->RunWorker(); }

void CExptMp3SnglMtrlV2::RunWorker()
{
    int result = EncodeRun(m_pOutFile);
    // The decoder and the file are closed whatever EncodeRun returned. A close error is reported
    // only when nothing failed before it.
    m_pDecoder->CloseFile();
    if (std::fclose(m_pOutFile) != 0 && result == kExptMp3Result_Ok) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "Closing the mp3 file: %s\n", std::strerror(errno));
        result = kExptMp3Result_Write;
    }
    m_pOutFile = nullptr;
    // The result is stored before the state becomes Finished, so a GUI that sees Finished reads
    // the final result.
    m_RunResult.store(result);
    SetState(kExptMp3State_Finished);
}

int CExptMp3SnglMtrlV2::EncodeRun(FILE* aFile)
{
    if (m_pDecoder->OpenFile(m_AudioPath.c_str()) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "Cannot open the audio: %s\n", m_AudioPath.c_str());
        return kExptMp3Result_OpenAudio;
    }
    int rate = 0, channels = 0, bits = 0;
    const int fmt = m_pDecoder->GetWaveFmt(&rate, &channels, &bits);
    if (fmt < 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "GetWaveFmt error: %d \n", fmt);
        return kExptMp3Result_WaveFmt;
    }
    if (channels != 1 && channels != 2) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "Chnl count:%d  \n", channels);
        return kExptMp3Result_WaveFmt;
    }
    if (bits != 8 && bits != 16) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "BitsPerSmpl: %d\n", bits);
        return kExptMp3Result_WaveFmt;
    }
    if (rate < 4000 || rate > 96000) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "Smpl rate: %d\n", rate);
        return kExptMp3Result_WaveFmt;
    }
    // Anything other than 16-bit stereo goes through m_ConvBuf, because the encoder always
    // receives 16-bit interleaved stereo.
    const bool convert = channels != 2 || bits != 16;
    if (convert)
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_ExportMp3, 2, "Chnl count:%d  BitsPerSmpl: %d\n", channels,
                bits);
    // 16-bit stereo gives 4 bytes per frame, and 8-bit mono gives 1.
    const int frameBytes = (bits + 7) / 8 * channels;
    // For example, 576 × 4 gives 2304 bytes for 16-bit stereo.
    const int readSize = m_FramesPerChunk * frameBytes;

    CLameEncStream lame;
    if (lame.Init(128, rate, 0) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "Cannot start the encoder\n");
        return kExptMp3Result_EncInit;
    }

    int result = kExptMp3Result_Ok;
    auto write = [&](int aBytes) {
        // Zero bytes is a valid encoder output and writes nothing. A short write returns false.
        if (aBytes > 0 && std::fwrite(m_Mp3Buf.data(), 1, size_t(aBytes), aFile) != size_t(aBytes)) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "Writing the mp3 file: %s\n",
                    std::strerror(errno));
            return false;
        }
        return true;
    };
    // Encodes aFrames frames that start at aSrc in the decoder's format.
    auto encode = [&](const unsigned char* aSrc, int aFrames) {
        // The decoder's bytes are used in place only when they are already 16-bit stereo and
        // aligned.
        const int16_t* pcm = reinterpret_cast<const int16_t*>(aSrc);
        if (convert) {
            int16_t* out = m_ConvBuf.data();
            for (int f = 0; f < aFrames; ++f) {
                for (int c = 0; c < 2; ++c) {
                    // Mono fills both channels with the same sample.
                    const int ch = channels == 1 ? 0 : c;
                    int16_t v;
                    if (bits == 8) {
                        // 8-bit PCM is unsigned, its silence at 128.
                        v = int16_t((int(aSrc[f * frameBytes + ch]) - 128) * 256);
                    } else {
                        // memcpy reads the sample because the offset into the byte buffer may be
                        // odd.
                        std::memcpy(&v, aSrc + f * frameBytes + ch * 2, 2);
                    }
                    out[f * 2 + c] = v;
                }
            }
            pcm = out;
        } else if (reinterpret_cast<uintptr_t>(aSrc) % alignof(int16_t) != 0) {
            // aFrames is at most the 576 frames of one chunk, so the aFrames × 4 bytes fit in
            // m_ConvBuf.
            std::memcpy(m_ConvBuf.data(), aSrc, size_t(aFrames) * 4);
            pcm = m_ConvBuf.data();
        }
        int bytes = 0;
        if (lame.Encode(pcm, aFrames, m_Mp3Buf.data(), int(m_Mp3Buf.size()), &bytes) != 0) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "Encoding failed\n");
            result = kExptMp3Result_Encode;
            return false;
        }
        if (!write(bytes)) {
            result = kExptMp3Result_Write;
            return false;
        }
        return true;
    };

    m_ExportedCount.store(0);
    SExptMp3Seg seg = m_PlayList.First();
    bool done = seg.mStep == kExptMp3Step_End;
    int64_t remaining = 0; // frames of the current segment still to encode
    int carried = 0;       // bytes of a frame that a read split, kept at the buffer's front
    if (!done) {
        // SetPosition takes seconds, so 2500 ms becomes 2.5.
        m_pDecoder->SetPosition(seg.mBeginMs / 1000.0);
        remaining = FramesOfMs(int64_t(seg.mEndMs) - seg.mBeginMs, rate);
    }
    // Moves to the next segment once the current one is complete; false at the list's end.
    auto advance = [&]() {
        while (remaining <= 0) {
            // Each completed segment counts toward GetExportedCount.
            m_ExportedCount.fetch_add(1);
            const int32_t e0 = seg.mEndMs;
            seg = m_PlayList.Next();
            DBG_LOG(NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_ExportMp3, 2, "Export dialogue No.%d %3d\n", seg.mDilgIndx,
                    m_ExportedCount.load());
            if (seg.mStep == kExptMp3Step_End) {
                DBG_LOG(NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_ExportMp3, 2, "Mtrl end reached\n");
                return false;
            }
            if (seg.mStep == kExptMp3Step_Seek) {
                m_pDecoder->SetPosition(seg.mBeginMs / 1000.0);
                remaining = FramesOfMs(int64_t(seg.mEndMs) - seg.mBeginMs, rate);
                // Bytes carried from the old position do not belong to the new one, so they are
                // dropped.
                carried = 0;
                return true;
            }
            // A segment that is not a seek continues from where the previous one ended, so only
            // the span from the old end to the new end is added. For example, an end moving from
            // 5000 to 7000 ms at 8000 Hz adds 16000 frames. If remaining is still not positive,
            // the loop takes the next segment.
            remaining += FramesOfMs(int64_t(seg.mEndMs) - e0, rate);
        }
        return true;
    };
    // A first segment with no frames is passed over before any read.
    if (!done && remaining <= 0)
        done = !advance();

    while (!done && result == kExptMp3Result_Ok && !StopRequested()) {
        // New bytes are appended after the carried partial frame, so the total never exceeds
        // readSize.
        const int got = m_pDecoder->Read(m_PcmBuf.data() + carried, readSize - carried);
        // A read of zero or less ends the run as if the audio had ended, and the result stays Ok.
        if (got < 1)
            break; // the end of the audio
        const int total = carried + got;
        // For example, 16-bit stereo with 0 carried and 2302 bytes read gives 575 frames and 2
        // carried bytes.
        const int frames = total / frameBytes;
        carried = total % frameBytes;
        int offset = 0;
        bool seeked = false;
        while (offset < frames) {
            // At most the remaining frames of the segment are encoded, so a chunk that crosses a
            // segment end is split there.
            const int use = int(std::min<int64_t>(frames - offset, remaining));
            if (use > 0 && !encode(m_PcmBuf.data() + size_t(offset) * frameBytes, use))
                break;
            offset += use;
            remaining -= use;
            if (remaining <= 0) {
                if (!advance()) {
                    done = true;
                    break;
                }
                if (seg.mStep == kExptMp3Step_Seek) {
                    seeked = true; // the rest of this chunk lies before the new begin
                    break;
                }
            }
        }
        if (result != kExptMp3Result_Ok || done)
            break;
        if (!seeked && carried > 0)
            std::memmove(m_PcmBuf.data(), m_PcmBuf.data() + size_t(frames) * frameBytes, size_t(carried));
        else if (seeked)
            carried = 0;
    }

    // The encoder is flushed even after a stop or an error, so frames it still holds reach the
    // file. An earlier error is kept over a flush error.
    int bytes = 0;
    if (lame.Flush(m_Mp3Buf.data(), int(m_Mp3Buf.size()), &bytes) != 0) {
        if (result == kExptMp3Result_Ok)
            result = kExptMp3Result_Encode;
    } else if (!write(bytes) && result == kExptMp3Result_Ok) {
        result = kExptMp3Result_Write;
    }
    lame.Close();
    // The flush makes buffered write errors appear here, while the file is still open.
    if (result == kExptMp3Result_Ok && std::fflush(aFile) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_ExportMp3, 2, "Writing the mp3 file: %s\n", std::strerror(errno));
        result = kExptMp3Result_Write;
    }
    return result;
}

} // namespace NmSoundExportMp3
