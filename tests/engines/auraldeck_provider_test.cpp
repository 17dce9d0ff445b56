// The decoder of the audio engine (IAudioProvider), checked against the ffmpeg command line's
// decode of the same generated files: whole files, reads after seeks, formats and failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

#include "support/AudioFixtures.h"
#include "support/AuralDeckLib.h"
#include "support/Tools.h"

using namespace ParlaTest;
using NmDll::NmAudioDll::IAudioProvider;

namespace {

struct SFormatCase {
    const char* m_File;
    int m_Rate;
    int m_Channels;
    double m_DurationSlack; // what the container may be off in seconds
    // The decoder's output after a seek is bit-identical to a straight decode. AAC is not: its
    // noise substitution draws from a generator whose state depends on everything decoded before.
    bool m_SeekBitExact;
};

// Every fixture holds 3 s of a sine sweep on the first channel and noise on the second, so a
// sample read from the wrong place or channel cannot match by chance.
const SFormatCase kFormats[] = {
    {"sweep.wav", 44100, 2, 0.001, true}, {"sweep.flac", 44100, 2, 0.001, true}, {"mono22k.wav", 22050, 1, 0.001, true},
    {"sweep.ogg", 44100, 2, 0.001, true}, {"sweep.mp3", 44100, 2, 0.06, true},   {"video.mp4", 48000, 2, 0.06, false},
};

class AuralDeckProvider : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        s_Lib = new CAuralDeckLib();
        s_Tmp = new QTemporaryDir();
        // A folder name beyond ASCII: paths reach the engine as UTF-8.
        s_Dir = s_Tmp->path() + QString::fromUtf8("/Audio ñ 日本/");
        QDir().mkpath(s_Dir);
        const QString wav = s_Dir + "sweep.wav";
        s_Made =
            MakeWithSox(wav, {"-n", "-r", "44100", "-c", "2", "-b", "16", "OUT", "synth", "3", "sine", "200-4000",
                              "whitenoise", "vol", "0.5"}) &&
            MakeWithSox(s_Dir + "mono22k.wav",
                        {"-n", "-r", "22050", "-c", "1", "-b", "16", "OUT", "synth", "3", "sine", "300-2000"}) &&
            MakeWithFfmpeg(s_Dir + "sweep.flac", {"-i", wav}) &&
            MakeWithFfmpeg(s_Dir + "sweep.ogg", {"-i", wav, "-c:a", "libvorbis", "-q:a", "4"}) &&
            MakeWithFfmpeg(s_Dir + "sweep.mp3", {"-i", wav, "-c:a", "libmp3lame", "-b:a", "128k"}) &&
            // Speech switches between short and long Vorbis blocks, and its pages are long.
            RunTool("espeak-ng", {"-w", s_Dir + "voice.wav",
                                  "Seven silent sheep, sixty crisp ticks. Pack my box with five dozen liquor jugs! "
                                  "Tick, tack, pop, zip."})
                    .exitCode == 0 &&
            MakeWithSox(s_Dir + "speech.wav", {s_Dir + "voice.wav", "-r", "44100", "-c", "2", "-b", "16", "OUT"}) &&
            MakeWithFfmpeg(s_Dir + "speech.ogg", {"-i", s_Dir + "speech.wav", "-c:a", "libvorbis", "-q:a", "4"}) &&
            MakeWithFfmpeg(s_Dir + "video.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=3", "-i",
                                                 wav, "-ar", "48000", "-c:v", "mpeg4", "-c:a", "aac", "-shortest"});
    }
    static void TearDownTestSuite()
    {
        delete s_Tmp;
        delete s_Lib;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_Lib->Intf()) << s_Lib->Error();
        ASSERT_TRUE(s_Made) << "fixtures could not be generated";
        m_Provider = s_Lib->Intf()->CreateAudioProvider();
        ASSERT_TRUE(m_Provider);
        m_Provider->Init();
    }
    void TearDown() override
    {
        if (m_Provider) {
            m_Provider->Uninit();
            m_Provider->Release(1);
        }
    }

    static QString Path(const char* a_File) { return s_Dir + a_File; }

    static const std::vector<int16_t>& Reference(const char* a_File)
    {
        static std::map<std::string, std::vector<int16_t>> s_Cache;
        auto it = s_Cache.find(a_File);
        if (it == s_Cache.end())
            it = s_Cache.emplace(a_File, FfmpegS16(Path(a_File))).first;
        return it->second;
    }

    // Reads until Read gives 0 or less, asking for the byte counts of a_Pattern in turn.
    std::vector<int16_t> ReadToEnd(const std::vector<int>& a_Pattern, int* a_Last)
    {
        QByteArray all;
        std::vector<char> buf(65536);
        for (size_t i = 0;; ++i) {
            const int want = a_Pattern[i % a_Pattern.size()];
            const int got = m_Provider->Read(buf.data(), want);
            if (got <= 0) {
                *a_Last = got;
                break;
            }
            EXPECT_LE(got, want);
            all.append(buf.data(), got);
        }
        std::vector<int16_t> pcm(size_t(all.size()) / 2);
        std::memcpy(pcm.data(), all.constData(), pcm.size() * 2);
        return pcm;
    }

    static CAuralDeckLib* s_Lib;
    static QTemporaryDir* s_Tmp;
    static QString s_Dir;
    static bool s_Made;
    IAudioProvider* m_Provider = nullptr;
};

