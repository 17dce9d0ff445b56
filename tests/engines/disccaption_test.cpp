// The VobSub loader of "DiscCaption.so" through the program's wrapper: ".idx"/".sub" pairs and
// ".rar" archives written by independent writers, pictures made by spumux, and damaged files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engines/api/EngineErrorCodes.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "support/MpegPsSubPicture.h"
#include "support/StoredRarWriter.h"
#include "support/SubPictureWriter.h"
#include "support/Tools.h"
#include "support/VobSubPairWriter.h"

using NmDll::NmVobSubDll::CVobSubLoaderDllWrapper;
using ParlaTest::ReadAll;
using ParlaTest::RunTool;
using ParlaTest::SVobSubPair;
using ParlaTest::WriteAll;

namespace {

const char16_t* U16(const QString& a_Text) { return reinterpret_cast<const char16_t*>(a_Text.utf16()); }

// A picture of known codes: a frame of code 1 around rows of codes 2 and 3 on background 0.
ParlaTest::SSubPicture Pattern(int a_X, int a_Y, int a_W, int a_H)
{
    ParlaTest::SSubPicture pic;
    pic.x1 = a_X, pic.y1 = a_Y, pic.width = a_W, pic.height = a_H;
    pic.codes.resize(size_t(a_W * a_H));
    for (int y = 0; y < a_H; ++y)
        for (int x = 0; x < a_W; ++x)
            pic.codes[size_t(y * a_W + x)] = uint8_t(y == 0 ? 0 : x == 0 || y == a_H - 1 ? 1 : 2 + (x + y) % 2);
    pic.colorWord = 0x5432;    // code k -> palette entry k + 2
    pic.contrastWord = 0xF8F0; // code 0 transparent, code 1 opaque, code 2 half, code 3 opaque
    pic.stopDelay = 180;       // 2048 ms
    return pic;
}

SVobSubPair BasePair()
{
    SVobSubPair pair;
    for (int i = 0; i < 16; ++i)
        pair.palette[i] = 0x101010u * uint32_t(i) + 0x000003u;
    pair.streams = {{"en", "", 0, ""}, {"de", "Deutsch", 1, ""}};
    return pair;
}

class DiscCaptionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString path = QString::fromUtf8(PARLA_PROGRAM_DIR "DiscCaption.so");
        CVobSubLoaderDllWrapper::SetDllPath(U16(path));
    }
    static void TearDownTestSuite() { CVobSubLoaderDllWrapper::UnloadDll(); }

    void SetUp() override
    {
        m_Loader = CVobSubLoaderDllWrapper::CreateVobSubLoader();
        ASSERT_NE(m_Loader, nullptr);
        m_Base = m_Dir.path() + QString::fromUtf8("/Untertitel ü 字幕");
    }
    void TearDown() override
    {
        if (m_Loader)
            m_Loader->Release(1);
    }

    void WritePair(const SVobSubPair& a_Pair, const QString& a_Base)
    {
        QByteArray idx, sub;
        ParlaTest::WriteVobSubPair(a_Pair, &idx, &sub);
        ASSERT_TRUE(WriteAll(a_Base + ".idx", idx));
        ASSERT_TRUE(WriteAll(a_Base + ".sub", sub));
    }
    int Open(const QString& a_Base) { return m_Loader->Open(U16(a_Base)); }

    QByteArray Packet(int a_Item, int* a_Ctrl = nullptr)
    {
        const unsigned char* data = nullptr;
        int size = 0, ctrl = 0;
        EXPECT_EQ(0, m_Loader->GetItemPacket(a_Item, &data, &size, &ctrl));
        if (a_Ctrl)
            *a_Ctrl = ctrl;
        return data && size > 0 ? QByteArray(reinterpret_cast<const char*>(data), size) : QByteArray();
    }

    QTemporaryDir m_Dir;
    QString m_Base;
    IVobSubLoader* m_Loader = nullptr;
};

