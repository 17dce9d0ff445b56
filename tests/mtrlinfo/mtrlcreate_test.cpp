// Writing new materials through the creation interfaces, with and without a history, and
// opening what was written with the material object.
#include "foundation/files/FileReplace.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "support/HistXmlWriter.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace NmMtrlInfo;
using namespace ParlaTest;

namespace {

// One dialogue of test data, with its begin and end times in milliseconds and its original and
// translated text. A default QString stands for a side that has no text.
struct SDilg {
    int begin, end;
    QString orig, tran;
};

// Four dialogues that are used both to build the material and to check what is read back. One has
// characters outside the Basic Multilingual Plane, one has only an original, one has only a
// translation, and the last ends at 13000 ms.
const std::vector<SDilg> kDilgs = {
    {1000, 2000, QStringLiteral("Hello"), QStringLiteral("Hallo")},
    {2500, 4000, QStringLiteral("\u4e2d\u6587 \U0001F600"), QString()},
    {9000, 10600, QString(), QStringLiteral("nur \u00fcbersetzt")},
    {12000, 13000, QStringLiteral("last"), QStringLiteral("letzte")},
};

// Each test gets a fresh creation object and an empty temporary directory. The material's base
// path contains a non-ASCII character, so both the QString form and the encoded form of the path
// are exercised.
class MtrlCreate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raw pointer returned by CreateMtrlInfoCreate is owned by m_Create from here on.
        m_Create.reset(CreateMtrlInfoCreate());
        ASSERT_TRUE(m_Create);
    }
    // Clears the save fault hook so that a test which stops before clearing it itself cannot make
    // saves fail in later tests.
    void TearDown() override { NmUtils::SetSaveFaultHook(nullptr); }

    // Base path without extension; the material is written to Base() + ".mf2" and a history to
    // Base() plus its own extension.
    QString Base() const { return m_Dir.filePath(QStringLiteral("Film \u00e9")); }
    QByteArray Base8() const { return QFile::encodeName(Base()); }
    // Matches only the "mha" history extension that the tests pass to Create.
    QString HistPath() const { return Base() + ".mha"; }

    // A text material of kDilgs; aHistExt null for none.
    void Create(const char* aHistExt, int aPrgpCount = 0)
    {
        // Arguments are the path, the encoded path, the paragraph count, the dialogue count (4),
        // the audio extension, the history extension and the dialogue kind. A result of 0 means
        // success.
        ASSERT_EQ(0, m_Create->CreateMtrl(Base(), Base8().constData(), aPrgpCount, int(kDilgs.size()),
                                          QStringLiteral("ogg"), aHistExt, kDilgKind_Txt));
        // Fills dialogues 0 to 3 by index, with both times and both texts for each.
        IMtrlInfoCreateFixed* fixed = m_Create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < int(kDilgs.size()); ++i) {
            EXPECT_EQ(0, fixed->setDilgBeginMs(i, kDilgs[i].begin));
            EXPECT_EQ(0, fixed->setDilgEndMs(i, kDilgs[i].end));
            EXPECT_EQ(0, fixed->setDilgOrigTxt(i, kDilgs[i].orig));
            EXPECT_EQ(0, fixed->setDilgTranTxt(i, kDilgs[i].tran));
        }
    }

    std::unique_ptr<IMtrlInfo> Open()
    {
        std::unique_ptr<IMtrlInfo> info(CreateMtrlInfo());
        // This is an EXPECT rather than an ASSERT because the helper returns a value; a failed
        // load is reported while the test still continues with the object.
        EXPECT_EQ(0, info->LoadFromMtrlFile(Base(), Base8().constData()));
        return info;
    }

    // Hidden entries are listed too, so a leftover temporary file from a save would make the
    // listing differ.
    QStringList Files() const { return QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_Dir;
    std::unique_ptr<IMtrlInfoCreate> m_Create;
};

