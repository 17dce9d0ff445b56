// The material file container: a new file's layout, loading and its checks, the version probe.
#include "foundation/files/FileReplace.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/container/MtrlFileVersion.h"
#include "support/MtrlFileBytesWriter.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace NmMtrlInfoV2;
using namespace ParlaTest;

namespace {

// Gives each test a fresh temporary folder. Path names a file inside it.
class MtrlFile : public ::testing::Test {
protected:
    QTemporaryDir m_Dir;
    QString Path(const QString& aName) const { return m_Dir.filePath(aName); }
};

// Three dialogues with separate time ranges and a non-ASCII original text. Only the third carries
// a txt[2], which the creating code never sets (see NewFileLayout).
std::vector<STxtDilgFixture> SomeDilgs()
{
    std::vector<STxtDilgFixture> dilgs(3);
    const int times[3][2] = {{1000, 2000}, {3000, 4000}, {5000, 6000}};
    for (int i = 0; i < 3; ++i) {
        dilgs[i].indx = int16_t(i);
        dilgs[i].beginMs = times[i][0];
        dilgs[i].endMs = times[i][1];
        dilgs[i].txt[0] = QStringLiteral("Orig %1 \u00e9\u4e2d").arg(i);
        dilgs[i].txt[1] = QStringLiteral("Tran %1").arg(i);
    }
    dilgs[2].txt[2] = QStringLiteral("extra");
    return dilgs;
}

// A created file is byte for byte what the independent writer lays out, for paragraph blocks
// on both sides of a 1024-byte boundary.
TEST_F(MtrlFile, NewFileLayout)
{
    // prgpLen is 16 plus 20 per paragraph, and 0 paragraphs count as one: 36, 1016, 1036, 2056. In
    // every row dilgOffset is 1024, plus prgpLen rounded up to whole 1024s, plus 1024: 1036 rounds
    // to 2048, giving 4096.
    const struct {
        int prgps;
        int prgpLen;
        int dilgOffset;
    } cases[] = {
        {0, 36, 3072}, // made without paragraphs: one paragraph over the whole material (0 to 0)
        {50, 1016, 3072},
        {51, 1036, 4096},
        {102, 2056, 5120},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("new%1.mf2").arg(c.prgps));
        CMtrlInfoFixedCreateV2 create;
        const auto dilgs = SomeDilgs();
        // The counts fix the number of paragraph and dialogue records. Their contents are filled
        // in below, before the save.
        ASSERT_EQ(0, create.Prepare(path, c.prgps, int(dilgs.size()), QStringLiteral("ogg"), kDilgKind_Txt));
        std::vector<SPrgpFixture> prgps(static_cast<size_t>(c.prgps));
        for (int p = 0; p < c.prgps; ++p) {
            prgps[p] = {p * 100, p * 100 + 100, {}, {}};
            // The fixture and the created block get the same time ranges, so the independent
            // layout matches field for field.
            create.GetPrgpBlock()->setPrgpTimeRange(p, p * 100, p * 100 + 100);
        }
        std::vector<STxtDilgFixture> want = dilgs;
        for (size_t i = 0; i < dilgs.size(); ++i) {
            CDilgMgrCreateV2* mgr = create.GetDilgMgr();
            mgr->setDilgBeginMs(int(i), dilgs[i].beginMs);
            mgr->setDilgEndMs(int(i), dilgs[i].endMs);
            mgr->setDilgOrigTxt(int(i), dilgs[i].txt[0]);
            mgr->setDilgTranTxt(int(i), dilgs[i].txt[1]);
            // The expected bytes must copy what the creating code writes, not the fixture's own
            // indices.
            want[i].indx = 0; // fresh records carry index 0
            // txt[2] is never set through the create manager, so the expected record leaves it
            // empty.
            want[i].txt[2].clear();
        }
        ASSERT_EQ(0, create.SaveToMtrlFixedFile());

        SMf2Fixture fx;
        fx.prgps = prgps;
        // Matches the file made without paragraphs, which stores one paragraph from 0 to 0.
        if (prgps.empty())
            fx.prgps.push_back({0, 0, {}, {}});
        fx.dilgs = want;
        const QByteArray expected = Mf2FileBytes(fx);
        const QByteArray got = ReadAll(path);
        // The length and offset are checked on their own first, so a layout mismatch shows which
        // header field moved.
        EXPECT_EQ(c.prgpLen, PeekI32(got, kMf2_PrgpLen)) << c.prgps;
        EXPECT_EQ(c.dilgOffset, PeekI32(got, kMf2_DilgOffset)) << c.prgps;
        EXPECT_TRUE(expected == got) << c.prgps << " paragraphs: file differs from the layout";
    }
}

