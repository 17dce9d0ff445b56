// The dialogue manager: dispatch by dialogue kind, edits, and writing its block.
#include "mtrlinfo/container/CIDilgMgrV2.h"
#include "mtrlinfo/container/DilgMgrCreateV2.h"
#include "mtrlinfo/container/DilgMgrV2.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/SubPictureWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace NmMtrlInfoV2;
using namespace ParlaTest;

namespace {

// Dilgs builds three text dialogues. Dialogue i has index i, runs from 1000*i to 1000*i+500 ms,
// and holds "tran i" in text slot 1, which the tests read back through getDilgTranTxt. For
// example, dialogue 2 spans 2000 to 2500 ms.
std::vector<STxtDilgFixture> Dilgs()
{
    std::vector<STxtDilgFixture> dilgs(3);
    for (int i = 0; i < 3; ++i) {
        dilgs[i].indx = int16_t(i);
        dilgs[i].beginMs = 1000 * i;
        dilgs[i].endMs = 1000 * i + 500;
        dilgs[i].txt[1] = QStringLiteral("tran %1").arg(i);
    }
    return dilgs;
}

// Loads a dialogue-manager block placed at offset 100 of a stream.
struct LoadedMgr {
    // The block is placed at offset 100 of a temporary stream and loaded from there with its exact
    // size, so a loader that ignored the offset would read the wrong bytes. m_Result keeps the
    // load's return value for the test to assert.
    explicit LoadedMgr(const QByteArray& aBlock)
    {
        m_File = TmpStreamWith(aBlock, 100);
        m_Result = m_Mgr.LoadFromFileStream(m_File, 100, aBlock.size());
    }
    // The stream stays open for the whole life of the object and is closed only here.
    ~LoadedMgr() { std::fclose(m_File); }
    FILE* m_File;
    CDilgMgrV2 m_Mgr;
    int m_Result;
};

TEST(DilgMgr, TextMaterial)
{
    auto dilgs = Dilgs();
    // Only dialogue 2 gets text in slot 2, which is enough for HasDilgExtTxt to report true for
    // the whole material.
    dilgs[2].txt[2] = QStringLiteral("ext");
    // Header type 0 selects the text kind, as the getDilgKind check below confirms.
    LoadedMgr m(DilgMgrHdrBytes(0) + TxtDilgBlockBytes(dilgs));
    ASSERT_EQ(0, m.m_Result);
    // The checks go through the CIDilgMgrV2 wrapper and its interface pointer, so every answer
    // below is the loaded manager's answer passed through the interface.
    CIDilgMgrV2 intf(&m.m_Mgr);
    NmMtrlInfo::NmV2::IDilgMgrV2* mgr = &intf;

    EXPECT_EQ(0, mgr->getDilgMgrType());
    EXPECT_EQ(kDilgKind_Txt, mgr->getDilgKind());
    EXPECT_EQ(3, mgr->getDilgCount());
    EXPECT_FALSE(mgr->HasDilgOrig());
    EXPECT_TRUE(mgr->HasDilgTran());
    EXPECT_TRUE(mgr->HasDilgExtTxt());
    EXPECT_FALSE(mgr->HasDilgExtData());
    EXPECT_EQ(2000, mgr->getDilgBeginMs(2));
    // Index 3 equals the count, one past the last dialogue, and reads as -1. Negative indexes are
    // refused in the same way by both setters and getters.
    EXPECT_EQ(-1, mgr->getDilgBeginMs(3));
    EXPECT_EQ(-1, mgr->setDilgEndMs(-1, 5));
    EXPECT_EQ(QString(), mgr->getDilgOrigTxt(-1));
    EXPECT_EQ(QStringLiteral("tran 1"), mgr->getDilgTranTxt(1));
    // Pictures belong to VobSub materials.
    EXPECT_EQ(0, mgr->getDilgOrigBitmapIndx(1));
    // For a text material, the picture-number getter and setter both return 0 and store nothing.
    EXPECT_EQ(0, mgr->setDilgTranBitmapIndx(1, 4));
    // pixels starts out non-null and w starts at 9, so the checks below prove that the failing
    // getter clears both.
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(&m);
    int w = 9, h = 9;
    EXPECT_EQ(-1, mgr->getDilgOrigBitmap(0, 600, &pixels, &w, &h));
    EXPECT_EQ(nullptr, pixels);
    EXPECT_EQ(0, w);
    // None of the refused or no-op calls above mark the manager as changed.
    EXPECT_FALSE(m.m_Mgr.IsChanged());

    // A successful text edit both sets the original-text flag and marks the manager as changed.
    EXPECT_EQ(0, mgr->setDilgOrigTxt(0, QStringLiteral("orig")));
    EXPECT_TRUE(mgr->HasDilgOrig());
    EXPECT_TRUE(m.m_Mgr.IsChanged());
}

TEST(DilgMgr, OtherKindHasNoDialogues)
{
    // Type 5 followed by 30 filler bytes still loads without error, and the manager classes it as
    // the other kind without reading any dialogues from the payload.
    LoadedMgr m(DilgMgrHdrBytes(5) + QByteArray(30, '\x55'));
    ASSERT_EQ(0, m.m_Result);
    CDilgMgrV2& mgr = m.m_Mgr;
    EXPECT_EQ(5, mgr.getDilgMgrType());
    EXPECT_EQ(kDilgKind_Other, mgr.getDilgKind());
    EXPECT_EQ(0, mgr.getDilgCount());
    EXPECT_EQ(0, mgr.getDilgBeginMs(0));
    EXPECT_EQ(QString(), mgr.getDilgOrigTxt(0));
    // With no dialogues, getters return 0 or an empty string, and a text setter returns 0 without
    // marking anything changed.
    EXPECT_EQ(0, mgr.setDilgOrigTxt(0, QStringLiteral("x")));
    EXPECT_FALSE(mgr.IsChanged());
    const uint32_t* pixels = nullptr;
    int w = 0, h = 0;
    EXPECT_EQ(-1, mgr.getDilgTranBitmapColor(0, 600, nullptr, &pixels, &w, &h));
    int len = 0;
    // The block length is 16, the header alone, so the 30 bytes loaded after it are not counted.
    EXPECT_EQ(0, mgr.GetBlockLen(len));
    EXPECT_EQ(16, len);

    // A negative type also falls into the other kind, and the number is kept as read.
    LoadedMgr negative(DilgMgrHdrBytes(-2));
    EXPECT_EQ(-2, negative.m_Mgr.getDilgMgrType());
    EXPECT_EQ(kDilgKind_Other, negative.m_Mgr.getDilgKind());
}

TEST(DilgMgr, InsertAndDelete)
{
    // Each case deletes one dialogue from a fresh three-dialogue load. firstLeft is the begin time
    // of the dialogue that is first afterwards. For example, deleting at -3 removes dialogue 0, so
    // the one that began at 1000 ms leads.
    const struct {
        int del;
        int firstLeft;
        int count;
    } cases[] = {
        {3, 0, 2},     // the count: the last one goes
        {-3, 1000, 2}, // below 0: the first one goes
        {1, 0, 2},
    };
    for (const auto& c : cases) {
        LoadedMgr m(DilgMgrHdrBytes(0) + TxtDilgBlockBytes(Dilgs()));
        m.m_Mgr.DelDilg(c.del);
        EXPECT_EQ(c.count, m.m_Mgr.getDilgCount()) << c.del;
        EXPECT_EQ(c.firstLeft, m.m_Mgr.getDilgBeginMs(0)) << c.del;
        EXPECT_TRUE(m.m_Mgr.IsChanged());
    }
    LoadedMgr m(DilgMgrHdrBytes(0) + TxtDilgBlockBytes(Dilgs()));
    // Inserting at 1 adds an empty dialogue with zero times and no text, and the old dialogue 1
    // moves to index 2.
    m.m_Mgr.InsertDilg(1);
    EXPECT_EQ(4, m.m_Mgr.getDilgCount());
    EXPECT_EQ(0, m.m_Mgr.getDilgEndMs(1));
    EXPECT_EQ(QString(), m.m_Mgr.getDilgTranTxt(1));
    EXPECT_EQ(QStringLiteral("tran 1"), m.m_Mgr.getDilgTranTxt(2));
}

TEST(DilgMgr, SaveWritesOnlyWhenChangedOrForced)
{
    const QByteArray block = DilgMgrHdrBytes(0) + TxtDilgBlockBytes(Dilgs());
    LoadedMgr m(block);
    FILE* out = std::tmpfile();
    // An unforced save of an unchanged manager writes no bytes at all and still returns 0.
    EXPECT_EQ(0, m.m_Mgr.SaveToFileStream(out, 0, CDilgMgrV2::kNoLimit, false));
    EXPECT_EQ(0, StreamBytes(out).size()); // not even the header

    // A forced save at offset 64 of the still-empty stream leaves the first 64 bytes zero and
    // writes the loaded block unchanged after them.
    EXPECT_EQ(0, m.m_Mgr.SaveToFileStream(out, 64, CDilgMgrV2::kNoLimit, true));
    EXPECT_TRUE(StreamBytes(out) == QByteArray(64, '\0') + block);
    std::fclose(out);

    // The end-time edit marks the manager changed, so the unforced save writes the edited block.
    // The save then clears the changed flag.
    m.m_Mgr.setDilgEndMs(0, 700);
    auto dilgs = Dilgs();
    dilgs[0].endMs = 700;
    out = std::tmpfile();
    EXPECT_EQ(0, m.m_Mgr.SaveToFileStream(out, 0, CDilgMgrV2::kNoLimit, false));
    EXPECT_TRUE(StreamBytes(out) == DilgMgrHdrBytes(0) + TxtDilgBlockBytes(dilgs));
    EXPECT_FALSE(m.m_Mgr.IsChanged());
    std::fclose(out);

    // Empty drops all dialogues without marking the manager changed.
    m.m_Mgr.Empty();
    EXPECT_EQ(0, m.m_Mgr.getDilgCount());
    EXPECT_FALSE(m.m_Mgr.IsChanged());
}

TEST(DilgMgr, MarkChangedKeepsTheDialogues)
{
    // The same check runs on a three-dialogue block and on an empty one.
    for (const auto& dilgs : {Dilgs(), std::vector<STxtDilgFixture>()}) {
        const QByteArray block = DilgMgrHdrBytes(0) + TxtDilgBlockBytes(dilgs);
        LoadedMgr m(block);
        // MarkChanged alone makes the unforced save write, and the written bytes equal the loaded
        // block, so marking alters no dialogue data.
        m.m_Mgr.MarkChanged();
        EXPECT_TRUE(m.m_Mgr.IsChanged());
        FILE* out = std::tmpfile();
        EXPECT_EQ(0, m.m_Mgr.SaveToFileStream(out, 0, CDilgMgrV2::kNoLimit, false));
        EXPECT_TRUE(StreamBytes(out) == block) << dilgs.size();
        std::fclose(out);
    }
}

TEST(DilgMgrCreate, WritesTheKindsBlock)
{
    CDilgMgrCreateV2 mgr;
    // A new creator reports the other kind until Prepare sets one.
    EXPECT_EQ(kDilgKind_Other, mgr.GetKind());
    mgr.Prepare(2, kDilgKind_Txt);
    EXPECT_EQ(0, mgr.setDilgBeginMs(1, 300));
    EXPECT_EQ(0, mgr.setDilgEndMs(1, 400));
    EXPECT_EQ(0, mgr.setDilgOrigTxt(0, QStringLiteral("a")));
    // Index 9 lies beyond the two prepared dialogues.
    EXPECT_NE(0, mgr.setDilgTranTxt(9, QStringLiteral("bad index"))) << "a dialogue the material lacks is refused";
    const uint32_t palette[16] = {};
    const uint8_t packet[4] = {};
    // The VobSub palette, picture and header calls return 0 for a text material, but the expected
    // bytes below contain only times and texts, so the block ignores them.
    EXPECT_EQ(0, mgr.setVobSubPalette(palette, true, palette));
    EXPECT_EQ(0, mgr.AddDilgOrigGlyph(0, packet, 4, 0));
    EXPECT_EQ(0, mgr.setVobSubHdrTxt(QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("de"),
                                     QStringLiteral("Deutsch")));

    std::vector<STxtDilgFixture> want(2);
    want[0].txt[0] = QStringLiteral("a");
    want[1].beginMs = 300;
    want[1].endMs = 400;
    const QByteArray expected = DilgMgrHdrBytes(0) + TxtDilgBlockBytes(want);
    int len = 0;
    ASSERT_EQ(0, mgr.GetBlockLen(len));
    // GetBlockLen reports exactly the number of bytes the save writes.
    EXPECT_EQ(expected.size(), len);

    FILE* out = std::tmpfile();
    // A size limit one byte below the block length is refused as kMtrlErr_ProgBug.
    EXPECT_EQ(kMtrlErr_ProgBug, mgr.SaveToFileStream(out, 0, len - 1));
    EXPECT_EQ(0, mgr.SaveToFileStream(out, 0, len));
    EXPECT_TRUE(StreamBytes(out) == expected);
    std::fclose(out);

    // Preparing again with kind number 7 gives a block that is only the 16-byte header, whatever
    // the count of 4 asked for.
    mgr.Prepare(4, 7);
    EXPECT_EQ(0, mgr.GetBlockLen(len));
    EXPECT_EQ(16, len);
    out = std::tmpfile();
    EXPECT_EQ(0, mgr.SaveToFileStream(out, 0, len));
    EXPECT_TRUE(StreamBytes(out) == DilgMgrHdrBytes(7));
    std::fclose(out);
}

// Picture builds a picture aWidth wide and 4 high. The top and bottom rows use code 0, and the
// middle rows cycle through codes 1, 2, 3 across x, so width 40 gives 160 codes. BuildSubPicture
// returns the packet and reports its control offset through aCtrlOffset.
QByteArray Picture(int aWidth, int* aCtrlOffset)
{
    SSubPicture pic;
    pic.width = aWidth;
    pic.height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < aWidth; ++x)
            pic.codes.push_back(y == 0 || y == 3 ? 0 : uint8_t(1 + x % 3));
    return BuildSubPicture(pic, aCtrlOffset);
}

