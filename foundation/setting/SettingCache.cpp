/*
 * Fills the process-wide setting pointers. CacheGlobalSettings takes every part from the one
 * object it is given, so the parts always belong to the same tree as g_pSetting.
 */
#include "foundation/setting/SettingCache.h"

#include "foundation/setting/Setting.h"

NmSetting::ISetting* g_pSetting = nullptr;
NmSetting::ISettingGlbl* g_pSettingGlbl = nullptr;
NmSetting::ISettingExtn* g_pSettingExtn = nullptr;
NmSetting::ISettingListen* g_pSettingListen = nullptr;
NmSetting::ISettingImitate* g_pSettingImitate = nullptr;
NmSetting::ISettingModify* g_pSettingModify = nullptr;
NmSetting::ISettingMtrlMake* g_pSettingMtrlMake = nullptr;

void CacheGlobalSettings(NmSetting::ISetting* aSetting)
{
    // This is stored even when null, so a null argument clears every global at once; nothing here
    // deletes the old object.
    g_pSetting = aSetting;
    // The factory gives null when memory is short; the parts are then unknown, not garbage.
    g_pSettingGlbl = aSetting != nullptr ? aSetting->GetGlbl() : nullptr;
    g_pSettingExtn = aSetting != nullptr ? aSetting->GetExtn() : nullptr;
    g_pSettingListen = aSetting != nullptr ? aSetting->GetListen() : nullptr;
    g_pSettingImitate = aSetting != nullptr ? aSetting->GetImitate() : nullptr;
    g_pSettingModify = aSetting != nullptr ? aSetting->GetModify() : nullptr;
    g_pSettingMtrlMake = aSetting != nullptr ? aSetting->GetMtrlMake() : nullptr;
}
