// The user records file "UsrInfo.mgr": its exact bytes, the user list operations, the
// learning times, damaged files and saving without losing the old file. The bytes are built
// and checked by a small writer and reader of this test, not by the library.
#include "slib/libusrinfo/UsrInfo.h"
#include "slib/libusrinfo/UsrInfoRecord.h"

#include "support/DamagedCopies.h"
#include "support/FileSizeLimit.h"
#include "support/SyscallKill.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using NmUsrMgr::IUsrInfo;

namespace {

// One entry as the file holds it.
struct SEntry {
    // The defaults equal the values the library gives a new user, so an SEntry left untouched
    // stands for the default user.
    int32_t id = 0;
    std::u16string name = u"noname";
    int32_t value1 = 1;
    int32_t value2 = 20;
    std::u16string settingExt = u"sta";
    std::u16string histExt = u"mha";
    int32_t lastMode = 0;
    std::u16string lastMtrl;
    int32_t lastLrnTime = 0;
    int32_t totalLrnTime = 0;
};

struct SFile {
    int16_t version = 1;
    // Setting it lets a test write a header that disagrees with the entries, such as 0, -3 or
    // 32767.
    std::optional<int16_t> count; // none: the number of entries
    int16_t curUsr = 0;
    std::vector<SEntry> entries;
};

// Little-endian: the low byte comes first.
void Put16(QByteArray& aOut, int16_t aValue)
{
    aOut.append(char(aValue & 0xff));
    aOut.append(char((aValue >> 8) & 0xff));
}

// The value is shifted as unsigned, so a negative number writes its two's-complement bytes, e.g.
// -5 gives fb ff ff ff.
void Put32(QByteArray& aOut, int32_t aValue)
{
    for (int shift = 0; shift < 32; shift += 8)
        aOut.append(char((uint32_t(aValue) >> shift) & 0xff));
}

// UTF-16 code units, two little-endian bytes each, with no terminator.
void PutText(QByteArray& aOut, const std::u16string& aText)
{
    for (char16_t c : aText)
        Put16(aOut, int16_t(c));
}

// The length in bytes, two per code unit: "sta" gives 6, an empty text gives 0.
int32_t Len(const std::u16string& aText) { return int32_t(aText.size() * 2); }

// Layout: an 8-byte header (version, a zero word, count, current user), then for each entry eleven
// int32 fields (44 bytes), followed by its four texts in the order of their length fields.
QByteArray Write(const SFile& aFile)
{
    QByteArray out;
    Put16(out, aFile.version);
    // Read refuses any file whose second word is not zero.
    Put16(out, 0);
    Put16(out, aFile.count ? *aFile.count : int16_t(aFile.entries.size()));
    Put16(out, aFile.curUsr);
    for (const SEntry& e : aFile.entries) {
        Put32(out, e.id);
        Put32(out, Len(e.name));
        Put32(out, e.value1);
        Put32(out, e.value2);
        Put32(out, Len(e.settingExt));
        Put32(out, Len(e.histExt));
        Put32(out, e.lastMode);
        Put32(out, Len(e.lastMtrl));
        // The ninth fixed field is always written as zero; Read refuses any other value.
        Put32(out, 0);
        Put32(out, e.lastLrnTime);
        Put32(out, e.totalLrnTime);
        PutText(out, e.name);
        PutText(out, e.settingExt);
        PutText(out, e.histExt);
        PutText(out, e.lastMtrl);
    }
    return out;
}

// Reads a well-formed file; an empty result for anything else.
std::optional<SFile> Read(const QByteArray& aBytes)
{
    // pos moves forward with every field read; have(n) checks that n more bytes remain before
    // anything is read.
    size_t pos = 0;
    const auto have = [&](size_t n) { return pos + n <= size_t(aBytes.size()); };
    const auto get16 = [&] {
        // Each byte passes through uint8_t before the shift, so a byte of 0x80 or more cannot
        // sign-extend into the high bits.
        const auto v = int16_t(uint8_t(aBytes[qsizetype(pos)]) | (uint8_t(aBytes[qsizetype(pos + 1)]) << 8));
        pos += 2;
        return v;
    };
    const auto get32 = [&] {
        uint32_t v = 0;
        // Builds the value from the highest byte down, undoing Put32's little-endian order.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | uint8_t(aBytes[qsizetype(pos + size_t(i))]);
        pos += 4;
        return int32_t(v);
    };
    const auto text = [&](int32_t aLen, std::u16string& aOut) {
        // Negative, odd or too-long lengths are refused before reading, so a length such as
        // 0x7fffffff cannot read past the array.
        if (aLen < 0 || aLen % 2 != 0 || !have(size_t(aLen)))
            return false;
        for (int32_t i = 0; i < aLen; i += 2)
            aOut += char16_t(uint16_t(get16()));
        return true;
    };
    if (!have(8))
        return std::nullopt;
    SFile file;
    file.version = get16();
    if (get16() != 0)
        return std::nullopt;
    file.count = get16();
    file.curUsr = get16();
    // A negative count reads no entries; the trailing-bytes check below then refuses the file if
    // any entries follow.
    for (int i = 0; i < *file.count; ++i) {
        // 44 bytes are the eleven fixed int32 fields of one entry.
        if (!have(44))
            return std::nullopt;
        SEntry e;
        e.id = get32();
        const int32_t nameLen = get32();
        e.value1 = get32();
        e.value2 = get32();
        const int32_t settingLen = get32();
        const int32_t histLen = get32();
        e.lastMode = get32();
        const int32_t mtrlLen = get32();
        if (get32() != 0)
            return std::nullopt;
        e.lastLrnTime = get32();
        e.totalLrnTime = get32();
        // The SEntry defaults are cleared so that text() appends to empty strings rather than to
        // "noname", "sta" and "mha".
        e.name.clear();
        e.settingExt.clear();
        e.histExt.clear();
        if (!text(nameLen, e.name) || !text(settingLen, e.settingExt) || !text(histLen, e.histExt) ||
            !text(mtrlLen, e.lastMtrl))
            return std::nullopt;
        file.entries.push_back(e);
    }
    // Leftover bytes make the file not well-formed, so a count lower than the number of entries
    // written is refused as well.
    if (pos != size_t(aBytes.size()))
        return std::nullopt;
    return file;
}

QString Q(const std::u16string& aText) { return QString::fromStdU16String(aText); }

class UsrInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Path = m_Dir.filePath("UsrInfo.mgr");
    }

    // Returns the loaded instance even when Load gives the expected failure, so the test can go on
    // to check its views.
    std::unique_ptr<IUsrInfo> LoadBytes(const QByteArray& aBytes, int aExpected)
    {
        EXPECT_TRUE(ParlaTest::WriteAll(m_Path, aBytes));
        std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
        EXPECT_EQ(info->Load(m_Path), aExpected);
        return info;
    }

    QByteArray OnDisk() const { return ParlaTest::ReadAll(m_Path); }

    // Tests compare the inode before and after Save: a new inode shows the file was replaced, an
    // unchanged one shows nothing was written; 0 if stat fails.
    ino_t Inode() const
    {
        struct stat st {};
        return stat(QFile::encodeName(m_Path).constData(), &st) == 0 ? st.st_ino : 0;
    }

    // Three users, the second current, with texts beyond Latin-1.
    static SFile ThreeUsers()
    {
        SFile file;
        file.curUsr = 1;
        // a keeps every default, so the first entry has the default user's size; secondEntry below
        // depends on this.
        SEntry a;
        SEntry b;
        b.id = 7;
        b.name = u"L\u00e9a \u674e";
        b.value1 = -5;
        b.value2 = 300;
        b.settingExt = u"stb";
        b.histExt = u"mhb";
        b.lastMode = 1;
        b.lastMtrl = u"/home/l\u00e9a/materials/\u4e2d\u6587/film";
        b.lastLrnTime = 1700000000;
        b.totalLrnTime = 3600;
        SEntry c;
        c.id = 8;
        // The empty name and empty history extension cover zero-length texts.
        c.name = u"";
        c.settingExt = u"St9";
        c.histExt = u"";
        file.entries = {a, b, c};
        return file;
    }

    QTemporaryDir m_Dir;
    QString m_Path;
};

