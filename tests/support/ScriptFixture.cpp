/*
 * Once per suite, creates the application if none exists yet, then sets up the hotkey table and
 * five difficulty colours.
 */
#include "support/ScriptFixture.h"

#include "foundation/app/DiffColor.h"
#include "foundation/app/HotKeyTable.h"

#include <QApplication>

namespace ParlaTest {

void CScriptFixture::SetUpTestSuite()
{
    // These are static because QApplication keeps references to argc and argv for as long as it
    // lives. The application is never deleted, so later suites reuse it.
    static int argc = 1;
    static char name[] = "script_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
    g_HotKeyTable.Init();
    InitDiffColors(5);
}

} // namespace ParlaTest