// The shift (-3..3 frames) at which a_Got fits the reference around a_Frame best.
int BestMatchShift(const std::vector<int16_t>& a_Got, const std::vector<int16_t>& a_Ref, int64_t a_Frame,
                   int a_Channels)
{
    int best = 0;
    double bestError = -1;
    for (int shift = -3; shift <= 3; ++shift) {
        const int64_t at = (a_Frame + shift) * a_Channels;
        if (at < 0 || at + int64_t(a_Got.size()) > int64_t(a_Ref.size()))
            continue;
        double error = 0;
        for (size_t i = 0; i < a_Got.size(); ++i) {
            const double d = double(a_Got[i]) - a_Ref[size_t(at) + i];
            error += d * d;
        }
        if (bestError < 0 || error < bestError) {
            bestError = error;
            best = shift;
        }
    }
    return best;
}

CAuralDeckLib* AuralDeckProvider::s_Lib = nullptr;
QTemporaryDir* AuralDeckProvider::s_Tmp = nullptr;
QString AuralDeckProvider::s_Dir;
bool AuralDeckProvider::s_Made = false;

TEST_F(AuralDeckProvider, DecodesEveryFormatLikeTheCommandLine)
{
    for (const SFormatCase& c : kFormats) {
        SCOPED_TRACE(c.m_File);
        const std::vector<int16_t>& ref = Reference(c.m_File);
        ASSERT_GT(ref.size(), size_t(c.m_Rate));
        ASSERT_EQ(m_Provider->OpenFile(Utf8(Path(c.m_File)).c_str()), 0);

        int rate = 0, channels = 0, bits = 0;
        ASSERT_EQ(m_Provider->GetWaveFmt(&rate, &channels, &bits), 0);
        EXPECT_EQ(rate, c.m_Rate);
        EXPECT_EQ(channels, c.m_Channels);
        EXPECT_EQ(bits, 16);
        const double frames = double(ref.size()) / c.m_Channels;
        EXPECT_NEAR(m_Provider->GetDuration(), frames / c.m_Rate, c.m_DurationSlack);

        // Byte counts that split frames and samples must still give one unbroken stream.
        int last = 1;
        const std::vector<int16_t> pcm = ReadToEnd({4096, 3, 1, 10000, 7, 2}, &last);
        EXPECT_EQ(last, 0) << "the end reads as 0, not as an error";
        ASSERT_EQ(pcm.size(), ref.size());
        EXPECT_TRUE(pcm == ref);
        EXPECT_EQ(m_Provider->Read(std::vector<char>(64).data(), 64), 0) << "the end stays the end";
        m_Provider->CloseFile();
    }
}

