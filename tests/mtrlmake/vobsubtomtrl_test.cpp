// VobSub materials from a stand-in VobSub loader: pictures paired by time, packets, palette and
// stream names written unchanged, missing streams, and the failures.
#include "foundation/app/ErrorProcessing.h"
#include "mtrlmake/sub2mtrl/VobSubToMtrl.h"
#include "support/Mf2VobSubReader.h"
#include "support/MsgBoxWatcher.h"
#include "support/SubPictureWriter.h"
#include "support/Tools.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace NmMtrlMake;

namespace {

struct SFakeItem {
    int beginMs;
    int endMs;
    QByteArray packet;
    int ctrlOffset;
};

// id and name are served by GetLangInfo; items are served only after SelectLang picks this stream.
struct SFakeStream {
    std::u16string id;
    std::u16string name;
    std::vector<SFakeItem> items;
};

// What the stand-in loader serves; the loader keeps a pointer to it.
struct SFakeVobSub {
    // Returned by Open as is; a test sets it to kVobSubErr_Unknown to make opening fail.
    int openCode = 0;
    std::vector<SFakeStream> streams;
    uint32_t palette[16] = {};
    uint32_t custom[4] = {};
    int useCustom = 0;
    // The last path given to Open, so a test can check which path the converter asked for.
    QString openedPath;
    // Counts Release calls; TearDown expects exactly one per test.
    int released = 0;
};

SFakeVobSub* g_Fake = nullptr;

class CFakeVobSubLoader : public IVobSubLoader {
public:
    int Open(const char16_t* a_Path) override
    {
        g_Fake->openedPath = QString::fromUtf16(a_Path);
        return g_Fake->openCode;
    }
    void Close() override {}
    int GetLangCount() override { return static_cast<int>(g_Fake->streams.size()); }
    int GetLangInfo(int a_Lang, char16_t* a_Id, int a_IdSize, char16_t* a_Name, int a_NameSize) override
    {
        // An index outside the streams fails before either buffer is written.
        if (a_Lang < 0 || a_Lang >= GetLangCount())
            return kVobSubErr_Unknown;
        auto copy = [](const std::u16string& s, char16_t* out, int size) {
            // Copies at most size - 1 characters and then terminates; with size 4, "English"
            // becomes "Eng".
            const int n = std::min<int>(static_cast<int>(s.size()), size - 1);
            std::memcpy(out, s.data(), n * sizeof(char16_t));
            out[n] = 0;
        };
        copy(g_Fake->streams[a_Lang].id, a_Id, a_IdSize);
        copy(g_Fake->streams[a_Lang].name, a_Name, a_NameSize);
        return 0;
    }
    int SelectLang(int a_Lang) override
    {
        // On a bad index m_Lang keeps its earlier stream.
        if (a_Lang < 0 || a_Lang >= GetLangCount())
            return kVobSubErr_Unknown;
        m_Lang = a_Lang;
        return 0;
    }
    int GetItemCount() override { return static_cast<int>(Items().size()); }
    // at() throws for an index past the selected stream's items.
    int GetItemBeginMs(int i) override { return Items().at(i).beginMs; }
    int GetItemEndMs(int i) override { return Items().at(i).endMs; }
    int GetItemPacket(int i, const unsigned char** a_Data, int* a_Size, int* a_CtrlOffset) override
    {
        // The returned pointer points into the packet owned by g_Fake, so it stays valid only
        // while that stream's items are left unchanged.
        const SFakeItem& item = Items().at(i);
        *a_Data = reinterpret_cast<const unsigned char*>(item.packet.constData());
        *a_Size = static_cast<int>(item.packet.size());
        *a_CtrlOffset = item.ctrlOffset;
        return 0;
    }
    // Always reports failure, so nothing decoded by the loader is offered; these tests check only
    // packets.
    int GetItemImage(int, int*, int*, int*, int*, const std::uint32_t**) override { return kVobSubErr_Unknown; }
    int GetPalette(const std::uint32_t** a_Palette) override
    {
        *a_Palette = g_Fake->palette;
        return 0;
    }
    int GetCustomColors(int* a_UseCustom, const std::uint32_t** a_Colors) override
    {
        *a_UseCustom = g_Fake->useCustom;
        *a_Colors = g_Fake->custom;
        return 0;
    }
    // Deletes the loader itself; together with the private destructor this makes Release the only
    // way to end a loader.
    int Release(int) override
    {
        ++g_Fake->released;
        delete this;
        return 0;
    }

private:
    ~CFakeVobSubLoader() override = default;
    const std::vector<SFakeItem>& Items() const { return g_Fake->streams.at(m_Lang).items; }
    int m_Lang = 0;
};

// The factory handed to CVobSubToMtrl; each call makes a new loader reading g_Fake.
IVobSubLoader* CreateFake() { return new CFakeVobSubLoader; }

// A sub-picture of a small block whose first row carries a marker, so packets differ.
SFakeItem Picture(int aBeginMs, int aEndMs, int aMarker)
{
    // An 8 by 2 block of code 1; the marker turns one code of the first row into 2 and also sets
    // x1, so marker 3 gives code 2 at column 3 and x1 = 3, and no two packets match.
    ParlaTest::SSubPicture pic;
    pic.width = 8;
    pic.height = 2;
    pic.codes.assign(16, 1);
    pic.codes[aMarker % 8] = 2;
    pic.x1 = aMarker;
    int ctrl = 0;
    // BuildSubPicture also reports where the control part starts, kept as ctrlOffset.
    const QByteArray packet = ParlaTest::BuildSubPicture(pic, &ctrl);
    return {aBeginMs, aEndMs, packet, ctrl};
}

class VobSubToMtrlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }

    void SetUp() override
    {
        // Set first, so any loader the converter creates from here on reads this test's data.
        g_Fake = &m_Fake;
        ASSERT_TRUE(m_Dir.isValid());
        m_Out = m_Dir.path() + "/";
        m_Fake.streams = {
            {u"en", u"English", {Picture(1000, 2000, 1), Picture(3000, 4000, 2), Picture(6000, 7000, 3)}},
            {u"de", u"Deutsch", {Picture(1100, 2100, 4), Picture(2950, 4100, 5), Picture(4500, 5000, 6)}},
        };
        // Entry i is 0x101010 * i, e.g. entry 3 is 0x303030; the first test reads the same values
        // back.
        for (int i = 0; i < 16; ++i)
            m_Fake.palette[i] = 0x101010u * i;
        m_Fake.custom[0] = 0xff0000;
        m_Fake.custom[3] = 0x0000ff;
        m_Fake.useCustom = 1;
        m_Conv = std::make_unique<CVobSubToMtrl>(&CreateFake);
        ASSERT_EQ(0, m_Conv->InitializeSubLoader());
        m_Conv->SetOutDir(m_Out);
        m_Conv->SetAudioExt("ogg");
    }
    void TearDown() override
    {
        // Destroying the converter must release its loader, which the count below checks.
        m_Conv.reset();
        EXPECT_EQ(m_Fake.released, 1);
        g_Fake = nullptr;
    }

    ParlaTest::SMf2VobSub Read(const QString& aName)
    {
        ParlaTest::SMf2VobSub mtrl;
        // A failed parse is reported but the test goes on with whatever was filled in.
        EXPECT_TRUE(ParlaTest::ReadMf2VobSub(ParlaTest::ReadAll(m_Out + aName + ".mf2"), mtrl));
        return mtrl;
    }

    SFakeVobSub m_Fake;
    QTemporaryDir m_Dir;
    QString m_Out;
    std::unique_ptr<CVobSubToMtrl> m_Conv;
};

} // namespace