TEST_F(MtrlFile, CreatedMaterialLoadsBack)
{
    const QString path = Path("film.mf2");
    {
        CMtrlInfoFixedCreateV2 create;
        // The Prepare result is not checked here; the save below must still succeed.
        create.Prepare(path, 0, 2, QStringLiteral("Ogg"), kDilgKind_Txt);
        create.GetDilgMgr()->setDilgBeginMs(0, 100);
        create.GetDilgMgr()->setDilgEndMs(0, 900);
        create.GetDilgMgr()->setDilgOrigTxt(1, QStringLiteral("zwei"));
        create.GetDilgMgr()->setDilgTranTxt(1, QStringLiteral("two"));
        ASSERT_EQ(0, create.SaveToMtrlFixedFile());
        // The object stays prepared: saving again writes the same file again.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_EQ(0, create.SaveToMtrlFixedFile());
    }
    CMtrlInfoFixedV2 fixed;
    ASSERT_EQ(0, fixed.LoadFromFixedFile(path));
    EXPECT_TRUE(fixed.IsLoaded());
    // The extension is read back with its case kept.
    EXPECT_EQ(QStringLiteral("Ogg"), fixed.GetHdr()->GetAudioExt());
    CDilgMgrV2* mgr = fixed.GetDilgMgr();
    EXPECT_EQ(2, mgr->getDilgCount());
    EXPECT_EQ(100, mgr->getDilgBeginMs(0));
    EXPECT_EQ(900, mgr->getDilgEndMs(0));
    EXPECT_EQ(QStringLiteral("zwei"), mgr->getDilgOrigTxt(1));
    EXPECT_EQ(QStringLiteral("two"), mgr->getDilgTranTxt(1));
    // No paragraphs stored: one paragraph over the whole material.
    EXPECT_EQ(1, fixed.GetPrgpBlock()->getPrgpCount());
    EXPECT_FALSE(fixed.GetDilgMgr()->IsChanged());

    // After closing, the object reports not loaded and holds no dialogues.
    fixed.CloseFixedFile();
    EXPECT_FALSE(fixed.IsLoaded());
    EXPECT_EQ(0, fixed.GetDilgMgr()->getDilgCount());
    int first = 7, last = 7;
    // With nothing loaded the paragraph query fails with -1.
    EXPECT_EQ(-1, fixed.GetPrgpDilgRange(0, first, last));
}

// A four-character extension is stored as none: it reads back empty while the save still succeeds.
TEST_F(MtrlFile, AudioExtensionOfFourCharactersIsIgnored)
{
    const QString path = Path("ext.mf2");
    CMtrlInfoFixedCreateV2 create;
    create.Prepare(path, 0, 0, QStringLiteral("flac"), kDilgKind_Txt);
    ASSERT_EQ(0, create.SaveToMtrlFixedFile());
    CMtrlInfoFixedV2 fixed;
    ASSERT_EQ(0, fixed.LoadFromFixedFile(path));
    EXPECT_EQ(QString(), fixed.GetHdr()->GetAudioExt());
}

