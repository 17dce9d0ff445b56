// The export's read-ahead decoder against reading the decoder itself: the same bytes across
// short reads, seeks and the end, and a decoder's error passed on after the bytes before it.
#include <gtest/gtest.h>

#include <vector>

#include "study/exportmp3/ReadAheadAudio.h"
#include "support/FakeAudioProvider.h"

using NmSoundExportMp3::CReadAheadAudio;
using ParlaTest::CFakeAudioProvider;

namespace {

// A decoder that fails with aCode once aGoodBytes have been read.
class CFailingProvider : public CFakeAudioProvider {
public:
    CFailingProvider(size_t aGoodBytes, int aCode) : m_Left(aGoodBytes), m_Code(aCode) {}
    int Read(void* aBuf, int aBytes) override
    {
        if (m_Left == 0)
            return m_Code;
        const int n = CFakeAudioProvider::Read(aBuf, int(std::min<size_t>(size_t(aBytes), m_Left)));
        m_Left -= size_t(std::max(n, 0));
        return n;
    }

private:
    size_t m_Left;
    const int m_Code;
};

void Fill(CFakeAudioProvider* aDecoder, int aMaxRead)
{
    // 44.1 kHz stereo, long enough for several blocks of read-ahead.
    aDecoder->mRate = 44100;
    aDecoder->mChannels = 2;
    aDecoder->mPcm = CFakeAudioProvider::Sine16(44100, 2, 0, 440, 9000, 2.3);
    for (size_t i = 1; i < aDecoder->mPcm.size(); i += 4)
        aDecoder->mPcm[i] ^= uint8_t(i / 4); // the other channel: no two blocks alike
    aDecoder->mMaxRead = aMaxRead;
}

// One step of a walk: a seek (seconds) or a read of a byte count.
struct SStep {
    bool mSeek;
    double mSec;
    int mBytes;
};

// The bytes a walk gives, appended; a result below 1 is kept as a marker of the end.
std::vector<int> Walk(NmDll::NmAudioDll::IAudioProvider* aDirect, CReadAheadAudio* aAhead,
                      const std::vector<SStep>& aSteps, std::vector<unsigned char>* aBytes)
{
    std::vector<int> ends;
    std::vector<unsigned char> buf;
    for (const SStep& step : aSteps) {
        if (step.mSeek) {
            aAhead ? aAhead->SetPosition(step.mSec) : aDirect->SetPosition(step.mSec);
            continue;
        }
        // Reads until the count is complete or the stream ends, as the export's loop goes on.
        int want = step.mBytes;
        buf.resize(size_t(want));
        while (want > 0) {
            const int got = aAhead ? aAhead->Read(buf.data(), want) : aDirect->Read(buf.data(), want);
            if (got < 1) {
                ends.push_back(got);
                break;
            }
            aBytes->insert(aBytes->end(), buf.begin(), buf.begin() + got);
            want -= got;
        }
    }
    return ends;
}

TEST(ExportMp3ReadAhead, GivesTheDecodersBytesAcrossSeeksShortReadsAndTheEnd)
{
    const std::vector<SStep> straight = {{false, 0, 2304}, {false, 0, 1001}, {false, 0, 1 << 22}, {false, 0, 2304}};
    const std::vector<SStep> seeks = {{true, 0.5, 0},    {false, 0, 2304}, {false, 0, 7},       {true, 0.1, 0},
                                      {false, 0, 40000}, {true, 2.0, 0},   {false, 0, 1 << 20}, {true, 0.3, 0},
                                      {false, 0, 1},     {true, 9.0, 0},   {false, 0, 100},     {true, 0.0, 0},
                                      {false, 0, 3}};
    struct SCase {
        const char* mName;
        int mMaxRead; // the decoder's short reads
        const std::vector<SStep>* mSteps;
    };
    const SCase cases[] = {
        {"straight to the end", 0, &straight},
        {"straight, decoder reads short", 1000, &straight},
        {"seeks back and forth and past the end", 0, &seeks},
        {"seeks, decoder reads short", 333, &seeks},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mName);
        CFakeAudioProvider direct, behind;
        Fill(&direct, c.mMaxRead);
        Fill(&behind, c.mMaxRead);
        std::vector<unsigned char> want, got;
        const std::vector<int> wantEnds = Walk(&direct, nullptr, *c.mSteps, &want);
        std::vector<int> gotEnds;
        {
            CReadAheadAudio ahead(&behind);
            gotEnds = Walk(nullptr, &ahead, *c.mSteps, &got);
        }
        EXPECT_EQ(got.size(), want.size());
        EXPECT_TRUE(got == want);
        EXPECT_EQ(gotEnds, wantEnds);
    }
}

TEST(ExportMp3ReadAhead, PassesADecodeErrorOnAfterTheBytesBeforeIt)
{
    CFailingProvider decoder(50000, -5);
    Fill(&decoder, 0);
    std::vector<unsigned char> bytes;
    std::vector<int> ends;
    {
        CReadAheadAudio ahead(&decoder);
        ends = Walk(nullptr, &ahead, {{false, 0, 1 << 20}}, &bytes);
    }
    ASSERT_EQ(bytes.size(), 50000u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), decoder.mPcm.begin()));
    EXPECT_EQ(ends, std::vector<int>{-5});
}

} // namespace
