// The version-1 material file reader: text and VobSub blocks, raw packets, the checks of
// every header, count, length and offset, and the access checks that leave the file alone.
#include "foundation/dbglog/DbgLogMain.h"
#include "mtrlinfo/v1/MtrlErrV1.h"
#include "mtrlinfo/v1/MtrlInfoFixedGetV1.h"
#include "support/MtrlBytesWriter.h"
#include "support/MtrlV1Samples.h"
#include "support/SubPictureBlockWriter.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace NmMtrlInfoV1;
using namespace ParlaTest;

namespace {

// Every Load writes to m.mtf, so each call replaces the file of the one before.
class V1Fixed : public ::testing::Test {
protected:
    QTemporaryDir m_Dir;

    QString Write(const QString& aName, const QByteArray& aBytes)
    {
        const QString path = m_Dir.filePath(aName);
        EXPECT_TRUE(WriteAll(path, aBytes));
        return path;
    }
    int Load(const QByteArray& aBytes, CMtrlInfoFixedGet& aReader)
    {
        return aReader.LoadFromFixedFile(Write(QStringLiteral("m.mtf"), aBytes));
    }
};

// Returns the packet of the given glyph, from the original table for language 0 and from the
// translation table otherwise.
QByteArray Packet(const SMtfVobSub& aFix, int aLang, int aGlyph)
{
    return (aLang == 0 ? aFix.orig : aFix.tran)[size_t(aGlyph)].packet;
}

TEST_F(V1Fixed, TextMaterialReadsEveryDialogue)
{
    const auto dilgs = SampleMtfTxtDilgs();
    CMtrlInfoFixedGet reader;
    ASSERT_EQ(0, Load(MtfTxtBytes(dilgs), reader));
    EXPECT_TRUE(reader.IsLoaded());
    EXPECT_EQ(0, reader.getDilgKind());
    ASSERT_EQ(int(dilgs.size()), reader.getDilgCount());
    CDilgInfoTxt* txt = reader.GetDilgInfoTxt();
    ASSERT_NE(nullptr, txt);
    EXPECT_EQ(nullptr, reader.GetDilgInfoVobSub());
    for (int i = 0; i < int(dilgs.size()); ++i) {
        EXPECT_EQ(dilgs[i].beginMs, txt->getDilgBeginMs(i));
        EXPECT_EQ(dilgs[i].endMs, txt->getDilgEndMs(i));
        EXPECT_EQ(dilgs[i].orig, txt->getDilgOrigTxt(i));
        EXPECT_EQ(dilgs[i].tran, txt->getDilgTranTxt(i));
    }
    // Index -1 and index count lie just outside the list. Times then answer -1 and texts answer
    // empty.
    for (int bad : {-1, int(dilgs.size())}) {
        EXPECT_EQ(-1, txt->getDilgBeginMs(bad));
        EXPECT_EQ(-1, txt->getDilgEndMs(bad));
        EXPECT_TRUE(txt->getDilgOrigTxt(bad).isEmpty());
        EXPECT_TRUE(txt->getDilgTranTxt(bad).isEmpty());
    }

    // A list of no dialogues loads empty.
    CMtrlInfoFixedGet empty;
    ASSERT_EQ(0, Load(MtfTxtBytes({}), empty));
    EXPECT_EQ(0, empty.getDilgCount());

    // Reset gives a fresh header (kind 2) and no block; a second load works.
    reader.Reset();
    EXPECT_FALSE(reader.IsLoaded());
    EXPECT_EQ(2, reader.getDilgKind());
    EXPECT_EQ(0, reader.getDilgCount());
    EXPECT_EQ(nullptr, reader.GetDilgInfoTxt());
    ASSERT_EQ(0, Load(MtfTxtBytes(dilgs), reader));
    // Three is the number of dialogues in the sample list.
    EXPECT_EQ(3, reader.getDilgCount());
}

// The parts of the VobSub block are found through the header's offsets, in either order.
TEST_F(V1Fixed, VobSubMaterialReadsHeaderAndPackets)
{
    // Each layout of the VobSub block is loaded, with the parts written in order and written
    // backwards.
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "parts backwards" : "parts in order");
        SMtfVobSub fix = SampleMtfVobSub();
        fix.backwards = backwards;
        CMtrlInfoFixedGet reader;
        ASSERT_EQ(0, Load(MtfVobSubBytes(fix), reader));
        EXPECT_EQ(1, reader.getDilgKind());
        ASSERT_EQ(4, reader.getDilgCount());
        CDilgInfoVobSubGet* vs = reader.GetDilgInfoVobSub();
        ASSERT_NE(nullptr, vs);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fix.dilgs[i].beginMs, vs->getDilgBeginMs(i));
            EXPECT_EQ(fix.dilgs[i].endMs, vs->getDilgEndMs(i));
        }
        EXPECT_EQ(-1, vs->getDilgBeginMs(4));

        QString origId, origName, tranId, tranName;
        vs->getVobSubHdrTxt(&origId, &origName, &tranId, &tranName);
        EXPECT_EQ(QStringLiteral("en"), origId);
        EXPECT_EQ(QStringLiteral("English"), origName);
        EXPECT_EQ(QStringLiteral("zh"), tranId);
        EXPECT_EQ(fix.tranName, tranName); // 16 units, no terminator
        uint32_t palette[16], custom[4];
        bool useCustom = false;
        vs->getVobSubPalette(palette, &useCustom, custom);
        EXPECT_TRUE(std::equal(palette, palette + 16, fix.palette));
        EXPECT_TRUE(std::equal(custom, custom + 4, fix.custom));
        // The fixture sets the custom palette as in use.
        EXPECT_TRUE(useCustom);

        // Per dialogue and language: the expected glyph, or none (-1).
        const struct {
            int dilg;
            int lang;
            int glyph;
        } cases[] = {
            {0, 0, 0},  {0, 1, 0},   {1, 0, -1},             // glyph index -1
            {1, 1, 1},  {2, 0, 1},   {2, 1, -1}, {3, 0, -1}, // glyph index equal to the table's size
            {3, 1, 0},                                       // a picture two dialogues share
            {4, 0, -1}, {-1, 1, -1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "dialogue " << c.dilg << " lang " << c.lang);
            const uint8_t* bytes = nullptr;
            int size = -7, ctrl = -7;
            const int r = c.lang == 0 ? vs->getDilgOrigRawPacket(c.dilg, &bytes, &size, &ctrl)
                                      : vs->getDilgTranRawPacket(c.dilg, &bytes, &size, &ctrl);
            if (c.glyph < 0) {
                EXPECT_EQ(-1, r);
                continue;
            }
            ASSERT_EQ(0, r);
            const QByteArray want = Packet(fix, c.lang, c.glyph);
            EXPECT_EQ(want, QByteArray(reinterpret_cast<const char*>(bytes), size));
            // The control offset returned is the one stored with that glyph.
            EXPECT_EQ((c.lang == 0 ? fix.orig : fix.tran)[size_t(c.glyph)].ctrlOffset, ctrl);
        }
    }
}

