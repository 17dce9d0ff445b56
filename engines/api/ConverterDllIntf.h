#pragma once
// The conversion engine "TranscodeKit.so": its function table, the conversion job and the
// decoder. Plain C++ without Qt: the program and the engine compile against this one header.
//
// Objects are made and deleted inside the engine: the caller gives each one back with its
// Release(1), never with delete. Paths are UTF-8. Status codes are EnConvertErr values.
#include "engines/api/DllDbgLogCallback.h"
#include "engines/api/EngineErrorCodes.h"
#include "engines/api/FFmpegCallback.h"

// Converts one audio stream of a media file to Ogg Vorbis on the engine's own thread.
class IConvertJob {
public:
    // The callback stays the caller's and must outlive the job's work.
    virtual void SetCallback(NmDll::NmFFmpeg::IFFmpegCallback* a_Callback) = 0;
    virtual void SetSampleRate(int a_Hz) = 0;
    virtual void SetChannels(int a_Channels) = 0; // 1 or 2
    virtual void SetQuality(double a_VorbisQuality) = 0;
    virtual void Reset() = 0;
    virtual int OpenInput(const char* a_MediaPath) = 0; // 0 or a code
    virtual int SetOutput(const char* a_OggPath) = 0;   // 0 or a code
    virtual int SelectStream(int a_AudioStream) = 0;    // 0 or a code
    virtual int Start() = 0;                            // 0 or a code
    virtual int IsFinished() = 0;                       // non-zero once the conversion ended
    virtual double GetProgress() = 0;                   // fraction done; may exceed 1.0
    virtual void Stop() = 0;                            // ends a running conversion
    virtual int Release(int a_Flag) = 0;                // called with 1: deletes the job
    // Once IsFinished: 0 when the whole stream was converted, else the code that ended the
    // conversion. -1 while none was started or one runs, and after Stop.
    virtual int GetResult() = 0;

protected:
    virtual ~IConvertJob() = default;
};

namespace NmDll {
namespace NmFFmpeg {

// Lists and decodes the audio streams of a media file.
class IAudioProvider {
public:
    // The callback stays the caller's and must outlive the decoder.
    virtual void SetCallback(IFFmpegCallback* a_Callback) = 0;
    virtual int OpenFile(const char* a_Path) = 0; // 0 or a code
    virtual void CloseFile() = 0;
    virtual int GetStreamCount() = 0;           // audio streams in the file
    virtual int GetDecodableStreamCount() = 0;  // those the engine can decode
    virtual int SelectStream(int a_Stream) = 0; // 0 or a code
    virtual double GetDuration() = 0;           // seconds
    virtual void SetOutputFormat(int a_SampleRate, int a_Channels) = 0;
    // The decoded PCM, in the form IAudioOut::Open takes. Negative on error.
    virtual int GetWaveFmt(int* a_SampleRate, int* a_Channels, int* a_BitsPerSample) = 0;
    virtual int SeekSec(double a_Sec) = 0; // 0 or a code
    // Bytes placed in the buffer; 0 at the end, negative on error.
    virtual int Read(void* a_Buf, int a_Bytes) = 0;
    virtual int Release(int a_Flag) = 0; // called with 1: deletes the decoder

protected:
    virtual ~IAudioProvider() = default;
};

} // namespace NmFFmpeg
} // namespace NmDll

// The table returned by the entry function. Entries keep this order.
struct SConverterDllIntf {
    // Null (after Uninitialize): the engine must not use the previous callback once this returns.
    void (*SetLogCallback)(NmDbg::IDllDbgLogCallback* a_Callback);
    int (*Initialize)(void);
    void (*Uninitialize)(void);
    IConvertJob* (*CreateConverter)(void);
    NmDll::NmFFmpeg::IAudioProvider* (*CreateAudioProvider)(void);
};

// Entry function exported with C linkage by the engine (see EngineExport.h).
constexpr const char* kConverterDllEntryName = "GetConverterIntf";
extern "C" {
typedef const SConverterDllIntf* (*PfnConverterGetIntf)(void);
}
