// The VobSub dialogue block "MTGH": creation, layout, reference widths, load checks, the
// picture getters and saving in place.
#include "mtrlinfo/blocks/DilgInfoVobSubCreateV2.h"
#include "mtrlinfo/blocks/DilgInfoVobSubV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"

#include "support/MtrlBytesWriter.h"
#include "support/SubPictureBlockWriter.h"
#include "support/SubPictureWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace NmMtrlInfoV2;
using NmMtrlInfoCommon::CVobSubImageFastStretch;
using ParlaTest::LeAt16;
using ParlaTest::LeAt32;

namespace {

// Exercises the VobSub dialogue block, which keeps per-dialogue times, picture indexes and texts
// next to tables of subtitle picture packets. Blocks are built through CDilgInfoVobSubCreateV2
// (CreateThree, the RefWidths cases) or as raw bytes by ParlaTest::SubPictureBlockBytes
// (TwoDialogues). Save writes at offset 100 of a tmpfile, Load reads from offset 64, and
// LeAt16/LeAt32 read header fields back. Picture copies a getter's pixels so two getters' output
// can be compared, with CVobSubImageFastStretch as the independent decoder. Corruption tests patch
// fields with PutLe16/PutLe32 and expect an error code, -1 from a getter, or no crash.
const uint32_t kPalette[16] = {0x000000, 0xFFFFFF, 0x101010, 0x808080, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456,
                               0x654321, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777};
const uint32_t kCustom[4] = {0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF};

// A packet whose decoded picture is `framedWidth` wide: one row of code 1 over the content
// columns between blank rows, plus the one-column frame on each side. Codes 2 and 3 mark
// the row so packets of one width still differ.
QByteArray Packet(int framedWidth, int* ctrl, int mark = 0)
{
    ParlaTest::SSubPicture pic;
    pic.x1 = 20;
    pic.y1 = 400;
    // The frame adds one column on each side of the content, so the content is two columns
    // narrower than the decoded width.
    pic.width = framedWidth - 2;
    pic.height = 3;
    // The picture has three rows of code 0, and only the middle row is filled below.
    pic.codes.assign(size_t(pic.width) * 3, 0);
    for (int x = 0; x < pic.width; ++x)
        pic.codes[size_t(pic.width + x)] = uint8_t(x < mark % pic.width ? 2 : 1);
    pic.uniformRowsAsLineEnd = false;
    pic.colorWord = 0x3210;
    pic.contrastWord = 0xFFF0;
    // The builder also fills *ctrl with the control offset that the entries and the getters need
    // alongside the packet.
    return ParlaTest::BuildSubPicture(pic, ctrl);
}

const uint8_t* Bytes(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }

// Saves at offset 100 of a fresh stream and returns the block's bytes.
QByteArray Save(CDilgInfoVobSubBaseV2& block, int* rc, bool force = true, int room = INT_MAX)
{
    FILE* f = tmpfile();
    *rc = block.SaveToFileStream(f, 100, room, force);
    const QByteArray all = ParlaTest::StreamBytes(f);
    fclose(f);
    // The 100 leading bytes are dropped, so offsets read from the header index the returned array
    // directly.
    return all.mid(100);
}

int Load(CDilgInfoVobSubV2& block, const QByteArray& bytes, int length = -1)
{
    // The bytes sit behind 64 filler bytes and are loaded from offset 64. A negative length stands
    // for the byte count.
    FILE* f = ParlaTest::TmpStreamWith(bytes, 64);
    const int rc = block.LoadFromFileStream(f, 64, length < 0 ? int(bytes.size()) : length);
    fclose(f);
    return rc;
}

struct SPicture {
    int rc = 0;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
};

SPicture Picture(const std::function<int(const uint32_t**, int*, int*)>& get)
{
    SPicture p;
    // px starts as a non-null dummy address. A getter that fails but leaves the pointer set then
    // yields the 0xDEAD pixel, and the tests that expect no pixels catch it.
    const uint32_t* px = reinterpret_cast<const uint32_t*>(&p); // must be replaced
    p.rc = get(&px, &p.w, &p.h);
    // The w * h pixels are copied out, so the results of two getters can still be compared after
    // both calls.
    if (px && p.w > 0 && p.h > 0)
        p.pixels.assign(px, px + size_t(p.w) * size_t(p.h));
    else if (px)
        p.pixels.push_back(0xDEAD);
    return p;
}

// Three dialogues: orig pictures on 0 and 1, tran pictures on 0 and 2.
struct SCreated {
    QByteArray packets[4];
    int ctrls[4] = {};
    QByteArray bytes;
};

SCreated CreateThree()
{
    SCreated c;
    CDilgInfoVobSubCreateV2 block;
    EXPECT_EQ(0, block.CreateDilgs(3));
    // The arguments go stream text, language, stream text, language, but the header stores both
    // stream texts first: offsets 56 and 88, then 120 and 152.
    block.setVobSubHdrTxt("0x20 english stream", "English", "0x21", "Deutsch");
    // false leaves the custom colours off, which the flag byte at 264 records as 0.
    block.setVobSubPalette(kPalette, false, kCustom);
    // Packets 0 to 3 differ in width, and their marks i * 7 keep their bytes distinct as well.
    const int widths[4] = {300, 280, 250, 240};
    for (int i = 0; i < 4; ++i)
        c.packets[i] = Packet(widths[i], &c.ctrls[i], i * 7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, block.setDilgBeginMs(i, 1000 * i));
        EXPECT_EQ(0, block.setDilgEndMs(i, 1000 * i + 800));
    }
    // The packets are added in the order 0, 2, 1, 3, and the picture data keeps that order.
    EXPECT_EQ(0, block.AddDilgOrigGlyph(0, Bytes(c.packets[0]), int(c.packets[0].size()), c.ctrls[0]));
    EXPECT_EQ(0, block.AddDilgTranGlyph(0, Bytes(c.packets[2]), int(c.packets[2].size()), c.ctrls[2]));
    EXPECT_EQ(0, block.AddDilgOrigGlyph(1, Bytes(c.packets[1]), int(c.packets[1].size()), c.ctrls[1]));
    EXPECT_EQ(0, block.AddDilgTranGlyph(2, Bytes(c.packets[3]), int(c.packets[3].size()), c.ctrls[3]));
    int rc = -1;
    c.bytes = Save(block, &rc);
    EXPECT_EQ(0, rc);
    return c;
}