// Entries whose packet cannot be had answer -1 without reading; a large one comes whole.
TEST_F(V1Fixed, RawPacketEntriesAreChecked)
{
    SMtfVobSub fix = SampleMtfVobSub();
    SMtfGlyph big;
    big.packet = QByteArray(3000, '\0');
    for (int i = 0; i < big.packet.size(); ++i)
        big.packet[i] = char(i * 7);
    big.ctrlOffset = 2990;
    fix.orig.push_back(big);         // glyph 2: larger than the 2048-byte buffer
    fix.orig.push_back(fix.orig[0]); // glyph 3: size made negative below
    fix.orig.push_back(fix.orig[0]); // glyph 4: offset made past the data below
    fix.orig.push_back(fix.orig[0]); // glyph 5: offset made negative below
    // Dialogues 0-3 point at original glyphs 2-5, and dialogue 4 points at glyph 0. None of them
    // has a translation glyph (-1).
    fix.dilgs = {{0, 1, 2, -1, {}, {}},
                 {0, 1, 3, -1, {}, {}},
                 {0, 1, 4, -1, {}, {}},
                 {0, 1, 5, -1, {}, {}},
                 {0, 1, 0, -1, {}, {}}};
    SMtfVobSubLayout at;
    QByteArray bytes = MtfVobSubBytes(fix, &at);
    // Table entries are 16 bytes each. In glyph 3's entry, the field at +8 (its size) is set to
    // -5.
    PutLe16(bytes, at.origTable + 3 * 16 + 8, -5);
    int dataLen = 0;
    for (const auto* table : {&fix.orig, &fix.tran})
        for (const SMtfGlyph& g : *table)
            dataLen += int(g.packet.size());
    // dataLen is the total length of the packets in both tables. Glyph 4's offset is set so that
    // only 10 bytes are left before the end of the data, fewer than its packet needs. Glyph 5's
    // offset is then set to -1.
    PutLe32(bytes, at.origTable + 4 * 16 + 4, dataLen - 10);
    PutLe32(bytes, at.origTable + 5 * 16 + 4, -1);

    CMtrlInfoFixedGet reader;
    ASSERT_EQ(0, Load(bytes, reader));
    CDilgInfoVobSubGet* vs = reader.GetDilgInfoVobSub();
    const uint8_t* p = nullptr;
    int size = 0, ctrl = 0;
    // The 3000-byte packet comes back whole, with its control offset of 2990.
    ASSERT_EQ(0, vs->getDilgOrigRawPacket(0, &p, &size, &ctrl));
    EXPECT_EQ(big.packet, QByteArray(reinterpret_cast<const char*>(p), size));
    EXPECT_EQ(2990, ctrl);
    EXPECT_EQ(-1, vs->getDilgOrigRawPacket(1, &p, &size, &ctrl));
    EXPECT_EQ(-1, vs->getDilgOrigRawPacket(2, &p, &size, &ctrl));
    EXPECT_EQ(-1, vs->getDilgOrigRawPacket(3, &p, &size, &ctrl));
    // A small packet after the large one is still right.
    ASSERT_EQ(0, vs->getDilgOrigRawPacket(4, &p, &size, &ctrl));
    EXPECT_EQ(fix.orig[0].packet, QByteArray(reinterpret_cast<const char*>(p), size));
}

