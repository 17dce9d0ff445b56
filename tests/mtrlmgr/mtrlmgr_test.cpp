// The material library manager over folder trees on disk: what a scan finds and in what order,
// finding items by path, adding materials and folders, rescans, and folders that loop back or
// cannot be read.
#include "mtrlmgr/MtrlMgr.h"
#include "mtrlmgr/MtrlMgrUtils.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "support/LibraryTreeWriter.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using NmMtrlMgr::CMtrlMgr;
using NmMtrlMgr::CMtrlMgrUtils;
using NmMtrlMgr::IMtrlMgrItem;

namespace {

// The children of an item depth first: a folder as "name/{children}", a material as its name.
QString Dump(IMtrlMgrItem* aItem)
{
    // Each child becomes one part and the parts are joined with commas, recursing into folders, so
    // a library holding folder a (with materials w and y) and material c dumps as "a/{w,y},c". An
    // empty folder gives "a/{}" and an item without children gives an empty string.
    QStringList parts;
    for (int i = 0; i < aItem->GetChildCount(); ++i) {
        IMtrlMgrItem* child = aItem->GetChild(i);
        // A child whose parent pointer does not lead back to aItem is marked in the text rather
        // than stopping here, so the expected tree string of the calling test shows where the link
        // broke.
        if (child->GetParent() != aItem)
            parts << QStringLiteral("<bad parent>");
        // Only materials and folders are expected below an item; anything else, such as a library
        // nested inside another, is marked so the comparison fails.
        if (child->GetItemType() == NmMtrlMgr::kItemType_Mtrl)
            parts << child->GetName();
        else if (child->GetItemType() == NmMtrlMgr::kItemType_Dir)
            parts << child->GetName() + QStringLiteral("/{") + Dump(child) + QLatin1Char('}');
        else
            parts << QStringLiteral("<bad type>");
    }
    return parts.join(QLatin1Char(','));
}

// Reads a whole log file as UTF-8 and returns one entry per line.
QStringList LogLines(const QString& aPath)
{
    QStringList lines = QString::fromUtf8(ParlaTest::ReadAll(aPath)).split(QLatin1Char('\n'));
    // A file ending in a newline splits into one empty entry too many; for example "x\n" gives "x"
    // and "", and dropping the empty entry leaves one line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Collects what the debug log writes while a test runs.
class LogCapture {
public:
    // Opens the shared global debug log into this object's temporary folder, so everything logged
    // from here on lands in a file the test can read.
    LogCapture()
    {
        g_DbgLogMain.OpenLogFile(QFile::encodeName(m_Dir.filePath(QStringLiteral("appdbg.log"))).constData());
    }
    ~LogCapture() { g_DbgLogMain.CloseLogFile(); }
    // Closes the log before reading it so the file is read as it stands after everything written
    // so far; anything logged after this call is not captured.
    QStringList Lines()
    {
        g_DbgLogMain.CloseLogFile();
        return LogLines(m_Dir.filePath(QStringLiteral("appdbg.log")));
    }

private:
    // Built before the constructor body runs, so its path exists when the log is opened. It is
    // destroyed after the destructor body, so the log is closed before the folder is removed.
    QTemporaryDir m_Dir;
};

class MtrlMgr : public ::testing::Test {
protected:
    // Every test gets a fresh temporary folder. The library folder is called "materials" because
    // one test checks that name. The extension is set here, before any AddLib, because a scan
    // keeps only files with this extension.
    void SetUp() override
    {
        ASSERT_TRUE(m_Tmp.isValid());
        m_Base = m_Tmp.path();
        m_Lib = m_Base + QStringLiteral("/materials");
        m_Mgr.SetMtrlExt(QStringLiteral("mf2"));
    }

    // Entries are paths relative to the library folder: a trailing slash makes a folder and "name
    // -> target" makes a link.
    void Write(const QStringList& aEntries) { ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Lib, aEntries)); }
    QString InLib(const QString& aRel) const { return m_Lib + QLatin1Char('/') + aRel; }

    QTemporaryDir m_Tmp;
    QString m_Base;
    QString m_Lib;
    CMtrlMgr m_Mgr;
};

// One scan case: the entries written into a fresh library and the Dump text the scan must produce.
struct SScanCase {
    const char* name;
    QStringList entries;
    QString tree;
};