TEST_F(MtrlCreate, CreatedMaterialOpensWithWhatWasGiven)
{
    Create(nullptr, 2);
    IMtrlInfoCreateFixed* fixed = m_Create->GetMtrlInfoCreateFixed();
    // Paragraph 1 spans 11000 to 20000 ms. Only dialogue 3 (12000 to 13000) lies in it, because
    // dialogue 2 ends at 10600.
    EXPECT_EQ(0, fixed->setPrgpTimeRange(0, 0, 11000));
    EXPECT_EQ(0, fixed->setPrgpTimeRange(1, 11000, 20000));
    // With two paragraphs only indices 0 and 1 exist, so index 2 is refused with -1.
    EXPECT_EQ(-1, fixed->setPrgpTimeRange(2, 0, 1));
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    // The history extension is null, so the material file is the only file written.
    EXPECT_EQ(QStringList{QStringLiteral("Film \u00e9.mf2")}, Files());

    // Byte for byte what the independent writer lays out for a new file.
    SMf2Fixture fx;
    fx.prgps = {{0, 11000, {}, {}}, {11000, 20000, {}, {}}};
    for (const SDilg& d : kDilgs) {
        STxtDilgFixture t;
        t.beginMs = d.begin;
        t.endMs = d.end;
        t.txt[0] = d.orig;
        t.txt[1] = d.tran;
        fx.dilgs.push_back(t);
    }
    // The whole file is compared against bytes built by a separate writer from the same values,
    // not only what the loader can read back.
    EXPECT_EQ(Mf2FileBytes(fx), ReadAll(Base() + ".mf2"));

    auto info = Open();
    IMtrlInfoFixed* f = info->GetMtrlInfoFixed();
    EXPECT_EQ(kDilgKind_Txt, f->getDilgKind());
    ASSERT_EQ(int(kDilgs.size()), f->getDilgCount());
    for (int i = 0; i < int(kDilgs.size()); ++i) {
        EXPECT_EQ(kDilgs[i].begin, f->getDilgBeginMs(i));
        EXPECT_EQ(kDilgs[i].end, f->getDilgEndMs(i));
        EXPECT_EQ(kDilgs[i].orig, f->getDilgOrigTxt(i));
        EXPECT_EQ(kDilgs[i].tran, f->getDilgTranTxt(i));
    }
    int first = 0, last = 0;
    f->getPrgpDilgRange(1, &first, &last);
    // Paragraph 1 holds only dialogue 3, as traced above, so its first and last dialogue are both
    // 3.
    EXPECT_EQ(std::make_pair(3, 3), std::make_pair(first, last));
    // The audio path is the base path plus a dot plus the audio extension given at creation.
    EXPECT_EQ(Base() + ".ogg", info->GetAudioFilePath());
}

TEST_F(MtrlCreate, WithoutParagraphsTheMaterialIsOneParagraph)
{
    Create(nullptr, 0);
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    // Stored as the one paragraph over the whole material that such a material is.
    SMf2Fixture fx;
    // A paragraph count of 0 is written as a single paragraph whose stored range is 0 to 0.
    fx.prgps = {{0, 0, {}, {}}};
    for (const SDilg& d : kDilgs) {
        STxtDilgFixture t;
        t.beginMs = d.begin;
        t.endMs = d.end;
        t.txt[0] = d.orig;
        t.txt[1] = d.tran;
        fx.dilgs.push_back(t);
    }
    EXPECT_EQ(Mf2FileBytes(fx), ReadAll(Base() + ".mf2"));
    auto info = Open();
    IMtrlInfoFixed* f = info->GetMtrlInfoFixed();
    ASSERT_EQ(1, f->getPrgpCount());
    // The stored end of 0 is resolved from the material duration once it is set, so 20000 here
    // gives the range 0 to 20000.
    f->setMtrlDurationMs(20000);
    int begin = -1, end = -1;
    f->getPrgpTimeRange(0, &begin, &end);
    EXPECT_EQ(std::make_pair(0, 20000), std::make_pair(begin, end));
    f->getPrgpDilgRange(0, &begin, &end);
    // The single paragraph covers every dialogue, indices 0 to 3.
    EXPECT_EQ(std::make_pair(0, int(kDilgs.size()) - 1), std::make_pair(begin, end));
}