// A material with more paragraphs or dialogues than the file can hold is not written as an
// empty one: the save fails and leaves whatever file was there.
TEST_F(MtrlFile, TooManyParagraphsOrDialoguesAreNotSaved)
{
    // 32768 paragraphs or dialogues is one past the 32767 that the last part of this test shows
    // the file accepts. The VobSub kind is refused too.
    const struct {
        int prgps;
        int dilgs;
        int kind;
    } cases[] = {
        {32768, 3, kDilgKind_Txt},
        {1, 32768, kDilgKind_Txt},
        {1, 32768, kDilgKind_VobSub},
    };
    const QString path = Path("many.mf2");
    ASSERT_TRUE(WriteAll(path, "old content"));
    for (const auto& c : cases) {
        CMtrlInfoFixedCreateV2 create;
        // Prepare already refuses the counts, and a later save repeats the same code instead of
        // writing an empty material.
        EXPECT_EQ(kMtrlErr_Format, create.Prepare(path, c.prgps, c.dilgs, QStringLiteral("ogg"), c.kind))
            << c.prgps << " " << c.dilgs;
        EXPECT_EQ(kMtrlErr_Format, create.SaveToMtrlFixedFile()) << c.prgps << " " << c.dilgs;
        // The existing file's bytes are unchanged after each refused case.
        EXPECT_EQ(QByteArray("old content"), ReadAll(path));
    }
    // The largest counts the file holds are written.
    CMtrlInfoFixedCreateV2 create;
    // 32767 of each is accepted and reads back with the same counts.
    ASSERT_EQ(0, create.Prepare(path, 32767, 32767, QStringLiteral("ogg"), kDilgKind_Txt));
    ASSERT_EQ(0, create.SaveToMtrlFixedFile());
    CMtrlInfoFixedV2 fixed;
    ASSERT_EQ(0, fixed.LoadFromFixedFile(path));
    EXPECT_EQ(32767, fixed.GetPrgpBlock()->getPrgpCount());
    EXPECT_EQ(32767, fixed.GetDilgMgr()->getDilgCount());
}

// A new file written over an existing one leaves it whole when the write fails.
TEST_F(MtrlFile, FailedNewFileKeepsTheOldOne)
{
    const QString path = Path("keep.mf2");
    ASSERT_TRUE(WriteAll(path, "old content"));
    CMtrlInfoFixedCreateV2 create;
    create.Prepare(path, 0, 1, QStringLiteral("ogg"), kDilgKind_Txt);
    // A hook that fails at every point stops the save at its first point. The new-file save
    // reports this as kMtrlErr_Write.
    NmUtils::SetSaveFaultHook([](const char*) { return 1; });
    const int result = create.SaveToMtrlFixedFile();
    NmUtils::SetSaveFaultHook(nullptr);
    EXPECT_EQ(kMtrlErr_Write, result);
    EXPECT_EQ(QByteArray("old content"), ReadAll(path));
    // Hidden files are listed too, so a temporary file left beside the material fails the check.
    EXPECT_EQ(QStringList{"keep.mf2"}, QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden));
}

// what is the case's label, damage changes a copy of a valid file, and code is the load result
// expected.
struct HostileCase {
    const char* what;
    std::function<void(QByteArray&)> damage;
    int code;
};

// gtest finds this overload by argument-dependent lookup and uses it to print the parameter in
// failure output.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

// Inherits MtrlFile for its temporary folder and Path helper.
class MtrlFileHostile : public MtrlFile, public ::testing::WithParamInterface<HostileCase> {};

// One stored paragraph from 0 to 0 and the three dialogues, the same shape as a created file
// without paragraphs.
QByteArray ValidFile()
{
    SMf2Fixture fx;
    fx.prgps = {{0, 0, {}, {}}};
    fx.dilgs = SomeDilgs();
    return Mf2FileBytes(fx);
}

TEST_P(MtrlFileHostile, IsRefused)
{
    QByteArray bytes = ValidFile();
    GetParam().damage(bytes);
    const QString path = Path("bad.mf2");
    ASSERT_TRUE(WriteAll(path, bytes));
    CMtrlInfoFixedV2 fixed;
    // A refused file also leaves the object unloaded.
    EXPECT_EQ(GetParam().code, fixed.LoadFromFixedFile(path));
    EXPECT_FALSE(fixed.IsLoaded());
}

// Agrees with NewFileLayout, where a single paragraph puts the dialogue offset at 3072.
const int kDilgMgrAt = 3072; // where ValidFile's dialogue-manager block lies

