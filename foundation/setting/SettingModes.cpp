/*
 * Implements loading and saving for the mode sections, each holding a "DrawDilg" child and, except
 * for modification, a "PlayCtrl" child. The anonymous helpers find or create the child, pass it to
 * the part, and log under the caller's name when the part returns nonzero. The mode bases only
 * report -1; the concrete modes add a section-level log line and, on a failed load, put the
 * section back to its defaults. On load, a null section is -1 from a base but 0 from the concrete
 * modes, which then keep their values.
 */
#include "foundation/setting/SettingModes.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmSetting {

namespace {

const char* const kDrawDilgName = "DrawDilg";
const char* const kPlayCtrlName = "PlayCtrl";

// A missing child arrives as a null element, which the parts reject with -1; true only when the
// part returns 0.
template <class TPart>
bool LoadChild(const NmXml::CXmlElement& aSection, const char* aChildName, TPart& aPart, const char* aLogName,
               const char* aError)
{
    if (aPart.LoadSettingFromFile(aSection.FirstChildElement(aChildName)) == 0)
        return true;
    DBG_LOG_AS(aLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 2, "%s", aError);
    return false;
}

// True only when the part returns 0; otherwise aError is logged under aLogName.
template <class TPart>
bool UpdateChild(const NmXml::CXmlElement& aSection, const char* aChildName, const TPart& aPart, const char* aLogName,
                 const char* aError)
{
    if (aPart.UpdateSettingToFile(aSection.NewChildElement(aChildName)) == 0)
        return true;
    DBG_LOG_AS(aLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 2, "%s", aError);
    return false;
}

template <class TPlayCtrl>
int LoadDrawAndPlay(NmXml::CXmlElement aSection, CSettingDrawDilg& aDraw, TPlayCtrl& aPlay, const char* aLogName)
{
    if (!aSection)
        return -1;
    // Both children are tried even when the first fails, so each failure is logged; e.g. with
    // "DrawDilg" missing, "PlayCtrl" is still read and the result is -1.
    const bool drawOk = LoadChild(aSection, kDrawDilgName, aDraw, aLogName, "load draw dilg error!\n");
    const bool playOk = LoadChild(aSection, kPlayCtrlName, aPlay, aLogName, "load play ctrl error!\n");
    return drawOk && playOk ? 0 : -1;
}

template <class TPlayCtrl>
int UpdateDrawAndPlay(NmXml::CXmlElement aSection, const CSettingDrawDilg& aDraw, const TPlayCtrl& aPlay,
                      const char* aLogName)
{
    if (!aSection)
        return -1;
    // As with loading, "PlayCtrl" is still written when "DrawDilg" fails.
    const bool drawOk = UpdateChild(aSection, kDrawDilgName, aDraw, aLogName, "Update draw dilg err!\n");
    const bool playOk = UpdateChild(aSection, kPlayCtrlName, aPlay, aLogName, "Update play ctrl err!\n");
    return drawOk && playOk ? 0 : -1;
}

void LogSectionLoadError(const char* aLogName)
{
    DBG_LOG_AS(aLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 1, "load mode base setting error!\n");
}

void LogSectionUpdateError(const char* aLogName)
{
    DBG_LOG_AS(aLogName, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Setting, 1, "update mode base setting error!\n");
}

} // namespace

// Mode bases.

int CSettingModeTimeBase::LoadSettingFromFile(NmXml::CXmlElement aSection)
{
    return LoadDrawAndPlay(aSection, m_DrawDilg, m_PlayCtrl, DBG_FUNC_NAME);
}

int CSettingModeTimeBase::UpdateSettingToFile(NmXml::CXmlElement aSection) const
{
    return UpdateDrawAndPlay(aSection, m_DrawDilg, m_PlayCtrl, DBG_FUNC_NAME);
}

int CSettingModeDilgBase::LoadSettingFromFile(NmXml::CXmlElement aSection)
{
    return LoadDrawAndPlay(aSection, m_DrawDilg, m_PlayCtrl, DBG_FUNC_NAME);
}

int CSettingModeDilgBase::UpdateSettingToFile(NmXml::CXmlElement aSection) const
{
    return UpdateDrawAndPlay(aSection, m_DrawDilg, m_PlayCtrl, DBG_FUNC_NAME);
}

int CSettingModeModiBase::LoadSettingFromFile(NmXml::CXmlElement aSection)
{
    if (!aSection)
        return -1;
    // Modification has no play control, so only "DrawDilg" decides the result.
    return LoadChild(aSection, kDrawDilgName, m_DrawDilg, DBG_FUNC_NAME, "load draw dilg error!\n") ? 0 : -1;
}