TEST_F(UsrInfoTest, MissingFileIsCreatedWithTheDefaultUser)
{
    std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
    // Loading a missing file succeeds and writes a file holding only the default user.
    ASSERT_EQ(info->Load(m_Path), 0);
    const QByteArray expected = QByteArray::fromHex(
        "0100 0000 0100 0000"
        "00000000 0c000000 01000000 14000000 06000000 06000000 00000000 00000000 00000000 00000000 00000000"
        "6e006f006e0061006d006500"
        "730074006100"
        "6d0068006100");
    EXPECT_EQ(OnDisk().toHex().toStdString(), expected.toHex().toStdString());
    // 76 = 8 header + 44 fixed + "noname" 12 + "sta" 6 + "mha" 6; the empty last material adds
    // nothing.
    EXPECT_EQ(OnDisk().size(), 76);
    EXPECT_EQ(info->GetCurUsr(), 0);
    EXPECT_EQ(info->GetGnrl()->GetUsrName(), "noname");
    EXPECT_EQ(info->GetGnrl()->GetSettingExt(), "sta");
    EXPECT_EQ(info->GetGnrl()->GetHistExt(), "mha");
    EXPECT_EQ(info->GetGnrl()->GetStoredValue1(), 1);
    EXPECT_EQ(info->GetGnrl()->GetStoredValue2(), 20);
    EXPECT_EQ(info->GetHist()->GetLastMtrl(), "");
}

