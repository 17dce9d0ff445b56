// The global cache of the current setting object and its parts.
#include "foundation/setting/SettingCache.h"

#include "foundation/setting/Setting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SettingCache, KeepsEachPartUnderItsOwnName)
{
    std::unique_ptr<NmSetting::ISetting> setting(NmSetting::CreateSetting());
    ASSERT_NE(setting, nullptr);
    CacheGlobalSettings(setting.get());
    EXPECT_EQ(g_pSetting, setting.get());
    EXPECT_EQ(g_pSettingGlbl, setting->GetGlbl());
    EXPECT_EQ(g_pSettingExtn, setting->GetExtn());
    EXPECT_EQ(g_pSettingListen, setting->GetListen());
    EXPECT_EQ(g_pSettingImitate, setting->GetImitate());
    EXPECT_EQ(g_pSettingModify, setting->GetModify());
    ASSERT_EQ(g_pSettingMtrlMake, setting->GetMtrlMake());

    // The wizards change the creation settings through the cache.
    g_pSettingMtrlMake->SetRawStffDir("/home/u/Filme");
    EXPECT_STREQ(setting->GetMtrlMake()->GetRawStffDir(), "/home/u/Filme");

    CacheGlobalSettings(nullptr);
    EXPECT_EQ(g_pSetting, nullptr);
    EXPECT_EQ(g_pSettingGlbl, nullptr);
    EXPECT_EQ(g_pSettingMtrlMake, nullptr);
}

} // namespace
