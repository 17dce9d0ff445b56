// Every module includes only itself and the modules it depends on (as its CMakeLists.txt
// declares them), and benchmarks and the shared test helpers include no test folder's headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SModule {
    std::string name;
    std::string folder;            // relative to the source root, no trailing "/"
    std::vector<std::string> deps; // as declared; names that are no module are ignored
};

// Each line reads "name|folder|dep1,dep2", e.g. "high|high|mid,low" gives deps {mid, low}. Lines
// without a second field are skipped, and empty entries such as those in ",," are dropped. A file
// that cannot be opened yields an empty list.
std::vector<SModule> ReadModuleMap(const fs::path& file)
{
    std::vector<SModule> modules;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        SModule m;
        std::string deps;
        if (!std::getline(fields, m.name, '|') || !std::getline(fields, m.folder, '|'))
            continue;
        std::getline(fields, deps, '|');
        std::stringstream list(deps);
        for (std::string dep; std::getline(list, dep, ',');)
            if (!dep.empty())
                m.deps.push_back(dep);
        modules.push_back(m);
    }
    return modules;
}

class CIncludeRules {
public:
    // m_ByName points into m_Modules, which is never changed after this, so the pointers stay
    // valid. For duplicate names, the later module wins in the map.
    explicit CIncludeRules(std::vector<SModule> aModules) : m_Modules(std::move(aModules))
    {
        for (const SModule& m : m_Modules)
            m_ByName[m.name] = &m;
    }

    // The module whose folder holds the path: the deepest one, since a subfolder can be a
    // module of its own inside its parent's folder.
    const SModule* Owner(const std::string& aPath) const
    {
        // The trailing "/" keeps folder "low" from matching "lowx/a.h". For "low/sub/c.cpp", both
        // low and lowsub match, and lowsub wins as the longer folder. A path like "Local.h"
        // matches nothing and gets null.
        const SModule* best = nullptr;
        for (const SModule& m : m_Modules) {
            const std::string prefix = m.folder + "/";
            if (aPath.compare(0, prefix.size(), prefix) == 0 && (!best || m.folder.size() > best->folder.size()))
                best = &m;
        }
        return best;
    }

    // This is a depth-first walk over the declared deps, taken transitively. A module may always
    // use itself, since its own name is popped first. Names with no module, such as "Qt6::Core",
    // are pushed but add nothing. The seen set stops cycles. So high reaches lib through mid.
    bool MayUse(const SModule& aUser, const SModule& aUsed) const
    {
        std::set<std::string> seen;
        std::vector<std::string> todo{aUser.name};
        while (!todo.empty()) {
            const std::string name = todo.back();
            todo.pop_back();
            if (name == aUsed.name)
                return true;
            if (!seen.insert(name).second)
                continue;
            const auto it = m_ByName.find(name);
            if (it != m_ByName.end())
                todo.insert(todo.end(), it->second->deps.begin(), it->second->deps.end());
        }
        return false;
    }

    const std::vector<SModule>& Modules() const { return m_Modules; }

private:
    std::vector<SModule> m_Modules;
    std::map<std::string, const SModule*> m_ByName;
};

std::vector<std::string> QuotedIncludes(const fs::path& aFile)
{
    // Only quoted includes are taken, with spaces allowed around "#", as in "  #  include".
    // Angle-bracket includes never match.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    std::ifstream in(aFile);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include))
            found.push_back(m[1]);
    return found;
}

bool IsSource(const fs::path& p)
{
    const std::string ext = p.extension().string();
    // Other extensions are never scanned.
    return ext == ".cpp" || ext == ".h";
}

// An engine is loaded at run time and shares nothing with the program but the interface
// headers; besides those it may use only the helpers library the engines link.
bool EngineMayUse(const SModule& aEngine, const SModule& aUsed)
{
    // rfind(…, 0) == 0 is a starts-with test. Non-engine users always pass. The interface and
    // helper folders are themselves under "engines/", so they count as engines too.
    const bool isEngine = aEngine.folder.rfind("engines/", 0) == 0;
    return !isEngine || &aEngine == &aUsed || aUsed.folder == "engines/api" || aUsed.folder == "engines/common";
}

std::string Rel(const fs::path& aRoot, const fs::path& aFile) { return fs::relative(aFile, aRoot).generic_string(); }