// spumux renders two streams of three pictures each; the pair written from its units reads back
// with the index's times (as ffprobe reads them), the stop times and the packets unchanged.
TEST_F(DiscCaptionTest, SpumuxStreamsReadBackWithTimesAndPackets)
{
    if (!ParlaTest::HaveTool("spumux") || !ParlaTest::HaveTool("ffmpeg") || !ParlaTest::HaveTool("ffprobe"))
        GTEST_SKIP() << "spumux or ffmpeg missing";
    const ParlaTest::ToolResult mk =
        RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=black:s=720x576:r=25:d=8", "-target",
                           "pal-dvd", "-an", m_Dir.filePath("in.mpg")});
    ASSERT_EQ(0, mk.exitCode) << mk.err.constData();
    const QByteArray video = ReadAll(m_Dir.filePath("in.mpg"));

    // Start and end of each picture in ms; stream 1 gets a delay in the index.
    const int starts[2][3] = {{1000, 3000, 5000}, {1200, 3400, 5600}};
    const int ends[2][3] = {{2500, 4000, 6600}, {2000, 5000, 7000}};
    std::vector<QByteArray> units[2];
    for (int s = 0; s < 2; ++s) {
        QByteArray xml = "<subpictures format=\"PAL\"><stream>";
        for (int i = 0; i < 3; ++i) {
            QImage png(120 + 20 * i, 40, QImage::Format_ARGB32);
            png.fill(Qt::transparent);
            for (int y = 8; y < 32; ++y)
                for (int x = 4; x < png.width() - 4; ++x)
                    if ((x / 6 + y / 4 + s) % 3 == 0)
                        png.setPixel(x, y, qRgb(255, 255, 255));
            const QString file = m_Dir.filePath(QString("p%1%2.png").arg(s).arg(i));
            ASSERT_TRUE(png.save(file));
            auto clock = [](int ms) {
                return QString("00:00:%1.%2").arg(ms / 1000, 2, 10, QChar('0')).arg(ms % 1000 / 10, 2, 10, QChar('0'));
            };
            xml += QString("<spu start=\"%1\" end=\"%2\" image=\"%3\" xoffset=\"%4\" yoffset=\"%5\"/>")
                       .arg(clock(starts[s][i]), clock(ends[s][i]), file)
                       .arg(100 + 10 * i)
                       .arg(420 + 40 * s)
                       .toUtf8();
        }
        xml += "</stream></subpictures>";
        ASSERT_TRUE(WriteAll(m_Dir.filePath("sub.xml"), xml));
        const ParlaTest::ToolResult spu = RunTool("spumux", {"-s", "0", m_Dir.filePath("sub.xml")}, 120000, video);
        ASSERT_EQ(0, spu.exitCode) << spu.err.constData();
        units[s] = ParlaTest::ExtractSubPictures(spu.out);
        ASSERT_EQ(3u, units[s].size());
    }

    SVobSubPair pair = BasePair();
    pair.streams[1].delay = "-00:00:00:200";
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s)
            pair.entries.push_back({s, starts[s][i] + (s == 1 ? 200 : 0), units[s][size_t(i)]});
    WritePair(pair, m_Base);
    ASSERT_EQ(0, Open(m_Base));
    ASSERT_EQ(2, m_Loader->GetLangCount());

    // ffprobe's reading of the same index: stream index, begin in ms.
    const ParlaTest::ToolResult probe = RunTool(
        "ffprobe", {"-v", "error", "-show_entries", "packet=stream_index,pts", "-of", "csv=p=0", m_Base + ".idx"});
    ASSERT_EQ(0, probe.exitCode) << probe.err.constData();
    std::vector<int> probed[2];
    for (const QByteArray& line : probe.out.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        if (f.size() == 2)
            probed[f[0].toInt()].push_back(f[1].toInt());
    }
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ(0, m_Loader->SelectLang(s));
        ASSERT_EQ(3, m_Loader->GetItemCount());
        std::vector<int> begins;
        for (int i = 0; i < 3; ++i) {
            begins.push_back(m_Loader->GetItemBeginMs(i));
            EXPECT_EQ(starts[s][i], begins.back());
            // The stop command counts in 1024/90000 s: a few ms off the xml's end.
            EXPECT_NEAR(ends[s][i], m_Loader->GetItemEndMs(i), 12);
            int ctrl = 0;
            const QByteArray pkt = Packet(i, &ctrl);
            EXPECT_EQ(units[s][size_t(i)], pkt);
            EXPECT_EQ((uchar(pkt[2]) << 8) | uchar(pkt[3]), ctrl);
            int l = 0, t = 0, r = 0, b = 0;
            const uint32_t* px = nullptr;
            ASSERT_EQ(0, m_Loader->GetItemImage(i, &l, &t, &r, &b, &px));
            // spumux keeps only the drawn part of the PNG, which starts at (4, 8).
            EXPECT_EQ(100 + 10 * i + 4, l);
            EXPECT_EQ(420 + 40 * s + 8, t);
            ASSERT_NE(px, nullptr);
        }
        EXPECT_EQ(probed[s], begins);
    }
}