TEST(DilgInfoVobSub, CreatedBlockMatchesTheIndependentWriterByteForByte)
{
    const SCreated c = CreateThree();
    const QByteArray& b = c.bytes;
    // The header fields are read at fixed offsets. 8 is the header length 312, 10 the count, 16
    // and 18 the orig and tran picture counts, 32 to 52 the offset and length of each sub-block,
    // and 264 the custom colour flag.
    ASSERT_GE(b.size(), 312);
    EXPECT_EQ(QByteArray("MTGH"), b.left(4));
    EXPECT_EQ(1, LeAt16(b, 4));
    EXPECT_EQ(0, LeAt16(b, 6));
    EXPECT_EQ(312, LeAt16(b, 8));
    EXPECT_EQ(3, LeAt16(b, 10));
    EXPECT_EQ(2, LeAt16(b, 16));
    EXPECT_EQ(2, LeAt16(b, 18));
    EXPECT_EQ(312, LeAt32(b, 32));
    // Each item is 44 bytes when it has no text, so three dialogues take 132 bytes.
    EXPECT_EQ(3 * 44, LeAt32(b, 36));
    // The table and the picture data start at the next 1024-byte steps after the 312-byte header:
    // 1336 and 2360.
    EXPECT_EQ(312 + 1024, LeAt32(b, 40));
    EXPECT_EQ(4 * 16, LeAt32(b, 44));
    EXPECT_EQ(312 + 2048, LeAt32(b, 48));
    int total = 0;
    for (const QByteArray& p : c.packets)
        total += int(p.size());
    EXPECT_EQ(total, LeAt32(b, 52));
    EXPECT_EQ(312 + 2048 + total, int(b.size()));

    // Stream texts: 16 UTF-16 units, at most 15 kept, zero-terminated.
    auto text = [&](int off) { return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + off)); };
    // The 19-character stream text is cut to 15 units, and the 16th unit is the terminator checked
    // below.
    EXPECT_EQ(QString("0x20 english st"), text(56));
    EXPECT_EQ(QString("0x21"), text(88));
    EXPECT_EQ(QString("English"), text(120));
    EXPECT_EQ(QString("Deutsch"), text(152));
    EXPECT_EQ(0, LeAt16(b, 56 + 30));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(int32_t(kPalette[i]), LeAt32(b, 184 + 4 * i));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(int32_t(kCustom[i]), LeAt32(b, 248 + 4 * i));
    EXPECT_EQ(0, b.at(264));

    // Widest orig 300, 280 (no third): 300; tran 250, 240: 250; 50 apart, so both stay.
    EXPECT_EQ(300, LeAt32(b, 272));
    EXPECT_EQ(250, LeAt32(b, 276));

    // Picture entries: orig then tran, packets back to back in the order they came.
    const int indx = LeAt32(b, 40);
    // Orig entries come first and tran entries after. Each offset is where its packet landed in
    // add order 0, 2, 1, 3. For example, orig entry 1 is packet 1, stored after packets 0 and 2.
    const int expectOffsets[4] = {0, int(c.packets[0].size() + c.packets[2].size()), int(c.packets[0].size()),
                                  int(c.packets[0].size() + c.packets[2].size() + c.packets[1].size())};
    for (int e = 0; e < 4; ++e) {
        // Each 16-byte entry starts with this fixed magic, followed by its 32-bit data offset.
        EXPECT_EQ(QByteArray("\xFC\xF9\x95\x51"), b.mid(indx + 16 * e, 4));
        EXPECT_EQ(expectOffsets[e], LeAt32(b, indx + 16 * e + 4)) << e;
    }
    const QByteArray data = b.mid(LeAt32(b, 48));
    EXPECT_EQ(c.packets[0] + c.packets[2] + c.packets[1] + c.packets[3], data);
}