// One line per broken rule: "file: includes "path" (module), which module does not depend on".
std::vector<std::string> CheckTree(const fs::path& aRoot, const CIncludeRules& aRules)
{
    std::vector<std::string> broken;
    std::set<std::string> checked;
    for (const SModule& module : aRules.Modules()) {
        const fs::path folder = aRoot / module.folder;
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            const std::string file = Rel(aRoot, entry.path());
            const SModule* owner = aRules.Owner(file);
            // A file inside a nested module's folder is also walked for the parent, but it is
            // checked only for its deepest owner.
            if (owner != &module || !checked.insert(file).second)
                continue;
            for (const std::string& inc : QuotedIncludes(entry.path())) {
                // Include paths are taken from the source root. One that lands in no module folder
                // is not checked at all.
                const SModule* used = aRules.Owner(inc);
                // The dependency rule is tested first, and the engine rule only when it passes, so
                // each include yields at most one line.
                if (used && !aRules.MayUse(module, *used))
                    broken.push_back(file + ": includes \"" + inc + "\" (" + used->name + "), which " + module.name +
                                     " does not depend on");
                else if (used && !EngineMayUse(module, *used))
                    broken.push_back(file + ": includes \"" + inc + "\" (" + used->name + "), which the engine " +
                                     module.name + " may not use");
            }
        }
    }
    // Benchmarks and the shared helpers may use tests/support only, never a test folder.
    for (const char* shared : {"benchmarks", "tests/support"}) {
        const fs::path folder = aRoot / shared;
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            for (const std::string& inc : QuotedIncludes(entry.path()))
                if (inc.rfind("tests/", 0) == 0 && inc.rfind("tests/support/", 0) != 0)
                    broken.push_back(Rel(aRoot, entry.path()) + ": includes the test folder header \"" + inc + "\"");
        }
    }
    // Sorting makes the result independent of directory iteration order, so it can equal a fixed
    // list.
    std::sort(broken.begin(), broken.end());
    return broken;
}

void WriteFile(const fs::path& aPath, const std::string& aText)
{
    fs::create_directories(aPath.parent_path());
    std::ofstream(aPath) << aText;
}

TEST(IncludeRules, TheSourceTreeKeepsThem)
{
    const CIncludeRules rules(ReadModuleMap(PARLA_MODULE_MAP));
    // An empty list, which an unreadable map file gives, would otherwise pass with nothing
    // checked.
    ASSERT_GE(rules.Modules().size(), 5u) << "module map " << PARLA_MODULE_MAP << " is missing or short";
    const std::vector<std::string> broken = CheckTree(PARLA_SOURCE_DIR, rules);
    for (const std::string& line : broken)
        ADD_FAILURE() << line;
}

// A small tree with one include of each kind shows that every wrong one is found and no right
// one is.
TEST(IncludeRules, EveryWrongIncludeOfASmallTreeIsFound)
{
    // The process id keeps concurrent runs apart, and remove_all clears anything a previous run
    // left.
    const fs::path root = fs::temp_directory_path() / ("parla_include_rules_" + std::to_string(::getpid()));
    fs::remove_all(root);
    WriteFile(root / "low/x.h", "#pragma once\n");
    // The angle include <vector> is never looked at. Only high/z.h breaks the rule.
    WriteFile(root / "low/b.cpp", "#include \"low/x.h\"\n#include \"high/z.h\"\n#include <vector>\n");
    WriteFile(root / "low/sub/c.cpp", "#include \"low/sub/c.h\"\n#include \"low/x.h\"\n");
    // lib/w.h is allowed through mid. Folders lib, mid and other are never created, so they are
    // not walked, but they still own include paths.
    WriteFile(root / "high/z.h", "#pragma once\n#include \"low/x.h\"\n#include \"lib/w.h\"\n");
    // "Local.h" has no owner. low/sub/c.h belongs to lowsub, which high declares, so only
    // other/y.h is reported.
    WriteFile(root / "high/a.cpp", "  #  include \"other/y.h\"\n#include \"Local.h\"\n#include \"low/sub/c.h\"\n");
    WriteFile(root / "benchmarks/x_bench.cpp", "#include \"tests/engines/h.h\"\n#include \"tests/support/T.h\"\n");
    WriteFile(root / "tests/support/T.h", "#include \"tests/support/U.h\"\n");
    // api, common and its own header are allowed. low/x.h passes the dependency rule but breaks
    // the engine rule.
    WriteFile(root / "engines/one/e.cpp", "#include \"engines/api/i.h\"\n#include \"engines/common/u.h\"\n"
                                          "#include \"engines/one/e.h\"\n#include \"low/x.h\"\n");
    // common does not declare one, so this line gets the dependency message, not the engine one.
    WriteFile(root / "engines/common/u.cpp", "#include \"engines/api/i.h\"\n#include \"engines/one/e.h\"\n");

    const CIncludeRules rules({{"low", "low", {}},
                               {"lowsub", "low/sub", {}},
                               {"lib", "lib", {}},
                               {"mid", "mid", {"lib"}},
                               {"high", "high", {"mid", "low", "lowsub", "Qt6::Core"}},
                               {"other", "other", {}},
                               {"api", "engines/api", {}},
                               {"common", "engines/common", {"api"}},
                               {"one", "engines/one", {"api", "common", "low"}}});
    // These entries are in sorted order, to match the order CheckTree returns.
    const std::vector<std::string> expected = {
        "benchmarks/x_bench.cpp: includes the test folder header \"tests/engines/h.h\"",
        "engines/common/u.cpp: includes \"engines/one/e.h\" (one), which common does not depend on",
        "engines/one/e.cpp: includes \"low/x.h\" (low), which the engine one may not use",
        "high/a.cpp: includes \"other/y.h\" (other), which high does not depend on",
        "low/b.cpp: includes \"high/z.h\" (high), which low does not depend on",
        "low/sub/c.cpp: includes \"low/x.h\" (low), which lowsub does not depend on",
    };
    EXPECT_EQ(CheckTree(root, rules), expected);
    fs::remove_all(root);
}

} // namespace