// A file cut to 40 bytes fails with kMtrlErr_Read, while one cut 10 bytes short of its end fails
// with kMtrlErr_Format. The length checks cover negative, zero, below-header and huge values
// before any block is read.
INSTANTIATE_TEST_SUITE_P(
    Load, MtrlFileHostile,
    ::testing::Values(
        HostileCase{"bad magic", [](QByteArray& b) { b[3] = 'X'; }, kMtrlErr_Format},
        HostileCase{"version 1.0", [](QByteArray& b) { PokeI16(b, kMf2_Major, 1); }, kMtrlErr_Version},
        HostileCase{"version 2.1", [](QByteArray& b) { PokeI16(b, kMf2_Minor, 1); }, kMtrlErr_Version},
        HostileCase{"shorter than the header", [](QByteArray& b) { b.truncate(40); }, kMtrlErr_Read},
        HostileCase{"paragraph block past the end", [](QByteArray& b) { PokeI32(b, kMf2_PrgpOffset, b.size()); },
                    kMtrlErr_Format},
        HostileCase{"paragraph block inside the header", [](QByteArray& b) { PokeI32(b, kMf2_PrgpOffset, 0); },
                    kMtrlErr_Format},
        HostileCase{"negative paragraph offset", [](QByteArray& b) { PokeI32(b, kMf2_PrgpOffset, -1024); },
                    kMtrlErr_Format},
        HostileCase{"paragraph length below its header", [](QByteArray& b) { PokeI32(b, kMf2_PrgpLen, 15); },
                    kMtrlErr_Format},
        HostileCase{"huge paragraph length", [](QByteArray& b) { PokeI32(b, kMf2_PrgpLen, 0x7fffffff); },
                    kMtrlErr_Format},
        HostileCase{"dialogue block past the end", [](QByteArray& b) { PokeI32(b, kMf2_DilgOffset, b.size() - 8); },
                    kMtrlErr_Format},
        HostileCase{"dialogue length below its header", [](QByteArray& b) { PokeI32(b, kMf2_DilgLen, 15); },
                    kMtrlErr_Format},
        HostileCase{"huge dialogue length", [](QByteArray& b) { PokeI32(b, kMf2_DilgLen, 0x7fffffff); },
                    kMtrlErr_Format},
        HostileCase{"negative dialogue length", [](QByteArray& b) { PokeI32(b, kMf2_DilgLen, -16); }, kMtrlErr_Format},
        HostileCase{"truncated dialogue block", [](QByteArray& b) { b.chop(10); }, kMtrlErr_Format},
        HostileCase{"dialogue-manager magic", [](QByteArray& b) { b[kDilgMgrAt] = 0; }, kMtrlErr_Format},
        HostileCase{"dialogue-manager version 2.0", [](QByteArray& b) { PokeI16(b, kDilgMgrAt + 4, 2); },
                    kMtrlErr_Version},
        HostileCase{"dialogue-manager version 1.1", [](QByteArray& b) { PokeI16(b, kDilgMgrAt + 6, 1); },
                    kMtrlErr_Version},
        HostileCase{"paragraph block magic", [](QByteArray& b) { b[1024] = 'X'; }, kMtrlErr_Format},
        HostileCase{"text block magic", [](QByteArray& b) { b[kDilgMgrAt + 16] = 'X'; }, kMtrlErr_Format}));

// Every truncated copy and every byte of the header region overwritten: an error code or a
// load, never a crash (run under the sanitizers).
TEST_F(MtrlFile, DamagedCopiesNeverCrash)
{
    // The load result of each damaged copy is either an error or a successful load.
    const QByteArray valid = ValidFile();
    const QString path = Path("cut.mf2");
    CMtrlInfoFixedV2 fixed;
    // Every length from 0 to 127 is tried, then every 37th (128, 165, 202, ...) up to one byte
    // short of the whole file. Each must be refused.
    for (int len = 0; len < valid.size(); len += (len < 128 ? 1 : 37)) {
        ASSERT_TRUE(WriteAll(path, valid.left(len)));
        EXPECT_NE(0, fixed.LoadFromFixedFile(path)) << len;
    }
    // Two adjacent bytes at each spot are set to each of four values.
    const int spots[] = {32, 36, 40, 44, 1024 + 10, kDilgMgrAt + 10, kDilgMgrAt + 16 + 10, kDilgMgrAt + 32 + 16};
    for (int at : spots) {
        for (uint8_t v : {uint8_t(0x00), uint8_t(0x7f), uint8_t(0x80), uint8_t(0xff)}) {
            QByteArray bytes = valid;
            bytes[at] = char(v);
            bytes[at + 1] = char(v);
            ASSERT_TRUE(WriteAll(path, bytes));
            // Each load starts from a closed object. The result is not checked: only the absence
            // of a crash is.
            fixed.CloseFixedFile();
            fixed.LoadFromFixedFile(path);
        }
    }
}

