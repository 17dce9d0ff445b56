// Damaged version-1 files: every truncated prefix, every single damaged byte and seeded runs of
// random damage of the fixtures must load or fail with a version-1 code, and whatever loaded
// must answer every getter inside its bounds (run under the sanitizer build as well).
#include "mtrlinfo/v1/MtrlErrV1.h"
#include "mtrlinfo/v1/MtrlInfoFixedGetV1.h"
#include "mtrlinfo/v1/MtrlInfoHistV1.h"
#include "mtrlinfo/v1/MtrlUpdateV1ToV2.h"
#include "support/DamagedCopies.h"
#include "support/MtrlV1Samples.h"
#include "support/Tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace NmMtrlInfoV1;
using namespace ParlaTest;

namespace {

// Keeps the getters' results alive in optimised builds.
volatile unsigned g_Sink = 0;

// A damaged fixed file may yield only these codes, with 0 meaning success. Any other value fails
// the test and is printed in hex.
const std::set<int> kFixedCodes = {0,
                                   kMtrlErrV1_NotExist,
                                   kMtrlErrV1_Unreadable,
                                   kMtrlErrV1_OpenRead,
                                   kMtrlErrV1_Read,
                                   kMtrlErrV1_SeekRead,
                                   kMtrlErrV1_Format,
                                   kMtrlErrV1_Version,
                                   kMtrlErrV1_MemStore};
// The codes allowed from loading a damaged history file.
const std::set<int> kHistCodes = {0, kMtrlErrV1_HistRead, kMtrlErrV1_HistFormat, kMtrlErrV1_HistVersion};

// Every damaged copy of one fixture: each prefix, each byte inverted, and seeded random damage.
std::vector<QByteArray> DamagedCopies(const QByteArray& aGood, unsigned aSeed)
{
    // Every truncated prefix of the fixture comes first, then the byte-flipped copies, then the
    // random ones. The seed makes the random damage repeat on every run.
    std::vector<QByteArray> copies = TruncatedCopies(aGood);
    for (QByteArray& b : ByteFlippedCopies(aGood, {char(0xff)}))
        copies.push_back(std::move(b));
    for (QByteArray& b : RandomlyDamagedCopies(aGood, aSeed, 300, 6))
        copies.push_back(std::move(b));
    return copies;
}

// Touches everything a loaded reader offers, the packets byte by byte.
unsigned Exercise(CMtrlInfoFixedGet& aReader)
{
    // Indices run from -1 to n, so each getter is also called just outside the loaded range on
    // both sides. The sum goes into g_Sink so that the calls are kept.
    unsigned sum = 0;
    const int n = aReader.getDilgCount();
    if (CDilgInfoTxt* t = aReader.GetDilgInfoTxt()) {
        for (int i = -1; i <= n; ++i)
            sum += unsigned(t->getDilgBeginMs(i) + t->getDilgEndMs(i) + t->getDilgOrigTxt(i).size() +
                            t->getDilgTranTxt(i).size());
    }
    if (CDilgInfoVobSubGet* v = aReader.GetDilgInfoVobSub()) {
        QString a, b, c, d;
        v->getVobSubHdrTxt(&a, &b, &c, &d);
        uint32_t palette[16], custom[4];
        bool on = false;
        v->getVobSubPalette(palette, &on, custom);
        sum += unsigned(a.size() + b.size() + c.size() + d.size()) + palette[15] + custom[3];
        for (int i = -1; i <= n; ++i) {
            sum += unsigned(v->getDilgBeginMs(i) + v->getDilgEndMs(i));
            for (int lang = 0; lang < 2; ++lang) {
                const uint8_t* p = nullptr;
                int size = 0, ctrl = 0;
                const int r = lang == 0 ? v->getDilgOrigRawPacket(i, &p, &size, &ctrl)
                                        : v->getDilgTranRawPacket(i, &p, &size, &ctrl);
                // Only a call that returns 0 has its pointer and size used. Reading every byte
                // lets the sanitizer build catch a pointer or size that runs outside the loaded
                // data.
                if (r != 0)
                    continue;
                EXPECT_GE(size, 0);
                for (int k = 0; k < size; ++k)
                    sum += p[k];
            }
        }
    }
    return sum;
}

class V1Damage : public ::testing::Test {
protected:
    QTemporaryDir m_Dir;