TEST_F(MtrlCreate, WithoutAHistoryOnlyTheMaterialFileIsWritten)
{
    // A null history extension and an empty one must behave the same.
    for (const char* ext : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(ext == nullptr ? "none" : "empty");
        Create(ext);
        IMtrlInfoCreateHist* hist = m_Create->GetMtrlInfoCreateHist();
        // Without a history these setters return 0 even for dialogue 99 and position mode 4, which
        // a material with a history refuses.
        EXPECT_EQ(0, hist->setLrnModeLastPos(4, 1));
        EXPECT_EQ(0, hist->setDilgMark(kDilgMark_Ls, 99, 1));
        EXPECT_EQ(0, hist->setLrnModeTotalDur(0, 1));
        ASSERT_EQ(0, m_Create->SaveToMtrlFile());
        EXPECT_EQ(QStringList{QStringLiteral("Film \u00e9.mf2")}, Files());
    }
    // A history asked for earlier is dropped with the next material that asks for none.
    Create("mha");
    // The second CreateMtrl on the same object replaces the history request made by the first.
    Create(nullptr);
    m_Create->GetMtrlInfoCreateHist()->setDilgMark(kDilgMark_Ls, 0, 1);
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    EXPECT_FALSE(QFile::exists(HistPath()));
}

// The learner's first session on a new material is kept.
TEST_F(MtrlCreate, MaterialWithoutHistoryKeepsAMarkAcrossSaveAndReopen)
{
    Create(nullptr);
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    {
        auto info = Open();
        // A material created without a history still gets one when it is updated after loading.
        EXPECT_EQ(0, info->GetMtrlInfoHist()->setDilgMark(kDilgMark_Ls, 1, 3));
        EXPECT_EQ(0, info->GetMtrlInfoHist()->BeginLrnMode(kLrnMode_Listen, 100));
        // Listening from 100 to 400 adds 300 to the total duration checked after reopening.
        EXPECT_EQ(0, info->GetMtrlInfoHist()->EndLrnMode(kLrnMode_Listen, 400));
        ASSERT_EQ(0, info->UpdateToMtrlFile());
        // The material is closed before the second Open, so the second load reads what the update
        // wrote.
        info->CloseMtrl();
    }
    auto info = Open();
    EXPECT_EQ(3, info->GetMtrlInfoHist()->getDilgMark(kDilgMark_Ls, 1));
    EXPECT_EQ(300, info->GetMtrlInfoHist()->getLrnModeTotalDur(kLrnMode_Listen));
}

TEST_F(MtrlCreate, NewHistoryIsWrittenWithTheMaterial)
{
    Create("mha");
    IMtrlInfoCreateHist* hist = m_Create->GetMtrlInfoCreateHist();
    EXPECT_EQ(0, hist->setLrnModeFrstTime(1, 1500000000));
    EXPECT_EQ(0, hist->setLrnModeLastTime(1, 1500000900));
    EXPECT_EQ(0, hist->setLrnModeTotalDur(1, 900));
    EXPECT_EQ(0, hist->setLrnModeLastPos(3, 2500));
    EXPECT_EQ(0, hist->setDilgMark(kDilgMark_Ls, 3, 5));
    // Dialogue 4 does not exist among the four dialogues, so the mark is refused with -1.
    EXPECT_EQ(-1, hist->setDilgMark(kDilgMark_Ls, 4, 5));
    EXPECT_FALSE(QFile::exists(HistPath())); // nothing before the save
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());

    const SHistParsed parsed = ParseHistXml(ReadAll(HistPath()));
    ASSERT_TRUE(parsed.ok);
    SHistFixture want;
    // Mode 1 holds first time, last time, total duration and last position, which stays 0 because
    // nothing set it.
    want.modes[1] = {1500000000, 1500000900, 900, 0};
    want.modes[3].lastPos = 2500;
    want.dlgs.resize(kDilgs.size());
    // The expectation places the Ls mark of dialogue 3 in marks slot 1.
    want.dlgs[3].marks[1] = 5;
    EXPECT_EQ(want, parsed.hist);
    auto info = Open();
    EXPECT_EQ(900, info->GetMtrlInfoHist()->getLrnModeTotalDur(1));
}

