#pragma once
// The current setting object and its parts, kept in globals for code that has no frame to
// receive them from (the creation wizards read g_pSettingMtrlMake).

namespace NmSetting {
class ISetting;
class ISettingGlbl;
class ISettingExtn;
class ISettingListen;
class ISettingImitate;
class ISettingModify;
class ISettingMtrlMake;
} // namespace NmSetting

// Null until CacheGlobalSettings; owned by the main window.
extern NmSetting::ISetting* g_pSetting;
extern NmSetting::ISettingGlbl* g_pSettingGlbl;
extern NmSetting::ISettingExtn* g_pSettingExtn;
extern NmSetting::ISettingListen* g_pSettingListen;
extern NmSetting::ISettingImitate* g_pSettingImitate;
extern NmSetting::ISettingModify* g_pSettingModify;
extern NmSetting::ISettingMtrlMake* g_pSettingMtrlMake;

// Keeps aSetting and the parts it hands out; null empties the cache.
void CacheGlobalSettings(NmSetting::ISetting* aSetting);