TEST_F(AuralDeckProvider, ReadsAfterSeeksStartAtTheExactSample)
{
    for (const SFormatCase& c : kFormats) {
        SCOPED_TRACE(c.m_File);
        const std::vector<int16_t>& ref = Reference(c.m_File);
        const int64_t total = int64_t(ref.size()) / c.m_Channels;
        ASSERT_GT(total, 2 * c.m_Rate);
        ASSERT_EQ(m_Provider->OpenFile(Utf8(Path(c.m_File)).c_str()), 0);

        // Backward, forward by a little (decoded through) and by a lot (container seek), the
        // start, odd frames and the last few frames.
        const int64_t r = c.m_Rate;
        const int64_t positions[] = {2 * r + 17, r + 1, r + 1 + r / 10, 5, 0, total - 300, r / 2 + 3, 2 * r + 9999};
        for (int64_t frame : positions) {
            SCOPED_TRACE(frame);
            m_Provider->SetPosition(double(frame) / c.m_Rate);
            const int want = int(std::min<int64_t>(1500, total - frame)) * c.m_Channels;
            std::vector<int16_t> got(static_cast<size_t>(want));
            int filled = 0;
            while (filled < want * 2) {
                const int n = m_Provider->Read(reinterpret_cast<char*>(got.data()) + filled, want * 2 - filled);
                ASSERT_GT(n, 0);
                filled += n;
            }
            if (c.m_SeekBitExact) {
                EXPECT_TRUE(std::equal(got.begin(), got.end(), ref.begin() + frame * c.m_Channels));
            } else {
                // Still sample-exact in time: the read matches the reference best at the frame
                // asked for, not one earlier or later.
                EXPECT_EQ(BestMatchShift(got, ref, frame, c.m_Channels), 0);
            }
        }

        m_Provider->SetPosition(double(total + 10) / c.m_Rate);
        char byte[16];
        EXPECT_EQ(m_Provider->Read(byte, 16), 0) << "past the end";
        m_Provider->SetPosition(-3.0);
        std::vector<int16_t> head(size_t(64 * c.m_Channels));
        ASSERT_EQ(m_Provider->Read(head.data(), int(head.size() * 2)), int(head.size() * 2));
        if (c.m_SeekBitExact) {
            EXPECT_TRUE(std::equal(head.begin(), head.end(), ref.begin())) << "a negative time is the start";
        } else {
            EXPECT_EQ(BestMatchShift(head, ref, 0, c.m_Channels), 0) << "a negative time is the start";
        }
        m_Provider->CloseFile();
    }
}

// After a container seek Ogg gives the frames of the page it lands on times that can be off by a
// block overlap (448 frames at 44.1 kHz), and those of the last page only estimated ones.
TEST_F(AuralDeckProvider, SeeksAllOverSpokenVorbisStartAtTheExactSample)
{
    const std::vector<int16_t>& ref = Reference("speech.ogg");
    const int64_t total = int64_t(ref.size()) / 2;
    ASSERT_GT(total, 5 * 44100);
    ASSERT_EQ(m_Provider->OpenFile(Utf8(Path("speech.ogg")).c_str()), 0);
    const int64_t kRead = 1024;
    std::vector<int16_t> got(size_t(2 * kRead));
    std::string wrong;
    for (int64_t frame = 44100 / 2 + 7; frame + kRead <= total; frame += 2203) {
        // From the start, every target is far enough ahead to need the container.
        m_Provider->SetPosition(0.0);
        char first[4];
        ASSERT_EQ(m_Provider->Read(first, 4), 4);
        m_Provider->SetPosition(double(frame) / 44100);
        int filled = 0;
        while (filled < int(got.size() * 2)) {
            const int n = m_Provider->Read(reinterpret_cast<char*>(got.data()) + filled, int(got.size() * 2) - filled);
            ASSERT_GT(n, 0) << frame;
            filled += n;
        }
        if (!std::equal(got.begin(), got.end(), ref.begin() + frame * 2))
            wrong += " " + std::to_string(frame);
    }
    EXPECT_EQ(wrong, "") << "reads that did not start at these frames";
}