// Language ids and names: the "alt:" name, a known code's name, cut to the caller's buffer,
// and empty for the indexes outside the streams.
TEST_F(DiscCaptionTest, LanguageInfoIsCutAndTerminated)
{
    SVobSubPair pair = BasePair();
    pair.streams.push_back({"xx", "", 2, ""});
    pair.entries.push_back({0, 100, ParlaTest::BuildSubPicture(Pattern(10, 10, 8, 4))});
    WritePair(pair, m_Base);
    ASSERT_EQ(0, Open(m_Base));
    ASSERT_EQ(3, m_Loader->GetLangCount());

    struct SCase {
        int lang, idSize, nameSize;
        const char16_t* id;
        const char16_t* name;
        bool ok;
    };
    const SCase cases[] = {
        {0, 16, 64, u"en", u"English", true}, {1, 16, 64, u"de", u"Deutsch", true}, {2, 16, 64, u"xx", u"xx", true},
        {0, 2, 4, u"e", u"Eng", true},        {-1, 16, 64, u"", u"", false},        {3, 16, 64, u"", u"", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.lang);
        char16_t id[17], name[65]; // one more than the largest size: a sentinel
        std::fill(std::begin(id), std::end(id), u'#');
        std::fill(std::begin(name), std::end(name), u'#');
        EXPECT_EQ(c.ok, m_Loader->GetLangInfo(c.lang, id, c.idSize, name, c.nameSize) == 0);
        EXPECT_EQ(std::u16string(c.id), std::u16string(id));
        EXPECT_EQ(std::u16string(c.name), std::u16string(name));
        EXPECT_EQ(u'#', id[c.idSize]) << "wrote past the id buffer";
        EXPECT_EQ(u'#', name[c.nameSize]) << "wrote past the name buffer";
    }
    EXPECT_NE(0, m_Loader->SelectLang(-1));
    EXPECT_NE(0, m_Loader->SelectLang(3));
    ASSERT_EQ(0, m_Loader->SelectLang(2));
    EXPECT_EQ(0, m_Loader->GetItemCount());
}

// The picture: the display area in the index's palette with contrast as alpha, cut to "size:";
// palette and custom colours as the index states them.
TEST_F(DiscCaptionTest, ImageAndColoursFollowTheIndex)
{
    SVobSubPair pair = BasePair();
    pair.width = 60;
    pair.height = 40;
    pair.customOn = true;
    pair.tridx = "1000";
    pair.custom[0] = 0x112233, pair.custom[1] = 0xABCDEF, pair.custom[2] = 0x000000, pair.custom[3] = 0xFFFFFF;
    const ParlaTest::SSubPicture inside = Pattern(10, 5, 9, 6);
    const ParlaTest::SSubPicture across = Pattern(50, 36, 16, 8); // reaches past 60 x 40
    pair.entries.push_back({0, 1000, ParlaTest::BuildSubPicture(inside)});
    pair.entries.push_back({0, 2000, ParlaTest::BuildSubPicture(across)});
    WritePair(pair, m_Base);
    ASSERT_EQ(0, Open(m_Base));

    const uint32_t* pal = nullptr;
    ASSERT_EQ(0, m_Loader->GetPalette(&pal));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pair.palette[i], pal[i]);
    int custom = 0;
    const uint32_t* colours = nullptr;
    ASSERT_EQ(0, m_Loader->GetCustomColors(&custom, &colours));
    EXPECT_EQ(1, custom);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pair.custom[i], colours[i]);

    // The picture itself uses the custom colours when they are on; check palette colours first.
    pair.customOn = false;
    WritePair(pair, m_Base);
    ASSERT_EQ(0, Open(m_Base));
    ASSERT_EQ(0, m_Loader->SelectLang(0));
    auto expected = [&](const ParlaTest::SSubPicture& pic, int x, int y) -> uint32_t {
        const int code = pic.codes[size_t((y - pic.y1) * pic.width + (x - pic.x1))];
        const uint32_t alpha = ((pic.contrastWord >> (4 * code)) & 15) * 17;
        return alpha == 0 ? 0 : (alpha << 24) | pair.palette[(pic.colorWord >> (4 * code)) & 15];
    };
    struct SCase {
        const ParlaTest::SSubPicture* pic;
        int item, l, t, r, b;
    };
    const SCase cases[] = {{&inside, 0, 10, 5, 19, 11}, {&across, 1, 50, 36, 60, 40}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.item);
        int l = -1, t = -1, r = -1, b = -1;
        const uint32_t* px = nullptr;
        ASSERT_EQ(0, m_Loader->GetItemImage(c.item, &l, &t, &r, &b, &px));
        EXPECT_EQ(c.l, l);
        EXPECT_EQ(c.t, t);
        ASSERT_EQ(c.r, r);
        ASSERT_EQ(c.b, b);
        ASSERT_NE(px, nullptr);
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                ASSERT_EQ(expected(*c.pic, x, y), px[(y - t) * (r - l) + (x - l)]) << x << "," << y;
    }
}