TEST_F(UsrInfoTest, FileRoundTripsByteForByte)
{
    // The fixture comes from the test's own writer, so a byte-exact save below proves the library
    // writes the same layout as Write.
    const QByteArray fixture = Write(ThreeUsers());
    auto info = LoadBytes(fixture, 0);
    EXPECT_EQ(info->GetCurUsr(), 1);
    EXPECT_EQ(info->GetGnrl()->GetUsrId(), 7);
    EXPECT_EQ(info->GetGnrl()->GetUsrName(), Q(u"L\u00e9a \u674e"));
    EXPECT_EQ(info->GetGnrl()->GetStoredValue1(), -5);
    EXPECT_EQ(info->GetGnrl()->GetStoredValue2(), 300);
    EXPECT_EQ(info->GetHist()->GetLastMode(), 1);
    EXPECT_EQ(info->GetHist()->GetLastMtrl(), Q(u"/home/l\u00e9a/materials/\u4e2d\u6587/film"));
    EXPECT_EQ(info->GetHist()->GetLastLrnTime(), 1700000000);
    EXPECT_EQ(info->GetHist()->GetTotalLrnTime(), 3600);
    // The file has no field for the first start time, so a loaded user reports 0.
    EXPECT_EQ(info->GetHist()->GetFirstStartTime(), 0);
    ASSERT_EQ(info->SetCurUsr(2), 0);
    EXPECT_EQ(info->GetGnrl()->GetSettingExt(), "St9");
    EXPECT_EQ(info->GetGnrl()->GetHistExt(), "");

    // Current user 1 again makes the header match the fixture; removing the file ensures the bytes
    // compared below come from this Save.
    ASSERT_EQ(info->SetCurUsr(1), 0);
    ASSERT_EQ(QFile::remove(m_Path), true);
    ASSERT_EQ(info->Save(), 0);
    EXPECT_EQ(OnDisk().toHex().toStdString(), fixture.toHex().toStdString());
}

TEST_F(UsrInfoTest, SaveWritesOnlyAfterAChange)
{
    auto info = LoadBytes(Write(ThreeUsers()), 0);
    const ino_t before = Inode();
    ASSERT_EQ(info->Save(), 0);
    // The same inode shows that a save with nothing changed did not write.
    EXPECT_EQ(Inode(), before);

    // Learning times are kept for the run only: they do not make a save.
    info->GetHist()->StartLearn(100);
    info->GetHist()->EndLearn(160);
    ASSERT_EQ(info->Save(), 0);
    EXPECT_EQ(Inode(), before);

    // Changing the material marks the data for saving, and the learning period from above is
    // written with it: total 3600 + 60 = 3660, last time 160.
    info->GetHist()->SetLastMtrl(QStringLiteral("/m/new"));
    ASSERT_EQ(info->Save(), 0);
    EXPECT_NE(Inode(), before);
    const auto file = Read(OnDisk());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->entries[1].lastMtrl, u"/m/new");
    EXPECT_EQ(file->entries[1].totalLrnTime, 3660);
    EXPECT_EQ(file->entries[1].lastLrnTime, 160);
}

TEST(UsrInfoExtTest, ExtensionsStepToTheNextLetterOrDigit)
{
    // The last character steps within its class; z, Z and 9 are replaced by "aa", e.g. "stz" gives
    // "staa", and an empty extension becomes "a".
    const std::pair<QString, QString> cases[] = {
        {"sta", "stb"},  {"mha", "mhb"}, {"sty", "stz"},  {"stz", "staa"}, {"st8", "st9"},
        {"st9", "staa"}, {"stY", "stZ"}, {"stZ", "staa"}, {"a", "b"},      {"", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NmUsrMgr::StepExt(c.first), c.second) << c.first.toStdString();
}

TEST_F(UsrInfoTest, AddUserFollowsTheLastUser)
{
    std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
    ASSERT_EQ(info->Load(m_Path), 0);
    // The new user is appended after the only default user: id 1, extensions stepped from the last
    // user's (sta to stb, mha to mhb), and it becomes the current user.
    ASSERT_EQ(info->AddUser(), 0);
    EXPECT_EQ(info->GetCurUsr(), 1);
    EXPECT_EQ(info->GetGnrl()->GetUsrId(), 1);
    EXPECT_EQ(info->GetGnrl()->GetUsrName(), "noname");
    EXPECT_EQ(info->GetGnrl()->GetSettingExt(), "stb");
    EXPECT_EQ(info->GetGnrl()->GetHistExt(), "mhb");
    ASSERT_EQ(info->Save(), 0);

    const auto file = Read(OnDisk());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->count, 2);
    EXPECT_EQ(file->curUsr, 1);
    EXPECT_EQ(file->entries[1].id, 1);
    EXPECT_EQ(file->entries[1].value1, 1);
    EXPECT_EQ(file->entries[1].value2, 20);
    EXPECT_EQ(file->entries[1].settingExt, u"stb");
}