// A VobSub block of no dialogues loads without looking at its parts, with a notice in the log.
TEST_F(V1Fixed, VobSubWithoutDialoguesLoadsAndSaysSo)
{
    SMtfVobSub fix = SampleMtfVobSub();
    fix.dilgs.clear();
    QByteArray bytes = MtfVobSubBytes(fix);
    // Every part offset is set to -1, so a load that returned 0 could not have used any of them.
    for (int field : {kMtfVsHdr_ItemsOffset, kMtfVsHdr_OrigTable, kMtfVsHdr_TranTable, kMtfVsHdr_Data})
        PutLe32(bytes, kMtfVs_Hdr + field, -1);
    const QByteArray logPath = QFile::encodeName(m_Dir.filePath(QStringLiteral("appdbg.log")));
    // The log goes to a file in the temp dir. It is closed right after the load, before the file
    // is read back for the notice.
    ASSERT_EQ(0, g_DbgLogMain.OpenLogFile(logPath.constData()));
    CMtrlInfoFixedGet reader;
    const int r = Load(bytes, reader);
    g_DbgLogMain.CloseLogFile();
    ASSERT_EQ(0, r);
    EXPECT_EQ(0, reader.getDilgCount());
    ASSERT_NE(nullptr, reader.GetDilgInfoVobSub());
    QString origName;
    // The name fields of the header are still read even though there are no dialogues.
    reader.GetDilgInfoVobSub()->getVobSubHdrTxt(nullptr, &origName, nullptr, nullptr);
    EXPECT_EQ(QStringLiteral("English"), origName);
    const QByteArray log = ReadAll(QFile::decodeName(logPath));
    EXPECT_TRUE(log.contains("NmMtrlInfoV1::CDilgInfoVobSub::Load:: count of dialogue is zero!")) << log.constData();
}