// A picture without a stop command, or whose stop date is 0xFFFF ("no stop"), lasts until the
// next one, at most 5 s.
TEST_F(DiscCaptionTest, EndWithoutStopCommandIsTheNextBeginCapped)
{
    QByteArray noStop = ParlaTest::BuildSubPicture(Pattern(10, 10, 8, 4));
    const int stop = noStop.lastIndexOf(char(0x02));
    ASSERT_GT(stop, 0);
    noStop[stop] = char(0xFF);
    ParlaTest::SSubPicture neverStops = Pattern(10, 10, 8, 4);
    neverStops.stopDelay = 0xFFFF;
    SVobSubPair pair = BasePair();
    pair.entries = {{0, 1000, noStop},
                    {0, 2500, noStop},
                    {0, 20000, noStop},
                    {0, 30000, ParlaTest::BuildSubPicture(neverStops)},
                    {0, 31000, ParlaTest::BuildSubPicture(neverStops)},
                    {0, 40000, ParlaTest::BuildSubPicture(Pattern(10, 10, 8, 4))}};
    WritePair(pair, m_Base);
    ASSERT_EQ(0, Open(m_Base));
    ASSERT_EQ(0, m_Loader->SelectLang(0));
    const int ends[] = {2500, 7500, 25000, 31000, 36000, 42048};
    ASSERT_EQ(6, m_Loader->GetItemCount());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ends[i], m_Loader->GetItemEndMs(i)) << i;
}

// An index without a "size:" line: a high definition picture keeps its place and size instead
// of being cut to the 720x576 default.
TEST_F(DiscCaptionTest, IndexWithoutSizeTakesTheFrameFromThePictures)
{
    SVobSubPair pair = BasePair();
    pair.width = 1920;
    pair.height = 1080;
    pair.entries = {{0, 1000, ParlaTest::BuildSubPicture(Pattern(600, 950, 1200, 40))},
                    {0, 3000, ParlaTest::BuildSubPicture(Pattern(100, 100, 60, 20))}};
    QByteArray idx, sub;
    ParlaTest::WriteVobSubPair(pair, &idx, &sub);
    const int size = idx.indexOf("size: 1920x1080\n");
    ASSERT_GE(size, 0);
    idx.remove(size, int(qstrlen("size: 1920x1080\n")));
    ASSERT_TRUE(WriteAll(m_Base + ".idx", idx));
    ASSERT_TRUE(WriteAll(m_Base + ".sub", sub));
    ASSERT_EQ(0, Open(m_Base));
    ASSERT_EQ(0, m_Loader->SelectLang(0));
    const int rects[2][4] = {{600, 950, 1800, 990}, {100, 100, 160, 120}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        int l = -1, t = -1, r = -1, b = -1;
        const uint32_t* px = nullptr;
        ASSERT_EQ(0, m_Loader->GetItemImage(i, &l, &t, &r, &b, &px));
        EXPECT_EQ((std::vector<int>{rects[i][0], rects[i][1], rects[i][2], rects[i][3]}),
                  (std::vector<int>{l, t, r, b}));
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(0xFFu, px[(b - t - 1) * (r - l)] >> 24); // the frame's bottom left corner, code 1
    }
}