TEST_F(VobSubToMtrlTest, WritesPairedPicturesPaletteAndStreamNames)
{
    QString error;
    // Target stream 0 (English) and native stream 1 (German).
    ASSERT_EQ(0, m_Conv->MakeMtrl1Sub(m_Out + "movie", 0, 1, "Movie", &error)) << error.toStdString();
    EXPECT_EQ(m_Fake.openedPath, m_Out + "movie");
    const ParlaTest::SMf2VobSub mtrl = Read("Movie");
    EXPECT_EQ(mtrl.dilgKind, 1);
    EXPECT_EQ(mtrl.origId, "en");
    EXPECT_EQ(mtrl.origName, "English");
    EXPECT_EQ(mtrl.tranId, "de");
    EXPECT_EQ(mtrl.tranName, "Deutsch");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(mtrl.palette[i], 0x101010u * i);
    EXPECT_EQ(mtrl.custom[0], 0xff0000u);
    EXPECT_EQ(mtrl.custom[3], 0x0000ffu);
    EXPECT_EQ(mtrl.customOn, 1);

    // The lone German picture at 4.5 s joins the lone English one after it, on its times.
    const auto& en = m_Fake.streams[0].items;
    const auto& de = m_Fake.streams[1].items;
    ASSERT_EQ(mtrl.dilgs.size(), 3u);
    const int times[3][2] = {{1000, 2000}, {3000, 4000}, {6000, 7000}};
    // German 1100 goes with English 1000, 2950 with 3000, and 4500 with 6000.
    const int tran[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mtrl.dilgs[i].beginMs, times[i][0]) << i;
        EXPECT_EQ(mtrl.dilgs[i].endMs, times[i][1]) << i;
        EXPECT_EQ(mtrl.OrigPacket(i), en[i].packet) << i;
        EXPECT_EQ(mtrl.TranPacket(i), de[tran[i]].packet) << i;
    }
    // The control offset is stored unchanged next to the packet.
    EXPECT_EQ(mtrl.orig.at(0).ctrlOffset, en[0].ctrlOffset);
}