TEST_F(MtrlCreate, ExistingHistoryOfTheSameNameIsKept)
{
    SHistFixture old;
    old.modes[0] = {10, 20, 10, 5000};
    old.dlgs.resize(kDilgs.size());
    // The existing history has the same dialogue count as the new material, so it counts as
    // belonging to it.
    old.dlgs[0].marks = {1, 2, 3, 4, 5};
    old.dlgs[2].cmnt = "keep me";
    const QByteArray oldBytes = HistXmlBytes(old);

    const struct {
        const char* name;
        std::function<void(IMtrlInfoCreateHist*)> set;
        bool written;
    } cases[] = {
        {"nothing set", [](IMtrlInfoCreateHist*) {}, false},
        {"times alone do not count", [](IMtrlInfoCreateHist* h) { h->setLrnModeTotalDur(0, 99); }, false},
        {"a refused position still counts", [](IMtrlInfoCreateHist* h) { EXPECT_EQ(-1, h->setLrnModeLastPos(4, 1)); },
         true},
        {"a mark", [](IMtrlInfoCreateHist* h) { h->setDilgMark(kDilgMark_Wr, 1, 9); }, true},
    };
    // Nothing set, or only a total duration, leaves the old file byte for byte. A last-position
    // call, even a refused one, or a mark rewrites it while the old modes, the marks of dialogue 0
    // and the comment of dialogue 2 survive.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old file is rewritten each round because an earlier case may have rewritten it.
        ASSERT_TRUE(WriteAll(HistPath(), oldBytes));
        Create("mha");
        c.set(m_Create->GetMtrlInfoCreateHist());
        ASSERT_EQ(0, m_Create->SaveToMtrlFile());
        const QByteArray now = ReadAll(HistPath());
        if (!c.written) {
            EXPECT_EQ(oldBytes, now);
            continue;
        }
        const SHistParsed parsed = ParseHistXml(now);
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(old.modes, parsed.hist.modes);
        EXPECT_EQ(old.dlgs[0], parsed.hist.dlgs[0]);
        EXPECT_EQ("keep me", parsed.hist.dlgs[2].cmnt);
    }
    // One whose dialogue count differs belongs to another material: replaced by a fresh one.
    SHistFixture other = old;
    // Two dialogues against the material's four: the old history is replaced by a fresh one, so
    // the count becomes 4 and mode 0 is back to defaults.
    other.dlgs.resize(2);
    ASSERT_TRUE(WriteAll(HistPath(), HistXmlBytes(other)));
    Create("mha");
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    const SHistParsed parsed = ParseHistXml(ReadAll(HistPath()));
    EXPECT_EQ(int(kDilgs.size()), parsed.dilgCount);
    EXPECT_EQ(SHistModeFixture(), parsed.hist.modes[0]);
}

TEST_F(MtrlCreate, SettersThatDoNotFitTheKindChangeNothing)
{
    Create(nullptr);
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    const QByteArray plain = ReadAll(Base() + ".mf2");

    // VobSub setters on a text material return 0 yet leave the saved file identical to the plain
    // one.
    Create(nullptr);
    IMtrlInfoCreateFixed* fixed = m_Create->GetMtrlInfoCreateFixed();
    const uint32_t palette[16] = {};
    const uint32_t custom[4] = {};
    const uint8_t packet[8] = {0, 8, 0, 4, 0xff, 0, 0, 0};
    EXPECT_EQ(0, fixed->setVobSubHdrTxt("en", "English", "de", "Deutsch"));
    EXPECT_EQ(0, fixed->setVobSubPalette(palette, true, custom));
    EXPECT_EQ(0, fixed->AddDilgOrigGlyph(0, packet, 8, 4));
    EXPECT_EQ(0, fixed->AddDilgTranGlyph(1, packet, 8, 4));
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    EXPECT_EQ(plain, ReadAll(Base() + ".mf2"));

    // The pointer to the fixed interface obtained before this call is reused. The test therefore
    // relies on it staying usable after a new CreateMtrl.
    ASSERT_EQ(
        0, m_Create->CreateMtrl(Base(), Base8().constData(), 0, 2, QStringLiteral("ogg"), nullptr, kDilgKind_VobSub));
    EXPECT_EQ(0, fixed->setDilgOrigTxt(0, QStringLiteral("text")));
    EXPECT_EQ(0, fixed->setDilgTranTxt(1, QStringLiteral("text")));
}

TEST_F(MtrlCreate, RefusedPicturePacketReachesTheCaller)
{
    ASSERT_EQ(
        0, m_Create->CreateMtrl(Base(), Base8().constData(), 0, 2, QStringLiteral("ogg"), nullptr, kDilgKind_VobSub));
    IMtrlInfoCreateFixed* fixed = m_Create->GetMtrlInfoCreateFixed();
    const uint8_t small[8] = {0, 8, 0, 4, 0xff, 0, 0, 0};
    // An 8-byte packet is accepted, and it serves as the contrast to the oversized one below.
    EXPECT_EQ(0, fixed->AddDilgOrigGlyph(0, small, 8, 4));
    // The packet's size does not fit its 16-bit field: the wizard must learn of the refusal.
    std::vector<uint8_t> huge(40000, 0);
    huge[0] = 0x9c;
    huge[1] = 0x40;
    // The refusal must come back as a nonzero result rather than be dropped.
    EXPECT_NE(0, fixed->AddDilgTranGlyph(1, huge.data(), int(huge.size()), 4));
}

