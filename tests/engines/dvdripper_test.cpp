// The DVD ripper of "DiscCaption.so" through the program's wrapper, on a DVD-Video folder and an
// ISO image made at test time by ffmpeg, spumux (two subtitle languages), dvdauthor and
// genisoimage; the ripped pair is read back through the VobSub loader.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QColor>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engines/api/EngineErrorCodes.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "support/DvdVideoFixture.h"
#include "support/Tools.h"

using NmDll::NmDVDRipper::IDVDSubRipper;
using NmDll::NmVobSubDll::CVobSubLoaderDllWrapper;
using ParlaTest::RunTool;
using ParlaTest::WriteAll;

namespace {

const char16_t* U16(const QString& a_Text) { return reinterpret_cast<const char16_t*>(a_Text.utf16()); }

using ParlaTest::kDvdSubEnds;
using ParlaTest::kDvdSubStarts;
using ParlaTest::kDvdSubYOffset;
const char* const kLangs[2] = {"en", "de"};

// Records what the ripper reports; optionally acts on the first and on the last progress report
// from the rip's thread, before the rip goes on.
class CRecordingCallback : public IDVDSubRipper::IDVDSubRipperCallback {
public:
    int OnLog(int, int, const char*) override { return 0; }
    int OnProgress(double a_Fraction) override
    {
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            first = m_Progress.empty();
            m_Progress.push_back(a_Fraction);
        }
        if (first && m_OnFirstProgress)
            m_OnFirstProgress();
        if (a_Fraction >= 1.0 && m_OnLastProgress)
            m_OnLastProgress();
        return 0;
    }
    int OnValue(int a_Value) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Values.push_back(a_Value);
        m_Done.notify_all();
        return 0;
    }
    // The first final value; waits for it without a deadline (ctest's timeout ends a hang).
    int WaitValue()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Done.wait(lock, [this] { return !m_Values.empty(); });
        return m_Values.front();
    }
    std::vector<int> Values()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Values;
    }
    std::vector<double> Progress()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Progress;
    }

    std::function<void()> m_OnFirstProgress;
    std::function<void()> m_OnLastProgress;

private:
    std::mutex m_Lock;
    std::condition_variable m_Done;
    std::vector<int> m_Values;
    std::vector<double> m_Progress;
};

// The files of the process that are open, by path.
QStringList OpenFiles()
{
    QStringList paths;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        paths << fd.symLinkTarget();
    return paths;
}

// A named pipe that tells whether anything opened it: a writer waits at it for each reader, so
// that no open of it blocks for ever.
class CWatchedPipe {
public:
    explicit CWatchedPipe(const QString& a_Path) : m_Path(QFile::encodeName(a_Path).toStdString())
    {
        m_Made = ::mkfifo(m_Path.c_str(), 0644) == 0;
        if (m_Made)
            m_Writer = std::thread([this] { Serve(); });
    }
    ~CWatchedPipe()
    {
        if (!m_Made)
            return;
        m_Stop.store(true);
        // A reader of its own ends the writer's wait.
        const int fd = ::open(m_Path.c_str(), O_RDONLY | O_NONBLOCK);
        m_Writer.join();
        if (fd >= 0)
            ::close(fd);
    }
    bool Made() const { return m_Made; }
    bool Opened() const { return m_Opened.load(); }

private:
    void Serve()
    {
        while (!m_Stop.load()) {
            const int fd = ::open(m_Path.c_str(), O_WRONLY);
            if (fd < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (!m_Stop.load())
                m_Opened.store(true);
            ::close(fd); // the reader sees the end of the file
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string m_Path;
    bool m_Made = false;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Opened{false};
    std::thread m_Writer;
};

// Big-endian fields of an IFO.
uint32_t Be(const QByteArray& a_Ifo, int a_At, int a_Bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < a_Bytes; ++i)
        value = value << 8 | uint8_t(a_Ifo[a_At + i]);
    return value;
}

void SetBe32(QByteArray& a_Ifo, int a_At, uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Ifo[a_At + i] = char(a_Value >> (24 - 8 * i));
}

// Where program chain a_Pgc starts in a title set's IFO.
int PgcAt(const QByteArray& a_Ifo, int a_Pgc)
{
    const int table = int(Be(a_Ifo, 0xCC, 4)) * 2048;
    return table + int(Be(a_Ifo, table + 8 + 8 * a_Pgc + 4, 4));
}

// Copies every file of a_From into the new folder a_To.
void CopyFolder(const QString& a_From, const QString& a_To)
{
    ASSERT_TRUE(QDir().mkpath(a_To));
    const QDir source(a_From);
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), a_To + "/" + name));
}

class DVDRipperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CVobSubLoaderDllWrapper::SetDllPath(U16(QString::fromUtf8(PARLA_PROGRAM_DIR "DiscCaption.so")));
        s_Dir = new QTemporaryDir();
        s_Error = ParlaTest::MakeDvdVideo(s_Dir->path(), 1, true);
    }
    static void TearDownTestSuite()
    {
        CVobSubLoaderDllWrapper::UnloadDll();
        delete s_Dir;
        s_Dir = nullptr;
    }

    void SetUp() override
    {
        if (s_Error.rfind("missing ", 0) == 0)
            GTEST_SKIP() << s_Error;
        ASSERT_EQ("", s_Error);
        m_Ripper = CVobSubLoaderDllWrapper::CreateDVDRipper();
        ASSERT_NE(m_Ripper, nullptr);
        m_Ripper->SetCallback(&m_Callback);
        UseRoot("folder");
    }
    void TearDown() override
    {
        if (m_Ripper)
            m_Ripper->Release(1);
        unsetenv("PARLA_DVD_SEARCH_ROOT");
    }

    void UseRoot(const QString& a_Sub)
    {
        setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(s_Dir->filePath(a_Sub)).constData(), 1);
    }
    // Search, IFO and the first angle of the first program chain.
    void Prepare()
    {
        ASSERT_EQ(0, m_Ripper->SearchDVD());
        ASSERT_EQ(0, m_Ripper->OpenIFO());
        ASSERT_EQ(0, m_Ripper->Select(0, 0, 0));
    }
    QString Base() const { return m_Out.filePath(QString::fromUtf8("Lektion ü")); }

    static QTemporaryDir* s_Dir;
    static std::string s_Error;
    QTemporaryDir m_Out;
    IDVDSubRipper* m_Ripper = nullptr;
    CRecordingCallback m_Callback;
};

QTemporaryDir* DVDRipperTest::s_Dir = nullptr;
std::string DVDRipperTest::s_Error;

// The search finds the folder or the image, gives its video folder and a name fit for a file;
// an empty place has no disc.
TEST_F(DVDRipperTest, SearchFindsFolderAndImage)
{
    struct SCase {
        const char* root;
        const char* vtsEnd;
    } cases[] = {{"folder", "/folder/LESSON01/VIDEO_TS"}, {"image", "/image/lesson.iso"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.root);
        if (!QFile::exists(s_Dir->filePath(c.root)))
            continue;
        UseRoot(c.root);
        ASSERT_EQ(0, m_Ripper->SearchDVD());
        EXPECT_TRUE(QString::fromUtf8(m_Ripper->GetVTSPath()).endsWith(c.vtsEnd)) << m_Ripper->GetVTSPath();
        EXPECT_EQ(u"LESSON01", std::u16string(m_Ripper->GetDiscName()));
    }
    // A folder without a volume label is named after itself, with what a file name cannot hold
    // replaced.
    QTemporaryDir linked;
    ASSERT_TRUE(QFile::link(s_Dir->filePath("folder/LESSON01"), linked.filePath(" Film: 1|2? ")));
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(linked.path()).constData(), 1);
    ASSERT_EQ(0, m_Ripper->SearchDVD());
    EXPECT_EQ(u"Film_ 1_2_", std::u16string(m_Ripper->GetDiscName()));

    QTemporaryDir empty;
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(empty.path()).constData(), 1);
    EXPECT_EQ(kDVDRipErr_NoDisc, m_Ripper->SearchDVD());
    EXPECT_STREQ("", m_Ripper->GetVTSPath());
    EXPECT_EQ(kDVDRipErr_NoVtsPath, m_Ripper->OpenIFO());
}