TEST_F(VobSubToMtrlTest, MissingStreamsGiveNoPictures)
{
    // Chosen streams, expected dialogue count, and whether each dialogue carries a target or
    // native packet.
    struct {
        int target;
        int native;
        size_t dilgs;
        bool orig;
        bool tran;
    } const cases[] = {
        {0, -1, 3, true, false}, // no native stream chosen
        {0, 2, 3, true, false},  // "None": the stream count
        {5, 1, 3, false, true},  // a target beyond the streams
        {-1, -1, 0, false, false},
    };
    for (const auto& c : cases) {
        const QString name = QString("M%1_%2").arg(c.target).arg(c.native);
        QString error;
        ASSERT_EQ(0, m_Conv->MakeMtrl1Sub(m_Out + "movie", c.target, c.native, name, &error));
        const ParlaTest::SMf2VobSub mtrl = Read(name);
        ASSERT_EQ(mtrl.dilgs.size(), c.dilgs) << name.toStdString();
        for (size_t i = 0; i < mtrl.dilgs.size(); ++i) {
            EXPECT_EQ(!mtrl.OrigPacket(static_cast<int>(i)).isEmpty(), c.orig) << name.toStdString();
            EXPECT_EQ(!mtrl.TranPacket(static_cast<int>(i)).isEmpty(), c.tran) << name.toStdString();
        }
        // A native index of -1, or 2 (the stream count), names no stream, so no native id is
        // stored.
        if (c.native < 0 || c.native >= 2) {
            EXPECT_TRUE(mtrl.tranId.isEmpty());
        }
    }
}

TEST_F(VobSubToMtrlTest, PicturesOutOfOrderAreWrittenInTimeOrder)
{
    // English out of order, German with three pictures that all start at 1000 ms.
    m_Fake.streams[0].items = {Picture(3000, 4000, 1), Picture(1000, 2000, 2)};
    m_Fake.streams[1].items = {Picture(1000, 2000, 3), Picture(1000, 2000, 4), Picture(1000, 1500, 5)};
    QString error;
    ASSERT_EQ(0, m_Conv->MakeMtrl1Sub(m_Out + "movie", 0, 1, "Sorted", &error));
    const ParlaTest::SMf2VobSub mtrl = Read("Sorted");
    ASSERT_FALSE(mtrl.dilgs.empty());
    for (size_t i = 1; i < mtrl.dilgs.size(); ++i)
        EXPECT_LE(mtrl.dilgs[i - 1].beginMs, mtrl.dilgs[i].beginMs) << i;
}

TEST_F(VobSubToMtrlTest, FailuresSetTheTextAndWriteNothing)
{
    QString error;
    // A name leading out of the output directory fails with a message and, as checked at the end,
    // writes no file.
    EXPECT_EQ(-1, m_Conv->MakeMtrl1Sub(m_Out + "movie", 0, 1, "../up", &error));
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Old.mf2", "kept"));
    // A material of the same name already exists; it fails and the file keeps its bytes.
    EXPECT_EQ(-1, m_Conv->MakeMtrl1Sub(m_Out + "movie", 0, 1, "Old", &error));
    EXPECT_EQ(ParlaTest::ReadAll(m_Out + "Old.mf2"), "kept");
    // An extension in other letters is the same material to the library.
    ASSERT_TRUE(ParlaTest::WriteAll(m_Out + "Upper.Mf2", "kept"));
    EXPECT_EQ(-1, m_Conv->MakeMtrl1Sub(m_Out + "movie", 0, 1, "Upper", &error));
    EXPECT_FALSE(QFileInfo::exists(m_Out + "Upper.mf2"));

    // Open now fails: one message box, -1, and a text naming the ".idx" path.
    m_Fake.openCode = kVobSubErr_Unknown;
    int result = 0;
    const QList<ParlaTest::SeenMsgBox> boxes =
        ParlaTest::WatchMsgBoxes([&] { result = m_Conv->MakeMtrl1Sub(m_Out + "movie", 0, 1, "New", &error); });
    EXPECT_EQ(-1, result);
    EXPECT_EQ(error, CErrorProcessing::GetVobSubErrText(kVobSubErr_Unknown) + " \"" + m_Out + "movie.idx\"");
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_Out + "New.mf2"));
    EXPECT_FALSE(QFileInfo::exists(m_Dir.path() + "/../up.mf2"));
}