    // One path is overwritten for every copy, and each copy gets a fresh reader. IsLoaded has to
    // agree with the return code whether the load worked or not.
    void CheckFixed(const QByteArray& aGood, unsigned aSeed)
    {
        const QString path = m_Dir.filePath(QStringLiteral("d.mtf"));
        int loaded = 0;
        for (const QByteArray& bytes : DamagedCopies(aGood, aSeed)) {
            ASSERT_TRUE(WriteAll(path, bytes));
            CMtrlInfoFixedGet reader;
            const int r = reader.LoadFromFixedFile(path);
            ASSERT_TRUE(kFixedCodes.count(r)) << std::hex << r;
            EXPECT_EQ(r == 0, reader.IsLoaded());
            g_Sink = Exercise(reader);
            loaded += r == 0;
        }
        EXPECT_GT(loaded, 0); // some damage lies in fields nothing checks
    }
};

TEST_F(V1Damage, TextMaterial) { CheckFixed(MtfTxtBytes(SampleMtfTxtDilgs()), 1); }

TEST_F(V1Damage, VobSubMaterial)
{
    SMtfVobSub fix = SampleMtfVobSub();
    CheckFixed(MtfVobSubBytes(fix), 2);
    fix.backwards = true;
    CheckFixed(MtfVobSubBytes(fix), 3);
}

TEST_F(V1Damage, History)
{
    const QString path = m_Dir.filePath(QStringLiteral("d.mha"));
    // Each damaged history copy is loaded, and then every mark and learning-mode getter is called
    // with indices from -1 upward, whatever code the load returned.
    for (const QByteArray& bytes : DamagedCopies(MhaBytes(SampleMha(3)), 4)) {
        ASSERT_TRUE(WriteAll(path, bytes));
        CMtrlInfoHist hist;
        const int r = hist.LoadFromMtrlHistFile(path, 3);
        ASSERT_TRUE(kHistCodes.count(r)) << std::hex << r;
        unsigned sum = 0;
        for (int i = -1; i <= 40; ++i)
            for (int k = -1; k <= 9; ++k)
                sum += hist.getDilgMark(k, i);
        for (int m = -1; m <= 4; ++m)
            sum += unsigned(hist.getLrnModeTotalDur(m) + hist.getLrnModeLastPos(m));
        g_Sink = sum;
    }
}

// The whole conversion over damaged inputs: it succeeds or fails, and never touches the input.
TEST_F(V1Damage, ConversionOfDamagedMaterials)
{
    // The source and destination share one base name with the extensions added. Every third
    // damaged copy is converted.
    const QString src = m_Dir.filePath(QStringLiteral("src"));
    const QString dst = m_Dir.filePath(QStringLiteral("dst"));
    const QByteArray mha = MhaBytes(SampleMha(4));
    ASSERT_TRUE(WriteAll(src + QStringLiteral(".mha"), mha));
    const std::vector<QByteArray> copies = DamagedCopies(MtfVobSubBytes(SampleMtfVobSub()), 5);
    int converted = 0;
    for (size_t i = 0; i < copies.size(); i += 3) {
        ASSERT_TRUE(WriteAll(src + QStringLiteral(".mtf"), copies[i]));
        // Outputs of the previous round are removed, so a round that fails does not leave files
        // from a good one.
        QFile::remove(dst + QStringLiteral(".mf2"));
        QFile::remove(dst + QStringLiteral(".mha"));
        QString err;
        const int r =
            NmMtrlInfo::CMtrlUpdateV1ToV2::UpdateMtrl(src, nullptr, dst, QFile::encodeName(dst).constData(), err);
        ASSERT_TRUE(r == 0 || r == -1);
        converted += r == 0;
        // After each conversion, both inputs have to match what was written byte for byte.
        ASSERT_EQ(copies[i], ReadAll(src + QStringLiteral(".mtf")));
        ASSERT_EQ(mha, ReadAll(src + QStringLiteral(".mha")));
    }
    EXPECT_GT(converted, 0);
}

} // namespace