// A disc folder whose IFO and its backup are both cut to their first sector is no DVD: the
// search passes over it (libdvdread never parses it) and finds the sound disc after it.
TEST_F(DVDRipperTest, SearchPassesOverACutIfo)
{
    QTemporaryDir root;
    const QString broken = root.filePath("A_BROKEN/VIDEO_TS");
    QDir().mkpath(broken);
    const QDir source(s_Dir->filePath("folder/LESSON01/VIDEO_TS"));
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), broken + "/" + name));
    for (const char* name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP"})
        ASSERT_TRUE(QFile::resize(broken + "/" + name, 2048));
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(root.path()).constData(), 1);
    EXPECT_EQ(kDVDRipErr_NoDisc, m_Ripper->SearchDVD());

    ASSERT_TRUE(QFile::link(s_Dir->filePath("folder/LESSON01"), root.filePath("B_SOUND")));
    ASSERT_EQ(0, m_Ripper->SearchDVD());
    EXPECT_TRUE(QString::fromUtf8(m_Ripper->GetVTSPath()).endsWith("/B_SOUND/VIDEO_TS")) << m_Ripper->GetVTSPath();
}

// Damage that makes libdvdread itself crash while parsing the video manager: the IFO cut inside
// its second sector with a sound backup, and a title table whose stated end lies before its
// start or far past the file (in both copies). The search passes over each such disc and finds
// the sound one after it; a disc damaged after the search is refused when its titles are read.
TEST_F(DVDRipperTest, DiscThatCrashesTheIfoReaderIsPassedOver)
{
    const QDir source(s_Dir->filePath("folder/LESSON01/VIDEO_TS"));
    const auto setTitleTableEnd = [](const QString& a_File, uint32_t a_LastByte) {
        QByteArray ifo = ParlaTest::ReadAll(a_File);
        ASSERT_GE(ifo.size(), 0xC8);
        const auto* head = reinterpret_cast<const unsigned char*>(ifo.constData());
        const int at = int((uint32_t(head[0xC4]) << 24 | head[0xC5] << 16 | head[0xC6] << 8 | head[0xC7]) * 2048 + 4);
        ASSERT_LE(at + 4, ifo.size());
        for (int i = 0; i < 4; ++i)
            ifo[at + i] = char(a_LastByte >> (24 - 8 * i));
        ASSERT_TRUE(WriteAll(a_File, ifo));
    };
    struct SCase {
        const char* name;
        int ifoSize;            // VIDEO_TS.IFO cut to this size, 0: whole
        uint32_t titleTableEnd; // in both copies, 0: as written
    } cases[] = {{"cut to 2048", 2048, 0},
                 {"cut to 2049", 2049, 0},
                 {"cut to 3000", 3000, 0},
                 {"cut to 4095", 4095, 0},
                 {"title table end 0xFFFFFFF0", 0, 0xFFFFFFF0u},
                 {"title table end 3", 0, 3}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString broken = root.filePath("A_BROKEN/VIDEO_TS");
        QDir().mkpath(broken);
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), broken + "/" + name));
        if (c.ifoSize) {
            ASSERT_TRUE(QFile::resize(broken + "/VIDEO_TS.IFO", c.ifoSize));
        }
        if (c.titleTableEnd)
            for (const char* name : {"VIDEO_TS.IFO", "VIDEO_TS.BUP"})
                setTitleTableEnd(broken + "/" + name, c.titleTableEnd);
        setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(root.path()).constData(), 1);
        EXPECT_EQ(kDVDRipErr_NoDisc, m_Ripper->SearchDVD());

        // Sound at the search, damaged before its titles are read.
        ASSERT_TRUE(QFile::link(s_Dir->filePath("folder/LESSON01"), root.filePath("B_SOUND")));
        ASSERT_EQ(0, m_Ripper->SearchDVD());
        EXPECT_TRUE(QString::fromUtf8(m_Ripper->GetVTSPath()).endsWith("/B_SOUND/VIDEO_TS")) << m_Ripper->GetVTSPath();
        ASSERT_TRUE(QFile::remove(root.filePath("B_SOUND")));
        ASSERT_TRUE(QFile::rename(root.filePath("A_BROKEN"), root.filePath("B_SOUND")));
        EXPECT_NE(0, m_Ripper->OpenIFO());
    }
}