TEST_F(AuralDeckProvider, ReadAfterSplitFrameAndSeekRestartsOnAFrameBoundary)
{
    const std::vector<int16_t>& ref = Reference("sweep.wav");
    ASSERT_EQ(m_Provider->OpenFile(Utf8(Path("sweep.wav")).c_str()), 0);
    char part[3];
    ASSERT_EQ(m_Provider->Read(part, 3), 3); // leaves a frame half read
    m_Provider->SetPosition(1.0);
    int16_t frame[2];
    ASSERT_EQ(m_Provider->Read(frame, 4), 4);
    EXPECT_EQ(frame[0], ref[2 * 44100]);
    EXPECT_EQ(frame[1], ref[2 * 44100 + 1]);
}

TEST_F(AuralDeckProvider, TruncatedFileReadsWhatIsThereAndEnds)
{
    const QByteArray whole = ReadAll(Path("sweep.ogg"));
    const QString cut = Path("cut.ogg");
    ASSERT_TRUE(WriteAll(cut, whole.left(whole.size() * 2 / 3)));
    const std::vector<int16_t> ref = FfmpegS16(cut);
    ASSERT_FALSE(ref.empty());
    ASSERT_EQ(m_Provider->OpenFile(Utf8(cut).c_str()), 0);
    int last = 1;
    const std::vector<int16_t> pcm = ReadToEnd({8192}, &last);
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(pcm == ref);
}

// Sets the frame count of the Xing or Info tag in the first frame of an MP3 (big-endian, after the
// tag's name and flags); false when there is no tag with a frame count.
bool PatchXingFrames(QByteArray& a_Mp3, uint32_t a_Frames)
{
    int at = a_Mp3.indexOf("Xing");
    if (at < 0 || at > 4096)
        at = a_Mp3.indexOf("Info");
    if (at < 0 || at > 4096 || at + 12 > a_Mp3.size())
        return false;
    const auto byte = [&](int a_At) { return uint32_t(uint8_t(a_Mp3[a_At])); };
    const uint32_t flags = byte(at + 4) << 24 | byte(at + 5) << 16 | byte(at + 6) << 8 | byte(at + 7);
    if (!(flags & 1))
        return false;
    for (int i = 0; i < 4; ++i)
        a_Mp3[at + 8 + i] = char(a_Frames >> (24 - 8 * i));
    return true;
}

