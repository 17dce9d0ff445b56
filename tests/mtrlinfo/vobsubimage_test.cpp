// Sub-picture decoding: run-length fields, cropping, background, colours, tinting and scaling,
// on packets written by an independent writer, on packets made by spumux, and on hostile ones.
#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"

#include "support/MpegPsSubPicture.h"
#include "support/SubPictureWriter.h"
#include "support/ThreadAllocations.h"
#include "support/Tools.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using NmMtrlInfoCommon::CVobSubImageFast;
using NmMtrlInfoCommon::CVobSubImageFastStretch;
using ParlaTest::BuildSubPicture;
using ParlaTest::SSubPicture;

namespace {

// Palette with a distinct colour per index; 0x00RRGGBB as stored.
struct SPalette {
    uint32_t pal[16];
    uint32_t custom[4] = {0x00112233, 0x00445566, 0x00778899, 0x00AABBCC};
    SPalette()
    {
        for (int i = 0; i < 16; ++i)
            pal[i] = uint32_t(0x00010203 * (i + 1) * 7);
        pal[0] = 0x00000000;
        pal[1] = 0x00FFFFFF;
        pal[2] = 0x00000000;
        pal[3] = 0x00808080;
    }
};

SSubPicture Picture(int w, const std::vector<std::string>& rows)
{
    SSubPicture p;
    p.x1 = 10;
    p.y1 = 20;
    p.width = w;
    p.height = int(rows.size());
    for (const std::string& r : rows)
        for (int x = 0; x < w; ++x)
            p.codes.push_back(uint8_t(r.at(size_t(x)) - '0'));
    return p;
}

std::vector<std::string> Rows(const uint8_t* codes, int w, int h)
{
    std::vector<std::string> out;
    for (int y = 0; y < h; ++y) {
        std::string r;
        for (int x = 0; x < w; ++x)
            r += char('0' + codes[y * w + x]);
        out.push_back(r);
    }
    return out;
}

std::vector<std::string> Decode(CVobSubImageFast& dec, const QByteArray& pkt, int ctrl)
{
    const uint8_t* framed = nullptr;
    const uint32_t* colors = nullptr;
    int w = -1, h = -1;
    EXPECT_EQ(0, dec.DecodePacket(reinterpret_cast<const uint8_t*>(pkt.constData()), int(pkt.size()), ctrl, &framed,
                                  &colors, &w, &h));
    if (w <= 0 || h <= 0)
        return {};
    return Rows(framed, w, h);
}

const uint8_t* Bytes(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }

struct SDecodeCase {
    const char* name;
    int width;
    std::vector<std::string> rows;
    bool uniformAsLineEnd;
    bool lastRunAsLineEnd;
    std::vector<std::string> expected; // framed codes
};

void PrintTo(const SDecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeShapes : public ::testing::TestWithParam<SDecodeCase> {};

TEST_P(DecodeShapes, CropsToContentInsideOneBackgroundFrame)
{
    const SDecodeCase& c = GetParam();
    SSubPicture pic = Picture(c.width, c.rows);
    pic.uniformRowsAsLineEnd = c.uniformAsLineEnd;
    pic.lastRunAsLineEnd = c.lastRunAsLineEnd;
    int ctrl = 0;
    const QByteArray pkt = BuildSubPicture(pic, &ctrl);
    SPalette p;
    CVobSubImageFast dec;
    dec.SetPalette(false, p.pal, p.custom);
    EXPECT_EQ(c.expected, Decode(dec, pkt, ctrl));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, DecodeShapes,
    ::testing::Values(
        // Blank rows as line ends make code 0 the background; the crop starts one row above
        // the first row with runs.
        SDecodeCase{"BlankRowsDecideBackground",
                    8,
                    {"00000000", "00112000", "03333000", "00000000", "00000000"},
                    true,
                    false,
                    {"000000", "000000", "001120", "033330", "000000"}},
        // The same shape with its rows ended by line-end codes instead of full runs.
        SDecodeCase{"LineEndCodes",
                    8,
                    {"00000000", "00112000", "03333000", "00000000"},
                    true,
                    true,
                    {"000000", "000000", "001120", "033330", "000000"}},
        // No blank row: the most painted code is the background; ties go to the lower code.
        SDecodeCase{"MostPaintedIsBackground", 4, {"2221", "2211"}, false, false, {"2222", "2212", "2112", "2222"}},
        SDecodeCase{"TieGoesToLowerCode", 4, {"1122", "1122"}, false, false, {"1111", "1221", "1221", "1111"}},
        // Background 3 among blank rows of 3.
        SDecodeCase{"BackgroundThree", 5, {"33333", "33033", "33333"}, true, false, {"333", "333", "303", "333"}},
        // Odd rows come from the bottom field: a picture taller than one field.
        SDecodeCase{"BothFieldsInterleave",
                    3,
                    {"000", "100", "010", "001", "010", "100", "000"},
                    true,
                    false,
                    {"00000", "00000", "01000", "00100", "00010", "00100", "01000", "00000"}},
        // Every line is a lone line-end code: nothing painted, empty picture.
        SDecodeCase{"OnlyLineEnds", 6, {"000000", "111111", "000000"}, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Run lengths of every code size (4, 8, 12 and 16 bits, and runs over 255) decode to the
// exact columns.
TEST(VobSubImageFast, LongRunsOfEveryCodeSize)
{
    const int w = 700;
    std::string row(w, '0');
    const struct {
        int from, len;
        char code;
    } runs[] = {{5, 2, '1'}, {7, 9, '2'}, {16, 40, '3'}, {56, 200, '1'}, {256, 300, '2'}, {556, 1, '3'}};
    for (const auto& r : runs)
        row.replace(size_t(r.from), size_t(r.len), size_t(r.len), r.code);
    SSubPicture pic = Picture(w, {std::string(w, '0'), row, row, std::string(w, '0')});
    int ctrl = 0;
    const QByteArray pkt = BuildSubPicture(pic, &ctrl);
    SPalette p;
    CVobSubImageFast dec;
    dec.SetPalette(false, p.pal, p.custom);
    const std::vector<std::string> got = Decode(dec, pkt, ctrl);
    ASSERT_EQ(5u, got.size());
    const std::string inner = "0" + row.substr(5, 552) + "0";
    EXPECT_EQ(std::string(inner.size(), '0'), got[0]);
    EXPECT_EQ(std::string(inner.size(), '0'), got[1]);
    EXPECT_EQ(inner, got[2]);
    EXPECT_EQ(inner, got[3]);
    EXPECT_EQ(std::string(inner.size(), '0'), got[4]);
}

TEST(VobSubImageFast, ControlSequencesGiveAreaTimesAndColours)
{
    SSubPicture pic = Picture(4, {"0000", "0120", "0330"});
    pic.x1 = 100;
    pic.y1 = 450;
    pic.forced = true;
    pic.stopDelay = 180;       // 180 * 1024 / 90 = 2048 ms
    pic.colorWord = 0x3F21;    // code 0 -> 1, code 1 -> 2, code 2 -> 15, code 3 -> 3
    pic.contrastWord = 0x08F0; // code 0: 0, code 1: 15, code 2: 8, code 3: 0
    int ctrl = 0;
    const QByteArray pkt = BuildSubPicture(pic, &ctrl);
    SPalette p;
    p.pal[15] = 0x00FF0000;
    CVobSubImageFast dec;
    dec.SetPalette(false, p.pal, p.custom);
    ASSERT_EQ(0, dec.GetPacketInfo(Bytes(pkt), int(pkt.size()), ctrl));
    EXPECT_TRUE(dec.IsForced());
    EXPECT_EQ(2048, dec.GetStopMs());
    EXPECT_EQ(100, dec.GetAreaX1());
    EXPECT_EQ(104, dec.GetAreaX2());
    EXPECT_EQ(450, dec.GetAreaY1());
    EXPECT_EQ(453, dec.GetAreaY2());
    EXPECT_EQ(4, dec.GetTopFieldOffset());

    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    ASSERT_EQ(0, dec.GetImage(Bytes(pkt), int(pkt.size()), ctrl, &px, &w, &h));
    ASSERT_EQ(4, w);
    ASSERT_EQ(5, h);
    // Framed codes: 0000 / 0000 / 0120 / 0330 / 0000 (the blank row above the first row of
    // runs is kept, then the frame)
    EXPECT_EQ(0u, px[0]);                             // background: transparent black
    EXPECT_EQ(0xFF000000u | p.pal[2], px[2 * 4 + 1]); // code 1, contrast 15
    EXPECT_EQ(0x88FF0000u, px[2 * 4 + 2]);            // code 2, contrast 8 -> alpha 136
    EXPECT_EQ(0xFF000000u | p.pal[3], px[3 * 4 + 1]); // code 3, contrast 0 still opaque
}

TEST(VobSubImageFast, CustomColoursReplaceThePaletteAndStayUnchanged)
{
    SSubPicture pic = Picture(3, {"000", "120", "000"});
    int ctrl = 0;
    const QByteArray pkt = BuildSubPicture(pic, &ctrl);
    SPalette p;
    const SPalette before;
    CVobSubImageFast dec;
    dec.SetPalette(true, p.pal, p.custom);
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    ASSERT_EQ(0, dec.GetImage(Bytes(pkt), int(pkt.size()), ctrl, &px, &w, &h));
    ASSERT_EQ(4, w);
    EXPECT_EQ(0xFF000000u | p.custom[1], px[2 * w + 1]);
    EXPECT_EQ(0xFF000000u | p.custom[2], px[2 * w + 2]);
    EXPECT_EQ(0u, px[0]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(before.custom[i], p.custom[i]);
}

TEST(VobSubImageFast, TintMakesTheDarkestCodeTheColourAndKeepsWhite)
{
    // Code 1 black, code 2 white, code 3 grey 128.
    SSubPicture pic = Picture(4, {"0000", "0123", "0000"});
    pic.colorWord = 0x3210;
    int ctrl = 0;
    const QByteArray pkt = BuildSubPicture(pic, &ctrl);
    uint32_t pal[16] = {0x00000000, 0x00000000, 0x00FFFFFF, 0x00808080};
    uint32_t custom[4] = {};
    CVobSubImageFast dec;
    dec.SetPalette(false, pal, custom);
    const uint32_t red = 0xFFFF0000;
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    ASSERT_EQ(0, dec.GetImageColor(Bytes(pkt), int(pkt.size()), ctrl, &red, &px, &w, &h));
    ASSERT_EQ(5, w);
    const uint32_t* row = px + 2 * w;
    EXPECT_EQ(0xFFFF0000u, row[1]);
    EXPECT_EQ(0xFFFFFFFFu, row[2]);
    // darkness 381 of 765: 255 - 255 * 381 / 765 = 128
    EXPECT_EQ(0xFFFF8080u, row[3]);
    EXPECT_EQ(0u, row[0]);

    // A null colour leaves the plain colours.
    ASSERT_EQ(0, dec.GetImageColor(Bytes(pkt), int(pkt.size()), ctrl, nullptr, &px, &w, &h));
    EXPECT_EQ(0xFF000000u, px[2 * w + 1]);
    EXPECT_EQ(0xFF808080u, px[2 * w + 3]);
    EXPECT_EQ(0x00808080u, pal[3]);
}

// A big picture followed by a small one whose runs stop early: the small one must not show
// codes left over from the first.
TEST(VobSubImageFast, NoStaleRowsFromAnEarlierPacket)
{
    SPalette p;
    CVobSubImageFast dec;
    dec.SetPalette(false, p.pal, p.custom);
    std::vector<std::string> full(12, std::string(16, '1'));
    for (std::string& r : full)
        r[15] = '0';
    SSubPicture big = Picture(16, full);
    int ctrl = 0;
    QByteArray pkt = BuildSubPicture(big, &ctrl);
    ASSERT_FALSE(Decode(dec, pkt, ctrl).empty());

    // 8 x 6 area; the top field holds one cut row: 0 0 1 and then no more data.
    QByteArray small;
    const int smallCtrl = 5;
    small.append("\x00\x00\x00\x05", 4);
    small.append(char(0x85)); // run 2 of code 0, run 1 of code 1, then the field ends
    small.append("\x00\x00", 2);
    const int seq = smallCtrl;
    small.append(char(seq >> 8));
    small.append(char(seq & 255));
    small.append("\x01\x03\x32\x10\x04\xFF\xF0", 7);
    small.append("\x05\x00\x00\x07\x00\x00\x05", 7); // x 0..7, y 0..5
    small.append("\x06\x00\x04\x00\x05\xFF", 6);     // top 4, bottom 5
    small[0] = char(small.size() >> 8);
    small[1] = char(small.size() & 255);
    const std::vector<std::string> got = Decode(dec, small, smallCtrl);
    const std::vector<std::string> expected = {"000", "010", "000", "000", "000", "000", "000", "000"};
    EXPECT_EQ(expected, got);
}

struct SScaleCase {
    int displayWidth;
    int refWidth;
    int expectedW;
};

void PrintTo(const SScaleCase& c, std::ostream* os) { *os << "display " << c.displayWidth << " ref " << c.refWidth; }

class StretchSize : public ::testing::TestWithParam<SScaleCase> {};

TEST_P(StretchSize, OneFactorPerLanguageUnlessWiderThanTheReference)
{
    // Framed 300 x 6: 298 columns of content plus the frame.
    std::string row(300, '0');
    row.replace(1, 298, 298, '1');
    SSubPicture pic = Picture(300, {std::string(300, '0'), row, row, row, std::string(300, '0')});
    int ctrl = 0;
    const QByteArray pkt = BuildSubPicture(pic, &ctrl);
    SPalette p;
    CVobSubImageFastStretch dec;
    dec.SetPalette(false, p.pal, p.custom);
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    ASSERT_EQ(0, dec.GetStretchImage(Bytes(pkt), int(pkt.size()), ctrl, GetParam().displayWidth, GetParam().refWidth,
                                     &px, &w, &h));
    EXPECT_EQ(GetParam().expectedW, w);
    const double c = std::max(GetParam().refWidth, 300);
    EXPECT_EQ(int((6.0 * GetParam().displayWidth + 0.99) / c), h);
}

INSTANTIATE_TEST_SUITE_P(Widths, StretchSize,
                         ::testing::Values(SScaleCase{600, 720, 250}, SScaleCase{600, 200, 600},
                                           SScaleCase{600, 0, 600}, SScaleCase{300, 300, 300}, SScaleCase{1, 720, 0}));

TEST(VobSubImageFastStretch, ZeroOrNegativeSizesWriteNothing)
{
    CVobSubImageFastStretch dec;
    const uint32_t src[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    uint32_t dst[4] = {1, 2, 3, 4};
    const int sizes[][4] = {{2, 2, 0, 2}, {2, 2, 2, 0}, {0, 2, 2, 2}, {2, -1, 2, 2}};
    for (const auto& s : sizes) {
        dec.StretchBlt(src, s[0], s[1], dst, s[2], s[3]);
        EXPECT_EQ(1u, dst[0]);
        EXPECT_EQ(4u, dst[3]);
    }

    // A display width of 0 or less gives an empty picture, not one of negative size.
    SSubPicture pic = Picture(3, {"000", "010", "000"});
    int ctrl = 0;
    const QByteArray pkt = BuildSubPicture(pic, &ctrl);
    SPalette p;
    dec.SetPalette(false, p.pal, p.custom);
    for (int displayWidth : {0, -600, INT_MIN}) {
        const uint32_t* px = src;
        int w = -1, h = -1;
        EXPECT_EQ(0, dec.GetStretchImage(Bytes(pkt), int(pkt.size()), ctrl, displayWidth, 720, &px, &w, &h));
        EXPECT_EQ(0, w);
        EXPECT_EQ(0, h);
    }
}

// A valid picture scaled past any screen: a sliver one pixel wide whose own width is the
// reference, or a display width far beyond a screen. The result keeps its shape but no side
// longer than a screen, and one request costs a few MB at most.
TEST(VobSubImageFastStretch, PictureLargerThanAnyScreenIsCapped)
{
    SSubPicture sliver;
    sliver.width = 1;
    sliver.height = 4096; // the largest area the 12-bit fields describe
    for (int y = 0; y < sliver.height; ++y)
        sliver.codes.push_back(y % 3 == 1 ? 1 : 0);
    sliver.uniformRowsAsLineEnd = false;
    int sliverCtrl = 0;
    const QByteArray sliverPkt = BuildSubPicture(sliver, &sliverCtrl);
    ASSERT_LT(sliverPkt.size(), 32768);

    std::string row(300, '0');
    row.replace(1, 298, 298, '1');
    int wideCtrl = 0;
    const QByteArray widePkt =
        BuildSubPicture(Picture(300, {std::string(300, '0'), row, row, std::string(300, '0')}), &wideCtrl);

    const struct {
        const char* name;
        const QByteArray& pkt;
        int ctrl;
        int displayWidth;
        int refWidth;
        bool tall; // the height is the longer side
    } cases[] = {
        {"sliver, no reference width", sliverPkt, sliverCtrl, 312, 0, true},
        {"sliver, its own width as reference", sliverPkt, sliverCtrl, 312, 3, true},
        {"sliver, largest display width", sliverPkt, sliverCtrl, 400, 1, true},
        {"display width of a million", widePkt, wideCtrl, 1000000, 720, false},
    };
    const long long kFewMb = 8ll << 20;
    SPalette p;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVobSubImageFastStretch dec;
        dec.SetPalette(false, p.pal, p.custom);
        const uint32_t* px = nullptr;
        int w = 0, h = 0;
        const long long before = ParlaTest::t_AllocatedBytes;
        ASSERT_EQ(0, dec.GetStretchImageColor(Bytes(c.pkt), int(c.pkt.size()), c.ctrl, c.displayWidth, c.refWidth,
                                              nullptr, &px, &w, &h));
        EXPECT_LE(ParlaTest::t_AllocatedBytes - before, kFewMb);
        ASSERT_NE(nullptr, px);
        EXPECT_GT(w, 0);
        EXPECT_LE(w, 4096);
        EXPECT_LE(h, 4096);
        EXPECT_EQ(c.tall, h > w);
        EXPECT_EQ(4096, std::max(w, h));
        // Something of the picture is drawn.
        EXPECT_TRUE(std::any_of(px, px + size_t(w) * size_t(h), [](uint32_t v) { return (v >> 24) != 0; }));
    }
}

// A tiny picture asked for at the widest display: both sides stay within a screen, and so
// does the number of its pixels (what a screen can show at once), whatever its shape.
TEST(VobSubImageFastStretch, TinyPictureAtTheWidestDisplayIsCappedByItsPixels)
{
    const struct {
        const char* name;
        int width;
        std::vector<std::string> rows;
        int displayWidth;
    } cases[] = {
        {"2 x 2", 2, {"10", "01"}, 4096},
        {"3 x 4 framed", 3, {"000", "010", "010", "000"}, 4096},
        {"4 x 1", 4, {"0110"}, 4096},
    };
    SPalette p;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ctrl = 0;
        const QByteArray pkt = BuildSubPicture(Picture(c.width, c.rows), &ctrl);
        CVobSubImageFastStretch dec;
        dec.SetPalette(false, p.pal, p.custom);
        const uint32_t* px = nullptr;
        int w = 0, h = 0;
        const long long before = ParlaTest::t_AllocatedBytes;
        ASSERT_EQ(0, dec.GetStretchImage(Bytes(pkt), int(pkt.size()), ctrl, c.displayWidth, 0, &px, &w, &h));
        EXPECT_LE(ParlaTest::t_AllocatedBytes - before, 8ll << 20);
        ASSERT_NE(nullptr, px);
        EXPECT_LE(int64_t(w) * h, 1920 * 1080);
        EXPECT_GT(int64_t(w) * h, 1920 * 1080 * 9 / 10); // still as large as allowed
    }
}

// Destination pixels worked out by hand from the 16.16 rules: half steps, four samples per
// pixel, neighbours clamped at the last column or row, weights times alpha, sums shifted down.
TEST(VobSubImageFastStretch, StretchBltFollowsTheFixedPointArithmetic)
{
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, halfBlue = 0x800000FF;
    const struct {
        const char* what;
        std::vector<uint32_t> src;
        int srcW, srcH, dstW, dstH;
        std::vector<uint32_t> expected;
    } cases[] = {
        // Opaque blue beside transparent, halved: half of the samples see each.
        {"two to one", {0xFF0000FF, 0x00000000}, 2, 1, 1, 1, {0x7F00007F}},
        // Three to two: fractions 3/4 and 1/2 between colours of different alpha, and the
        // last column standing in for its missing right neighbour.
        {"three to two across", {red, green, halfBlue}, 3, 1, 2, 1, {0xFF9E5F00, 0x9F003F5F}},
        {"three to two down", {red, green, halfBlue}, 1, 3, 1, 2, {0xFF9E5F00, 0x9F003F5F}},
    };
    CVobSubImageFastStretch dec;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> dst(c.expected.size(), 0xDEADBEEF);
        dec.StretchBlt(c.src.data(), c.srcW, c.srcH, dst.data(), c.dstW, c.dstH);
        EXPECT_EQ(c.expected, dst);
    }
}

// Every scaled pixel is premultiplied (no channel above its alpha), and read back through
// the format the decoder names, an opaque or half-transparent colour keeps its hue.
TEST(VobSubImageFastStretch, OutputIsPremultipliedAlpha)
{
    std::vector<std::string> rows(9, std::string(12, '0'));
    for (int y = 2; y < 7; ++y)
        rows[size_t(y)] = "001111222200";
    SSubPicture pic = Picture(12, rows);
    pic.colorWord = 0x0210;    // code 1 -> white, code 2 -> palette 2
    pic.contrastWord = 0x08F0; // code 1 opaque, code 2 alpha 136
    int ctrl = 0;
    const QByteArray pkt = BuildSubPicture(pic, &ctrl);
    uint32_t pal[16] = {0, 0x00FFFFFF, 0x00FF8000};
    uint32_t custom[4] = {};
    CVobSubImageFastStretch dec;
    dec.SetPalette(false, pal, custom);
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    ASSERT_EQ(0, dec.GetStretchImage(Bytes(pkt), int(pkt.size()), ctrl, 7, 0, &px, &w, &h));
    ASSERT_GT(w, 0);
    bool sawHalf = false;
    for (int i = 0; i < w * h; ++i) {
        const uint32_t a = px[i] >> 24;
        EXPECT_LE((px[i] >> 16) & 255, a);
        EXPECT_LE((px[i] >> 8) & 255, a);
        EXPECT_LE(px[i] & 255, a);
        sawHalf = sawHalf || (a > 0 && a < 255);
    }
    EXPECT_TRUE(sawHalf);

    static_assert(CVobSubImageFastStretch::kImageFormat == QImage::Format_ARGB32_Premultiplied);
    // Scaled 1:1, an opaque white pixel and a pixel of the alpha-136 orange.
    ASSERT_EQ(0, dec.GetStretchImage(Bytes(pkt), int(pkt.size()), ctrl, 1000, 0, &px, &w, &h));
    const QImage img(reinterpret_cast<const uchar*>(px), w, h, w * 4, CVobSubImageFastStretch::kImageFormat);
    // Framed 10 x 8, scaled by 100: white in framed columns 1..4, orange in 5..8, rows 2..6.
    ASSERT_EQ(1000, w);
    ASSERT_EQ(800, h);
    const QImage straight = img.convertToFormat(QImage::Format_ARGB32);
    const QColor white = straight.pixelColor(250, 400);
    const QColor orange = straight.pixelColor(650, 400);
    EXPECT_GE(white.alpha(), 253); // the 16.16 weights lose a fraction
    EXPECT_GE(white.red(), 253);
    EXPECT_NEAR(136, orange.alpha(), 1);
    EXPECT_GE(orange.red(), 250);
    EXPECT_NEAR(128, orange.green(), 3);
    EXPECT_LE(orange.blue(), 2);
}

// Packets that point outside themselves: decoding never crashes (the sanitizer build checks
// the reads) and such packets give an empty picture.
TEST(VobSubImageFast, HostilePacketsStayInside)
{
    SSubPicture pic = Picture(8, {"00000000", "01230120", "03210000", "00000000"});
    int ctrl = 0;
    const QByteArray good = BuildSubPicture(pic, &ctrl);
    SPalette p;
    CVobSubImageFastStretch dec;
    dec.SetPalette(false, p.pal, p.custom);

    auto run = [&](const QByteArray& pkt, int size, int controlOffset) {
        const uint32_t* px = nullptr;
        int w = 0, h = 0;
        // A copy of exactly `size` bytes, so any read past it is caught by the sanitizer.
        std::vector<uint8_t> exact(pkt.constData(), pkt.constData() + std::min<qsizetype>(pkt.size(), size));
        const int rc = dec.GetStretchImage(exact.empty() ? nullptr : exact.data(), int(exact.size()), controlOffset,
                                           600, 720, &px, &w, &h);
        EXPECT_EQ(0, rc);
        return std::pair<int, int>(w, h);
    };
    const std::pair<int, int> empty(0, 0);

    EXPECT_NE(empty, run(good, int(good.size()), ctrl));
    EXPECT_EQ(empty, run(good, int(good.size()), int(good.size()) + 10)); // control offset beyond the size
    EXPECT_EQ(empty, run(good, int(good.size()), -4));
    EXPECT_EQ(empty, run(good, 0, 0));

    QByteArray bad = good; // next-sequence offset past the end
    bad[ctrl + 2] = char(0x7F);
    EXPECT_EQ(empty, run(bad, int(bad.size()), ctrl));
    bad = good; // next-sequence offset before the control offset
    bad[ctrl + 2] = 0;
    bad[ctrl + 3] = 1;
    EXPECT_EQ(empty, run(bad, int(bad.size()), ctrl));

    // Field offsets far past the end; the area at its 12-bit maximum (4095 x 4095).
    const int cmd6 = ctrl + 4 + 1 + 3 + 3 + 7;
    bad = good;
    ASSERT_EQ(char(0x06), bad[cmd6]);
    bad[cmd6 + 1] = char(0xFF);
    bad[cmd6 + 3] = char(0xF0);
    run(bad, int(bad.size()), ctrl);
    bad = good;
    const int cmd5 = ctrl + 4 + 1 + 3 + 3;
    ASSERT_EQ(char(0x05), bad[cmd5]);
    const char maxArea[] = {0x00, 0x0F, char(0xFF), 0x00, 0x0F, char(0xFF)};
    for (int i = 0; i < 6; ++i)
        bad[cmd5 + 1 + i] = maxArea[i];
    run(bad, int(bad.size()), ctrl);

    // Runs longer than the row: a single 16-bit run of 255 in an 8-wide row.
    QByteArray longRun = good;
    longRun[4] = char(0x03);
    longRun[5] = char(0xFD);
    run(longRun, int(longRun.size()), ctrl);

    // Every truncation of the packet, with the control offset it claims.
    for (int size = 0; size < good.size(); ++size)
        run(good, size, ctrl);
    // And every single byte of the control area overwritten with 0xFF.
    for (int i = ctrl; i < good.size(); ++i) {
        bad = good;
        bad[i] = char(0xFF);
        run(bad, int(bad.size()), ctrl);
    }
}

// spumux turns a PNG with a few colours into a DVD sub-picture; decoded, every pixel of the
// PNG comes back: transparent stays transparent, each colour maps to one colour.
TEST(VobSubImageFast, SpumuxPacketMatchesItsPng)
{
    if (!ParlaTest::HaveTool("spumux") || !ParlaTest::HaveTool("ffmpeg"))
        GTEST_SKIP() << "spumux or ffmpeg missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    QImage png(90, 30, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    // Thin strokes, as subtitle text is: transparent stays the most frequent code.
    for (int y = 5; y <= 25; ++y)
        for (int x = 4; x <= 85; ++x) {
            if (y % 5 == 0)
                png.setPixel(x, y, (x / 9) % 2 ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
            else if (x % 7 == 0)
                png.setPixel(x, y, qRgb(255, 255, 255));
            else if (x % 7 == 1)
                png.setPixel(x, y, qRgb(0, 0, 0));
        }
    ASSERT_TRUE(png.save(dir.filePath("sub.png")));

    const ParlaTest::ToolResult mk =
        ParlaTest::RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=black:s=720x576:r=25:d=1",
                                      "-target", "pal-dvd", "-an", dir.filePath("in.mpg")});
    ASSERT_EQ(0, mk.exitCode) << mk.err.constData();
    ASSERT_TRUE(ParlaTest::WriteAll(dir.filePath("sub.xml"),
                                    "<subpictures format=\"PAL\"><stream><spu start=\"00:00:00.00\" "
                                    "end=\"00:00:00.50\" image=\"" +
                                        dir.filePath("sub.png").toUtf8() +
                                        "\" xoffset=\"100\" yoffset=\"400\"/></stream></subpictures>"));
    const ParlaTest::ToolResult spu = ParlaTest::RunTool("spumux", {"-s", "0", dir.filePath("sub.xml")}, 120000,
                                                         ParlaTest::ReadAll(dir.filePath("in.mpg")));
    ASSERT_EQ(0, spu.exitCode) << spu.err.constData();
    const std::vector<QByteArray> units = ParlaTest::ExtractSubPictures(spu.out);
    ASSERT_EQ(1u, units.size());
    const QByteArray& pkt = units[0];
    const int ctrl = (uchar(pkt[2]) << 8) | uchar(pkt[3]);

    uint32_t pal[16];
    for (int i = 0; i < 16; ++i)
        pal[i] = 0x00102030u * uint32_t(i + 1);
    uint32_t custom[4] = {};
    CVobSubImageFast dec;
    dec.SetPalette(false, pal, custom);
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    ASSERT_EQ(0, dec.GetImage(Bytes(pkt), int(pkt.size()), ctrl, &px, &w, &h));
    EXPECT_EQ(500, dec.GetStopMs());
    ASSERT_GT(w, 2);

    auto box = [](int width, int height, auto opaque) {
        QRect r;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (opaque(x, y))
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect pngBox = box(png.width(), png.height(), [&](int x, int y) { return qAlpha(png.pixel(x, y)) != 0; });
    const QRect decBox = box(w, h, [&](int x, int y) { return (px[y * w + x] >> 24) != 0; });
    ASSERT_EQ(pngBox.size(), decBox.size());
    EXPECT_EQ(1, decBox.left()); // one background column on each side
    EXPECT_EQ(w - 2, decBox.right());

    std::map<QRgb, uint32_t> mapping;
    for (int y = 0; y < pngBox.height(); ++y)
        for (int x = 0; x < pngBox.width(); ++x) {
            const QRgb src = png.pixel(pngBox.left() + x, pngBox.top() + y);
            const uint32_t got = px[(decBox.top() + y) * w + decBox.left() + x];
            if (qAlpha(src) == 0) {
                ASSERT_EQ(0u, got) << x << "," << y;
                continue;
            }
            ASSERT_EQ(0xFFu, got >> 24) << x << "," << y;
            const auto it = mapping.emplace(src, got).first;
            ASSERT_EQ(it->second, got) << x << "," << y;
        }
    ASSERT_EQ(3u, mapping.size());
    std::set<uint32_t> distinct;
    for (const auto& m : mapping)
        distinct.insert(m.second);
    EXPECT_EQ(3u, distinct.size());
}

} // namespace