// One damaged field: a label, an absolute offset, a width of 2 or 4 bytes, the value written
// there, and the code the load has to return.
struct SDamage {
    const char* what;
    int at;    // absolute offset
    int width; // 2 or 4
    int32_t value;
    int code;
};

// Writes the value little-endian, cut to 16 bits for width 2. Every width-2 value in the cases
// fits.
void Apply(QByteArray& aBytes, const SDamage& aDamage)
{
    if (aDamage.width == 2)
        PutLe16(aBytes, aDamage.at, int16_t(aDamage.value));
    else
        PutLe32(aBytes, aDamage.at, aDamage.value);
}

TEST_F(V1Fixed, DamagedTextMaterialIsRefused)
{
    const QByteArray good = MtfTxtBytes(SampleMtfTxtDilgs());
    // The offsets of the item-level cases below are counted from this position.
    const int item1 = kMtfTxt_Items + kMtfTxt_ItemHdrSize + 2 * (16 + 2); // dialogue 1's item header
    const SDamage cases[] = {
        {"file magic", 0, 4, 0x5846544d, kMtrlErrV1_Format},
        {"file major 2", kMtf_Major, 2, 2, kMtrlErrV1_Version},
        {"file minor 1", kMtf_Minor, 2, 1, kMtrlErrV1_Version},
        {"kind 2 has no block", kMtf_Kind, 2, 2, kMtrlErrV1_Format},
        {"kind -1", kMtf_Kind, 2, -1, kMtrlErrV1_Format},
        {"negative header length", kMtf_HdrLen, 2, -1, kMtrlErrV1_SeekRead},
        {"header length past the end", kMtf_HdrLen, 2, 30000, kMtrlErrV1_Read},
        {"block major 2", kMtfTxt_BlockMajor, 2, 2, kMtrlErrV1_Version},
        {"list magic", kMtfTxt_ListMagic, 4, 0x4654544e, kMtrlErrV1_Format},
        {"list minor 1", kMtfTxt_ListMinor, 2, 1, kMtrlErrV1_Version},
        {"negative count", kMtfTxt_Count, 2, -3, kMtrlErrV1_Read},
        {"count past the items", kMtfTxt_Count, 2, 4, kMtrlErrV1_Read},
        {"huge count", kMtfTxt_Count, 2, 32767, kMtrlErrV1_Read},
        {"item magic", item1, 4, 0, kMtrlErrV1_Read},
        {"negative text length", item1 + 16, 2, -2, kMtrlErrV1_Read},
        {"text length past the end", item1 + 20, 2, 32000, kMtrlErrV1_Read},
    };
    // Every case damages one field of a fresh copy of the good file. The reader then has to return
    // that exact code, report not loaded and hold no dialogues.
    for (const SDamage& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = good;
        Apply(bytes, c);
        CMtrlInfoFixedGet reader;
        EXPECT_EQ(c.code, Load(bytes, reader));
        EXPECT_FALSE(reader.IsLoaded());
        EXPECT_EQ(0, reader.getDilgCount());
    }
    // Cut inside the fixed header, the block header and the list header.
    for (int len : {0, 31, 40, 60}) {
        CMtrlInfoFixedGet reader;
        EXPECT_EQ(kMtrlErrV1_Read, Load(good.left(len), reader)) << len;
    }
}