TEST_F(MtrlMgr, ScanFindsFoldersThenMaterialsDepthFirstInTheirOrder)
{
    // Folders come before materials. In the first case, folders sort ignoring case (Apple before
    // zoo), while materials sort by character code, so "Zeta" comes before "alpha" because 'Z' is
    // below 'a'. notes.txt is left out because its extension differs.
    const SScanCase cases[] = {
        {"folders by name ignoring case, materials by character code",
         {"zoo/", "Apple/", "alpha.mf2", "Zeta.MF2", "notes.txt"},
         "Apple/{},zoo/{},Zeta,alpha"},
        {"depth first", {"c.mf2", "a/y.mf2", "a/b/x.mf2", "a/b/w.mf2"}, "a/{b/{w,x},y},c"},
        {"names end at the last dot", {"Season.1/a.b.mf2"}, "Season/{a.b}"},
        {"hidden entries are left out", {".hidden/x.mf2", ".x.mf2", "v.mf2"}, "v"},
        {"names in any script",
         {"Équipe première/中文 电影.mf2", "Ünïcode.mf2"},
         QStringLiteral("Équipe première/{中文 电影},Ünïcode")},
        {"folders differing in case only", {"zoo/", "Zoo/"}, "Zoo/{},zoo/{}"},
        {"a folder with the material extension is a folder", {"film.mf2/x.mf2"}, "film/{x}"},
        {"links to a material and to a folder",
         {"real/m.mf2", "ln.mf2 -> real/m.mf2", "lnd -> real", "dead.mf2 -> gone.mf2"},
         "lnd/{m},real/{m},ln"},
    };
    // Each case gets its own folder and manager, so no case sees entries or items of another.
    for (const SScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString lib = tmp.path() + QStringLiteral("/lib");
        ASSERT_TRUE(ParlaTest::WriteLibraryTree(lib, c.entries));
        CMtrlMgr mgr;
        mgr.SetMtrlExt(QStringLiteral("mf2"));
        // AddLib returns 0 when the whole tree was read.
        EXPECT_EQ(mgr.AddLib(lib), 0);
        ASSERT_EQ(mgr.GetLibCount(), 1);
        EXPECT_EQ(Dump(mgr.GetLib(0)), c.tree);
    }
}

TEST_F(MtrlMgr, ItemsCarryTypeNamePathAndParent)
{
    Write({"Season.1/a.b.mf2"});
    // The library is added with a trailing slash. GetLastLibDir returns the text as given, but the
    // library item's path below has no slash.
    ASSERT_EQ(m_Mgr.AddLib(m_Lib + QStringLiteral("/")), 0);
    EXPECT_EQ(m_Mgr.GetLastLibDir(), m_Lib + QStringLiteral("/"));

    IMtrlMgrItem* lib = m_Mgr.GetLib(0);
    EXPECT_EQ(lib->GetItemType(), NmMtrlMgr::kItemType_Lib);
    EXPECT_EQ(lib->GetPath(), m_Lib);
    EXPECT_EQ(lib->GetName(), QStringLiteral("materials"));
    EXPECT_EQ(lib->GetParent(), nullptr);
    IMtrlMgrItem* dir = lib->GetChild(0);
    EXPECT_EQ(dir->GetItemType(), NmMtrlMgr::kItemType_Dir);
    EXPECT_EQ(dir->GetPath(), InLib(QStringLiteral("Season.1")));
    IMtrlMgrItem* mtrl = dir->GetChild(0);
    EXPECT_EQ(mtrl->GetItemType(), NmMtrlMgr::kItemType_Mtrl);
    EXPECT_EQ(mtrl->GetName(), QStringLiteral("a.b"));
    // A material's path is its file path without the extension, while a folder keeps its full
    // name, dots included.
    EXPECT_EQ(mtrl->GetPath(), InLib(QStringLiteral("Season.1/a.b")));
    EXPECT_EQ(mtrl->GetChildCount(), 0);

    // Positions out of range on either side give null for libraries and children alike.
    EXPECT_EQ(m_Mgr.GetLib(-1), nullptr);
    EXPECT_EQ(m_Mgr.GetLib(1), nullptr);
    EXPECT_EQ(lib->GetChild(1), nullptr);
    EXPECT_EQ(lib->GetChild(-1), nullptr);
}