TEST(DilgInfoVobSub, LoadedBlockGivesRecordsAndPicturesBack)
{
    const SCreated c = CreateThree();
    CDilgInfoVobSubV2 block;
    ASSERT_EQ(0, Load(block, c.bytes));
    ASSERT_EQ(3, block.getDilgCount());
    // These are picture numbers within each language's table, and -1 means the dialogue has no
    // picture. The tran picture of dialogue 2 is number 1 because it was the second tran picture
    // added.
    const int orig[3] = {0, 1, -1}, tran[3] = {0, -1, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(1000 * i, block.getDilgBeginMs(i));
        EXPECT_EQ(1000 * i + 800, block.getDilgEndMs(i));
        EXPECT_EQ(orig[i], block.getDilgOrigBitmapIndx(i));
        EXPECT_EQ(tran[i], block.getDilgTranBitmapIndx(i));
    }
    EXPECT_TRUE(block.HasDilgOrigGlyph());
    EXPECT_TRUE(block.HasDilgTranGlyph());
    EXPECT_FALSE(block.HasDilgExtTxt());
    EXPECT_FALSE(block.IsChanged());

    // Each picture as a decoder of its own makes it from the packet, with the stored
    // palette and the reference width of its language.
    CVobSubImageFastStretch ref;
    ref.SetPalette(false, kPalette, kCustom);
    const struct {
        int dilg;
        bool orig;
        int packet;
        int refWidth;
    } cases[] = {{0, true, 0, 300}, {1, true, 1, 300}, {0, false, 2, 250}, {2, false, 3, 250}};
    const uint32_t green = 0xFF00FF00;
    for (const auto& k : cases) {
        // 600 and 150 check scaling up and scaling down.
        for (int displayWidth : {600, 150}) {
            const SPicture got = Picture([&](const uint32_t** px, int* w, int* h) {
                return k.orig ? block.getDilgOrigBitmap(k.dilg, displayWidth, px, w, h)
                              : block.getDilgTranBitmap(k.dilg, displayWidth, px, w, h);
            });
            const SPicture want = Picture([&](const uint32_t** px, int* w, int* h) {
                return ref.GetStretchImage(Bytes(c.packets[k.packet]), int(c.packets[k.packet].size()),
                                           c.ctrls[k.packet], displayWidth, k.refWidth, px, w, h);
            });
            EXPECT_EQ(0, got.rc);
            EXPECT_EQ(want.w, got.w);
            EXPECT_EQ(want.h, got.h);
            EXPECT_EQ(want.pixels, got.pixels) << k.dilg << " " << k.orig;
        }
        // The colour getters must also match the decoder's colour variant for the same colour.
        const SPicture got = Picture([&](const uint32_t** px, int* w, int* h) {
            return k.orig ? block.getDilgOrigBitmapColor(k.dilg, 600, &green, px, w, h)
                          : block.getDilgTranBitmapColor(k.dilg, 600, &green, px, w, h);
        });
        const SPicture want = Picture([&](const uint32_t** px, int* w, int* h) {
            return ref.GetStretchImageColor(Bytes(c.packets[k.packet]), int(c.packets[k.packet].size()),
                                            c.ctrls[k.packet], 600, k.refWidth, &green, px, w, h);
        });
        EXPECT_EQ(want.pixels, got.pixels);
    }
    // 300 wide shown at 600 with reference 300: 600 wide; 280 wide: (280 * 600 + 0.99) / 300.
    const SPicture p1 =
        Picture([&](const uint32_t** px, int* w, int* h) { return block.getDilgOrigBitmap(1, 600, px, w, h); });
    EXPECT_EQ(560, p1.w);

    // A block saved again unchanged but forced is the same bytes.
    int rc = -1;
    EXPECT_EQ(c.bytes, Save(block, &rc));
    EXPECT_EQ(0, rc);
}

TEST(DilgInfoVobSub, MissingPicturesGiveMinusOneAndNoPixels)
{
    const SCreated c = CreateThree();
    CDilgInfoVobSubV2 block;
    ASSERT_EQ(0, Load(block, c.bytes));
    auto orig = [&](int dilg) {
        return Picture(
            [&](const uint32_t** px, int* w, int* h) { return block.getDilgOrigBitmap(dilg, 600, px, w, h); });
    };
    for (int dilg : {2, -1, 3}) { // picture index -1; dialogue indexes out of range
        const SPicture p = orig(dilg);
        EXPECT_EQ(-1, p.rc);
        EXPECT_EQ(0, p.w);
        EXPECT_EQ(0, p.h);
        EXPECT_TRUE(p.pixels.empty());
    }
    // Index 3 is past the count of 3 dialogues.
    EXPECT_EQ(-1, block.getDilgOrigBitmapIndx(3));
    // The setter refuses a negative dialogue index with -1, but it takes any picture number.
    EXPECT_EQ(-1, block.setDilgOrigBitmapIndx(-1, 0));

    // Picture numbers are not checked when set, only when used.
    EXPECT_EQ(0, block.setDilgOrigBitmapIndx(2, 7));
    EXPECT_EQ(-1, orig(2).rc);
    EXPECT_TRUE(block.IsChanged());
    // Dialogues 1 and 2 now both use orig picture 1, so both draw the same pixels.
    EXPECT_EQ(0, block.setDilgOrigBitmapIndx(2, 1));
    const SPicture shared = orig(2);
    EXPECT_EQ(0, shared.rc);
    EXPECT_EQ(orig(1).pixels, shared.pixels);
}

// The sub-blocks start on 1024-byte boundaries after the 312-byte header, whatever gaps the
// loaded file had, once the block is written anew.
TEST(DilgInfoVobSub, EditedBlockIsLaidOutAgain)
{
    ParlaTest::SSubPictureBlockFixture fix;
    ParlaTest::SSubPictureDilgFixture d;
    d.beginMs = 5;
    d.endMs = 9;
    d.origPicture = 0;
    d.tranPicture = 0;
    d.txt[0] = QString(20, QChar('a')); // 44 + 2 * (20 + 5 + 3) = 100 bytes
    d.txt[1] = "extra";
    d.txt[2] = "xyz";
    fix.dilgs = {d};
    int ctrl = 0;
    const QByteArray pkt = Packet(40, &ctrl);
    // The same packet is stored twice, the orig entry at data offset 0 and the tran entry right
    // after it.
    fix.pictureData = pkt + pkt;
    // An entry holds {data offset, packet size, control offset}.
    fix.orig = {{0, int16_t(pkt.size()), int16_t(ctrl)}};
    fix.tran = {{int32_t(pkt.size()), int16_t(pkt.size()), int16_t(ctrl)}};
    // The gap gives the fixture sub-block positions that are off the writer's 1024-byte grid.
    fix.gap = 700;
    ParlaTest::SSubPictureBlockLayout layout;
    const QByteArray bytes = ParlaTest::SubPictureBlockBytes(fix, &layout);
    ASSERT_EQ(100, layout.dilgLen);
    // Two entries of 16 bytes each.
    ASSERT_EQ(32, layout.indxLen);

    CDilgInfoVobSubV2 block;
    ASSERT_EQ(0, Load(block, bytes));
    int len = 0;
    ASSERT_EQ(0, block.GetBlockLen(len));
    EXPECT_EQ(int(bytes.size()), len); // unchanged: the loaded layout stands
    EXPECT_TRUE(block.HasDilgExtTxt());

    ASSERT_EQ(0, block.setDilgEndMs(0, 11));
    ASSERT_EQ(0, block.GetBlockLen(len));
    // After the edit the layout is the writer's: items at 312 (100 bytes), table at 1336, data at
    // 2360, then both packets.
    EXPECT_EQ(2360 + 2 * int(pkt.size()), len);
    int rc = -1;
    const QByteArray saved = Save(block, &rc, false);
    ASSERT_EQ(0, rc);
    EXPECT_FALSE(block.IsChanged());
    EXPECT_EQ(312, LeAt32(saved, 32));
    EXPECT_EQ(100, LeAt32(saved, 36));
    EXPECT_EQ(1336, LeAt32(saved, 40));
    EXPECT_EQ(32, LeAt32(saved, 44));
    EXPECT_EQ(2360, LeAt32(saved, 48));

    CDilgInfoVobSubV2 again;
    ASSERT_EQ(0, Load(again, saved));
    EXPECT_EQ(11, again.getDilgEndMs(0));
    int again_len = 0;
    again.GetBlockLen(again_len);
    EXPECT_EQ(len, again_len);
    // The texts nothing sets survive; the saved copy of an unchanged reload is identical.
    ASSERT_EQ(0, again.setDilgEndMs(0, 11));
    EXPECT_EQ(saved, Save(again, &rc));
    const SPicture a =
        Picture([&](const uint32_t** px, int* w, int* h) { return again.getDilgTranBitmap(0, 100, px, w, h); });
    EXPECT_EQ(0, a.rc);
    EXPECT_GT(a.w, 0);
}