// One DeleteUser row: users in the file, current index, index to delete, expected return, then
// list size, current index and current id afterwards.
struct SDeleteCase {
    int m_Users;
    int m_Cur;
    int m_Index;
    int m_Result;
    int m_UsersAfter;
    int m_CurAfter;
    int m_CurIdAfter; // ids are 0..users-1
};

// A history of the material's or the audio's extension would be saved over that file: such
// an extension is refused, and a new user never steps onto one.
TEST_F(UsrInfoTest, HistoryExtensionIsNeverOneOfTheMaterialsFiles)
{
    std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
    ASSERT_EQ(info->Load(m_Path), 0);
    // The material's and the audio's extensions are refused in any letter case, as is a path; each
    // refusal leaves "mha" in place.
    for (const char* ext : {"mf2", "MF2", "ogg", "Ogg", "../mha"}) {
        EXPECT_EQ(info->GetGnrl()->SetHistExt(QString::fromLatin1(ext)), -1) << ext;
        EXPECT_EQ(info->GetGnrl()->GetHistExt(), "mha") << ext;
    }
    EXPECT_EQ(info->GetGnrl()->SetHistExt("mf1"), 0);
    EXPECT_EQ(info->GetGnrl()->GetHistExt(), "mf1");
    // Stepping "mf1" would give "mf2", the material's extension, so the new user gets "mf3";
    // likewise "ogf" skips "ogg" and gives "ogh".
    ASSERT_EQ(info->AddUser(), 0);
    EXPECT_EQ(info->GetGnrl()->GetHistExt(), "mf3");
    EXPECT_EQ(info->GetGnrl()->SetHistExt("ogf"), 0);
    ASSERT_EQ(info->AddUser(), 0);
    EXPECT_EQ(info->GetGnrl()->GetHistExt(), "ogh");
}

TEST_F(UsrInfoTest, DeleteUserKeepsTheCurrentUserInRange)
{
    // Example: 3 users with ids 0,1,2, current 1, delete 1: ids 0 and 2 remain, index 1 stays
    // current and now holds id 2.
    const SDeleteCase cases[] = {
        {2, 1, 0, 0, 1, 0, 1},                         // a user before the current one
        {2, 1, 5, 0, 2, 1, 1},                         // outside the list: nothing
        {2, 1, -1, 0, 2, 1, 1}, {3, 2, 2, 0, 2, 1, 1}, // the current, last user: the one before becomes current
        {3, 1, 1, 0, 2, 1, 2},                         // the current user: the next one takes its place
        {3, 0, 2, 0, 2, 0, 0},                         // after the current one
        {1, 0, 0, -1, 1, 0, 0},                        // the last remaining user stays
    };
    for (const SDeleteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_Users << " users, current " << c.m_Cur << ", delete " << c.m_Index);
        SFile file;
        file.curUsr = int16_t(c.m_Cur);
        // Ids equal the starting indexes, so the current id afterwards shows which user ended up
        // at the current index.
        for (int i = 0; i < c.m_Users; ++i) {
            SEntry e;
            e.id = i;
            file.entries.push_back(e);
        }
        auto info = LoadBytes(Write(file), 0);
        // An index outside the list returns 0 and changes nothing; only removing the last
        // remaining user returns -1.
        EXPECT_EQ(info->DeleteUser(c.m_Index), c.m_Result);
        EXPECT_EQ(info->GetCurUsr(), c.m_CurAfter);
        EXPECT_EQ(info->GetGnrl()->GetUsrId(), c.m_CurIdAfter);
        ASSERT_EQ(info->Save(), 0);
        const auto saved = Read(OnDisk());
        ASSERT_TRUE(saved);
        EXPECT_EQ(int(saved->entries.size()), c.m_UsersAfter);
        EXPECT_EQ(saved->curUsr, c.m_CurAfter);
    }
}

TEST_F(UsrInfoTest, CurrentUserOutsideTheListIsRefused)
{
    auto info = LoadBytes(Write(ThreeUsers()), 0);
    // 40000 is beyond the list and also beyond what the 16-bit header fields can hold.
    for (int index : {-1, 3, 40000}) {
        EXPECT_EQ(info->SetCurUsr(index), -1);
        // SetCurUsr and SelectUser both refuse the index and keep user 1 current.
        EXPECT_EQ(info->SelectUser(index), -1);
        EXPECT_EQ(info->GetCurUsr(), 1);
    }
    EXPECT_EQ(info->SelectUser(0), 0);
    EXPECT_EQ(info->GetGnrl()->GetUsrId(), 0);
}