// One title set, one program chain, one angle of the title's length and size, with the English
// audio and both subtitle languages.
TEST_F(DVDRipperTest, TitleTreeShowsLengthSizeAndStreams)
{
    ASSERT_EQ(0, m_Ripper->SearchDVD());
    ASSERT_EQ(0, m_Ripper->OpenIFO());
    const IDVDSubRipper::ITitleSetList* sets = m_Ripper->GetTitleSets();
    ASSERT_EQ(1, sets->GetCount());
    const IDVDSubRipper::ITitleSet* set = sets->GetItem(0);
    ASSERT_EQ(1, set->GetCount());
    ASSERT_EQ(1, set->GetItem(0)->GetCount());
    const IDVDSubRipper::IAngle* angle = set->GetItem(0)->GetItem(0);
    EXPECT_NEAR(6, angle->GetLengthSec(), 1);
    const qint64 vobKB = QFileInfo(s_Dir->filePath("folder/LESSON01/VIDEO_TS/VTS_01_1.VOB")).size() / 1024;
    EXPECT_NEAR(vobKB, angle->GetSizeKB(), 2);
    EXPECT_EQ(nullptr, sets->GetItem(1));
    EXPECT_EQ(nullptr, set->GetItem(1));
    EXPECT_EQ(nullptr, set->GetStreams(-1));

    const IDVDSubRipper::IStreamList* streams = set->GetStreams(0);
    ASSERT_NE(streams, nullptr);
    std::vector<std::pair<int, std::string>> got;
    for (int i = 0; i < streams->GetCount(); ++i)
        got.emplace_back(streams->GetItem(i)->GetKind(), streams->GetItem(i)->GetName());
    const std::vector<std::pair<int, std::string>> want = {{NmDll::NmDVDRipper::kDVDStream_Audio, "en AC3 2ch"},
                                                           {NmDll::NmDVDRipper::kDVDStream_Sub, "en"},
                                                           {NmDll::NmDVDRipper::kDVDStream_Sub, "de"}};
    EXPECT_EQ(want, got);
}

// A program chain of three cells whose IFO (and backup) claims 255: what lies past the real
// cells is not on the disc, so the title lists and rips as its three cells, never longer than
// its VOB.
TEST_F(DVDRipperTest, CellsThatAreNotOnTheDiscAreLeftOut)
{
    QTemporaryDir disc;
    ASSERT_EQ("", ParlaTest::MakeDvdVideo(disc.path(), 3, false));
    const QString videoTs = disc.filePath("folder/LESSON01/VIDEO_TS");
    for (const char* name : {"VTS_01_0.IFO", "VTS_01_0.BUP"}) {
        QByteArray ifo = ParlaTest::ReadAll(videoTs + "/" + name);
        const int pgc = PgcAt(ifo, 0);
        ASSERT_EQ(3u, Be(ifo, pgc + 3, 1)) << name;
        ifo[pgc + 3] = char(255);
        ASSERT_TRUE(WriteAll(videoTs + "/" + name, ifo));
    }
    const qint64 vobBytes = QFileInfo(videoTs + "/VTS_01_1.VOB").size();
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(disc.filePath("folder")).constData(), 1);
    Prepare();
    const IDVDSubRipper::IAngle* angle = m_Ripper->GetTitleSets()->GetItem(0)->GetItem(0)->GetItem(0);
    EXPECT_NEAR(18, angle->GetLengthSec(), 1);
    EXPECT_LE(angle->GetSizeKB(), vobBytes / 1024 + 1);

    ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(Base()).constData()));
    ASSERT_EQ(0, m_Ripper->StartRip());
    EXPECT_EQ(0, m_Callback.WaitValue());
    m_Ripper->StopRip();
    EXPECT_LE(QFileInfo(Base() + ".vob").size(), vobBytes);
}