// The ".sub" inside "x.rar", found by its base name whatever folder the entry names; nothing of
// the archive reaches the disk.
TEST_F(DiscCaptionTest, SubInsideRarIsReadInMemory)
{
    SVobSubPair pair = BasePair();
    pair.entries = {{0, 1000, ParlaTest::BuildSubPicture(Pattern(10, 10, 8, 4))},
                    {1, 1500, ParlaTest::BuildSubPicture(Pattern(20, 30, 12, 6))}};
    QByteArray idx, sub;
    ParlaTest::WriteVobSubPair(pair, &idx, &sub);
    QDir(m_Dir.path()).mkpath("inner");
    const QString base = m_Dir.path() + "/inner/film";
    ASSERT_TRUE(WriteAll(base + ".idx", idx));
    ASSERT_TRUE(WriteAll(base + ".rar", ParlaTest::BuildStoredRar({{"readme.txt", "hello"}, {"../film.sub", sub}})));
    const QStringList before = QDir(m_Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    ASSERT_EQ(0, Open(base));
    ASSERT_EQ(0, m_Loader->SelectLang(1));
    ASSERT_EQ(1, m_Loader->GetItemCount());
    EXPECT_EQ(pair.entries[1].packet, Packet(0));
    EXPECT_EQ(before, QDir(m_Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot));
    EXPECT_EQ(QStringList({"film.idx", "film.rar"}), QDir(m_Dir.path() + "/inner").entryList(QDir::Files));
}

// Every way Open fails gives its own code and leaves the loader empty.
TEST_F(DiscCaptionTest, OpenFailuresGiveTheirCodes)
{
    SVobSubPair pair = BasePair();
    pair.entries = {{0, 1000, ParlaTest::BuildSubPicture(Pattern(10, 10, 8, 4))}};
    QByteArray idx, sub;
    ParlaTest::WriteVobSubPair(pair, &idx, &sub);
    const QString d = m_Dir.path() + "/";
    WriteAll(d + "noid.idx", "# VobSub index file, v7\nsize: 720x576\ntimestamp: 00:00:01:000, filepos: 0\n");
    WriteAll(d + "noid.sub", sub);
    WriteAll(d + "binary.idx", idx + QByteArray(4, '\0'));
    WriteAll(d + "binary.sub", sub);
    WriteAll(d + "nosub.idx", idx);
    WriteAll(d + "badrar.idx", idx);
    WriteAll(d + "badrar.rar", "this is no archive at all");
    WriteAll(d + "otherrar.idx", idx);
    WriteAll(d + "otherrar.rar", ParlaTest::BuildStoredRar({{"film.sub", sub}}));
    QByteArray cut = ParlaTest::BuildStoredRar({{"cutrar.sub", sub}});
    WriteAll(d + "cutrar.idx", idx);
    WriteAll(d + "cutrar.rar", cut.left(cut.size() - 200));
    QDir().mkpath(d + "folder.idx");
    WriteAll(d + "good.idx", idx);
    WriteAll(d + "good.sub", sub);

    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"", kVobSubErr_NoInputFile},   {"missing", kVobSubErr_OpenIdx},     {"folder", kVobSubErr_OpenIdx},
        {"noid", kVobSubErr_ParseIdx},  {"binary", kVobSubErr_ParseIdx},     {"nosub", kVobSubErr_OpenSub},
        {"badrar", kVobSubErr_OpenRar}, {"otherrar", kVobSubErr_ProcessRar}, {"cutrar", kVobSubErr_ProcessRar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, Open(d + "good"));
        EXPECT_EQ(c.code, *c.name ? Open(d + c.name) : m_Loader->Open(u""));
        EXPECT_EQ(0, m_Loader->GetLangCount());
        EXPECT_NE(0, m_Loader->SelectLang(0));
        EXPECT_EQ(0, m_Loader->GetItemCount());
    }
    EXPECT_EQ(kVobSubErr_NoInputFile, m_Loader->Open(nullptr));
}