TEST_F(MtrlMgr, FindItemTakesPathsWithoutExtensionCaseSensitively)
{
    Write({"sub/film.mf2", "eng/x.mf2"});
    ASSERT_TRUE(QDir().mkpath(m_Base + QStringLiteral("/materials2/sub")));
    ASSERT_EQ(m_Mgr.AddLib(m_Lib), 0);

    // Each query goes to FindItem. The expectation is an empty found path for "no item", otherwise
    // the path the item must report.
    struct {
        QString query;
        QString found; // empty: nothing
    } cases[] = {
        {InLib("sub/film"), InLib("sub/film")},
        {InLib("sub/film.mf2"), {}},
        {QString(InLib("sub/film")).replace(QLatin1Char('/'), QLatin1Char('\\')), InLib("sub/film")},
        {InLib("sub/"), InLib("sub")},
        {InLib("SUB/film"), {}},
        {m_Lib, m_Lib},
        {m_Base + QStringLiteral("/materials2/sub"), {}},
        {InLib("english/x"), {}},
        {InLib("sub/missing"), {}},
    };
    // Taken together, the cases show that FindItem wants paths without the extension, accepts
    // backslashes and a trailing slash, and matches case exactly. It finds nothing in a sibling
    // folder whose name only begins like the library's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        IMtrlMgrItem* item = m_Mgr.FindItem(c.query);
        if (c.found.isEmpty()) {
            EXPECT_EQ(item, nullptr);
        } else {
            // The check on item guards the dereference, so a missing item fails this expectation
            // instead of crashing the test.
            EXPECT_NE(item, nullptr);
            if (item) {
                EXPECT_EQ(item->GetPath(), c.found);
            }
        }
    }
}

TEST_F(MtrlMgr, AddingMaterialsAndFolders)
{
    // before is scanned by AddLib; after is written only once the scan is done, so it reaches the
    // tree only through AddMtrl. The add path is relative to the temporary folder, not to the
    // library.
    struct {
        const char* name;
        QStringList before; // scanned into the library
        QStringList after;  // written after the scan
        QString add;        // relative to the base folder
        int rc;
        QString tree;
    } cases[] = {
        {"known folder: appended, not sorted", {"b.mf2"}, {"a.mf2"}, "materials/a.mf2", 0, "b,a"},
        {"known sub-folder", {"s/b.mf2"}, {"s/a.mf2"}, "materials/s/a.mf2", 0, "s/{b,a}"},
        {"new folder is scanned whole, in the given case",
         {"m.mf2"},
         {"New Folder/x.mf2", "New Folder/y.mf2"},
         "materials/New Folder/y.mf2",
         0,
         "m,New Folder/{x,y}"},
        {"new folders two deep", {}, {"New/Deep/x.mf2"}, "materials/New/Deep/x.mf2", 0, "New/{Deep/{x}}"},
        {"extension in other case", {}, {"X.MF2"}, "materials/X.MF2", 0, "X"},
        {"already there", {"a.mf2"}, {}, "materials/a.mf2", -1, "a"},
        {"already there in a sub-folder: the folder is not added again",
         {"s/a.mf2"},
         {},
         "materials/s/a.mf2",
         -1,
         "s/{a}"},
        {"outside the library", {}, {"../out.mf2"}, "out.mf2", -1, ""},
        {"in a sibling folder whose name starts with the library's",
         {},
         {"../materials2/x.mf2"},
         "materials2/x.mf2",
         -1,
         ""},
        {"missing file", {}, {}, "materials/none.mf2", -1, ""},
        {"a folder named like a material", {}, {"d.mf2/"}, "materials/d.mf2", -1, ""},
        {"another extension", {}, {"notes.txt"}, "materials/notes.txt", -1, ""},
    };
    // In the first case, b is scanned and a is added later; the tree reads "b,a" because an added
    // material is appended, not placed in sorted order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString lib = tmp.path() + QStringLiteral("/materials");
        ASSERT_TRUE(ParlaTest::WriteLibraryTree(lib, c.before));
        CMtrlMgr mgr;
        mgr.SetMtrlExt(QStringLiteral("mf2"));
        ASSERT_EQ(mgr.AddLib(lib), 0);
        ASSERT_TRUE(ParlaTest::WriteLibraryTree(lib, c.after));
        // AddMtrl returns 0 when the item was added and -1 otherwise. The expected tree shows that
        // a refused add leaves the library as it was.
        EXPECT_EQ(mgr.AddMtrl(tmp.path() + QLatin1Char('/') + c.add), c.rc);
        EXPECT_EQ(Dump(mgr.GetLib(0)), c.tree);
    }
}