TEST_F(V1Fixed, DamagedVobSubMaterialIsRefused)
{
    SMtfVobSubLayout at;
    const QByteArray good = MtfVobSubBytes(SampleMtfVobSub(), &at);
    const int h = kMtfVs_Hdr;
    // The file's size is used below to put offsets just at or past its end.
    const int size = int(good.size());
    const SDamage cases[] = {
        {"block magic", h, 4, 0x48475458, kMtrlErrV1_Format},
        {"block minor 1", h + kMtfVsHdr_Minor, 2, 1, kMtrlErrV1_Version},
        {"negative count", h + kMtfVsHdr_Count, 2, -1, kMtrlErrV1_Read},
        {"count past the items", h + kMtfVsHdr_Count, 2, 32767, kMtrlErrV1_Read},
        {"negative items offset", h + kMtfVsHdr_ItemsOffset, 4, -40, kMtrlErrV1_SeekRead},
        {"items offset past the end", h + kMtfVsHdr_ItemsOffset, 4, size + 100, kMtrlErrV1_Read},
        {"items offset at the largest value", h + kMtfVsHdr_ItemsOffset, 4, 0x7fffffff, kMtrlErrV1_Read},
        {"item magic", at.items + 40, 4, 0, kMtrlErrV1_Read},
        {"negative item text length", at.items + 24, 2, -2, kMtrlErrV1_Read},
        {"negative entry count", h + kMtfVsHdr_OrigEntries, 2, -1, kMtrlErrV1_Read},
        {"entry count past the end", h + kMtfVsHdr_TranEntries, 2, 30000, kMtrlErrV1_Read},
        {"negative table offset", h + kMtfVsHdr_TranTable, 4, -16, kMtrlErrV1_SeekRead},
        {"entry magic", at.tranTable + 16, 4, 0x12345678, kMtrlErrV1_Format},
        {"negative data offset", h + kMtfVsHdr_Data, 4, -1, kMtrlErrV1_SeekRead},
        {"negative data length", h + kMtfVsHdr_DataLen, 4, -1, kMtrlErrV1_Read},
        {"data length past the end", h + kMtfVsHdr_DataLen, 4, 0x7fffffff, kMtrlErrV1_Read},
        {"data offset past the end", h + kMtfVsHdr_Data, 4, size, kMtrlErrV1_Read},
    };
    for (const SDamage& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = good;
        Apply(bytes, c);
        CMtrlInfoFixedGet reader;
        EXPECT_EQ(c.code, Load(bytes, reader));
        EXPECT_FALSE(reader.IsLoaded());
        EXPECT_EQ(0, reader.getDilgCount());
    }
    CMtrlInfoFixedGet reader;
    // A file cut inside the VobSub part also fails with the read code.
    EXPECT_EQ(kMtrlErrV1_Read, Load(good.left(h + 319), reader));
}

// The reader only reads: a read-only file loads and stays read-only, its bytes untouched.
TEST_F(V1Fixed, AccessChecksLeaveTheFileAlone)
{
    const QByteArray bytes = MtfTxtBytes(SampleMtfTxtDilgs());
    const QString path = Write(QStringLiteral("ro.mtf"), bytes);
    // Write permission is removed from the file before the load. The stat and byte checks that
    // follow show that loading changed neither the mode nor the contents.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0444));
    CMtrlInfoFixedGet reader;
    EXPECT_EQ(0, reader.LoadFromFixedFile(path));
    struct stat st;
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    EXPECT_EQ(0444u, st.st_mode & 0777);
    EXPECT_EQ(bytes, ReadAll(path));

    CMtrlInfoFixedGet missing;
    // A path that does not exist gives the not-exist code.
    EXPECT_EQ(kMtrlErrV1_NotExist, missing.LoadFromFixedFile(m_Dir.filePath(QStringLiteral("none.mtf"))));

    // The rest needs privileges to drop, as the skip message says, and is skipped otherwise.
    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to test a file another user cannot read";
    const QString foreign = Write(QStringLiteral("foreign.mtf"), bytes);
    // The file is readable only by the user who wrote it. Opening the folder lets the unprivileged
    // process reach the file but not read it.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(foreign).constData(), 0600));
    OpenFolderToEverybody(m_Dir.path().toStdString());
    // The child returns 0 only when the load reports the unreadable code, and that 0 is what the
    // next check expects.
    const int code = RunUnprivileged([&] {
        CMtrlInfoFixedGet r;
        return r.LoadFromFixedFile(foreign) == kMtrlErrV1_Unreadable ? 0 : 1;
    });
    EXPECT_EQ(0, code);
    ASSERT_EQ(0, ::stat(QFile::encodeName(foreign).constData(), &st));
    // The failed attempt left the mode as it was.
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

} // namespace
