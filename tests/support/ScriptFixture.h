#pragma once
// The fixture the script pane tests share: an application with the hotkey table and five
// difficulty colours for the suite, and the material a test opens.
#include "support/ScriptMtrl.h"

#include <gtest/gtest.h>

#include <memory>

namespace ParlaTest {

class CScriptFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    std::unique_ptr<CTestMtrl> m_Mtrl;
};

} // namespace ParlaTest
