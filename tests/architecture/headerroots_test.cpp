// The compiler itself keeps the include rules: a small tree built on cmake/ParlaModules.cmake
// compiles a module's include of its own headers and of the modules it links, and fails on any
// other module's header.
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using ParlaTest::RunTool;
using ParlaTest::ToolResult;

// Module rows get a source file and go through parla_module; Headers rows are a parla_module with
// Head.h alone and nothing to compile; Engine rows go through parla_engine with an OUTPUT named
// after the module.
enum class EnKind { Module, Headers, Engine };

// One module of the small tree; its source includes its own header "<folder>/Head.h" and, when
// given, one more header.
struct SModuleCase {
    EnKind kind;
    const char* name;
    const char* folder;
    // deps is a single module name written after DEPS, or empty; includes is the extra header, or
    // empty for none; compiles is the outcome the build of the module's target must have.
    const char* deps;
    const char* includes;
    bool compiles;
};

// Each row becomes one folder in the tree. For example, "stray" links low but includes mid/Head.h,
// and mid is not reachable from stray, so the compiler must report mid/Head.h as missing. "two" is
// an engine including a module header with no DEPS at all, so it fails the same way.
const SModuleCase kCases[] = {
    {EnKind::Module, "low", "low", "", "", true},
    {EnKind::Module, "mid", "mid", "low", "low/Head.h", true},
    {EnKind::Module, "top", "top", "mid", "low/Head.h", true}, // through mid's link to low
    {EnKind::Module, "stray", "stray", "low", "mid/Head.h", false},
    // A folder holding a module of its own: the parent's headers are not the child's.
    {EnKind::Module, "parent", "parent", "", "parent/child/Head.h", false},
    {EnKind::Module, "child", "parent/child", "", "parent/Head.h", false},
    {EnKind::Headers, "engine_api", "engines/api", "", "", true},
    {EnKind::Engine, "one", "engines/one", "", "engines/api/Head.h", true},
    {EnKind::Engine, "two", "engines/two", "", "low/Head.h", false},
};

class CSmallTree {
public:
    // Source and build folders both sit inside the temporary directory, so each tree starts empty
    // and is removed with its CSmallTree.
    CSmallTree() : m_Source(m_Dir.path() + QStringLiteral("/src")), m_Build(m_Dir.path() + QStringLiteral("/build")) {}

    bool IsValid() const { return m_Dir.isValid(); }

    void Write(const QString& aPath, const QString& aText)
    {
        const QString path = m_Source + QLatin1Char('/') + aPath;
        QDir().mkpath(QFileInfo(path).path());
        // ASSERT_TRUE here returns from Write only, not from the test, though the test is still
        // marked failed.
        ASSERT_TRUE(ParlaTest::WriteAll(path, aText.toUtf8())) << path.toStdString();
    }

    // The root list: the project, the options every target links, the helpers under test and
    // the module folders.
    void WriteRoot(const QStringList& aFolders)
    {
        // PARLA_SOURCE_DIR is pasted into the literal, so it must end in a slash for the include
        // path to be right.
        QString text = QStringLiteral("cmake_minimum_required(VERSION 3.25)\n"
                                      "project(HeaderRoots LANGUAGES CXX)\n"
                                      "add_library(parla_options INTERFACE)\n"
                                      "set(PARLA_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)\n"
                                      "include(" PARLA_SOURCE_DIR "cmake/ParlaModules.cmake)\n");
        for (const QString& folder : aFolders)
            text += QStringLiteral("add_subdirectory(%1)\n").arg(folder);
        Write(QStringLiteral("CMakeLists.txt"), text);
    }

    // aMore goes after the fixed arguments, e.g. -DPARLA_UNITY=ON. A second call reuses the same
    // build folder and its cache.
    ToolResult Configure(const QStringList& aMore = {}) const
    {
        return RunTool(QStringLiteral(PARLA_CMAKE_COMMAND),
                       QStringList{QStringLiteral("-S"), m_Source, QStringLiteral("-B"), m_Build, QStringLiteral("-G"),
                                   QStringLiteral(PARLA_CMAKE_GENERATOR),
                                   QStringLiteral("-DCMAKE_MAKE_PROGRAM=" PARLA_CMAKE_MAKE_PROGRAM),
                                   QStringLiteral("-DCMAKE_CXX_COMPILER=" PARLA_CXX_COMPILER)} +
                           aMore);
    }