TEST_F(MtrlMgr, AddingAMaterialTwiceIsLogged)
{
    Write({"a.mf2"});
    ASSERT_EQ(m_Mgr.AddLib(m_Lib), 0);
    // Capture starts after AddLib, so only what the second add logs is counted: exactly one line.
    LogCapture log;
    EXPECT_EQ(m_Mgr.AddMtrl(InLib("a.mf2")), -1);
    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 1);
    // Only the "Err: " start and the text at the end are checked; whatever the log writes between
    // them is not compared.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Err: ")));
    EXPECT_TRUE(
        lines[0].endsWith(QStringLiteral("NmMtrlMgr::CMtrlMgrItem::AddNormMtrl:: material already exists in reptory")))
        << lines[0].toStdString();
}

// With two libraries, a material goes to the one whose folder holds it, and GetLastLibDir reports
// the library added most recently.
TEST_F(MtrlMgr, MaterialGoesToTheLibraryHoldingIt)
{
    const QString second = m_Base + QStringLiteral("/second");
    ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Lib, {}));
    ASSERT_TRUE(ParlaTest::WriteLibraryTree(second, {}));
    ASSERT_EQ(m_Mgr.AddLib(m_Lib), 0);
    ASSERT_EQ(m_Mgr.AddLib(second), 0);
    EXPECT_EQ(m_Mgr.GetLastLibDir(), second);
    ASSERT_TRUE(ParlaTest::WriteLibraryTree(second, {"x.mf2"}));
    EXPECT_EQ(m_Mgr.AddMtrl(second + QStringLiteral("/x.mf2")), 0);
    EXPECT_EQ(Dump(m_Mgr.GetLib(0)), QString());
    EXPECT_EQ(Dump(m_Mgr.GetLib(1)), QStringLiteral("x"));
    // The manager-wide count sums over all libraries: 0 in the first plus 1 in the second.
    EXPECT_EQ(CMtrlMgrUtils::GetMgrTotalMtrlCount(&m_Mgr), 1);
}

TEST_F(MtrlMgr, RescansPickUpChangesOnDisk)
{
    Write({"s/a.mf2", "t/b.mf2"});
    ASSERT_EQ(m_Mgr.AddLib(m_Lib), 0);
    Write({"s/c.mf2", "s/new/d.mf2", "t/e.mf2"});

    // RefreshDir rescans only the folder s. That is why the new d, c and folder new show up there,
    // while e under t stays unseen until the full Refresh below.
    EXPECT_EQ(m_Mgr.RefreshDir(InLib("s")), 0);
    EXPECT_EQ(Dump(m_Mgr.GetLib(0)), QStringLiteral("s/{new/{d},a,c},t/{b}"));
    // A material's path, an unknown path and a folder outside every library all make RefreshDir
    // return -1.
    EXPECT_EQ(m_Mgr.RefreshDir(InLib("s/a")), -1); // a material
    EXPECT_EQ(m_Mgr.RefreshDir(InLib("unknown")), -1);
    EXPECT_EQ(m_Mgr.RefreshDir(m_Base + QStringLiteral("/materials2")), -1);

    EXPECT_EQ(m_Mgr.Refresh(), 0);
    EXPECT_EQ(Dump(m_Mgr.GetLib(0)), QStringLiteral("s/{new/{d},a,c},t/{b,e}"));
    // After the full refresh, the library holds five materials: a, c and d under s, plus b and e
    // under t. s alone holds three, and a single material counts as one.
    EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(m_Mgr.GetLib(0)), 5);
    EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(m_Mgr.FindItem(InLib("s"))), 3);
    EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(m_Mgr.FindItem(InLib("s/a"))), 1);

    // A manager without libraries fails every lookup and rescan. Its count is 0, as is the count
    // for a null manager.
    CMtrlMgr empty;
    EXPECT_EQ(empty.Refresh(), -1);
    EXPECT_EQ(empty.RefreshDir(m_Lib), -1);
    EXPECT_EQ(empty.AddMtrl(InLib("s/a.mf2")), -1);
    EXPECT_EQ(empty.FindItem(m_Lib), nullptr);
    EXPECT_EQ(CMtrlMgrUtils::GetMgrTotalMtrlCount(&empty), 0);
    EXPECT_EQ(CMtrlMgrUtils::GetMgrTotalMtrlCount(nullptr), 0);
}