TEST_F(UsrInfoTest, LearningPeriods)
{
    std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
    ASSERT_EQ(info->Load(m_Path), 0);
    auto* hist = info->GetHist();
    // EndLearn with no StartLearn before it is refused.
    EXPECT_EQ(hist->EndLearn(500), -1) << "no period open";
    EXPECT_EQ(hist->GetTotalLrnTime(), 0);

    EXPECT_EQ(hist->StartLearn(1000), 0);
    // An end before the start is refused and leaves the period open, so EndLearn(1600) still
    // closes it: 1600 - 1000 = 600.
    EXPECT_EQ(hist->EndLearn(900), -1) << "before the start";
    EXPECT_EQ(hist->GetTotalLrnTime(), 0);
    EXPECT_EQ(hist->EndLearn(1600), 0);
    EXPECT_EQ(hist->GetTotalLrnTime(), 600);
    EXPECT_EQ(hist->GetLastLrnTime(), 1600);
    EXPECT_EQ(hist->GetFirstStartTime(), 1000);
    EXPECT_EQ(hist->EndLearn(1700), -1) << "the period is closed";
    EXPECT_EQ(hist->GetTotalLrnTime(), 600);
    EXPECT_EQ(hist->GetLastLrnTime(), 1600);

    // The second period adds 50, giving 650; the first start time stays at the earliest start,
    // 1000.
    EXPECT_EQ(hist->StartLearn(2000), 0);
    EXPECT_EQ(hist->EndLearn(2050), 0);
    EXPECT_EQ(hist->GetTotalLrnTime(), 650);
    EXPECT_EQ(hist->GetFirstStartTime(), 1000);

    // A total near the top of the range does not wrap around.
    EXPECT_EQ(hist->StartLearn(-2147483647), 0);
    EXPECT_EQ(hist->EndLearn(2147483647), 0);
    EXPECT_EQ(hist->GetTotalLrnTime(), 2147483647);
}

// A damaged file: what Load answers and, for a cut file, the first user not read whole.
struct SDamageCase {
    const char* m_Name;
    QByteArray m_Bytes;
    int m_Result;
    int m_FirstCut;
};

TEST_F(UsrInfoTest, DamagedFilesAreRefusedAndTruncatedOnesKeepWhatWasRead)
{
    const QByteArray good = Write(ThreeUsers());
    // Builds a variant of ThreeUsers through Write, so only the changed field differs from the
    // good file.
    const auto with = [](const std::function<void(SFile&)>& aChange) {
        SFile file = ThreeUsers();
        aChange(file);
        return Write(file);
    };
    // Overwrites one 32-bit field of the good bytes in place, keeping every other byte.
    const auto patched32 = [&](int aOffset, int32_t aValue) {
        QByteArray bytes = good;
        QByteArray v;
        Put32(v, aValue);
        bytes.replace(aOffset, 4, v);
        return bytes;
    };
    // 76 bytes: header plus the default first entry. From here +4 is the name length and +28 the
    // last-material length.
    const int secondEntry = 8 + 44 + 12 + 6 + 6; // the default user comes first
    // A result of -1 refuses the whole file; 0 keeps the users read whole, m_FirstCut counting
    // them, e.g. a count of 32767 keeps the three real users.
    const SDamageCase cases[] = {
        {"empty file", QByteArray(), -1, 0},
        {"short header", good.left(7), -1, 0},
        {"no users", with([](SFile& f) { f.count = 0; }), -1, 0},
        {"negative count", with([](SFile& f) { f.count = -3; }), -1, 0},
        {"current user past the end", with([](SFile& f) { f.curUsr = 3; }), -1, 0},
        {"negative current user", with([](SFile& f) { f.curUsr = -1; }), -1, 0},
        {"negative string length", patched32(secondEntry + 4, -2), -1, 0},
        {"odd string length", patched32(secondEntry + 4, 7), -1, 0},
        {"huge odd length", patched32(secondEntry + 28, 0x7fffffff), -1, 0},
        {"extension climbing folders", with([](SFile& f) { f.entries[1].settingExt = u"/../x"; }), -1, 0},
        {"extension with a dot", with([](SFile& f) { f.entries[1].histExt = u"mh.a"; }), -1, 0},
        {"extension beyond ASCII", with([](SFile& f) { f.entries[2].histExt = u"mh\u00e4"; }), -1, 0},
        // A history of these would be written over the material or its audio.
        {"history extension of the material", with([](SFile& f) { f.entries[1].histExt = u"mf2"; }), -1, 0},
        {"history extension of the audio", with([](SFile& f) { f.entries[2].histExt = u"OGG"; }), -1, 0},
        {"huge even length runs past the end", patched32(secondEntry + 28, 0x7ffffffe), 0, 1},
        {"count above the entries present", with([](SFile& f) { f.count = 32767; }), 0, 3},
        {"cut inside the second fixed part", good.left(secondEntry + 20), 0, 1},
        {"cut inside the second entry's texts", good.left(secondEntry + 44 + 3), 0, 1},
    };
    for (const SDamageCase& c : cases) {
        SCOPED_TRACE(c.m_Name);
        auto info = LoadBytes(c.m_Bytes, c.m_Result);
        if (c.m_Result == 0) {
            // The users before the cut are kept; the cut one holds the new-user values.
            const SFile whole = ThreeUsers();
            for (int i = 0; i < c.m_FirstCut; ++i) {
                ASSERT_EQ(info->SetCurUsr(i), 0);
                EXPECT_EQ(info->GetGnrl()->GetUsrId(), whole.entries[size_t(i)].id);
                EXPECT_EQ(info->GetGnrl()->GetSettingExt(), Q(whole.entries[size_t(i)].settingExt));
            }
            // The first user not read whole is still in the list, with new-user values and id 0.
            ASSERT_EQ(info->SetCurUsr(c.m_FirstCut), 0);
            EXPECT_EQ(info->GetGnrl()->GetUsrId(), 0);
            EXPECT_EQ(info->GetGnrl()->GetUsrName(), "noname");
            EXPECT_EQ(info->GetGnrl()->GetSettingExt(), "sta");
            EXPECT_EQ(info->GetHist()->GetLastMtrl(), "");
        } else {
            // Nothing usable: the views answer empty and the damaged file is not overwritten.
            EXPECT_EQ(info->GetGnrl()->GetSettingExt(), "");
            EXPECT_EQ(info->GetHist()->SetLastMtrl("x"), -1);
            EXPECT_EQ(info->GetHist()->StartLearn(5), -1);
            // With an empty list, deleting returns 0, and Save returns 0 while leaving the damaged
            // bytes on disk.
            EXPECT_EQ(info->DeleteUser(0), 0);
            EXPECT_EQ(info->Save(), 0);
            EXPECT_EQ(OnDisk(), c.m_Bytes);
        }
    }
}