// A program chain none of whose cells is on the disc (each past the end of the VOB files, or
// ending before it starts) offers no angle, rather than one of 0 s that fails only at the rip;
// the sound chain beside it is listed as before.
TEST_F(DVDRipperTest, ChainWithNoCellOnTheDiscOffersNoAngle)
{
    QTemporaryDir made;
    ASSERT_EQ("", ParlaTest::MakeDvdVideoChains(made.path(), {1, 1}, false));
    const struct {
        const char* name;
        bool backwards;
    } cases[] = {{"past the VOB files", false}, {"ending before it starts", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir disc;
        const QString videoTs = disc.filePath("DAMAGED/VIDEO_TS");
        CopyFolder(made.filePath("folder/LESSON01/VIDEO_TS"), videoTs);
        for (const char* name : {"VTS_01_0.IFO", "VTS_01_0.BUP"}) {
            QByteArray ifo = ParlaTest::ReadAll(videoTs + "/" + name);
            const int pgc = PgcAt(ifo, 0);
            const int cells = pgc + int(Be(ifo, pgc + 0xE8, 2));
            ASSERT_EQ(1u, Be(ifo, pgc + 3, 1)) << name;
            // A cell's first sector at +8, its last at +20.
            if (c.backwards) {
                SetBe32(ifo, cells + 8, Be(ifo, cells + 20, 4) + 1);
            } else {
                SetBe32(ifo, cells + 8, 0xF00000);
                SetBe32(ifo, cells + 20, 0xF00010);
            }
            ASSERT_TRUE(WriteAll(videoTs + "/" + name, ifo));
        }
        setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(disc.path()).constData(), 1);
        ASSERT_EQ(0, m_Ripper->SearchDVD());
        ASSERT_EQ(0, m_Ripper->OpenIFO());
        const IDVDSubRipper::ITitleSet* set = m_Ripper->GetTitleSets()->GetItem(0);
        ASSERT_EQ(2, set->GetCount());
        EXPECT_EQ(0, set->GetItem(0)->GetCount());
        ASSERT_EQ(1, set->GetItem(1)->GetCount());
        EXPECT_NEAR(6, set->GetItem(1)->GetItem(0)->GetLengthSec(), 1);
        EXPECT_EQ(kDVDRipErr_InvalidAngle, m_Ripper->Select(0, 0, 0));
        EXPECT_EQ(0, m_Ripper->Select(0, 1, 0));
    }
}

// A file of the disc that is a named pipe, whose open would wait for a writer for ever, makes the
// disc unreadable wherever it is met, and nothing opens it: the search passes over the disc, the
// titles of a disc that has changed since the search are refused, and so is the rip of one that
// has changed since its titles were read.
TEST_F(DVDRipperTest, NamedPipeInTheDiscIsNeverOpened)
{
    enum EnWhen { kBeforeSearch, kBeforeTitles, kBeforeRip };
    const char* const whenText[] = {"before the search", "before the titles are read", "before the rip"};
    const struct {
        const char* file;
        EnWhen when;
    } cases[] = {{"VIDEO_TS.IFO", kBeforeSearch}, {"VTS_01_0.BUP", kBeforeSearch}, {"VTS_01_1.VOB", kBeforeSearch},
                 {"VTS_01_0.IFO", kBeforeTitles}, {"VTS_01_1.VOB", kBeforeTitles}, {"VTS_01_1.VOB", kBeforeRip}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " made a pipe " + whenText[c.when]);
        QTemporaryDir root;
        const QString videoTs = root.filePath("A_PIPE/VIDEO_TS");
        CopyFolder(s_Dir->filePath("folder/LESSON01/VIDEO_TS"), videoTs);
        ASSERT_TRUE(QFile::link(s_Dir->filePath("folder/LESSON01"), root.filePath("B_SOUND")));
        setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(root.path()).constData(), 1);
        CRecordingCallback callback;
        m_Ripper->SetCallback(&callback);
        std::unique_ptr<CWatchedPipe> pipe;
        const auto makePipe = [&] {
            ASSERT_TRUE(QFile::remove(videoTs + "/" + c.file));
            pipe = std::make_unique<CWatchedPipe>(videoTs + "/" + c.file);
            ASSERT_TRUE(pipe->Made());
        };

        if (c.when == kBeforeSearch)
            makePipe();
        ASSERT_EQ(0, m_Ripper->SearchDVD());
        EXPECT_TRUE(QString::fromUtf8(m_Ripper->GetVTSPath())
                        .endsWith(c.when == kBeforeSearch ? "/B_SOUND/VIDEO_TS" : "/A_PIPE/VIDEO_TS"))
            << m_Ripper->GetVTSPath();
        if (c.when == kBeforeTitles) {
            makePipe();
            EXPECT_EQ(kDVDRipErr_OpenIfo, m_Ripper->OpenIFO());
        }
        if (c.when == kBeforeRip) {
            ASSERT_EQ(0, m_Ripper->OpenIFO());
            ASSERT_EQ(0, m_Ripper->Select(0, 0, 0));
            makePipe();
            ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(Base()).constData()));
            ASSERT_EQ(0, m_Ripper->StartRip());
            EXPECT_EQ(kDVDRipErr_OpenVob, callback.WaitValue());
            m_Ripper->StopRip();
        }
        ASSERT_TRUE(pipe);
        EXPECT_FALSE(pipe->Opened());
        m_Ripper->SetCallback(&m_Callback);
    }
}