TEST_F(MtrlFile, OtherDialogueKindLoadsWithoutDialogues)
{
    SMf2Fixture fx;
    // A dialogue-manager type other than those the tests use elsewhere.
    fx.dilgKind = 5;
    QByteArray bytes = Mf2FileBytes(fx);
    bytes.append(QByteArray(40, '\x11')); // whatever follows the header is not read
    // The length grows by the same 40, so the appended bytes lie inside the dialogue block yet are
    // never parsed.
    PokeI32(bytes, kMf2_DilgLen, PeekI32(bytes, kMf2_DilgLen) + 40);
    const QString path = Path("other.mf2");
    ASSERT_TRUE(WriteAll(path, bytes));
    CMtrlInfoFixedV2 fixed;
    ASSERT_EQ(0, fixed.LoadFromFixedFile(path));
    CDilgMgrV2* mgr = fixed.GetDilgMgr();
    // The stored type is kept as read, the kind becomes kDilgKind_Other, and no dialogues are
    // loaded.
    EXPECT_EQ(5, mgr->getDilgMgrType());
    EXPECT_EQ(kDilgKind_Other, mgr->getDilgKind());
    EXPECT_EQ(0, mgr->getDilgCount());
}

TEST_F(MtrlFile, AccessModes)
{
    CMtrlInfoFixedV2 fixed;
    // A missing material reports kMtrlErr_NotExist, and the load does not create it.
    EXPECT_EQ(kMtrlErr_NotExist, fixed.LoadFromFixedFile(Path("missing.mf2")));
    EXPECT_FALSE(QFile::exists(Path("missing.mf2")));

    if (!CanDropPrivileges())
        GTEST_SKIP() << "needs root to test read-only files as another user";
    // The user's own read-only material is made writable and loads; someone else's cannot be.
    const QString own = Path("own.mf2");
    const QString foreign = Path("foreign.mf2");
    // foreign is written and made read-only by the test's own user, so the unprivileged user can
    // neither write it nor chmod it.
    ASSERT_TRUE(WriteAll(foreign, ValidFile()));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(foreign).constData(), 0444));
    OpenFolderToEverybody(m_Dir.path().toStdString());
    const QByteArray valid = ValidFile();
    const int code = RunUnprivileged([&] {
        if (!WriteAll(own, valid) || ::chmod(QFile::encodeName(own).constData(), 0444) != 0)
            return 10;
        CMtrlInfoFixedV2 f;
        if (f.LoadFromFixedFile(own) != 0)
            return 11;
        struct stat st;
        // Loading the user's own read-only file added owner write: 0444 became 0644.
        if (::stat(QFile::encodeName(own).constData(), &st) != 0 || (st.st_mode & 0777) != 0644)
            return 12;
        CMtrlInfoFixedV2 g;
        // A read-only file the user cannot chmod is refused with kMtrlErr_Unwritable.
        return g.LoadFromFixedFile(foreign) == kMtrlErr_Unwritable ? 0 : 13;
    });
    EXPECT_EQ(0, code);
}

TEST_F(MtrlFile, VersionProbe)
{
    // A version-1 file: the first 16 bytes of a valid file with the major version set to 1, padded
    // with 100 zero bytes.
    QByteArray v1 = ValidFile().left(16);
    PokeI16(v1, kMf2_Major, 1);
    ASSERT_TRUE(WriteAll(Path("old.mtf"), v1 + QByteArray(100, '\0')));
    ASSERT_TRUE(WriteAll(Path("new.mf2"), ValidFile()));
    ASSERT_TRUE(WriteAll(Path("foreign.mf2"), QByteArray("RIFF....WAVEfmt hello")));
    ASSERT_TRUE(WriteAll(Path("short.mf2"), QByteArray("MTFH\x02")));
    const struct {
        const char* base;
        const char* ext;
        int version;
    } cases[] = {
        {"old", "mtf", 1}, {"new", "mf2", 2}, {"foreign", "mf2", 0}, {"short", "mf2", 0}, {"missing", "mf2", 0},
    };
    // The probe takes the path without extension and the extension apart. A foreign header, a
    // five-byte file and a missing file all give 0.
    for (const auto& c : cases)
        EXPECT_EQ(c.version, NmMtrlInfo::GetMtrlFileVersion(Path(c.base), QString::fromLatin1(c.ext))) << c.base;
    EXPECT_EQ(QStringLiteral("mtf"), NmMtrlInfo::GetFixedFileExtV1());
    EXPECT_EQ(QStringLiteral("mf2"), GetFixedFileExtV2());
}

} // namespace