struct SRefCase {
    std::vector<int> orig, tran; // decoded widths of the pictures added, in order
    int origRef, tranRef;
};

// GoogleTest uses this to print a case's widths in failure messages.
void PrintTo(const SRefCase& c, std::ostream* os)
{
    *os << "orig";
    for (int w : c.orig)
        *os << ' ' << w;
    *os << " tran";
    for (int w : c.tran)
        *os << ' ' << w;
}

class RefWidths : public ::testing::TestWithParam<SRefCase> {};

// The reference width ignores up to two unusually wide pictures, and the two languages are
// brought within 50 pixels of each other.
TEST_P(RefWidths, ChosenFromTheThreeWidestBeforeSaving)
{
    const SRefCase& k = GetParam();
    CDilgInfoVobSubCreateV2 block;
    // Creates enough dialogues for the longer of the two width lists.
    ASSERT_EQ(0, block.CreateDilgs(int(std::max(k.orig.size(), k.tran.size()))));
    for (size_t i = 0; i < k.orig.size(); ++i) {
        int ctrl = 0;
        const QByteArray p = Packet(k.orig[i], &ctrl);
        // Orig picture i goes to dialogue i, and tran pictures are placed the same way below.
        ASSERT_EQ(0, block.AddDilgOrigGlyph(int(i), Bytes(p), int(p.size()), ctrl));
    }
    for (size_t i = 0; i < k.tran.size(); ++i) {
        int ctrl = 0;
        const QByteArray p = Packet(k.tran[i], &ctrl);
        ASSERT_EQ(0, block.AddDilgTranGlyph(int(i), Bytes(p), int(p.size()), ctrl));
    }
    int rc = -1;
    const QByteArray b = Save(block, &rc);
    ASSERT_EQ(0, rc);
    EXPECT_EQ(k.origRef, LeAt32(b, 272));
    EXPECT_EQ(k.tranRef, LeAt32(b, 276));
}

// Traced cases: orig 700, 690, 500 gives 500, with both wide ones ignored. 540, 560, 700, 100
// gives 560, with only 700 ignored. 700, 701, 702 lie close together and give 702. Orig 600 with
// tran 500 raises tran to 550, and the mirror case raises orig to 550. 600 with 560 are within 50
// and stay.
INSTANTIATE_TEST_SUITE_P(Widest, RefWidths,
                         ::testing::Values(SRefCase{{500, 700, 690}, {500, 500, 500}, 500, 500},
                                           SRefCase{{540, 560, 700, 100}, {560, 560, 560}, 560, 560},
                                           SRefCase{{700}, {700}, 700, 700},
                                           SRefCase{{700, 701, 702}, {700, 700, 700}, 702, 700},
                                           SRefCase{{600, 600, 600}, {500, 500, 500}, 600, 550},
                                           SRefCase{{500, 500, 500}, {600, 600, 600}, 550, 600},
                                           SRefCase{{600, 600, 600}, {560, 560, 560}, 600, 560}));

