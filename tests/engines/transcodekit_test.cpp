// The conversion engine through the program's wrapper: conversions to Ogg Vorbis checked with
// ffprobe and the ffmpeg command line's decode, the codes of refused inputs and outputs, Stop,
// and the decoder behind the stream pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"
#include "TranscodeKitMedia.h"
#include "foundation/dll/FFmpegCallback.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "support/AudioFixtures.h"
#include "support/FileSizeLimit.h"
#include "support/Tools.h"

using namespace ParlaTest;
using NmDll::NmFFmpeg::CFfmpegAudioWrapper;
using NmDll::NmFFmpeg::CFFmpegCallback;
using NmDll::NmFFmpeg::IAudioProvider;

namespace {

struct SProbe {
    QString m_Codec;
    int m_Rate = 0;
    int m_Channels = 0;
    double m_Duration = 0;
    double m_BitRate = 0;
};

// What ffprobe says about the first audio stream of a file.
SProbe Probe(const QString& a_Path)
{
    SProbe probe;
    const ToolResult r = RunTool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                             "stream=codec_name,sample_rate,channels:format=duration,bit_rate", "-of",
                                             "default=noprint_wrappers=1", a_Path});
    for (const QString& line : QString::fromUtf8(r.out).split('\n')) {
        const QString key = line.section('=', 0, 0), value = line.section('=', 1);
        if (key == "codec_name")
            probe.m_Codec = value;
        else if (key == "sample_rate")
            probe.m_Rate = value.toInt();
        else if (key == "channels")
            probe.m_Channels = value.toInt();
        else if (key == "duration")
            probe.m_Duration = value.toDouble();
        else if (key == "bit_rate")
            probe.m_BitRate = value.toDouble();
    }
    return probe;
}

double Rms(const std::vector<int16_t>& a_Pcm, size_t a_Begin, size_t a_End)
{
    double sum = 0;
    a_End = std::min(a_End, a_Pcm.size());
    for (size_t i = a_Begin; i < a_End; ++i)
        sum += double(a_Pcm[i]) * a_Pcm[i];
    return a_End > a_Begin ? std::sqrt(sum / double(a_End - a_Begin)) : 0.0;
}

// The callback's records, popped and sorted by kind.
struct SDrained {
    std::vector<int> m_Values;
    std::vector<float> m_Percents;
    int m_Logs = 0;
};

SDrained Drain(CFFmpegCallback& a_Callback)
{
    SDrained drained;
    while (SCallbackInfo* info = a_Callback.PopInfo()) {
        if (info->mKind == kCallbackInfo_Value)
            drained.m_Values.push_back(info->mValue);
        else if (info->mKind == kCallbackInfo_Progress)
            drained.m_Percents.push_back(info->mPercent);
        else
            ++drained.m_Logs;
        delete info;
    }
    return drained;
}

// Polls like the converting page; a guard against a hang, not a speed limit.
std::vector<double> WaitFinished(IConvertJob* a_Job)
{
    std::vector<double> readings;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!a_Job->IsFinished() && std::chrono::steady_clock::now() < giveUp) {
        readings.push_back(a_Job->GetProgress());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return readings;
}

struct SJobDeleter {
    void operator()(IConvertJob* a_Job) const { a_Job->Release(1); }
};
struct SDecoderDeleter {
    void operator()(IAudioProvider* a_Decoder) const { a_Decoder->Release(1); }
};
using JobPtr = std::unique_ptr<IConvertJob, SJobDeleter>;
using DecoderPtr = std::unique_ptr<IAudioProvider, SDecoderDeleter>;

class TranscodeKitTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        s_Tmp = new QTemporaryDir();
        // A folder name beyond ASCII: paths reach the engine as UTF-8.
        s_Dir = s_Tmp->path() + QString::fromUtf8("/Média ñ 日本/");
        QDir().mkpath(s_Dir);
        s_Made = ProvideTranscodeKitMedia(PARLA_TRANSCODEKIT_MEDIA_DIR, s_Dir);
        const QString engine = QString(PARLA_PROGRAM_DIR) + "TranscodeKit.so";
        CFfmpegAudioWrapper::SetDllPath(reinterpret_cast<const char16_t*>(engine.utf16()));
    }
    static void TearDownTestSuite()
    {
        CFfmpegAudioWrapper::UnloadDll();
        delete s_Tmp;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_Made) << "fixtures could not be generated";
        m_Job.reset(CFfmpegAudioWrapper::CreateConverter());
        ASSERT_TRUE(m_Job);
        m_Job->SetCallback(&m_Callback);
    }
    void TearDown() override { m_Job.reset(); }

    // The converting page's sequence; the first non-zero code, or 0 once the job has started.
    int Begin(const QString& a_Media, int a_Stream, const QString& a_Out)
    {
        m_Job->Reset();
        int ret = m_Job->OpenInput(Utf8(a_Media).c_str());
        if (ret == 0)
            ret = m_Job->SetOutput(Utf8(a_Out).c_str());
        if (ret == 0)
            ret = m_Job->SelectStream(a_Stream);
        if (ret == 0)
            ret = m_Job->Start();
        return ret;
    }

    static QTemporaryDir* s_Tmp;
    static QString s_Dir;
    static bool s_Made;
    CEngineSandbox m_Sandbox; // the debug log the callbacks write to
    CFFmpegCallback m_Callback;
    JobPtr m_Job;
};

QTemporaryDir* TranscodeKitTest::s_Tmp = nullptr;
QString TranscodeKitTest::s_Dir;
bool TranscodeKitTest::s_Made = false;

struct SConvertCase {
    const char* m_Name;
    const char* m_Media;
    int m_Stream;
    int m_Rate; // 0: not set, the stream's own rate stays
    int m_Channels;
    double m_Quality;
    int m_WantRate;
    int m_WantChannels;
    double m_WantDuration;
};

// Presets of the converting page on streams of every shape.
const SConvertCase kConversions[] = {
    {"AverageOfFirstStream", "two.mkv", 0, 22050, 2, -0.1, 22050, 2, 3.0},
    {"BestOfSecondStream", "two.mkv", 1, 0, 2, 1.0, 48000, 2, 2.0},
    {"WorstOfMono", "mono.wav", 0, 8000, 1, -0.1, 8000, 1, 2.0},
    {"BadOfSurround", "surround.mkv", 0, 22050, 1, -0.1, 22050, 1, 2.0},
    {"VeryGoodOfSurround", "surround.mkv", 0, 0, 2, 0.3, 48000, 2, 2.0},
    {"LateStreamKeepsItsPlace", "late.mkv", 0, 22050, 2, -0.1, 22050, 2, 3.0},
};

class TranscodeKitConvert : public TranscodeKitTest, public ::testing::WithParamInterface<SConvertCase> {};