// A refused file holds the only copy of its users: the default user written after it may
// take its place only once it is kept beside it.
TEST_F(UsrInfoTest, ARefusedFileIsReplacedOnlyOnceKeptAside)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"damaged", QByteArray("not a user file at all")},
        {"history extension of the material",
         [] {
             SFile f = ThreeUsers();
             f.entries[1].histExt = u"mf2";
             return Write(f);
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder between cases, including the .kept1 copy left by the previous case.
        for (const QString& f : QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_Dir.filePath(f));
        auto info = LoadBytes(c.bytes, -1);
        EXPECT_TRUE(info->IsFileRefused());
        // Adding a user works on the empty list, but Save refuses to overwrite the refused file
        // until it has been kept aside.
        ASSERT_EQ(info->AddUser(), 0);
        EXPECT_EQ(info->Save(), -1);
        EXPECT_EQ(OnDisk(), c.bytes);

        // The copy goes beside the file with ".kept1" appended, and the refused state is cleared,
        // so a second call returns an empty string.
        const QString kept = info->KeepRefusedFile();
        EXPECT_EQ(kept, m_Path + ".kept1");
        EXPECT_EQ(ParlaTest::ReadAll(kept), c.bytes);
        EXPECT_FALSE(info->IsFileRefused());
        EXPECT_EQ(info->KeepRefusedFile(), QString()) << "kept once";
        // Now Save writes, replacing the refused file with the single added user while the kept
        // copy stays unchanged.
        ASSERT_EQ(info->Save(), 0);
        const auto file = Read(OnDisk());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->entries.size(), 1u);
        EXPECT_EQ(ParlaTest::ReadAll(kept), c.bytes);
        EXPECT_EQ(QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"UsrInfo.mgr", "UsrInfo.mgr.kept1"}));
    }

    // Nothing refused, nothing kept: a good file and a missing one.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "good");
        QFile::remove(m_Path);
        QFile::remove(m_Path + ".kept1");
        if (!missing) {
            ASSERT_TRUE(ParlaTest::WriteAll(m_Path, Write(ThreeUsers())));
        }
        std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
        ASSERT_EQ(info->Load(m_Path), 0);
        EXPECT_FALSE(info->IsFileRefused());
        EXPECT_EQ(info->KeepRefusedFile(), QString());
        EXPECT_EQ(QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"UsrInfo.mgr"});
    }
}