// A VobSub material goes through the manager to its block: times and picture numbers, no texts.
TEST(DilgMgr, VobSubMaterial)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vob.mf2");
    {
        CMtrlInfoFixedCreateV2 create;
        create.Prepare(path, 0, 3, QStringLiteral("ogg"), kDilgKind_VobSub);
        CDilgMgrCreateV2* mgr = create.GetDilgMgr();
        int ctrl = 0;
        const QByteArray packet = Picture(40, &ctrl);
        uint32_t palette[16];
        // Each of the low three bytes of palette entry c equals c; for example, entry 2 is
        // 0x00202020.
        for (int c = 0; c < 16; ++c)
            palette[c] = 0x00101010u * uint32_t(c);
        mgr->setVobSubPalette(palette, false, palette);
        for (int i = 0; i < 3; ++i) {
            mgr->setDilgBeginMs(i, 1000 * i);
            mgr->setDilgEndMs(i, 1000 * i + 800);
        }
        // Only dialogues 0 and 2 get a picture. Pictures are numbered in the order they are added,
        // so dialogue 2 later reports picture 1.
        mgr->AddDilgOrigGlyph(0, reinterpret_cast<const uint8_t*>(packet.constData()), packet.size(), ctrl);
        mgr->AddDilgOrigGlyph(2, reinterpret_cast<const uint8_t*>(packet.constData()), packet.size(), ctrl);
        // A text setter on a VobSub material returns 0 but stores nothing, as the empty read at
        // 257 shows.
        EXPECT_EQ(0, mgr->setDilgOrigTxt(1, QStringLiteral("ignored")));
        ASSERT_EQ(0, create.SaveToMtrlFixedFile());
    }

    CMtrlInfoFixedV2 fixed;
    ASSERT_EQ(0, fixed.LoadFromFixedFile(path));
    CDilgMgrV2* mgr = fixed.GetDilgMgr();
    EXPECT_EQ(kDilgKind_VobSub, mgr->getDilgKind());
    EXPECT_EQ(3, mgr->getDilgCount());
    EXPECT_EQ(2800, mgr->getDilgEndMs(2));
    // The pictures alone make HasDilgOrig true. No translation picture was added, so HasDilgTran
    // is false and the index reads -1.
    EXPECT_TRUE(mgr->HasDilgOrig());
    EXPECT_FALSE(mgr->HasDilgTran());
    EXPECT_EQ(0, mgr->getDilgOrigBitmapIndx(0));
    EXPECT_EQ(1, mgr->getDilgOrigBitmapIndx(2));
    EXPECT_EQ(-1, mgr->getDilgTranBitmapIndx(0));
    EXPECT_EQ(QString(), mgr->getDilgOrigTxt(1));
    EXPECT_EQ(0, mgr->setDilgOrigTxt(1, QStringLiteral("x")));
    EXPECT_FALSE(mgr->IsChanged());

    const uint32_t* pixels = nullptr;
    int w = 0, h = 0;
    EXPECT_EQ(0, mgr->getDilgOrigBitmap(2, 40, &pixels, &w, &h));
    EXPECT_NE(nullptr, pixels);
    EXPECT_EQ(40, w);
    // Dialogue 1 has no picture, so asking for its bitmap fails.
    EXPECT_EQ(-1, mgr->getDilgOrigBitmap(1, 40, &pixels, &w, &h));

    // Edits reach the block and are saved with the material.
    mgr->setDilgTranBitmapIndx(1, 0);
    // After dialogue 0 is deleted, the old dialogue 1 becomes index 0 with its new begin time and
    // translation picture 0. The old dialogue 2 becomes index 1 and keeps picture 1. Edits made
    // through the manager and through the container both reach the file.
    fixed.SetDilgBeginMs(1, 1100);
    fixed.DelDialogue(0);
    ASSERT_EQ(0, fixed.UpdateToMtrlFixedFile());
    CMtrlInfoFixedV2 again;
    ASSERT_EQ(0, again.LoadFromFixedFile(path));
    EXPECT_EQ(2, again.GetDilgMgr()->getDilgCount());
    EXPECT_EQ(1100, again.GetDilgMgr()->getDilgBeginMs(0));
    EXPECT_EQ(0, again.GetDilgMgr()->getDilgTranBitmapIndx(0));
    EXPECT_EQ(1, again.GetDilgMgr()->getDilgOrigBitmapIndx(1));
}