TEST_P(TranscodeKitConvert, WritesOggVorbisOfTheChosenStream)
{
    const SConvertCase& c = GetParam();
    // Set before Reset, as the page applies its preset: the settings survive it.
    if (c.m_Rate)
        m_Job->SetSampleRate(c.m_Rate);
    m_Job->SetChannels(c.m_Channels);
    m_Job->SetQuality(c.m_Quality);
    const QString out = s_Dir + c.m_Name + ".ogg";
    ASSERT_EQ(Begin(s_Dir + c.m_Media, c.m_Stream, out), 0);
    const std::vector<double> readings = WaitFinished(m_Job.get());
    ASSERT_TRUE(m_Job->IsFinished());
    EXPECT_EQ(m_Job->GetResult(), 0);

    for (size_t i = 1; i < readings.size(); ++i)
        ASSERT_GE(readings[i], readings[i - 1]) << "progress went back at reading " << i;
    EXPECT_NEAR(m_Job->GetProgress(), 1.0, 0.05);
    const SDrained drained = Drain(m_Callback);
    EXPECT_TRUE(drained.m_Values.empty()) << "error 0x" << std::hex << drained.m_Values.front();
    ASSERT_FALSE(drained.m_Percents.empty());
    EXPECT_GT(drained.m_Percents.back(), 90.0f);

    const SProbe probe = Probe(out);
    EXPECT_EQ(probe.m_Codec, "vorbis");
    EXPECT_EQ(probe.m_Rate, c.m_WantRate);
    EXPECT_EQ(probe.m_Channels, c.m_WantChannels);
    EXPECT_NEAR(probe.m_Duration, c.m_WantDuration, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Presets, TranscodeKitConvert, ::testing::ValuesIn(kConversions),
                         [](const auto& a_Info) { return std::string(a_Info.param.m_Name); });

TEST_F(TranscodeKitTest, LateStreamBeginsWithSilenceAsLongAsItsDelay)
{
    m_Job->SetSampleRate(22050);
    m_Job->SetChannels(1);
    const QString out = s_Dir + "late_silence.ogg";
    ASSERT_EQ(Begin(s_Dir + "late.mkv", 0, out), 0);
    WaitFinished(m_Job.get());
    ASSERT_EQ(m_Job->GetResult(), 0);
    const std::vector<int16_t> pcm = FfmpegS16(out);
    ASSERT_GT(pcm.size(), 22050u * 2);
    // The tone (amplitude 1/8 of full scale) starts at 1 s; 30 ms on each side for the codec.
    EXPECT_LT(Rms(pcm, 0, size_t(22050 * 0.97)), 100.0);
    EXPECT_GT(Rms(pcm, size_t(22050 * 1.03), size_t(22050 * 1.9)), 1000.0);
}

TEST_F(TranscodeKitTest, HigherQualityGivesAHigherBitRate)
{
    double bitRates[2] = {};
    const double qualities[2] = {-0.1, 1.0};
    for (int i = 0; i < 2; ++i) {
        m_Job->SetQuality(qualities[i]);
        const QString out = s_Dir + QString("quality%1.ogg").arg(i);
        ASSERT_EQ(Begin(s_Dir + "speech.flac", 0, out), 0);
        WaitFinished(m_Job.get());
        ASSERT_EQ(m_Job->GetResult(), 0);
        bitRates[i] = Probe(out).m_BitRate;
    }
    EXPECT_GT(bitRates[0], 0);
    EXPECT_GT(bitRates[1], 3 * bitRates[0]);
}

struct SRefusedCase {
    const char* m_Name;
    const char* m_Media; // relative to the fixture folder
    int m_Stream;
    const char* m_Out; // relative to the fixture folder
    int m_Code;
};

const SRefusedCase kRefused[] = {
    {"MissingInput", "none.mkv", 0, "out.ogg", kConvertErr_OpenInput},
    {"FolderAsInput", "", 0, "out.ogg", kConvertErr_OpenInput},
    {"TextNamedMkv", "text.mkv", 0, "out.ogg", kConvertErr_UnsupportedFormat},
    {"Playlist", "playlist.mkv", 0, "out.ogg", kConvertErr_UnsupportedFormat},
    {"ConcatList", "concat.mkv", 0, "out.ogg", kConvertErr_UnsupportedFormat},
    {"NoAudio", "silent.mkv", 0, "out.ogg", kConvertErr_NoAudioTrack},
    {"StreamPastTheLast", "two.mkv", 2, "out.ogg", kConvertErr_NoAudioTrack},
    {"NegativeStream", "two.mkv", -1, "out.ogg", kConvertErr_NoAudioTrack},
    {"OutputInMissingFolder", "two.mkv", 0, "missing/out.ogg", kConvertErr_CreateFile},
    {"NoOutputName", "two.mkv", 0, nullptr, kConvertErr_CreateFile},
};

class TranscodeKitRefused : public TranscodeKitTest, public ::testing::WithParamInterface<SRefusedCase> {};

TEST_P(TranscodeKitRefused, ReturnsTheCodeAndWritesNothing)
{
    const SRefusedCase& c = GetParam();
    const QString out = c.m_Out ? s_Dir + c.m_Out : QString();
    QFile::remove(out);
    EXPECT_EQ(Begin(s_Dir + c.m_Media, c.m_Stream, out), c.m_Code);
    EXPECT_FALSE(m_Job->IsFinished());
    EXPECT_EQ(m_Job->GetResult(), -1);
    if (!out.isEmpty()) {
        EXPECT_FALSE(QFile::exists(out));
    }
    // Codes returned are shown by the page itself: none comes through the queue as well.
    EXPECT_TRUE(Drain(m_Callback).m_Values.empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, TranscodeKitRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& a_Info) { return std::string(a_Info.param.m_Name); });

TEST_F(TranscodeKitTest, WriteFailureOnTheThreadReachesTheCallbackAndTheResult)
{
    ASSERT_TRUE(QFileInfo::exists("/dev/full"));
    ASSERT_EQ(Begin(s_Dir + "speech.flac", 0, "/dev/full"), 0);
    WaitFinished(m_Job.get());
    ASSERT_TRUE(m_Job->IsFinished());
    EXPECT_EQ(m_Job->GetResult(), kConvertErr_WriteFile);
    EXPECT_EQ(Drain(m_Callback).m_Values, std::vector<int>{kConvertErr_WriteFile});
}

// Seconds of the first audio stream as the ffmpeg command line decodes it.
double DecodedSec(const QString& a_Path)
{
    const SProbe probe = Probe(a_Path);
    return probe.m_Rate > 0 && probe.m_Channels > 0
               ? double(FfmpegS16(a_Path).size()) / (double(probe.m_Rate) * probe.m_Channels)
               : 0.0;
}

// A file cut short decodes without an error but ends long before the length it states (FLAC's
// stream header, the WAV header's data size, a compressed WAV's frame count, the Matroska
// segment's length), before the bytes its WAV data chunk states whatever the codec, or inside an
// Ogg page (also after the last page of one stream of a chain): the conversion fails with the
// decoding code, reported like any failure, and leaves no file. Whole files convert as long as
// they decode, also where they state no usable length (a WAV written to a pipe, a compressed
// WAV's nominal byte rate), where their audio ends before their video, or where their last Ogg
// page ends no stream.
TEST_F(TranscodeKitTest, OnlyAFileThatEndsEarlyFailsAsCutAndLeavesNoFile)
{
    struct SCase {
        const char* m_Media;
        int m_Want;
    } const cases[] = {{"truncated.flac", kConvertErr_Decoding},
                       {"cut.wav", kConvertErr_Decoding},
                       {"cutima.wav", kConvertErr_Decoding},
                       {"cutimanofact.wav", kConvertErr_Decoding},
                       {"cutmp3.wav", kConvertErr_Decoding},
                       {"cut1.ogg", kConvertErr_Decoding},
                       {"cut12.ogg", kConvertErr_Decoding},
                       {"cut22.ogg", kConvertErr_Decoding},
                       {"cut47.ogg", kConvertErr_Decoding},
                       {"cutchain.ogg", kConvertErr_Decoding},
                       {"cutshortaudio.mkv", kConvertErr_Decoding},
                       {"ten.wav", 0},
                       {"espeak pipe.wav", 0},
                       {"sox pipe.wav", 0},
                       {"ima.wav", 0},
                       {"msadpcm.wav", 0},
                       {"yamaha.wav", 0},
                       {"imanofact.wav", 0},
                       {"mp3.wav", 0},
                       {"mp3 pipe.wav", 0},
                       {"sixty.ogg", 0},
                       {"chain.ogg", 0},
                       {"open.ogg", 0},
                       {"shortaudio.mkv", 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Media);
        const QString out = s_Dir + "from " + c.m_Media + ".ogg";
        ASSERT_EQ(Begin(s_Dir + c.m_Media, 0, out), 0);
        WaitFinished(m_Job.get());
        ASSERT_TRUE(m_Job->IsFinished());
        EXPECT_EQ(m_Job->GetResult(), c.m_Want);
        const std::vector<int> values = Drain(m_Callback).m_Values;
        EXPECT_EQ(values, c.m_Want ? std::vector<int>{c.m_Want} : std::vector<int>{});
        EXPECT_EQ(QFile::exists(out), c.m_Want == 0);
        if (c.m_Want == 0) {
            EXPECT_NEAR(Probe(out).m_Duration, DecodedSec(s_Dir + c.m_Media), 0.05);
        }
    }
}

// A write that fails part-way (a full disk) removes what the conversion had written.
TEST_F(TranscodeKitTest, WriteFailurePartWayLeavesNoFile)
{
    const QString out = s_Dir + "full disk.ogg";
    const int result = ParlaTest::RunWithFileSizeLimit(32 * 1024, [&] {
        if (Begin(s_Dir + "long.flac", 0, out) != 0)
            return 1;
        WaitFinished(m_Job.get());
        return m_Job->GetResult() == kConvertErr_WriteFile ? 0 : 2;
    });
    EXPECT_EQ(0, result);
    EXPECT_FALSE(QFile::exists(out));
}

// Descriptors of this process open on a_Path.
int OpenDescriptorsOn(const QString& a_Path)
{
    int count = 0;
    const QString target = QFileInfo(a_Path).canonicalFilePath();
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == target)
            ++count;
    return count;
}