// Bad indexes are refused with their codes and leave no selection behind.
TEST_F(DVDRipperTest, SelectRefusesBadIndexes)
{
    EXPECT_EQ(kDVDRipErr_NoVtsPath, m_Ripper->Select(0, 0, 0));
    ASSERT_EQ(0, m_Ripper->SearchDVD());
    ASSERT_EQ(0, m_Ripper->OpenIFO());
    const struct {
        int set, pgc, angle, code;
    } cases[] = {{1, 0, 0, kDVDRipErr_InvalidPgc},
                 {-1, 0, 0, kDVDRipErr_InvalidPgc},
                 {0, 1, 0, kDVDRipErr_InvalidPgc},
                 {0, 0, 1, kDVDRipErr_InvalidAngle},
                 {0, 0, -1, kDVDRipErr_InvalidAngle}};
    for (const auto& c : cases)
        EXPECT_EQ(c.code, m_Ripper->Select(c.set, c.pgc, c.angle)) << c.set << " " << c.pgc << " " << c.angle;
    ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(Base()).constData()));
    m_Ripper->StartRip();
    EXPECT_EQ(kDVDRipErr_InvalidPgc, m_Callback.WaitValue());
    m_Ripper->StopRip();
    EXPECT_EQ(1u, m_Callback.Values().size());
    EXPECT_FALSE(QFile::exists(Base() + ".vob"));
}

// From the folder and from the image: the ".vob" holds the title's sectors, and the VobSub loader
// reads both languages back at the times spumux was given.
TEST_F(DVDRipperTest, RipReadsBackThroughTheVobSubLoader)
{
    for (const char* root : {"folder", "image"}) {
        SCOPED_TRACE(root);
        if (!QFile::exists(s_Dir->filePath(root)))
            continue;
        UseRoot(root);
        CRecordingCallback callback;
        m_Ripper->SetCallback(&callback);
        Prepare();
        ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(Base()).constData()));
        ASSERT_EQ(0, m_Ripper->StartRip());
        ASSERT_EQ(0, callback.WaitValue());
        m_Ripper->StopRip();
        EXPECT_EQ(std::vector<int>{0}, callback.Values());
        ASSERT_FALSE(callback.Progress().empty());
        EXPECT_DOUBLE_EQ(1.0, callback.Progress().back());

        EXPECT_EQ(QFileInfo(s_Dir->filePath("folder/LESSON01/VIDEO_TS/VTS_01_1.VOB")).size(),
                  QFileInfo(Base() + ".vob").size());
        IVobSubLoader* loader = CVobSubLoaderDllWrapper::CreateVobSubLoader();
        ASSERT_NE(loader, nullptr);
        ASSERT_EQ(0, loader->Open(U16(Base())));
        ASSERT_EQ(2, loader->GetLangCount());
        // spumux stores the PNG's white in studio range; the ripped palette has it full range.
        const uint32_t* palette = nullptr;
        ASSERT_EQ(0, loader->GetPalette(&palette));
        EXPECT_NE(palette + 16, std::find(palette, palette + 16, 0xFFFFFFu));
        EXPECT_EQ(palette + 16, std::find(palette, palette + 16, 0xEBEBEBu));
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            char16_t id[16] = {}, name[64] = {};
            loader->GetLangInfo(s, id, 16, name, 64);
            EXPECT_EQ(QString(kLangs[s]), QString::fromUtf16(id));
            ASSERT_EQ(0, loader->SelectLang(s));
            ASSERT_EQ(2, loader->GetItemCount());
            for (int i = 0; i < 2; ++i) {
                EXPECT_NEAR(kDvdSubStarts[s][i], loader->GetItemBeginMs(i), 100);
                EXPECT_NEAR(kDvdSubEnds[s][i], loader->GetItemEndMs(i), 100);
                int l = 0, t = 0, r = 0, b = 0;
                const uint32_t* px = nullptr;
                ASSERT_EQ(0, loader->GetItemImage(i, &l, &t, &r, &b, &px));
                EXPECT_EQ(kDvdSubYOffset[s] + 8, t); // the PNG's drawing starts at row 8
                // The PNG draws in white: through the program chain's colour table in the
                // ".idx", the opaque pixels come back white.
                int opaque = 0, white = 0;
                for (int k = 0; k < (r - l) * (b - t); ++k) {
                    if (px[k] >> 24 != 0xFF)
                        continue;
                    ++opaque;
                    white += qRed(px[k]) > 0xE0 && qGreen(px[k]) > 0xE0 && qBlue(px[k]) > 0xE0;
                }
                EXPECT_GT(opaque, 0);
                EXPECT_EQ(opaque, white);
            }
        }
        loader->Release(1);
    }
}

