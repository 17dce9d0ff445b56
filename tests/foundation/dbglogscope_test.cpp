// The log call that names its own function: the name read from the compiler's signature, and
// the lines it writes, byte for byte as the hand-named call wrote them.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "foundation/dbglog/DbgLog.h"
#include "support/Tools.h"

namespace {

TEST(DbgLogScope, NameIsTheQualifiedFunctionWithoutTypesOrArguments)
{
    struct SCase {
        const char* signature; // as GCC writes __PRETTY_FUNCTION__
        const char* name;
    };
    const SCase cases[] = {
        {"int main()", "main"},
        {"void UIMain::TFormMain::Open_LoadMtrl(const QString&)", "UIMain::TFormMain::Open_LoadMtrl"},
        {"NmA::CFoo::CFoo()", "NmA::CFoo::CFoo"},
        {"NmA::CFoo::~CFoo()", "NmA::CFoo::~CFoo"},
        {"int NmA::{anonymous}::Free(int)", "NmA::Free"},
        {"int NmA::{anonymous}::FILE_LOCAL::Free(int)", "NmA::Free"},
        {"int NmA::{anonymous}::unity_6276099fc52cde39498c018c2de3be25::Free(int)", "NmA::Free"},
        {"int NmA::unity_62760::Free(int)", "NmA::unity_62760::Free"},
        {"void NmA::CFoo::Bar(const std::vector<int>&) const", "NmA::CFoo::Bar"},
        {"static int* NmA::CFoo::Baz(int (*)(int))", "NmA::CFoo::Baz"},
        {"std::pair<int, int> NmA::CFoo::Pair()", "NmA::CFoo::Pair"},
        {"void NmA::CFoo::Tm(T) [with T = double]", "NmA::CFoo::Tm"},
        {"NmA::CFoo::Bar(const std::vector<int>&) const::<lambda(int)>", "NmA::CFoo::Bar"},
        {"NmA::CFoo::Bar()::<lambda()>::<lambda(int)>", "NmA::CFoo::Bar"},
        {"bool NmA::CFoo::operator()(int)", "NmA::CFoo::operator()"},
        {"void NmA::CBox<int, char>::Put(int)", "NmA::CBox<int, char>::Put"},
    };
    for (const SCase& c : cases)
        EXPECT_STREQ(NmDbg::CDbgScope(c.signature).Text(), c.name) << c.signature;
}

class CLogger {
public:
    void Run()
    {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "bad index %d!\n", 5);
        auto inLambda = [] { DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_Main, 0, "done\n"); };
        inLambda();
        // A helper that logs for its caller takes the caller's name.
        Helper(DBG_FUNC_NAME);
    }

private:
    static void Helper(const char* aCaller)
    {
        DBG_LOG_AS(aCaller, NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_Main, 0, "%s\n", "helper");
    }
};

TEST(DbgLogScope, LinesCarryTheEnclosingFunctionsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("appdbg.log")).toStdString();
    ASSERT_EQ(g_DbgLogMain.OpenLogFile(path.c_str()), 0);
    CLogger().Run();
    g_DbgLogMain.CloseLogFile();
    const std::string log = ParlaTest::ReadAll(QString::fromStdString(path)).toStdString();
    EXPECT_NE(log.find("Err: \tCLogger::Run:: bad index 5!\n"
                       "CLogger::Run:: done\n"
                       "CLogger::Run:: helper\n"),
              std::string::npos)
        << log;
}

// A message's arguments may be costly to build (a name put together, a text formatted): below
// the category's minimum level, or outside the categories, they are not evaluated at all.
TEST(DbgLogScope, ArgumentsAreBuiltOnlyForAMessageThatIsWritten)
{
    struct SCase {
        int level;
        int category;
        int built;
    };
    const SCase cases[] = {
        {NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, 0}, // its minimum is 1
        {NmDbg::kDbgLvl_Trace, NmDbg::kDbgCat_DisplayAudio, 1},
        {NmDbg::kDbgLvl_Error, NmDbg::kDbgCatCount, 0},
        {NmDbg::kDbgLvl_Error, -1, 0},
        {NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_Main, 1},
    };
    for (const SCase& c : cases) {
        int built = 0;
        const auto arg = [&built] { return ++built; };
        DBG_LOG(c.level, c.category, 0, "%d\n", arg());
        EXPECT_EQ(built, c.built) << c.level << " " << c.category;
        built = 0;
        DBG_LOG_AS((++built, "Named"), c.level, c.category, 0, "\n");
        EXPECT_EQ(built, c.built) << c.level << " " << c.category;
    }
}

} // namespace