TEST_F(TranscodeKitTest, StopEndsTheThreadAndClosesTheOutputAndTheJobStaysUsable)
{
    const QString out = s_Dir + "stopped.ogg";
    ASSERT_EQ(Begin(s_Dir + "long.flac", 0, out), 0);
    while (m_Job->GetProgress() <= 0.0 && !m_Job->IsFinished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_Job->Stop();
    EXPECT_TRUE(m_Job->IsFinished());
    EXPECT_EQ(m_Job->GetResult(), -1);
    EXPECT_EQ(OpenDescriptorsOn(out), 0);
    EXPECT_TRUE(Drain(m_Callback).m_Values.empty());
    // The part written is a playable file the page may delete.
    const double stoppedAt = Probe(out).m_Duration;
    EXPECT_LT(stoppedAt, 120.0);

    // The page keeps the job for its next Start.
    const QString again = s_Dir + "after_stop.ogg";
    ASSERT_EQ(Begin(s_Dir + "mono.wav", 0, again), 0);
    WaitFinished(m_Job.get());
    EXPECT_EQ(m_Job->GetResult(), 0);
    EXPECT_NEAR(Probe(again).m_Duration, 2.0, 0.05);
}

TEST_F(TranscodeKitTest, ReleaseWhileConvertingStopsFirst)
{
    ASSERT_EQ(Begin(s_Dir + "long.flac", 0, s_Dir + "released.ogg"), 0);
    m_Job.reset();
    EXPECT_EQ(OpenDescriptorsOn(s_Dir + "released.ogg"), 0);
}

// The decoder, as the audio stream page and the file widgets use it.
class TranscodeKitDecoder : public TranscodeKitTest {
protected:
    void SetUp() override
    {
        TranscodeKitTest::SetUp();
        m_Decoder.reset(CFfmpegAudioWrapper::CreateAudioProvider());
        ASSERT_TRUE(m_Decoder);
        m_Decoder->SetCallback(&m_LogOnly);
    }
    void TearDown() override
    {
        m_Decoder.reset();
        TranscodeKitTest::TearDown();
    }
    // Bytes Read gives until the end; -1 after an error.
    long long ReadAllBytes()
    {
        std::vector<char> buf(2048);
        long long total = 0;
        for (;;) {
            const int got = m_Decoder->Read(buf.data(), int(buf.size()));
            if (got < 0)
                return -1;
            if (got == 0)
                return total;
            total += got;
        }
    }

    NmDll::NmFFmpeg::CFFmpegCallback_SysLogOnly m_LogOnly;
    DecoderPtr m_Decoder;
};

TEST_F(TranscodeKitDecoder, CountsSelectsAndReadsStreamsInTheOutputFormat)
{
    int rate = 0, channels = 0, bits = 0;
    ASSERT_EQ(m_Decoder->GetWaveFmt(&rate, &channels, &bits), 0);
    EXPECT_EQ(std::vector<int>({rate, channels, bits}), std::vector<int>({22050, 2, 16}));

    ASSERT_EQ(m_Decoder->OpenFile(Utf8(s_Dir + "two.mkv").c_str()), 0);
    EXPECT_EQ(m_Decoder->GetStreamCount(), 2);
    EXPECT_EQ(m_Decoder->GetDecodableStreamCount(), 2);
    EXPECT_NEAR(m_Decoder->GetDuration(), 3.0, 0.05);
    const long long frameBytes = 4;
    EXPECT_NEAR(double(ReadAllBytes()) / frameBytes / 22050, 3.0, 0.05);

    ASSERT_EQ(m_Decoder->SelectStream(1), 0);
    EXPECT_NEAR(m_Decoder->GetDuration(), 2.0, 0.05);
    EXPECT_NEAR(double(ReadAllBytes()) / frameBytes / 22050, 2.0, 0.05);
    EXPECT_EQ(m_Decoder->SelectStream(2), kConvertErr_NoAudioTrack);

    // A seek leaves the rest of the stream to read.
    ASSERT_EQ(m_Decoder->SelectStream(0), 0);
    ASSERT_EQ(m_Decoder->SeekSec(1.0), 0);
    EXPECT_NEAR(double(ReadAllBytes()) / frameBytes / 22050, 2.0, 0.05);

    // The output format survives closing and opening.
    m_Decoder->SetOutputFormat(8000, 1);
    m_Decoder->CloseFile();
    ASSERT_EQ(m_Decoder->OpenFile(Utf8(s_Dir + "surround.mkv").c_str()), 0);
    ASSERT_EQ(m_Decoder->GetWaveFmt(&rate, &channels, &bits), 0);
    EXPECT_EQ(std::vector<int>({rate, channels, bits}), std::vector<int>({8000, 1, 16}));
    EXPECT_NEAR(double(ReadAllBytes()) / 2 / 8000, 2.0, 0.05);
}

// Seconds of PCM left after a_Sec (mono 22050 Hz), and where the tone starts in it.
struct SLeft {
    double m_Sec = 0;
    double m_ToneSec = -1;
};

TEST_F(TranscodeKitDecoder, LateStreamKeepsItsPlaceOnTheFilesClock)
{
    // The preview's slider runs over GetDuration and SeekSec takes its seconds: a stream that
    // starts 1 s into the file is silent before that, as in the converted file.
    m_Decoder->SetOutputFormat(22050, 1);
    ASSERT_EQ(m_Decoder->OpenFile(Utf8(s_Dir + "late.mkv").c_str()), 0);
    EXPECT_NEAR(m_Decoder->GetDuration(), 3.0, 0.05);
    const auto readFrom = [&](double a_Sec) {
        SLeft left;
        if (a_Sec >= 0) {
            EXPECT_EQ(m_Decoder->SeekSec(a_Sec), 0);
        }
        std::vector<int16_t> pcm(1024);
        long long samples = 0;
        for (int got; (got = m_Decoder->Read(pcm.data(), 2048)) > 0; samples += got / 2)
            for (int i = 0; i < got / 2 && left.m_ToneSec < 0; ++i)
                if (std::abs(pcm[size_t(i)]) > 1000)
                    left.m_ToneSec = double(samples + i) / 22050;
        left.m_Sec = double(samples) / 22050;
        return left;
    };
    const struct {
        double m_Seek; // negative: read as opened
        double m_Left, m_Tone;
    } cases[] = {{-1, 3.0, 1.0}, {0.5, 2.5, 0.5}, {2.0, 1.0, 0.0}, {0.0, 3.0, 1.0}};
    for (const auto& c : cases) {
        const SLeft left = readFrom(c.m_Seek);
        EXPECT_NEAR(left.m_Sec, c.m_Left, 0.05) << "from " << c.m_Seek;
        EXPECT_NEAR(left.m_ToneSec, c.m_Tone, 0.05) << "from " << c.m_Seek;
    }
}

TEST_F(TranscodeKitDecoder, RefusesWhatTheJobRefuses)
{
    for (const char* name : {"text.mkv", "playlist.mkv", "concat.mkv", "none.mkv"})
        EXPECT_NE(m_Decoder->OpenFile(Utf8(s_Dir + name).c_str()), 0) << name;
    std::vector<char> buf(2048);
    EXPECT_LT(m_Decoder->Read(buf.data(), int(buf.size())), 0);
    // A file without audio opens: its streams can be counted.
    ASSERT_EQ(m_Decoder->OpenFile(Utf8(s_Dir + "silent.mkv").c_str()), 0);
    EXPECT_EQ(m_Decoder->GetStreamCount(), 0);
    EXPECT_EQ(m_Decoder->GetDecodableStreamCount(), 0);
    EXPECT_LT(m_Decoder->Read(buf.data(), int(buf.size())), 0);
}

TEST_F(TranscodeKitDecoder, SeeksFromAnotherThreadWhileAFeederReads)
{
    ASSERT_EQ(m_Decoder->OpenFile(Utf8(s_Dir + "long.flac").c_str()), 0);
    std::atomic<bool> done{false};
    std::atomic<int> errors{0};
    std::thread feeder([&] {
        std::vector<char> buf(2048);
        while (!done) {
            const int got = m_Decoder->Read(buf.data(), int(buf.size()));
            if (got < 0)
                ++errors;
            if (got % 4 != 0)
                ++errors; // whole frames only
        }
    });
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(m_Decoder->SeekSec((i * 37) % 120), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    done = true;
    feeder.join();
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(m_Decoder->SeekSec(119.0), 0);
    EXPECT_NEAR(double(ReadAllBytes()) / 4 / 22050, 1.0, 0.05);
}

} // namespace