// Truncated and mutated files never make the loader read outside its data (the sanitizer build
// checks that); an item whose packet is damaged or cut off is not handed out but counted as lost.
TEST_F(DiscCaptionTest, DamagedFilesStaySafe)
{
    SVobSubPair pair = BasePair();
    QByteArray big = ParlaTest::BuildSubPicture(Pattern(0, 0, 300, 60)); // more than one pack
    pair.entries = {{0, 1000, ParlaTest::BuildSubPicture(Pattern(10, 10, 8, 4))},
                    {1, 1200, big},
                    {0, 3000, ParlaTest::BuildSubPicture(Pattern(5, 400, 40, 10))}};
    QByteArray idx, sub;
    ParlaTest::WriteVobSubPair(pair, &idx, &sub);
    ASSERT_GT(sub.size(), 4096);

    auto exercise = [&](const QByteArray& a_Idx, const QByteArray& a_Sub) {
        WriteAll(m_Base + ".idx", a_Idx);
        WriteAll(m_Base + ".sub", a_Sub);
        if (Open(m_Base) != 0)
            return;
        for (int s = 0; s < m_Loader->GetLangCount(); ++s) {
            ASSERT_EQ(0, m_Loader->SelectLang(s));
            for (int i = 0; i < m_Loader->GetItemCount(); ++i) {
                EXPECT_LE(m_Loader->GetItemBeginMs(i), m_Loader->GetItemEndMs(i));
                const unsigned char* data = nullptr;
                int size = 0, ctrl = 0;
                m_Loader->GetItemPacket(i, &data, &size, &ctrl);
                if (data) {
                    EXPECT_TRUE(ctrl >= 4 && ctrl < size);
                }
                int l, t, r, b;
                const uint32_t* px = nullptr;
                m_Loader->GetItemImage(i, &l, &t, &r, &b, &px);
                if (r > l && b > t) {
                    ASSERT_NE(px, nullptr);
                    volatile uint32_t sum = 0;
                    for (int k = 0; k < (r - l) * (b - t); ++k)
                        sum = sum + px[k];
                }
            }
        }
    };

    // Every cut of the ".sub" at a pack boundary and inside the packs.
    for (int size = 0; size < sub.size(); size += 97)
        exercise(idx, sub.left(size));
    WriteAll(m_Base + ".sub", sub.left(2048 + 700));
    WriteAll(m_Base + ".idx", idx);
    ASSERT_EQ(0, Open(m_Base));
    ASSERT_EQ(0, m_Loader->SelectLang(1));
    EXPECT_EQ(0, m_Loader->GetItemCount());
    EXPECT_EQ(1, m_Loader->GetLostItemCount());
    ASSERT_EQ(0, m_Loader->SelectLang(0));
    EXPECT_EQ(1, m_Loader->GetItemCount());
    EXPECT_EQ(1, m_Loader->GetLostItemCount());
    EXPECT_EQ(1000, m_Loader->GetItemBeginMs(0));
    EXPECT_FALSE(Packet(0).isEmpty());
    // An empty ".sub" still opens: every item is lost, and the caller decides.
    WriteAll(m_Base + ".sub", QByteArray());
    ASSERT_EQ(0, Open(m_Base));
    ASSERT_EQ(0, m_Loader->SelectLang(0));
    EXPECT_EQ(0, m_Loader->GetItemCount());
    EXPECT_EQ(2, m_Loader->GetLostItemCount());

    // Random bytes overwritten in the ".sub" and in the index.
    std::mt19937 random(29);
    for (int round = 0; round < 300; ++round) {
        QByteArray s = sub, i = idx;
        QByteArray& target = round % 3 == 0 ? i : s;
        for (int k = 0; k < 8; ++k)
            target[int(random() % uint32_t(target.size()))] = char(random() & 0xFF);
        exercise(i, s);
    }
    // Index positions far past the file, and negative ones.
    QByteArray far = idx;
    far.replace("filepos: 000000000", "filepos: fffffffffffffff");
    exercise(far, sub);
    far = idx;
    far.replace("filepos: 000000000", "filepos: -10");
    exercise(far, sub);
}

} // namespace