TEST(DilgInfoVobSub, PacketsTheEntryCannotDescribeAreRefused)
{
    CDilgInfoVobSubCreateV2 block;
    ASSERT_EQ(0, block.CreateDilgs(2));
    int len0 = 0;
    ASSERT_EQ(0, block.GetBlockLen(len0));
    // 40000 and 32768 do not fit the 16-bit size field of an entry.
    std::vector<uint8_t> big(40000, 0);
    int ctrl = 0;
    const QByteArray pkt = Packet(30, &ctrl);
    const struct {
        const uint8_t* data;
        int size;
        // The refused cases are: a control offset equal to the size, which points past the packet;
        // a negative control offset; and null data.
        int ctrl;
    } bad[] = {{big.data(), 40000, 4},
               {big.data(), 32768, 4},
               {Bytes(pkt), int(pkt.size()), int(pkt.size())},
               {Bytes(pkt), int(pkt.size()), -1},
               {nullptr, 10, 0}};
    for (const auto& b : bad) {
        EXPECT_EQ(kMtrlErr_Format, block.AddDilgOrigGlyph(0, b.data, b.size, b.ctrl)) << b.size;
        EXPECT_EQ(kMtrlErr_Format, block.AddDilgTranGlyph(1, b.data, b.size, b.ctrl)) << b.size;
    }
    // Dialogue 2 is past the count of 2, which is a bad index (-1) and not a format error.
    EXPECT_EQ(-1, block.AddDilgOrigGlyph(2, Bytes(pkt), int(pkt.size()), ctrl));
    EXPECT_FALSE(block.HasDilgOrigGlyph());
    EXPECT_FALSE(block.HasDilgTranGlyph());
    int len = 0;
    ASSERT_EQ(0, block.GetBlockLen(len));
    // Refused packets leave nothing behind, so the block length is unchanged.
    EXPECT_EQ(len0, len);

    // The largest packet the field holds is stored and read back whole.
    std::vector<uint8_t> max(32767, 0xFF);
    // The real packet at the front makes the buffer decodable, and the rest is 0xFF padding up to
    // the size limit.
    std::copy(pkt.begin(), pkt.end(), max.begin());
    ASSERT_EQ(0, block.AddDilgOrigGlyph(0, max.data(), 32767, ctrl));
    int rc = -1;
    const QByteArray saved = Save(block, &rc);
    ASSERT_EQ(0, rc);
    CDilgInfoVobSubV2 loaded;
    ASSERT_EQ(0, Load(loaded, saved));
    const SPicture p =
        Picture([&](const uint32_t** px, int* w, int* h) { return loaded.getDilgOrigBitmap(0, 28, px, w, h); });
    EXPECT_EQ(0, p.rc);
    // The reference width is this picture's own 30, so a display width of 28 gives a 28-wide
    // picture.
    EXPECT_EQ(28, p.w);
}

// Fixture of two dialogues with one picture each, and the places of its fields.
struct SFixture {
    QByteArray bytes;
    ParlaTest::SSubPictureBlockLayout layout;
};

SFixture TwoDialogues()
{
    ParlaTest::SSubPictureBlockFixture fix;
    int ctrl = 0;
    const QByteArray pkt = Packet(50, &ctrl);
    fix.pictureData = pkt + pkt;
    fix.orig = {{0, int16_t(pkt.size()), int16_t(ctrl)}};
    fix.tran = {{int32_t(pkt.size()), int16_t(pkt.size()), int16_t(ctrl)}};
    ParlaTest::SSubPictureDilgFixture a, b;
    a.origPicture = 0;
    // Dialogue a has orig picture 0 and a one-letter tran text, and b has tran picture 0. Both
    // entries point into the same doubled packet data.
    a.txt[1] = "t";
    b.tranPicture = 0;
    fix.dilgs = {a, b};
    SFixture f;
    f.bytes = ParlaTest::SubPictureBlockBytes(fix, &f.layout);
    return f;
}

struct SBadCase {
    const char* name;
    std::function<void(SFixture&)> corrupt;
    int expected;
};

void PrintTo(const SBadCase& c, std::ostream* os) { *os << c.name; }

class LoadRefusal : public ::testing::TestWithParam<SBadCase> {};

TEST_P(LoadRefusal, CorruptBlockIsRefused)
{
    SFixture f = TwoDialogues();
    {
        // The clean fixture has to load first, so a refusal can only come from the corruption.
        CDilgInfoVobSubV2 block;
        ASSERT_EQ(0, Load(block, f.bytes));
    }
    GetParam().corrupt(f);
    CDilgInfoVobSubV2 block;
    EXPECT_EQ(GetParam().expected, Load(block, f.bytes));
}

using ParlaTest::PutLe16;
using ParlaTest::PutLe32;

// Patched fields: 4 and 6 are the version, 10 the count, 16 and 18 the orig and tran entry counts,
// and 32, 36, 40 and 52 the dialogue offset, dialogue length, table offset and data length. The
// counts 3 and 2 exceed what the recorded sub-block lengths can hold.
INSTANTIATE_TEST_SUITE_P(
    Header, LoadRefusal,
    ::testing::Values(
        SBadCase{"Magic", [](SFixture& f) { f.bytes[3] = 'X'; }, kMtrlErr_Format},
        SBadCase{"Version11", [](SFixture& f) { PutLe16(f.bytes, 6, 1); }, kMtrlErr_Version},
        SBadCase{"Version20", [](SFixture& f) { PutLe16(f.bytes, 4, 2); }, kMtrlErr_Version},
        SBadCase{"ShortHeader", [](SFixture& f) { f.bytes.truncate(200); }, kMtrlErr_Read},
        SBadCase{"NegativeCount", [](SFixture& f) { PutLe16(f.bytes, 10, -2); }, kMtrlErr_Format},
        SBadCase{"NegativeOrigCount", [](SFixture& f) { PutLe16(f.bytes, 16, -1); }, kMtrlErr_Format},
        SBadCase{"MoreDialoguesThanTheSubBlockHolds", [](SFixture& f) { PutLe16(f.bytes, 10, 3); }, kMtrlErr_Format},
        SBadCase{"MoreEntriesThanTheSubBlockHolds", [](SFixture& f) { PutLe16(f.bytes, 18, 2); }, kMtrlErr_Format},
        SBadCase{"DialogueOffsetPastTheBlock", [](SFixture& f) { PutLe32(f.bytes, 32, 0x7FFFFF00); }, kMtrlErr_Format},
        SBadCase{"DialogueOffsetInTheHeader", [](SFixture& f) { PutLe32(f.bytes, 32, 0); }, kMtrlErr_Format},
        SBadCase{"NegativeDialogueLength", [](SFixture& f) { PutLe32(f.bytes, 36, -44); }, kMtrlErr_Format},
        SBadCase{"TableOffsetNegative", [](SFixture& f) { PutLe32(f.bytes, 40, -1024); }, kMtrlErr_Format},
        SBadCase{"DataLengthPastTheBlock", [](SFixture& f) { PutLe32(f.bytes, 52, f.layout.dataLen + 1); },
                 kMtrlErr_Format},
        SBadCase{"DataCutShort", [](SFixture& f) { f.bytes.chop(1); }, kMtrlErr_Format}),
    [](const auto& info) { return std::string(info.param.name); });

