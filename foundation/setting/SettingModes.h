#pragma once
// The mode parts of the setting tree. A mode base reads and writes the "DrawDilg" and
// "PlayCtrl" children of its section; the mode part on top of it takes a failed section
// back to its defaults.
#include "foundation/setting/SettingParts.h"

namespace NmSetting {

class CSettingModeTimeBase {
public:
    CSettingModeTimeBase() = default;
    // -1 when "DrawDilg" or "PlayCtrl" is missing (both are tried).
    virtual int LoadSettingFromFile(NmXml::CXmlElement aSection);
    virtual int UpdateSettingToFile(NmXml::CXmlElement aSection) const;
    virtual ~CSettingModeTimeBase() = default;

protected:
    CSettingDrawDilg m_DrawDilg;
    NmSettingPlayCtrl::CSettingPlayCtrlTime m_PlayCtrl;
};

class CSettingModeDilgBase {
public:
    explicit CSettingModeDilgBase(const int* aPlayCtrlDefaults) : m_PlayCtrl(aPlayCtrlDefaults) {}
    virtual int LoadSettingFromFile(NmXml::CXmlElement aSection);
    virtual int UpdateSettingToFile(NmXml::CXmlElement aSection) const;
    virtual ~CSettingModeDilgBase() = default;

protected:
    CSettingDrawDilg m_DrawDilg;
    NmSettingPlayCtrl::CSettingPlayCtrlDilg m_PlayCtrl;
};

class CSettingModeModiBase {
public:
    CSettingModeModiBase() = default;
    // -1 when "DrawDilg" is missing.
    virtual int LoadSettingFromFile(NmXml::CXmlElement aSection);
    virtual int UpdateSettingToFile(NmXml::CXmlElement aSection) const;
    virtual ~CSettingModeModiBase() = default;

protected:
    CSettingDrawDilg m_DrawDilg;
};

class CSettingExtn : public CSettingModeTimeBase, public ISettingExtn {
public:
    ISettingDrawDilg* GetDrawDilg() override { return &m_DrawDilg; }
    NmSettingPlayCtrl::ISettingPlayCtrlTime* GetPlayCtrl() override { return &m_PlayCtrl; }
    bool GetUnsavedFlag() const override { return m_UnsavedFlag; }
    int SetUnsavedFlag(bool aValue) override;

    // A null section leaves the values as they are.
    int LoadSettingFromFile(NmXml::CXmlElement aSection) override;
    int UpdateSettingToFile(NmXml::CXmlElement aSection) const override;
    void SetDefaults();

private:
    bool m_UnsavedFlag = false;
};

// Intensive listening and imitation share their shape; only the names they log under and
// the play-control defaults differ.
class CSettingModeDilg : public CSettingModeDilgBase {
public:
    CSettingModeDilg(const int* aPlayCtrlDefaults, const char* aLoadLogName, const char* aUpdateLogName);
    int LoadSettingFromFile(NmXml::CXmlElement aSection) override;
    int UpdateSettingToFile(NmXml::CXmlElement aSection) const override;
    void SetDefaults();

private:
    const char* m_LoadLogName;
    const char* m_UpdateLogName;
};

class CSettingIntnLstn : public CSettingModeDilg, public ISettingListen {
public:
    CSettingIntnLstn();
    ISettingDrawDilg* GetDrawDilg() override { return &m_DrawDilg; }
    NmSettingPlayCtrl::ISettingPlayCtrlDilg* GetPlayCtrl() override { return &m_PlayCtrl; }
};

class CSettingImitate : public CSettingModeDilg, public ISettingImitate {
public:
    CSettingImitate();
    ISettingDrawDilg* GetDrawDilg() override { return &m_DrawDilg; }
    NmSettingPlayCtrl::ISettingPlayCtrlDilg* GetPlayCtrl() override { return &m_PlayCtrl; }
};

class CSettingModify : public CSettingModeModiBase, public ISettingModify {
public:
    ISettingDrawDilg* GetDrawDilg() override { return &m_DrawDilg; }
    bool GetUnsavedFlag() const override { return m_UnsavedFlag; }
    int SetUnsavedFlag(bool aValue) override;

    // Both columns are shown after every load, whatever the section holds.
    int LoadSettingFromFile(NmXml::CXmlElement aSection) override;
    int UpdateSettingToFile(NmXml::CXmlElement aSection) const override;
    void SetDefaults();

private:
    bool m_UnsavedFlag = false;
};

} // namespace NmSetting