// A stop while the rip runs ends it with the stop code, once, with every output file closed;
// Select is refused while it runs.
TEST_F(DVDRipperTest, StopMidRipReportsStoppedAndClosesFiles)
{
    Prepare();
    ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(Base()).constData()));
    std::mutex lock;
    std::condition_variable cv;
    bool entered = false, released = false;
    m_Callback.m_OnFirstProgress = [&] {
        std::unique_lock<std::mutex> l(lock);
        entered = true;
        cv.notify_all();
        cv.wait(l, [&] { return released; });
        m_Ripper->StopRip(); // from the rip's own thread
    };
    ASSERT_EQ(0, m_Ripper->StartRip());
    {
        std::unique_lock<std::mutex> l(lock);
        cv.wait(l, [&] { return entered; });
    }
    EXPECT_EQ(kDVDRipErr_ProgBug, m_Ripper->Select(0, 0, 0));
    {
        std::lock_guard<std::mutex> l(lock);
        released = true;
        cv.notify_all();
    }
    EXPECT_EQ(kDVDRipErr_Stopped, m_Callback.WaitValue());
    m_Ripper->StopRip();
    EXPECT_EQ(std::vector<int>{kDVDRipErr_Stopped}, m_Callback.Values());
    EXPECT_LT(m_Callback.Progress().back(), 1.0);
    for (const QString& path : OpenFiles())
        EXPECT_FALSE(path.startsWith(m_Out.path())) << path.toStdString();
    EXPECT_FALSE(QFile::exists(Base() + ".idx"));
    EXPECT_EQ(0, m_Ripper->Select(0, 0, 0));
}

// A stop that comes after the last sectors were read, while the index is still to be written,
// ends the rip as stopped too: the program takes a stopped rip's files for unfinished.
TEST_F(DVDRipperTest, StopAfterTheLastReadStillReportsStopped)
{
    Prepare();
    ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(Base()).constData()));
    m_Callback.m_OnLastProgress = [this] { m_Ripper->StopRip(); };
    ASSERT_EQ(0, m_Ripper->StartRip());
    EXPECT_EQ(kDVDRipErr_Stopped, m_Callback.WaitValue());
    m_Ripper->StopRip();
    EXPECT_EQ(std::vector<int>{kDVDRipErr_Stopped}, m_Callback.Values());
    for (const QString& path : OpenFiles())
        EXPECT_FALSE(path.startsWith(m_Out.path())) << path.toStdString();
}

// An output that cannot be created fails the rip with its code, reported once.
TEST_F(DVDRipperTest, UnwritableOutputFails)
{
    Prepare();
    ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(m_Out.filePath("missing/rip")).constData()));
    ASSERT_EQ(0, m_Ripper->StartRip());
    EXPECT_EQ(kDVDRipErr_OpenAudioOut, m_Callback.WaitValue());
    m_Ripper->StopRip();
    EXPECT_EQ(1u, m_Callback.Values().size());
}

