#pragma once
// Fixtures of the creation wizard tests that drive the real engines: the engines and settings the
// wizards run with and a folder for the suite's input files, made once per suite; and, for a
// wizard that makes materials, an empty library per test.
#include "foundation/setting/Setting.h"
#include "foundation/setting/SettingCache.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/WizardDriver.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ParlaTest {

// A suite's own SetUpTestSuite calls this one first and stops on its fatal failure.
class CreationEnginesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(SetUpCreationEngines());
        s_Setting.reset(NmSetting::CreateSetting());
        CacheGlobalSettings(s_Setting.get());
        s_Dir = new QTemporaryDir();
    }
    static void TearDownTestSuite()
    {
        delete s_Dir;
        s_Dir = nullptr;
        CacheGlobalSettings(nullptr);
        s_Setting.reset();
        TearDownCreationEngines();
    }

    static inline std::unique_ptr<NmSetting::ISetting> s_Setting;
    static inline QTemporaryDir* s_Dir = nullptr;
};

class CreationWizardTest : public CreationEnginesTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Lib.isValid());
        m_Mgr.SetMtrlExt("mf2");
        m_Mgr.AddLib(m_Lib.path());
    }

    QTemporaryDir m_Lib;
    NmMtrlMgr::CMtrlMgr m_Mgr;
};

} // namespace ParlaTest