int CSettingModeModiBase::UpdateSettingToFile(NmXml::CXmlElement aSection) const
{
    if (!aSection)
        return -1;
    return UpdateChild(aSection, kDrawDilgName, m_DrawDilg, DBG_FUNC_NAME, "Update draw dilg err!\n") ? 0 : -1;
}

// Extensive listening.

int CSettingExtn::SetUnsavedFlag(bool aValue)
{
    // Always succeeds; neither loading nor saving clears the flag, only SetDefaults does.
    m_UnsavedFlag = aValue;
    return 0;
}

void CSettingExtn::SetDefaults()
{
    m_DrawDilg.SetDefaults();
    m_PlayCtrl.SetDefaults();
    // Resetting the section also clears the unsaved flag.
    m_UnsavedFlag = false;
}

int CSettingExtn::LoadSettingFromFile(NmXml::CXmlElement aSection)
{
    // A missing section is not an error: the values stay as they are, normally the defaults
    // LoadFromSettingFile set just before.
    if (!aSection)
        return 0;
    if (CSettingModeTimeBase::LoadSettingFromFile(aSection) == 0)
        return 0;
    LogSectionLoadError(DBG_FUNC_NAME);
    // Both children are reset even if one loaded; e.g. a good "DrawDilg" with a missing "PlayCtrl"
    // loses the values just read.
    SetDefaults();
    return -1;
}

int CSettingExtn::UpdateSettingToFile(NmXml::CXmlElement aSection) const
{
    // No null check here: the base returns -1 for a null section, and this then logs it.
    if (CSettingModeTimeBase::UpdateSettingToFile(aSection) == 0)
        return 0;
    LogSectionUpdateError(DBG_FUNC_NAME);
    return -1;
}

// Intensive listening and imitation.

CSettingModeDilg::CSettingModeDilg(const int* aPlayCtrlDefaults, const char* aLoadLogName, const char* aUpdateLogName)
    : CSettingModeDilgBase(aPlayCtrlDefaults), m_LoadLogName(aLoadLogName), m_UpdateLogName(aUpdateLogName)
{}

void CSettingModeDilg::SetDefaults()
{
    m_DrawDilg.SetDefaults();
    m_PlayCtrl.SetDefaults();
}

int CSettingModeDilg::LoadSettingFromFile(NmXml::CXmlElement aSection)
{
    if (!aSection)
        return 0;
    if (CSettingModeDilgBase::LoadSettingFromFile(aSection) == 0)
        return 0;
    // Logged under the name the concrete class passed to the constructor, not under this shared
    // class.
    LogSectionLoadError(m_LoadLogName);
    SetDefaults();
    return -1;
}

int CSettingModeDilg::UpdateSettingToFile(NmXml::CXmlElement aSection) const
{
    if (CSettingModeDilgBase::UpdateSettingToFile(aSection) == 0)
        return 0;
    LogSectionUpdateError(m_UpdateLogName);
    return -1;
}

// Listening gets g_ListenPlayCtrlDefaults; imitation below gets g_ImitPlayCtrlDefaults.
CSettingIntnLstn::CSettingIntnLstn()
    : CSettingModeDilg(NmSettingPlayCtrl::g_ListenPlayCtrlDefaults, "NmSetting::CSettingIntnLstn::LoadSettingFromFile",
                       "NmSetting::CSettingIntnLstn::UpdateSettingToFile")
{}

CSettingImitate::CSettingImitate()
    : CSettingModeDilg(NmSettingPlayCtrl::g_ImitPlayCtrlDefaults, "NmSetting::CSettingImitate::LoadSettingFromFile",
                       "NmSetting::CSettingImitate::UpdateSettingToFile")
{}

// Modification.

int CSettingModify::SetUnsavedFlag(bool aValue)
{
    m_UnsavedFlag = aValue;
    return 0;
}

void CSettingModify::SetDefaults()
{
    m_DrawDilg.SetDefaults();
    m_UnsavedFlag = false;
}

int CSettingModify::LoadSettingFromFile(NmXml::CXmlElement aSection)
{
    int result = 0;
    // With a null section the base is never called and result stays 0; on failure only the draw
    // part is reset and the unsaved flag is kept.
    if (aSection && CSettingModeModiBase::LoadSettingFromFile(aSection) != 0) {
        LogSectionLoadError(DBG_FUNC_NAME);
        m_DrawDilg.SetDefaults();
        result = -1;
    }
    // The editor always shows both columns.
    m_DrawDilg.SetShowTarget(true);
    m_DrawDilg.SetShowNative(true);
    return result;
}

int CSettingModify::UpdateSettingToFile(NmXml::CXmlElement aSection) const
{
    if (CSettingModeModiBase::UpdateSettingToFile(aSection) == 0)
        return 0;
    LogSectionUpdateError(DBG_FUNC_NAME);
    return -1;
}

} // namespace NmSetting