// A disc whose video packs are marked scrambled (as on an encrypted disc read without its keys)
// fails with the encryption code; nothing scrambled reaches the output.
TEST_F(DVDRipperTest, ScrambledDiscIsRefused)
{
    QTemporaryDir copy;
    const QString videoTs = copy.filePath("SCRAMBLED/VIDEO_TS");
    QDir().mkpath(videoTs);
    const QDir source(s_Dir->filePath("folder/LESSON01/VIDEO_TS"));
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), videoTs + "/" + name));
    // The PES scrambling bits of every video packet right after its pack header.
    QByteArray vob = ParlaTest::ReadAll(videoTs + "/VTS_01_1.VOB");
    int marked = 0;
    for (int at = 0; at + 2048 <= vob.size(); at += 2048) {
        const int pes = at + 14 + (uchar(vob[at + 13]) & 7);
        if (vob.mid(pes, 4) == QByteArray("\0\0\1\xE0", 4)) {
            vob[pes + 6] = char(uchar(vob[pes + 6]) | 0x10);
            ++marked;
        }
    }
    ASSERT_GT(marked, 0);
    ASSERT_TRUE(WriteAll(videoTs + "/VTS_01_1.VOB", vob));

    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(copy.path()).constData(), 1);
    Prepare();
    ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(Base()).constData()));
    ASSERT_EQ(0, m_Ripper->StartRip());
    EXPECT_EQ(kDVDRipErr_NoVobKey, m_Callback.WaitValue());
    m_Ripper->StopRip();
    // The failed rip leaves none of its files behind.
    for (const char* ext : {".vob", ".sub", ".idx"})
        EXPECT_FALSE(QFile::exists(Base() + ext)) << ext;
}

// A title of twenty cells that each start their clock anew rips to one timeline on which every
// cell's sub-pictures stay within one frame (40 ms) of the cell's audio as it is decoded one
// frame after another, from the first cell to the last.
TEST_F(DVDRipperTest, CellsWithTheirOwnClocksStayWithTheirAudio)
{
    QTemporaryDir disc;
    ASSERT_EQ("", ParlaTest::MakeDvdVideo(disc.path(), 20, false));
    setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(disc.filePath("folder")).constData(), 1);
    Prepare();
    ASSERT_EQ(0, m_Ripper->SetOutput(QFile::encodeName(Base()).constData()));
    ASSERT_EQ(0, m_Ripper->StartRip());
    ASSERT_EQ(0, m_Callback.WaitValue());
    m_Ripper->StopRip();

    // The clip's tone starts where its first sub-picture of the first stream does; the command
    // line decodes the ".vob" frame after frame as the conversion does.
    const ParlaTest::ToolResult r = RunTool("ffmpeg", {"-v", "error", "-i", Base() + ".vob", "-map", "0:a:0", "-ac",
                                                       "1", "-ar", "8000", "-f", "s16le", "-"});
    ASSERT_EQ(0, r.exitCode) << r.err.constData();
    const auto* pcm = reinterpret_cast<const int16_t*>(r.out.constData());
    const int samples = int(r.out.size() / 2);
    std::vector<double> onsetsMs;
    for (int i = 0, quiet = 0; i < samples; ++i) {
        if (std::abs(pcm[i]) < 1000) {
            ++quiet;
            continue;
        }
        if (quiet >= 800)
            onsetsMs.push_back(i / 8.0);
        quiet = 0;
    }

    IVobSubLoader* loader = CVobSubLoaderDllWrapper::CreateVobSubLoader();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(0, loader->Open(U16(Base())));
    ASSERT_EQ(0, loader->SelectLang(0));
    ASSERT_EQ(40, loader->GetItemCount());
    ASSERT_EQ(40u, onsetsMs.size());
    // The decode starts at the first audio frame, the rip's timeline at the first picture; the
    // distance between the two is the same in every cell.
    for (int i = 0; i < 40; ++i)
        EXPECT_NEAR(onsetsMs[size_t(i)] - onsetsMs[0], loader->GetItemBeginMs(i) - loader->GetItemBeginMs(0), 40)
            << "cell " << i / 2 + 1;
    loader->Release(1);
}

} // namespace