TEST_F(MtrlMgr, MissingLibraryFolderGivesAnEmptyLibrary)
{
    // Adding a folder that does not exist still succeeds and gives a library with no children.
    EXPECT_EQ(m_Mgr.AddLib(m_Base + QStringLiteral("/nowhere")), 0);
    ASSERT_EQ(m_Mgr.GetLibCount(), 1);
    EXPECT_EQ(m_Mgr.GetLib(0)->GetChildCount(), 0);
}

// The first manager scans with extension mtf, so only b is loaded. The extension is then switched
// to mf2 without a rescan: the tree still shows b alone, c.mf2 is refused and d.mtf is added.
TEST_F(MtrlMgr, ItemsKeepTheExtensionTheyWereLoadedWith)
{
    Write({"a.mf2", "b.mtf"});
    CMtrlMgr mgr;
    mgr.SetMtrlExt(QStringLiteral("mtf"));
    ASSERT_EQ(mgr.AddLib(m_Lib), 0);
    mgr.SetMtrlExt(QStringLiteral("mf2"));
    EXPECT_EQ(Dump(mgr.GetLib(0)), QStringLiteral("b"));
    Write({"c.mf2", "d.mtf"});
    EXPECT_EQ(mgr.AddMtrl(InLib("c.mf2")), -1);
    EXPECT_EQ(mgr.AddMtrl(InLib("d.mtf")), 0);
}

TEST_F(MtrlMgr, LinksBackToAFolderAboveAreNotFollowed)
{
    // In this tree, up and c/deep/top point back at the library folder and me points at a itself,
    // so none is followed. b points at the sibling a, which is not above it, so b shows a's
    // material x.
    Write({"a/x.mf2", "a/up -> ..", "a/me -> .", "b -> a", "c/deep/top -> ../.."});
    ASSERT_EQ(m_Mgr.AddLib(m_Lib), 0);
    EXPECT_EQ(Dump(m_Mgr.GetLib(0)), QStringLiteral("a/{x},b/{x},c/{deep/{}}"));
    // The same file reached through a loop is not added a second time.
    EXPECT_EQ(m_Mgr.AddMtrl(InLib("a/up/a/x.mf2")), -1);
    // A full rescan meets the same loops and must build the same tree again.
    EXPECT_EQ(m_Mgr.Refresh(), 0);
    EXPECT_EQ(Dump(m_Mgr.GetLib(0)), QStringLiteral("a/{x},b/{x},c/{deep/{}}"));
}

TEST_F(MtrlMgr, UnreadableFolderFailsTheScanButKeepsTheRest)
{
    // Running as another user needs root, because folder permissions do not stop the owner of the
    // files.
    if (!ParlaTest::CanDropPrivileges())
        GTEST_SKIP() << "needs root to run a part as another user";
    Write({"a.mf2", "locked/x.mf2", "open/y.mf2"});
    // The temporary folder is opened so the other user can reach the library. Only locked is then
    // closed to everyone except its owner.
    ParlaTest::OpenFolderToEverybody(QFile::encodeName(m_Base).toStdString());
    const QByteArray locked = QFile::encodeName(InLib("locked"));
    ASSERT_EQ(chmod(locked.constData(), 0700), 0);
    const QString logPath = m_Base + QStringLiteral("/appdbg.log");

    // The lambda runs as another user and returns a different number for each step that went
    // wrong, so a nonzero code names the failing check; 0 means every check passed.
    const int rc = ParlaTest::RunUnprivileged([&]() -> int {
        if (g_DbgLogMain.OpenLogFile(QFile::encodeName(logPath).constData()) != 0)
            return 1;
        CMtrlMgr mgr;
        mgr.SetMtrlExt(QStringLiteral("mf2"));
        // AddLib reports -1 for the unreadable folder yet keeps the library, with locked empty and
        // the readable parts loaded.
        if (mgr.AddLib(m_Lib) != -1)
            return 2;
        if (mgr.GetLibCount() != 1 || Dump(mgr.GetLib(0)) != QStringLiteral("locked/{},open/{y},a"))
            return 3;
        // Rescanning only the locked folder returns 0, while a full Refresh returns -1 because it
        // meets the unreadable folder again.
        if (mgr.RefreshDir(InLib("locked")) != 0 || mgr.Refresh() != -1)
            return 4;
        // A new material in a folder that cannot be read is not in the tree, and says so.
        if (mgr.AddMtrl(InLib("locked/x.mf2")) != -1)
            return 5;
        CMtrlMgr whole;
        whole.SetMtrlExt(QStringLiteral("mf2"));
        // A library whose own folder cannot be read is still added, holds no children and makes
        // AddLib return -1.
        if (whole.AddLib(InLib("locked")) != -1 || whole.GetLibCount() != 1 || whole.GetLib(0)->GetChildCount() != 0)
            return 6;
        g_DbgLogMain.CloseLogFile();
        return 0;
    });
    // Permissions are restored before any check, so the temporary folder can be removed whatever
    // the result.
    chmod(locked.constData(), 0755);
    EXPECT_EQ(rc, 0);
    const QStringList lines = LogLines(logPath);
    ASSERT_FALSE(lines.isEmpty());
    // The first logged line must name the unreadable folder and the system's reason.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("NmMtrlMgr::CMtrlMgrItem::ScanDir:: cannot read folder(") +
                                  InLib("locked") + QStringLiteral("): Permission denied")))
        << lines[0].toStdString();
}