// Dialogues without pictures leave the block's picture table and picture data empty, and
// the gaps in front of them are not written: the file ends before the length its header
// records for the block. Every such file the program writes must load again: one created
// without pictures, one whose dialogues were all deleted and new ones inserted, and one
// created without dialogues that got its first ones later.
TEST(DilgMgr, VobSubMaterialWithoutPicturesLoadsAgain)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        int created;     // dialogues made at creation, none with a picture
        bool replaceAll; // then every dialogue deleted and three new ones inserted
    } cases[] = {
        {"created with three dialogues", 3, false},
        {"every dialogue replaced", 3, true},
        {"first dialogues inserted later", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.mf2").arg(c.name));
        {
            CMtrlInfoFixedCreateV2 create;
            // A created count of 0 makes a VobSub material with no dialogues at all.
            ASSERT_EQ(0, create.Prepare(path, 0, c.created, QStringLiteral("ogg"), kDilgKind_VobSub));
            CDilgMgrCreateV2* mgr = create.GetDilgMgr();
            for (int i = 0; i < c.created; ++i) {
                mgr->setDilgBeginMs(i, 1000 * i);
                mgr->setDilgEndMs(i, 1000 * i + 800);
            }
            ASSERT_EQ(0, create.SaveToMtrlFixedFile());
        }
        if (c.replaceAll) {
            CMtrlInfoFixedV2 fixed;
            ASSERT_EQ(0, fixed.LoadFromFixedFile(path));
            // Deleting index 0 until the count reaches zero removes every dialogue, however many
            // there are.
            while (fixed.GetDilgMgr()->getDilgCount() > 0)
                ASSERT_EQ(0, fixed.DelDialogue(0));
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(0, fixed.InsertDialogue(i, 1000 * i, 1000 * i + 800));
            ASSERT_EQ(0, fixed.UpdateToMtrlFixedFile());
        }

        CMtrlInfoFixedV2 loaded;
        ASSERT_EQ(0, loaded.LoadFromFixedFile(path));
        CDilgMgrV2* mgr = loaded.GetDilgMgr();
        EXPECT_EQ(kDilgKind_VobSub, mgr->getDilgKind());
        ASSERT_EQ(3, mgr->getDilgCount());
        EXPECT_EQ(2800, mgr->getDilgEndMs(2));
        // None of the dialogues has a picture, so the index reads -1 and HasDilgOrig is false.
        EXPECT_EQ(-1, mgr->getDilgOrigBitmapIndx(1));
        EXPECT_FALSE(mgr->HasDilgOrig());
        // Saving it again keeps it loadable.
        ASSERT_EQ(0, loaded.SetDilgEndMs(2, 2900));
        ASSERT_EQ(0, loaded.UpdateToMtrlFixedFile());
        CMtrlInfoFixedV2 again;
        ASSERT_EQ(0, again.LoadFromFixedFile(path));
        EXPECT_EQ(2900, again.GetDilgMgr()->getDilgEndMs(2));
    }
}

} // namespace
