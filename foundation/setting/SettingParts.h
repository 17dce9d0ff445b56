#pragma once
// The value-holding parts of the setting tree: global, script display, play control and
// creation. Each keeps its values in a field set and reads or writes one XML element.
#include "foundation/setting/Setting.h"
#include "foundation/setting/SettingFieldTable.h"

#include <string>

namespace NmSetting {

class CSettingGlbl : public ISettingGlbl {
public:
    CSettingGlbl();
    bool GetShowTips() const override { return m_Fields.GetBool(0); }
    int SetShowTips(bool aShow) override;

    void SetDefaults() { m_Fields.SetDefaults(); }
    // aElement may be null; ShowTips is then true.
    void LoadSettingFromFile(NmXml::CXmlElement aElement);
    void UpdateSettingToFile(const NmXml::CXmlElement& aElement) const { m_Fields.WriteTo(aElement); }

private:
    CSettingFieldSet m_Fields;
};

class CSettingDrawDilg : public ISettingDrawDilg {
public:
    CSettingDrawDilg();
    bool GetShowTarget() const override { return m_Fields.GetBool(kShowTarget); }
    int SetShowTarget(bool aShow) override;
    bool GetShowNative() const override { return m_Fields.GetBool(kShowNative); }
    int SetShowNative(bool aShow) override;

    void SetDefaults() { m_Fields.SetDefaults(); }
    // -1 when aElement is null.
    int LoadSettingFromFile(NmXml::CXmlElement aElement);
    int UpdateSettingToFile(NmXml::CXmlElement aElement) const;

private:
    enum { kShowTarget, kShowNative, kCount };
    CSettingFieldSet m_Fields;
};

namespace NmSettingPlayCtrl {

// Field order of the "PlayCtrl" element; the time variant stores the first four.
enum EnPlayCtrlField : int {
    kPlayCtrl_MtrlEnd,
    kPlayCtrl_PrgpEndOper,
    kPlayCtrl_PrgpMode,
    kPlayCtrl_PrgpRepeatTimes,
    kPlayCtrl_NxtDlgOper,
    kPlayCtrl_RepeatTimes,
    kPlayCtrl_IntervalBtwnDilgs,
    kPlayCtrl_CmpRltn,
    kPlayCtrl_CmpNum,
    kPlayCtrl_Count,
    kPlayCtrl_BaseCount = kPlayCtrl_NxtDlgOper,
};

extern const SSettingField g_PlayCtrlFields[kPlayCtrl_Count];
// Defaults of intensive listening (and of the time variant's first four fields) and of
// imitation, which plays each dialogue once without a pause.
extern const int g_ListenPlayCtrlDefaults[kPlayCtrl_Count];
extern const int g_ImitPlayCtrlDefaults[kPlayCtrl_Count];

// The common play-control operations over a field set, for either interface.
template <class TIntf>
class CSettingPlayCtrlFields : public TIntf {
public:
    EnMtrlEnd GetMtrlEnd() const override { return EnMtrlEnd(m_Fields.Get(kPlayCtrl_MtrlEnd)); }
    int SetMtrlEnd(EnMtrlEnd aValue) override { return Set(kPlayCtrl_MtrlEnd, aValue); }
    EnPrgpEndOper GetPrgpEndOper() const override { return EnPrgpEndOper(m_Fields.Get(kPlayCtrl_PrgpEndOper)); }
    int SetPrgpEndOper(EnPrgpEndOper aValue) override { return Set(kPlayCtrl_PrgpEndOper, aValue); }
    bool GetPrgpMode() const override { return m_Fields.GetBool(kPlayCtrl_PrgpMode); }
    int SetPrgpMode(bool aValue) override { return Set(kPlayCtrl_PrgpMode, aValue ? 1 : 0); }
    int GetPrgpRepeatTimes() const override { return m_Fields.Get(kPlayCtrl_PrgpRepeatTimes); }
    int SetPrgpRepeatTimes(int aValue) override { return Set(kPlayCtrl_PrgpRepeatTimes, aValue); }

    // -1 when aElement is null.
    int LoadSettingFromFile(NmXml::CXmlElement aElement) override
    {
        if (!aElement)
            return -1;
        m_Fields.ReadFrom(aElement);
        return 0;
    }
    int UpdateSettingToFile(NmXml::CXmlElement aElement) const override
    {
        if (!aElement)
            return -1;
        m_Fields.WriteTo(aElement);
        return 0;
    }
    void SetDefaults() { m_Fields.SetDefaults(); }

protected:
    CSettingPlayCtrlFields(const int* aDefaults, int aCount) : m_Fields(g_PlayCtrlFields, aDefaults, aCount) {}
    int Set(int aField, int aValue)
    {
        m_Fields.Set(aField, aValue);
        return 0;
    }

    CSettingFieldSet m_Fields;
};

class CSettingPlayCtrlTime : public CSettingPlayCtrlFields<ISettingPlayCtrlTime> {
public:
    CSettingPlayCtrlTime();
};

class CSettingPlayCtrlDilg : public CSettingPlayCtrlFields<ISettingPlayCtrlDilg> {
public:
    // aDefaults: g_ListenPlayCtrlDefaults or g_ImitPlayCtrlDefaults.
    explicit CSettingPlayCtrlDilg(const int* aDefaults);

    EnNxtDlgOper GetNxtDlgOper() const override { return EnNxtDlgOper(m_Fields.Get(kPlayCtrl_NxtDlgOper)); }
    int SetNxtDlgOper(EnNxtDlgOper aValue) override { return Set(kPlayCtrl_NxtDlgOper, aValue); }
    int GetRepeatTimes() const override { return m_Fields.Get(kPlayCtrl_RepeatTimes); }
    int SetRepeatTimes(int aValue) override { return Set(kPlayCtrl_RepeatTimes, aValue); }
    int GetIntervalBtwnDilgs() const override { return m_Fields.Get(kPlayCtrl_IntervalBtwnDilgs); }
    int SetIntervalBtwnDilgs(int aValue) override { return Set(kPlayCtrl_IntervalBtwnDilgs, aValue); }
    EnCmpRltn GetCmpRltn() const override { return EnCmpRltn(m_Fields.Get(kPlayCtrl_CmpRltn)); }
    int SetCmpRltn(EnCmpRltn aValue) override { return Set(kPlayCtrl_CmpRltn, aValue); }
    int GetCmpNum() const override { return m_Fields.Get(kPlayCtrl_CmpNum); }
    int SetCmpNum(int aValue) override { return Set(kPlayCtrl_CmpNum, aValue); }
};

} // namespace NmSettingPlayCtrl

class CSettingMtrlMake : public ISettingMtrlMake {
public:
    CSettingMtrlMake();
    EnAudioQ GetAudioQ() const override { return EnAudioQ(m_Fields.Get(0)); }
    int SetAudioQ(EnAudioQ aValue) override;
    const char* GetRawStffDir() const override { return m_RawStffDir.c_str(); }
    int SetRawStffDir(const char* aDir) override;

    void SetDefaults();
    // aElement may be null: AudioQ 3 and an empty folder.
    void LoadSettingFromFile(NmXml::CXmlElement aElement);
    void UpdateSettingToFile(const NmXml::CXmlElement& aElement) const;

private:
    CSettingFieldSet m_Fields;
    std::string m_RawStffDir;
};

} // namespace NmSetting