    ToolResult Build(const QString& aTarget) const
    {
        return RunTool(QStringLiteral(PARLA_CMAKE_COMMAND),
                       {QStringLiteral("--build"), m_Build, QStringLiteral("--target"), aTarget});
    }

private:
    QTemporaryDir m_Dir;
    QString m_Source;
    QString m_Build;
};

// Both streams are searched, so the compiler's message is found whichever one the build tool used.
std::string Output(const ToolResult& aRun) { return (aRun.out + aRun.err).toStdString(); }

// This is the wording in GCC's form, e.g. MissingHeader("mid/Head.h") gives "fatal error:
// mid/Head.h: No such file or directory", so a failing row is matched to its own header and not to
// some other error.
std::string MissingHeader(const char* aInclude)
{
    return std::string("fatal error: ") + aInclude + ": No such file or directory";
}

// The table's modules, then a subfolder made a module of its own: at the next configure its
// headers leave its parent's include folder, though the files stay where they were.
TEST(HeaderRoots, AModuleCompilesAgainstTheHeadersOfWhatItLinksOnly)
{
    CSmallTree tree;
    ASSERT_TRUE(tree.IsValid());
    QStringList folders;
    for (const SModuleCase& c : kCases) {
        const QString folder = QString::fromUtf8(c.folder);
        const QString name = QString::fromUtf8(c.name);
        folders << folder;
        tree.Write(folder + QStringLiteral("/Head.h"), QStringLiteral("#pragma once\n"));
        QString list;
        // A headers-only module has no DEPS and no source of its own.
        if (c.kind == EnKind::Headers) {
            list = QStringLiteral("parla_module(NAME %1 SOURCES Head.h)\n").arg(name);
        } else {
            const QString source = name + QStringLiteral(".cpp");
            // The first include names the module's own header by its folder path, so "child"
            // includes "parent/child/Head.h".
            QString text = QStringLiteral("#include \"%1/Head.h\"\n").arg(folder);
            if (*c.includes)
                text += QStringLiteral("#include \"%1\"\n").arg(QString::fromUtf8(c.includes));
            text += QStringLiteral("int %1() { return 0; }\n").arg(name);
            tree.Write(folder + QLatin1Char('/') + source, text);
            // For "top" this writes "parla_module(NAME top DEPS mid SOURCES Head.h top.cpp)". For
            // "one" it writes "parla_engine(NAME one OUTPUT one DEPS  SOURCES Head.h one.cpp)",
            // with DEPS left empty.
            list = QStringLiteral("%1(NAME %2 %3DEPS %4 SOURCES Head.h %5)\n")
                       .arg(c.kind == EnKind::Engine ? QStringLiteral("parla_engine") : QStringLiteral("parla_module"),
                            name,
                            c.kind == EnKind::Engine ? QStringLiteral("OUTPUT ") + name + QLatin1Char(' ') : QString(),
                            QString::fromUtf8(c.deps), source);
        }
        tree.Write(folder + QStringLiteral("/CMakeLists.txt"), list);
    }
    // While inner is no module, outer lists inner/Head.h among its own sources, so that header
    // belongs to outer, and user, which links outer, can include it.
    tree.Write(QStringLiteral("outer/Head.h"), QStringLiteral("#pragma once\n"));
    tree.Write(QStringLiteral("outer/inner/Head.h"), QStringLiteral("#pragma once\n"));
    tree.Write(QStringLiteral("outer/outer.cpp"), QStringLiteral("#include \"outer/Head.h\"\n"));
    tree.Write(QStringLiteral("outer/CMakeLists.txt"),
               QStringLiteral("parla_module(NAME outer SOURCES Head.h inner/Head.h outer.cpp)\n"));
    tree.Write(QStringLiteral("user/user.cpp"), QStringLiteral("#include \"outer/inner/Head.h\"\n"));
    tree.Write(QStringLiteral("user/CMakeLists.txt"), QStringLiteral("parla_module(NAME user DEPS outer "
                                                                     "SOURCES user.cpp)\n"));
    folders << QStringLiteral("outer") << QStringLiteral("user");
    tree.WriteRoot(folders);
    ToolResult run = tree.Configure();
    ASSERT_EQ(run.exitCode, 0) << Output(run);

    for (const SModuleCase& c : kCases) {
        // The headers-only row has no source and is not built on its own.
        if (c.kind == EnKind::Headers)
            continue;
        SCOPED_TRACE(std::string(c.name) + " includes \"" + c.includes + "\"");
        const ToolResult built = tree.Build(QString::fromUtf8(c.name));
        if (c.compiles) {
            EXPECT_EQ(built.exitCode, 0) << Output(built);
        } else {
            EXPECT_NE(built.exitCode, 0);
            // A failing row must fail on the header it names; c.includes is never empty in those
            // rows.
            EXPECT_NE(Output(built).find(MissingHeader(c.includes)), std::string::npos) << Output(built);
        }
    }
    // This is the baseline: user compiles while inner's header still belongs to outer.
    run = tree.Build(QStringLiteral("user"));
    ASSERT_EQ(run.exitCode, 0) << Output(run);

    // inner becomes a module of its own, outer no longer lists inner/Head.h, and user's DEPS stay
    // outer alone.
    tree.Write(QStringLiteral("outer/inner/inner.cpp"), QStringLiteral("#include \"outer/inner/Head.h\"\n"));
    tree.Write(QStringLiteral("outer/inner/CMakeLists.txt"),
               QStringLiteral("parla_module(NAME inner SOURCES Head.h inner.cpp)\n"));
    tree.Write(QStringLiteral("outer/CMakeLists.txt"), QStringLiteral("parla_module(NAME outer SOURCES Head.h "
                                                                      "outer.cpp)\nadd_subdirectory(inner)\n"));
    // Reconfiguring the same build folder must move the header out of outer's include folder, even
    // though the file never moved.
    run = tree.Configure();
    ASSERT_EQ(run.exitCode, 0) << Output(run);
    run = tree.Build(QStringLiteral("user"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(Output(run).find(MissingHeader("outer/inner/Head.h")), std::string::npos) << Output(run);
}

// Two sources of one module that both name a constant kWhere: compiled as one batch, they clash
// unless each holds it in its FILE_LOCAL namespace; compiled one by one, they never clash.
TEST(HeaderRoots, SourcesOfOneBatchKeepTheirFileLocalNames)
{
    struct SCase {
        bool batched;
        bool fileLocal;
        bool compiles;
    };
    // Only a batched build without FILE_LOCAL has both constants in one translation unit's
    // anonymous namespace, so it is the only case that must fail.
    const SCase cases[] = {
        {true, true, true},
        {true, false, false},
        {false, true, true},
        {false, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.batched ? "batched" : "one by one") + (c.fileLocal ? ", FILE_LOCAL" : ""));
        CSmallTree tree;
        ASSERT_TRUE(tree.IsValid());
        for (int n = 1; n <= 2; ++n) {
            // For n = 1 with FILE_LOCAL, the source reads "namespace { namespace FILE_LOCAL {
            // constexpr int kWhere = 1; } } int Where1() { return FILE_LOCAL::kWhere; }". The
            // passing batched case relies on FILE_LOCAL naming a different namespace in each
            // source.
            const QString where = c.fileLocal ? QStringLiteral("FILE_LOCAL::kWhere") : QStringLiteral("kWhere");
            QString text = QStringLiteral("constexpr int kWhere = %1;\n").arg(n);
            if (c.fileLocal)
                text = QStringLiteral("namespace FILE_LOCAL {\n") + text + QStringLiteral("}\n");
            text = QStringLiteral("namespace {\n") + text +
                   QStringLiteral("}\nint Where%1() { return %2; }\n").arg(n).arg(where);
            tree.Write(QStringLiteral("batch/s%1.cpp").arg(n), text);
        }
        tree.Write(QStringLiteral("batch/CMakeLists.txt"),
                   QStringLiteral("parla_module(NAME batch SOURCES s1.cpp s2.cpp)\n"));
        tree.WriteRoot({QStringLiteral("batch")});
        // A fresh tree per case keeps the PARLA_UNITY value from being carried over in a cached
        // build folder.
        ToolResult run =
            tree.Configure({c.batched ? QStringLiteral("-DPARLA_UNITY=ON") : QStringLiteral("-DPARLA_UNITY=OFF")});
        ASSERT_EQ(run.exitCode, 0) << Output(run);
        run = tree.Build(QStringLiteral("batch"));
        // In the failing case only the compiler's "redefinition" message is checked, not the exit
        // code.
        if (c.compiles)
            EXPECT_EQ(run.exitCode, 0) << Output(run);
        else
            EXPECT_NE(Output(run).find("redefinition"), std::string::npos) << Output(run);
    }
}

} // namespace