// Item fields are patched inside the dialogue sub-block. The entry magic is broken in the second
// table entry, 16 bytes into the table.
INSTANTIATE_TEST_SUITE_P(
    Items, LoadRefusal,
    ::testing::Values(
        SBadCase{"ItemMagic", [](SFixture& f) { f.bytes[f.layout.dilgOffset + 44 + 2] = 0; }, kMtrlErr_Format},
        SBadCase{"NegativeTextLength", [](SFixture& f) { PutLe16(f.bytes, f.layout.dilgOffset + 26, -2); },
                 kMtrlErr_Format},
        SBadCase{"TextPastTheSubBlock", [](SFixture& f) { PutLe16(f.bytes, f.layout.dilgOffset + 44 + 28, 200); },
                 kMtrlErr_Format},
        SBadCase{"EntryMagic", [](SFixture& f) { f.bytes[f.layout.indxOffset + 16] = 0; }, kMtrlErr_Format}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture entry that points outside the picture data costs that picture only: the block
// loads, the dialogue shows no picture, the other picture is drawn, and a save writes the
// entry back as it was.
TEST(DilgInfoVobSub, DamagedPictureEntryCostsOnlyItsPicture)
{
    const struct {
        const char* name;
        bool tran; // the tran entry (dialogue 1) instead of the orig entry (dialogue 0)
        int field; // within the entry: 4 offset (i32), 8 size, 10 control offset (i16)
        int (*value)(const SFixture&);
    } cases[] = {
        {"offset past the data", true, 4, [](const SFixture&) { return 0x7FFFFFF0; }},
        {"packet runs past the data", true, 4, [](const SFixture& f) { return f.layout.dataLen - 10; }},
        {"negative offset", false, 4, [](const SFixture&) { return -5; }},
        {"negative size", false, 8, [](const SFixture&) { return -300; }},
        {"size past the data", false, 8, [](const SFixture&) { return 30000; }},
        {"control offset past the packet", false, 10,
         [](const SFixture& f) { return int(LeAt16(f.bytes, f.layout.indxOffset + 8)); }},
        {"negative control offset", false, 10, [](const SFixture&) { return -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SFixture f = TwoDialogues();
        // The tran entry is the second 16-byte entry in the table.
        const int at = f.layout.indxOffset + (c.tran ? 16 : 0) + c.field;
        const int value = c.value(f);
        // The offset field is 32 bits wide, while the size and the control offset are 16 bits.
        if (c.field == 4)
            ParlaTest::PutLe32(f.bytes, at, value);
        else
            ParlaTest::PutLe16(f.bytes, at, int16_t(value));

        CDilgInfoVobSubV2 block;
        ASSERT_EQ(0, Load(block, f.bytes));
        ASSERT_EQ(2, block.getDilgCount());
        const int bad = c.tran ? 1 : 0;
        auto get = [&](int d) {
            return Picture([&](const uint32_t** px, int* w, int* h) {
                return d == 0 ? block.getDilgOrigBitmap(0, 50, px, w, h) : block.getDilgTranBitmap(1, 50, px, w, h);
            });
        };
        const SPicture lost = get(bad);
        EXPECT_EQ(-1, lost.rc);
        EXPECT_TRUE(lost.pixels.empty());
        EXPECT_EQ(0, lost.w);
        EXPECT_EQ(0, lost.h);
        const SPicture kept = get(1 - bad);
        EXPECT_EQ(0, kept.rc);
        // A 50-wide picture shown at 50 keeps its width.
        EXPECT_EQ(50, kept.w);
        EXPECT_FALSE(kept.pixels.empty());
        const SPicture tinted = Picture([&](const uint32_t** px, int* w, int* h) {
            const uint32_t red = 0xFFFF0000u;
            return bad == 0 ? block.getDilgOrigBitmapColor(0, 50, &red, px, w, h)
                            : block.getDilgTranBitmapColor(1, 50, &red, px, w, h);
        });
        // The colour getter refuses the damaged picture the same way.
        EXPECT_EQ(-1, tinted.rc);

        ASSERT_EQ(0, block.setDilgEndMs(0, 700));
        int rc = -1;
        const QByteArray saved = Save(block, &rc, false);
        ASSERT_EQ(0, rc);
        // The table bytes are written back as loaded, so the damaged entry is neither dropped nor
        // rewritten.
        EXPECT_EQ(f.bytes.mid(f.layout.indxOffset, f.layout.indxLen), saved.mid(f.layout.indxOffset, f.layout.indxLen));
    }
}

// The writer leaves out the gaps in front of the sub-blocks, so the file may end before the
// block's recorded length; a sub-block with bytes must still be in the file.
TEST(DilgInfoVobSub, SubBlocksAreCheckedAgainstTheFile)
{
    const SFixture pictures = TwoDialogues();
    ParlaTest::SSubPictureBlockFixture fix;
    fix.dilgs.resize(2);
    // An entry with offset -1 and size 0 has no packet, so the picture data is empty.
    fix.orig = {{-1, 0, 0}}; // an entry without a packet: the picture data is empty
    ParlaTest::SSubPictureBlockLayout noData;
    const QByteArray withoutData = ParlaTest::SubPictureBlockBytes(fix, &noData);
    // The writer's output ends where the picture data would begin.
    ASSERT_EQ(withoutData.size(), noData.dataOffset);
    const struct {
        const char* name;
        QByteArray bytes;
        int recordedLength;
        int expected;
    } cases[] = {
        {"written up to the end of the table", withoutData.left(noData.indxOffset + noData.indxLen),
         int(withoutData.size()), 0},
        {"file ends inside the table", withoutData.left(noData.indxOffset + noData.indxLen - 1),
         int(withoutData.size()), kMtrlErr_Format},
        {"file ends inside the picture data", pictures.bytes.left(pictures.bytes.size() - 1),
         int(pictures.bytes.size()), kMtrlErr_Format},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDilgInfoVobSubV2 block;
        EXPECT_EQ(c.expected, Load(block, c.bytes, c.recordedLength));
    }
}

TEST(DilgInfoVobSub, CountZeroLoadsWithoutDialogues)
{
    ParlaTest::SSubPictureBlockFixture fix;
    const QByteArray bytes = ParlaTest::SubPictureBlockBytes(fix);
    CDilgInfoVobSubV2 block;
    ASSERT_EQ(0, Load(block, bytes));
    EXPECT_EQ(0, block.getDilgCount());
    EXPECT_FALSE(block.HasDilgOrigGlyph());
    const SPicture p =
        Picture([&](const uint32_t** px, int* w, int* h) { return block.getDilgOrigBitmap(0, 600, px, w, h); });
    EXPECT_EQ(-1, p.rc);
}

// A block without dialogues keeps nothing of what its header points at, so its length and
// what it writes when it has to move must come from that empty content: a block whose every
// dialogue was deleted (its pictures and stale items still stored), and one whose header
// offsets are nonsense.
TEST(DilgInfoVobSub, BlockWithoutDialoguesCanBeWrittenWhenItMoves)
{
    const SFixture f = TwoDialogues();
    QByteArray emptied;
    {
        CDilgInfoVobSubV2 block;
        ASSERT_EQ(0, Load(block, f.bytes));
        ASSERT_EQ(0, block.DelDilg(1));
        ASSERT_EQ(0, block.DelDilg(0));
        int rc = -1;
        emptied = Save(block, &rc, false);
        ASSERT_EQ(0, rc);
    }
    ASSERT_EQ(0, LeAt16(emptied, 10));
    ASSERT_GT(LeAt32(emptied, 52), 0); // the pictures were written with the block

    // The count is set to 0, and all six sub-block offsets and lengths from 32 to 52 are set to
    // INT_MAX.
    QByteArray nonsense = f.bytes;
    ParlaTest::PutLe16(nonsense, 10, 0);
    for (int field = 32; field < 56; field += 4)
        ParlaTest::PutLe32(nonsense, field, INT_MAX);

    for (const QByteArray& bytes : {emptied, nonsense}) {
        CDilgInfoVobSubV2 block;
        ASSERT_EQ(0, Load(block, bytes));
        ASSERT_EQ(0, block.getDilgCount());
        int len = 0;
        ASSERT_EQ(0, block.GetBlockLen(len));
        // 312 is the header alone, so nothing the header points at is counted.
        EXPECT_EQ(312, len);
        int rc = -1;
        const QByteArray moved = Save(block, &rc, true);
        ASSERT_EQ(0, rc);
        EXPECT_EQ(312, moved.size());
        CDilgInfoVobSubV2 back;
        ASSERT_EQ(0, Load(back, moved));
        EXPECT_EQ(0, back.getDilgCount());
        // A dialogue added later gives a block that reads back whole.
        ASSERT_EQ(0, back.InsertDilg(0));
        ASSERT_EQ(0, back.setDilgEndMs(0, 900));
        const QByteArray grown = Save(back, &rc, false);
        ASSERT_EQ(0, rc);
        ASSERT_EQ(0, back.GetBlockLen(len)); // the gaps behind the items are not written
        CDilgInfoVobSubV2 again;
        // The recorded length is longer than the written bytes, as in
        // SubBlocksAreCheckedAgainstTheFile.
        ASSERT_EQ(0, Load(again, grown, len));
        EXPECT_EQ(900, again.getDilgEndMs(0));
        // A freshly inserted dialogue has no orig picture.
        EXPECT_EQ(-1, again.getDilgOrigBitmapIndx(0));
    }
}

// Every cut and every overwritten byte of a valid block: the load never reads outside what
// it was given (the sanitizer build checks), and what loads can be drawn.
TEST(DilgInfoVobSub, DamagedBlocksNeverCrash)
{
    const SFixture f = TwoDialogues();
    // Every cut is tried up to 400 bytes, then every 37th, to keep the run short.
    for (int size = 0; size < f.bytes.size(); size += (size < 400 ? 1 : 37)) {
        CDilgInfoVobSubV2 block;
        EXPECT_NE(0, Load(block, f.bytes.left(size))) << size;
    }
    // Overwrites skip the gaps between the sub-blocks and cover the header, the items, the table
    // and the picture data.
    const int ends[] = {f.layout.dilgOffset + f.layout.dilgLen, f.layout.indxOffset + f.layout.indxLen};
    std::vector<int> positions;
    for (int i = 0; i < ends[0]; ++i)
        positions.push_back(i);
    for (int i = f.layout.indxOffset; i < ends[1]; ++i)
        positions.push_back(i);
    for (int i = f.layout.dataOffset; i < f.bytes.size(); ++i)
        positions.push_back(i);
    for (int i : positions) {
        for (char v : {char(0xFF), char(0x7F), char(0x00)}) {
            QByteArray bad = f.bytes;
            bad[i] = v;
            CDilgInfoVobSubV2 block;
            if (Load(block, bad) != 0)
                continue;
            // Any block that loads must also draw every dialogue without reading out of bounds.
            for (int d = 0; d < block.getDilgCount(); ++d) {
                Picture([&](const uint32_t** px, int* w, int* h) { return block.getDilgOrigBitmap(d, 300, px, w, h); });
                Picture([&](const uint32_t** px, int* w, int* h) { return block.getDilgTranBitmap(d, 300, px, w, h); });
            }
        }
    }
}

TEST(DilgInfoVobSub, SavesOnlyWhatChangedAndOnlyWhereItFits)
{
    const SFixture f = TwoDialogues();
    CDilgInfoVobSubV2 block;
    ASSERT_EQ(0, Load(block, f.bytes));

    // The filler is 200 bytes longer than the block, so a block written at offset 100 fits inside
    // it.
    const QByteArray filler(f.bytes.size() + 200, char(0xAA));
    auto saveOver = [&](int room, bool force, int* rc) {
        FILE* fs = ParlaTest::TmpStreamWith(filler, 0);
        *rc = block.SaveToFileStream(fs, 100, room, force);
        const QByteArray all = ParlaTest::StreamBytes(fs);
        fclose(fs);
        return all;
    };
    int rc = -1;
    EXPECT_EQ(filler, saveOver(INT_MAX, false, &rc)); // unchanged, not forced: nothing written
    EXPECT_EQ(0, rc);

    ASSERT_EQ(0, block.setDilgBeginMs(1, 77));
    int len = 0;
    ASSERT_EQ(0, block.GetBlockLen(len));
    // Room one byte short: the stream is untouched and the block stays changed for the next try.
    EXPECT_EQ(filler, saveOver(len - 1, false, &rc));
    EXPECT_EQ(kMtrlErr_ProgBug, rc);
    EXPECT_TRUE(block.IsChanged());
    const QByteArray written = saveOver(len, false, &rc);
    EXPECT_EQ(0, rc);
    EXPECT_FALSE(block.IsChanged());
    CDilgInfoVobSubV2 back;
    // The written block is cut out of the filler at its offset and recorded length.
    ASSERT_EQ(0, Load(back, written.mid(100, len)));
    EXPECT_EQ(77, back.getDilgBeginMs(1));
}

// Dialogues move, their pictures stay in the store and in the tables.
TEST(DilgInfoVobSub, InsertAndDeleteKeepEveryPicture)
{
    const SCreated c = CreateThree();
    CDilgInfoVobSubV2 block;
    ASSERT_EQ(0, Load(block, c.bytes));
    // Dialogue 1 moves to position 0 and keeps its orig picture 1 and begin time 1000.
    ASSERT_EQ(0, block.DelDilg(0));
    ASSERT_EQ(2, block.getDilgCount());
    EXPECT_EQ(1, block.getDilgOrigBitmapIndx(0));
    EXPECT_EQ(1000, block.getDilgBeginMs(0));
    ASSERT_EQ(0, block.InsertDilg(99)); // appends
    ASSERT_EQ(3, block.getDilgCount());
    EXPECT_EQ(-1, block.getDilgOrigBitmapIndx(2));
    EXPECT_EQ(0, block.getDilgBeginMs(2));
    // Position 5 is clamped to the last dialogue, which is the blank one just appended.
    ASSERT_EQ(0, block.DelDilg(5));     // past the count: the last one
    // Position -4 is clamped to the front. The former first dialogue, with orig picture 1, becomes
    // dialogue 1.
    ASSERT_EQ(0, block.InsertDilg(-4)); // before the first
    EXPECT_EQ(-1, block.getDilgTranBitmapIndx(0));
    EXPECT_EQ(1, block.getDilgOrigBitmapIndx(1));

    int rc = -1;
    const QByteArray saved = Save(block, &rc, false);
    ASSERT_EQ(0, rc);
    EXPECT_EQ(3, LeAt16(saved, 10));
    // The picture counts and the data length are unchanged. The pictures of the deleted dialogue
    // stay in the store.
    EXPECT_EQ(2, LeAt16(saved, 16));
    EXPECT_EQ(2, LeAt16(saved, 18));
    EXPECT_EQ(LeAt32(c.bytes, 52), LeAt32(saved, 52));
    CDilgInfoVobSubV2 back;
    ASSERT_EQ(0, Load(back, saved));
    // The order is now blank, then the old dialogues 1 and 2, so dialogue 2 keeps tran picture 1.
    EXPECT_EQ(1, back.getDilgTranBitmapIndx(2));
    const SPicture p =
        Picture([&](const uint32_t** px, int* w, int* h) { return back.getDilgTranBitmap(2, 250, px, w, h); });
    EXPECT_EQ(0, p.rc);
    // The 240-wide tran picture shown at 250 against the tran reference of 250 stays 240 wide.
    EXPECT_EQ(240, p.w);
}

TEST(DilgInfoVobSub, CustomColoursAreStoredAndUsed)
{
    CDilgInfoVobSubCreateV2 block;
    ASSERT_EQ(0, block.CreateDilgs(1));
    block.setVobSubPalette(kPalette, true, kCustom);
    int ctrl = 0;
    const QByteArray pkt = Packet(20, &ctrl);
    ASSERT_EQ(0, block.AddDilgOrigGlyph(0, Bytes(pkt), int(pkt.size()), ctrl));
    int rc = -1;
    const QByteArray saved = Save(block, &rc);
    ASSERT_EQ(0, rc);
    // The flag byte at 264 now records that custom colours are on.
    EXPECT_EQ(1, saved.at(264));
    CDilgInfoVobSubV2 back;
    ASSERT_EQ(0, Load(back, saved));
    const SPicture p =
        Picture([&](const uint32_t** px, int* w, int* h) { return back.getDilgOrigBitmap(0, 20, px, w, h); });
    ASSERT_EQ(20, p.w);
    // Code 1 takes custom colour 1 (yellow, premultiplied); the frame is transparent.
    EXPECT_EQ(0u, p.pixels[0]);
    // The sample is a pixel in the middle row, inside the content columns.
    const uint32_t mid = p.pixels[size_t(p.w) * (p.h / 2) + 10];
    const uint32_t alpha = mid >> 24;
    EXPECT_GT(alpha, 100u);
    // Equal red and green with zero blue, each near alpha because the colour is premultiplied.
    EXPECT_EQ((mid >> 16) & 255, (mid >> 8) & 255);
    EXPECT_GE((mid >> 16) & 255, alpha - 2);
    EXPECT_EQ(0u, mid & 255);
}

} // namespace