TEST_F(AuralDeckProvider, DurationThatDoesNotFitInMillisecondsIsUnknown)
{
    // 1 s of MP3 whose tag claims another frame count. Callers keep durations as 32-bit
    // milliseconds: anything from 2^31 ms on must read as unknown (0), never wrap.
    const QString wav = Path("sweep.wav");
    const QString mp3 = Path("one.mp3");
    ASSERT_TRUE(MakeWithFfmpeg(mp3, {"-i", wav, "-t", "1", "-c:a", "libmp3lame", "-b:a", "128k"}));
    const QByteArray original = ReadAll(mp3);
    const double kFrameSec = 1152.0 / 44100;
    const struct {
        uint32_t m_Frames;
        double m_Duration; // what GetDuration tells, within 1 s
    } cases[] = {
        {0xFFFFFFFFu, 0},                   // about 112 million seconds
        {82300000u, 0},                     // just above 2^31 ms
        {82100000u, 82100000u * kFrameSec}, // just below: a long file, passed on as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Frames);
        QByteArray damaged = original;
        ASSERT_TRUE(PatchXingFrames(damaged, c.m_Frames)) << "ffmpeg wrote no Xing or Info tag";
        const QString path = Path("damaged.mp3");
        ASSERT_TRUE(WriteAll(path, damaged));
        ASSERT_EQ(m_Provider->OpenFile(Utf8(path).c_str()), 0);
        const double seconds = m_Provider->GetDuration();
        EXPECT_NEAR(seconds, c.m_Duration, 1.0);
        EXPECT_LT(seconds * 1000, 2147483648.0);
        // The audio itself still decodes: the second that is there.
        std::vector<char> buf(65536);
        int64_t bytes = 0;
        for (int n; (n = m_Provider->Read(buf.data(), int(buf.size()))) > 0;)
            bytes += n;
        EXPECT_NEAR(double(bytes) / (44100 * 4), 1.0, 0.1);
        m_Provider->CloseFile();
    }
}

TEST_F(AuralDeckProvider, FilesThatCannotBeDecodedGiveTheirCodes)
{
    const QString wav = Path("sweep.wav");
    ASSERT_TRUE(WriteAll(Path("empty.ogg"), QByteArray()));
    const QByteArray text = QByteArray("This is not audio at all, just a line of text.\n").repeated(50);
    ASSERT_TRUE(WriteAll(Path("text.ogg"), text));
    const QByteArray header = ReadAll(Path("sweep.ogg")).left(40);
    ASSERT_TRUE(WriteAll(Path("header.ogg"), header));
    // Lists that name other files are refused even when what they name is a plain local file.
    ASSERT_TRUE(WriteAll(Path("list.ffconcat"), "ffconcat version 1.0\nfile 'sweep.wav'\n"));
    ASSERT_TRUE(
        WriteAll(Path("list.m3u8"), "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3.0,\nsweep.wav\n#EXT-X-ENDLIST\n"));
    ASSERT_TRUE(MakeWithFfmpeg(Path("silent.mp4"),
                               {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5:duration=1", "-c:v", "mpeg4"}));

    const struct {
        QString m_Path;
        int m_Code;
    } cases[] = {
        {Path("missing.ogg"), kAudioDllErr_FileNotFound},
        {s_Dir, kAudioDllErr_FileNotFound},
        {QString(), kAudioDllErr_FileNotFound},
        {Path("empty.ogg"), kAudioDllErr_UnsupportedFile},
        {Path("text.ogg"), kAudioDllErr_UnsupportedFile},
        {Path("header.ogg"), kAudioDllErr_UnsupportedFile},
        {Path("list.ffconcat"), kAudioDllErr_UnsupportedFile},
        {Path("list.m3u8"), kAudioDllErr_UnsupportedFile},
        {Path("silent.mp4"), kAudioDllErr_UnsupportedFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Path.toStdString());
        EXPECT_EQ(m_Provider->OpenFile(Utf8(c.m_Path).c_str()), c.m_Code);
        // Nothing is open after a failure.
        char buf[8];
        EXPECT_LT(m_Provider->Read(buf, 8), 0);
        int rate, channels, bits;
        EXPECT_LT(m_Provider->GetWaveFmt(&rate, &channels, &bits), 0);
        EXPECT_EQ(m_Provider->GetDuration(), 0.0);
    }
    EXPECT_EQ(m_Provider->OpenFile(nullptr), kAudioDllErr_FileNotFound);

    // A failed open also closes the file that was open before.
    ASSERT_EQ(m_Provider->OpenFile(Utf8(wav).c_str()), 0);
    EXPECT_NE(m_Provider->OpenFile(Utf8(Path("missing.ogg")).c_str()), 0);
    char buf[8];
    EXPECT_LT(m_Provider->Read(buf, 8), 0);
}

} // namespace