// A refused path whose content cannot be kept (a folder) stays as it is.
TEST_F(UsrInfoTest, ARefusedFileThatCannotBeKeptIsLeftAlone)
{
    // A non-empty folder takes the file's path, so Load fails and nothing can be copied aside.
    ASSERT_TRUE(QDir().mkpath(m_Path + "/inside"));
    std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
    ASSERT_EQ(info->Load(m_Path), -1);
    EXPECT_TRUE(info->IsFileRefused());
    EXPECT_EQ(info->KeepRefusedFile(), QString());
    EXPECT_TRUE(info->IsFileRefused());
    ASSERT_EQ(info->AddUser(), 0);
    EXPECT_EQ(info->Save(), -1);
    EXPECT_TRUE(QFileInfo(m_Path + "/inside").isDir());
    EXPECT_EQ(QDir(m_Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"UsrInfo.mgr"});
}

TEST_F(UsrInfoTest, EveryCutAndEveryFlippedByteLoadsSafely)
{
    const QByteArray good = Write(ThreeUsers());
    std::vector<QByteArray> cuts = ParlaTest::TruncatedCopies(good);
    cuts.push_back(good);
    for (const QByteArray& cut : cuts) {
        SCOPED_TRACE(cut.size());
        // Every prefix and the whole file must load: under 8 bytes Load refuses, anything longer
        // loads the users read whole.
        LoadBytes(cut, cut.size() < 8 ? -1 : 0);
    }
    const std::vector<QByteArray> flipped = ParlaTest::ByteFlippedCopies(good, {char(0x80), char(0xff), char(0x01)});
    for (size_t i = 0; i < flipped.size(); ++i) {
        const QByteArray& bytes = flipped[i];
        ASSERT_TRUE(ParlaTest::WriteAll(m_Path, bytes));
        std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
        const int rc = info->Load(m_Path);
        // Whatever the damage, Load answers only 0 or -1.
        ASSERT_TRUE(rc == 0 || rc == -1);
        if (rc != 0) {
            EXPECT_EQ(info->GetGnrl()->GetSettingExt(), "");
            continue;
        }
        // Extensions name files beside the program: nothing but letters and digits comes out.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
        EXPECT_TRUE(plain.match(info->GetGnrl()->GetSettingExt()).hasMatch());
        EXPECT_TRUE(plain.match(info->GetGnrl()->GetHistExt()).hasMatch());
        // The current index reported after a damaged load is one that SetCurUsr accepts.
        ASSERT_EQ(info->SetCurUsr(info->GetCurUsr()), 0);
        // Whatever was kept is written back and read again unchanged: once per damaged
        // position, since every save pays a sync.
        if (i % 3 != 0)
            continue;
        const QString name = info->GetGnrl()->GetUsrName();
        const QString ext = info->GetGnrl()->GetSettingExt();
        // Setting the material marks a change, so Save actually writes.
        ASSERT_EQ(info->GetHist()->SetLastMtrl(QStringLiteral("m")), 0);
        ASSERT_EQ(info->Save(), 0);
        std::unique_ptr<IUsrInfo> back(NmUsrMgr::CreateUsrInfo());
        ASSERT_EQ(back->Load(m_Path), 0);
        EXPECT_EQ(back->GetCurUsr(), info->GetCurUsr());
        EXPECT_EQ(back->GetGnrl()->GetUsrName(), name);
        EXPECT_EQ(back->GetGnrl()->GetSettingExt(), ext);
        EXPECT_EQ(back->GetHist()->GetLastMtrl(), QStringLiteral("m"));
    }
}

class UsrInfoSaveTest : public UsrInfoTest {
protected:
    // Each test starts with ThreeUsers on disk and a pending change of 3000 characters, 6000 bytes
    // of text, well over the 1000-byte limit used below.
    void SetUp() override
    {
        UsrInfoTest::SetUp();
        m_Old = Write(ThreeUsers());
        ASSERT_TRUE(ParlaTest::WriteAll(m_Path, m_Old));
        m_Info.reset(NmUsrMgr::CreateUsrInfo());
        ASSERT_EQ(m_Info->Load(m_Path), 0);
        m_Info->GetHist()->SetLastMtrl(QString(3000, QChar(u'\u4e2d')));
    }

    QByteArray m_Old;
    std::unique_ptr<IUsrInfo> m_Info;
};

TEST_F(UsrInfoSaveTest, FailedWriteKeepsTheOldFileAndTheData)
{
    // The lambda returns 0 only when Save reports failure under the 1000-byte size limit.
    EXPECT_EQ(ParlaTest::RunWithFileSizeLimit(1000, [&] { return m_Info->Save() == -1 ? 0 : 1; }), 0);
    EXPECT_EQ(OnDisk(), m_Old);
    // The failed save leaves no other file in the folder.
    EXPECT_EQ(QDir(m_Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"UsrInfo.mgr"});
    // Without the limit the same pending change is saved, so the data survived the failure.
    ASSERT_EQ(m_Info->Save(), 0);
    const auto file = Read(OnDisk());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->entries[1].lastMtrl.size(), 3000u);
}