// A text longer than the file can store is refused as it is when a material is edited, not
// accepted and saved empty.
TEST_F(MtrlCreate, TextTooLongForTheFileIsRefused)
{
    Create(nullptr);
    IMtrlInfoCreateFixed* fixed = m_Create->GetMtrlInfoCreateFixed();
    // 16383 characters is the longest text accepted; one more is refused with kMtrlErr_Format.
    const QString longest(16383, QLatin1Char('x'));
    const QString tooLong(16384, QLatin1Char('y'));
    EXPECT_EQ(kMtrlErr_Format, fixed->setDilgOrigTxt(0, tooLong));
    EXPECT_EQ(kMtrlErr_Format, fixed->setDilgTranTxt(1, tooLong));
    EXPECT_EQ(0, fixed->setDilgOrigTxt(2, longest));
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    auto info = Open();
    // A refused setter leaves the earlier text in place: dialogue 0 keeps "Hello" and dialogue 1
    // keeps no translation.
    EXPECT_EQ(kDilgs[0].orig, info->GetMtrlInfoFixed()->getDilgOrigTxt(0));
    EXPECT_EQ(kDilgs[1].tran, info->GetMtrlInfoFixed()->getDilgTranTxt(1));
    EXPECT_EQ(longest, info->GetMtrlInfoFixed()->getDilgOrigTxt(2));

    // The same text through the editing of a loaded material: the same answer.
    EXPECT_EQ(kMtrlErr_Format, info->GetMtrlInfoModify()->setDilgOrigTxt(0, tooLong));
}

TEST_F(MtrlCreate, UseBeforeCreateMtrl)
{
    IMtrlInfoCreateFixed* fixed = m_Create->GetMtrlInfoCreateFixed();
    // Before CreateMtrl the paragraph setter refuses with -1, while the dialogue and history
    // setters shown return 0. Saving then fails with kMtrlErr_ProgBug and creates no file.
    EXPECT_EQ(-1, fixed->setPrgpTimeRange(0, 0, 1));
    EXPECT_EQ(0, fixed->setDilgBeginMs(0, 1));
    EXPECT_EQ(0, fixed->setDilgOrigTxt(0, QStringLiteral("x")));
    EXPECT_EQ(0, m_Create->GetMtrlInfoCreateHist()->setDilgMark(kDilgMark_Ls, 0, 1));
    EXPECT_EQ(kMtrlErr_ProgBug, m_Create->SaveToMtrlFile());
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(MtrlCreate, AudioExtensionLongerThanThreeIsLeftEmpty)
{
    ASSERT_EQ(0,
              m_Create->CreateMtrl(Base(), Base8().constData(), 0, 1, QStringLiteral("flac"), nullptr, kDilgKind_Txt));
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    EXPECT_EQ(Base() + ".", Open()->GetAudioFilePath());
}

TEST_F(MtrlCreate, FailedMaterialFileLeavesTheHistoryUnwritten)
{
    Create("mha");
    m_Create->GetMtrlInfoCreateHist()->setDilgMark(kDilgMark_Ls, 0, 1);
    // The hook makes the save fail at the point named "synced" and returns 0 at every other point.
    NmUtils::SetSaveFaultHook([](const char* aPoint) { return QByteArray(aPoint) == "synced" ? 1 : 0; });
    EXPECT_EQ(kMtrlErr_Write, m_Create->SaveToMtrlFile());
    // After the failure no file remains, neither the material, nor the history, nor any hidden
    // temporary file.
    EXPECT_TRUE(Files().isEmpty());
    NmUtils::SetSaveFaultHook(nullptr);
    // Saving again writes both.
    ASSERT_EQ(0, m_Create->SaveToMtrlFile());
    // The mark set before the failed save is still written, so the creation state survives a
    // failed save.
    EXPECT_EQ(1, ParseHistXml(ReadAll(HistPath())).hist.dlgs[0].marks[1]);
    EXPECT_TRUE(QFile::exists(Base() + ".mf2"));
}

} // namespace