TEST_F(MtrlMgr, NewFolderThatFailsToLoadIsReportedAsAFailure)
{
    if (!ParlaTest::CanDropPrivileges())
        GTEST_SKIP() << "needs root to run a part as another user";
    Write({"a.mf2"});
    // The library is opened to everyone so the unprivileged user can write new entries into it
    // after the scan.
    ParlaTest::OpenFolderToEverybody(QFile::encodeName(m_Lib).toStdString());

    const int rc = ParlaTest::RunUnprivileged([&]() -> int {
        CMtrlMgr mgr;
        mgr.SetMtrlExt(QStringLiteral("mf2"));
        if (mgr.AddLib(m_Lib) != 0)
            return 1;
        // The material's folder appears after the scan and holds a folder nobody may read.
        if (!ParlaTest::WriteLibraryTree(m_Lib, {"New/x.mf2", "New/locked/"}))
            return 2;
        // Mode 0 makes New/locked unreadable even to the user who just created it.
        if (chmod(QFile::encodeName(InLib("New/locked")).constData(), 0) != 0)
            return 3;
        // Loading the new folder fails on New/locked, so AddMtrl returns -1 and the tree still
        // holds only a: New is not left half added.
        if (mgr.AddMtrl(InLib("New/x.mf2")) != -1)
            return 4;
        if (Dump(mgr.GetLib(0)) != QStringLiteral("a"))
            return 5;
        return 0;
    });
    chmod(QFile::encodeName(InLib("New/locked")).constData(), 0755);
    EXPECT_EQ(rc, 0);
}

// An item of a kind the tree never holds, to see the count leave it out.
class CFakeItem : public IMtrlMgrItem {
public:
    // Owns the children it is given and deletes them when it is destroyed, so only the root needs
    // to be a stack object.
    CFakeItem(int aType, std::vector<CFakeItem*> aChildren = {}) : m_Type(aType), m_Children(std::move(aChildren)) {}
    ~CFakeItem() override
    {
        for (CFakeItem* child : m_Children)
            delete child;
    }
    int GetItemType() override { return m_Type; }
    QString GetName() override { return {}; }
    QString GetPath() override { return {}; }
    int GetChildCount() override { return static_cast<int>(m_Children.size()); }
    IMtrlMgrItem* GetChild(int aPos) override { return m_Children.at(static_cast<size_t>(aPos)); }
    IMtrlMgrItem* GetParent() override { return nullptr; }

private:
    int m_Type;
    std::vector<CFakeItem*> m_Children;
};

TEST(MtrlMgrUtils, CountLeavesOutItemsOfUnknownTypeAndLogsThem)
{
    using namespace NmMtrlMgr;
    // The tree holds one material at the top, a folder with two materials, and an item of type 9
    // with one material inside. The count comes to 3 because the type-9 item and everything under
    // it are left out.
    CFakeItem lib(kItemType_Lib,
                  {new CFakeItem(kItemType_Mtrl),
                   new CFakeItem(kItemType_Dir, {new CFakeItem(kItemType_Mtrl), new CFakeItem(kItemType_Mtrl)}),
                   new CFakeItem(9, {new CFakeItem(kItemType_Mtrl)})});
    LogCapture log;
    EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(&lib), 3);
    // A null item counts as 0, and the one captured line shows that this call logs nothing.
    EXPECT_EQ(CMtrlMgrUtils::GetTotalMtrlCount(nullptr), 0);
    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(
        QStringLiteral("NmMtrlMgr::CMtrlMgrUtils::GetTotalMtrlCount:: Prog error: uncorrect itemType: 9")))
        << lines[0].toStdString();
}

} // namespace