// A save killed at any of its system calls leaves the old file or the new one, readable and
// with its mode; the next save leaves nothing else in the folder.
TEST_F(UsrInfoTest, SaveKilledAtAnyStepLeavesTheOldOrTheNewFile)
{
    SFile changed = ThreeUsers();
    changed.entries[1].lastMtrl = u"/home/l\u00e9a/materials/next";
    changed.entries[1].lastMode = 3;
    std::unique_ptr<IUsrInfo> info;
    // Arguments: the path, the old and new file bytes, a step that loads and makes the change, the
    // save itself, and a check told whether the new file is the one found.
    ParlaTest::KillSaveAtEveryStep(
        m_Path, Write(ThreeUsers()), Write(changed),
        [&] {
            info.reset(NmUsrMgr::CreateUsrInfo());
            info->Load(m_Path);
            info->GetHist()->SetLastMtrl(Q(changed.entries[1].lastMtrl));
            info->GetHist()->SetLastMode(3);
        },
        [&] { return info->Save() == 0 ? 0 : 1; },
        [&](bool aNew) {
            std::unique_ptr<IUsrInfo> again(NmUsrMgr::CreateUsrInfo());
            ASSERT_EQ(again->Load(m_Path), 0);
            // The old file holds mode 1 for the current user, the new one 3.
            EXPECT_EQ(again->GetHist()->GetLastMode(), aNew ? 3 : 1);
            // The change forces one more save, which must succeed and leave the folder clean.
            again->GetHist()->SetLastMode(0);
            EXPECT_EQ(again->Save(), 0);
        });
}

TEST_F(UsrInfoSaveTest, UnwritableFolderKeepsTheOldFile)
{
    if (!ParlaTest::CanDropPrivileges())
        GTEST_SKIP() << "needs root to make the folder another user's";
    ParlaTest::OpenFolderToEverybody(m_Dir.path().toStdString());
    // The file is writable by everybody, but the folder admits new entries only for its owner; the
    // test expects the unprivileged Save to fail and the old bytes to remain.
    ASSERT_EQ(chmod(QFile::encodeName(m_Dir.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(m_Path).constData(), 0666), 0);
    EXPECT_EQ(ParlaTest::RunUnprivileged([&] { return m_Info->Save() == -1 ? 0 : 1; }), 0);
    EXPECT_EQ(OnDisk(), m_Old);
}

TEST_F(UsrInfoTest, ReadOnlyFileIsMadeReadableAndWritable)
{
    ParlaTest::OpenFolderToEverybody(m_Dir.path().toStdString());
    ASSERT_TRUE(ParlaTest::WriteAll(m_Path, Write(ThreeUsers())));
    const QByteArray path8 = QFile::encodeName(m_Path);
    if (ParlaTest::CanDropPrivileges()) {
        ASSERT_EQ(chown(path8.constData(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(path8.constData(), 0222), 0); // write only: not even readable
    // The lambda returns 0 on success, and 1, 2 or 3 to name the step that failed.
    const int rc = ParlaTest::RunUnprivileged([&] {
        std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
        if (info->Load(m_Path) != 0)
            return 1;
        if (info->GetGnrl()->GetUsrId() != 7)
            return 2;
        info->GetHist()->SetLastMode(3);
        return info->Save() == 0 ? 0 : 3;
    });
    EXPECT_EQ(rc, 0);
    struct stat st {};
    ASSERT_EQ(stat(path8.constData(), &st), 0);
    // After the save the owner has read and write, while group and others keep write only: 0622.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0622));
    const auto file = Read(OnDisk());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->entries[1].lastMode, 3);
}

TEST_F(UsrInfoTest, FileThatCannotBeCreatedLeavesAnEmptyList)
{
    if (!ParlaTest::CanDropPrivileges())
        GTEST_SKIP() << "needs root to make the folder another user's";
    ParlaTest::OpenFolderToEverybody(m_Dir.path().toStdString());
    ASSERT_EQ(chmod(QFile::encodeName(m_Dir.path()).constData(), 0755), 0);
    const int rc = ParlaTest::RunUnprivileged([&] {
        std::unique_ptr<IUsrInfo> info(NmUsrMgr::CreateUsrInfo());
        // Load answers -1 when the missing file cannot be created, and leaves an empty list: the
        // extension is empty and setters answer -1.
        if (info->Load(m_Path) != -1)
            return 1;
        if (!info->GetGnrl()->GetHistExt().isEmpty() || info->GetHist()->SetLastMode(1) != -1)
            return 2;
        // Saving the empty list returns 0 and creates no file.
        return info->Save() == 0 ? 0 : 3;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(QFile::exists(m_Path));
}

} // namespace
