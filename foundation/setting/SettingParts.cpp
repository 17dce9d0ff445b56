/*
 * Defines the field tables and defaults of the value parts, and their loading and saving through
 * CSettingFieldSet. Each table pairs an element name with a kind and, for enums, a text table; its
 * defaults array is parallel, index for index. A part builds its field set from table, defaults
 * and count, so the index constants it uses must match the table order. CSettingMtrlMake also
 * keeps a free-text folder outside its field set, read and written as its own child element.
 */
#include "foundation/setting/SettingParts.h"

namespace NmSetting {

namespace {

// The count of 1 given in the constructor must match this table's single entry.
const SSettingField kGlblFields[] = {{"ShowTips", kFieldKind_Bool, nullptr}};
const int kGlblDefaults[] = {1};

const SSettingField kDrawDilgFields[] = {
    {"ShowTarget", kFieldKind_Bool, nullptr},
    {"ShowNative", kFieldKind_Bool, nullptr},
};
// Parallel to kDrawDilgFields; kShowTarget and kShowNative index both arrays.
const int kDrawDilgDefaults[] = {1, 1};

const SSettingField kMtrlMakeFields[] = {{"AudioQ", kFieldKind_Enum, &g_AudioQTexts}};
const int kMtrlMakeDefaults[] = {kAudioQ_Average};
const char* const kRawStffDirName = "RawStffDir";

} // namespace

CSettingGlbl::CSettingGlbl() : m_Fields(kGlblFields, kGlblDefaults, 1) {}

int CSettingGlbl::SetShowTips(bool aShow)
{
    m_Fields.SetBool(0, aShow);
    return 0;
}

void CSettingGlbl::LoadSettingFromFile(NmXml::CXmlElement aElement)
{
    // Set before reading so that a null element gives true instead of the value held before.
    m_Fields.SetBool(0, true);
    if (aElement)
        m_Fields.ReadFrom(aElement);
}

CSettingDrawDilg::CSettingDrawDilg() : m_Fields(kDrawDilgFields, kDrawDilgDefaults, kCount) {}

int CSettingDrawDilg::SetShowTarget(bool aShow)
{
    m_Fields.SetBool(kShowTarget, aShow);
    return 0;
}

int CSettingDrawDilg::SetShowNative(bool aShow)
{
    m_Fields.SetBool(kShowNative, aShow);
    return 0;
}

int CSettingDrawDilg::LoadSettingFromFile(NmXml::CXmlElement aElement)
{
    if (!aElement)
        return -1;
    m_Fields.ReadFrom(aElement);
    return 0;
}

int CSettingDrawDilg::UpdateSettingToFile(NmXml::CXmlElement aElement) const
{
    if (!aElement)
        return -1;
    m_Fields.WriteTo(aElement);
    return 0;
}

namespace NmSettingPlayCtrl {

// Order must match EnPlayCtrlField, since the getters and both defaults arrays index by those
// values.
const SSettingField g_PlayCtrlFields[kPlayCtrl_Count] = {
    {"MtrlEnd", kFieldKind_Enum, &g_MtrlEndTexts},
    {"PrgpEndOper", kFieldKind_Enum, &g_PrgpEndOperTexts},
    {"PrgpMode", kFieldKind_Bool, nullptr},
    {"PrgpRepeatTimes", kFieldKind_Int, nullptr},
    {"NxtDlgOper", kFieldKind_Enum, &g_NxtDlgOperTexts},
    {"RepeatTimes", kFieldKind_Int, nullptr},
    {"IntervalBtwnDilgs", kFieldKind_Int, nullptr},
    {"CmpRltn", kFieldKind_Enum, &g_CmpRltnTexts},
    {"CmpNum", kFieldKind_Int, nullptr},
};

// The listening and imitation arrays differ only at RepeatTimes and IntervalBtwnDilgs (2 and 1
// against 1 and 0).
const int g_ListenPlayCtrlDefaults[kPlayCtrl_Count] = {
    kMtrlEnd_Dilg, kPrgpEndOper_Nxt, 1, 1, kNxtDlgOper_NxtDilg, 2, 1, kCmpRltn_GE, 0,
};

const int g_ImitPlayCtrlDefaults[kPlayCtrl_Count] = {
    kMtrlEnd_Dilg, kPrgpEndOper_Nxt, 1, 1, kNxtDlgOper_NxtDilg, 1, 0, kCmpRltn_GE, 0,
};

// kPlayCtrl_BaseCount is 4, so the time variant reads and writes only MtrlEnd through
// PrgpRepeatTimes.
CSettingPlayCtrlTime::CSettingPlayCtrlTime() : CSettingPlayCtrlFields(g_ListenPlayCtrlDefaults, kPlayCtrl_BaseCount) {}

// aDefaults must hold kPlayCtrl_Count, that is nine, entries.
CSettingPlayCtrlDilg::CSettingPlayCtrlDilg(const int* aDefaults) : CSettingPlayCtrlFields(aDefaults, kPlayCtrl_Count) {}

} // namespace NmSettingPlayCtrl

CSettingMtrlMake::CSettingMtrlMake() : m_Fields(kMtrlMakeFields, kMtrlMakeDefaults, 1) {}

int CSettingMtrlMake::SetAudioQ(EnAudioQ aValue)
{
    m_Fields.Set(0, aValue);
    return 0;
}

int CSettingMtrlMake::SetRawStffDir(const char* aDir)
{
    m_RawStffDir = aDir != nullptr ? aDir : "";
    return 0;
}

void CSettingMtrlMake::SetDefaults()
{
    m_Fields.SetDefaults();
    m_RawStffDir.clear();
}

void CSettingMtrlMake::LoadSettingFromFile(NmXml::CXmlElement aElement)
{
    // A null element resets both the field and the folder.
    if (!aElement) {
        SetDefaults();
        return;
    }
    // An "AudioQ" without a text gives the default rather than keeping the value.
    const NmXml::CXmlElement audioQ = aElement.FirstChildElement(kMtrlMakeFields[0].m_Name);
    // Set before ReadFrom so that an empty "AudioQ" ends at the default.
    if (audioQ && audioQ.GetText() == nullptr)
        m_Fields.Set(0, kAudioQ_Average);
    m_Fields.ReadFrom(aElement);

    const NmXml::CXmlElement dir = aElement.FirstChildElement(kRawStffDirName);
    // A missing folder element clears the folder, but an element with no text keeps the folder
    // already held.
    if (!dir)
        m_RawStffDir.clear();
    else if (const char* text = dir.GetText())
        m_RawStffDir = text;
}

void CSettingMtrlMake::UpdateSettingToFile(const NmXml::CXmlElement& aElement) const
{
    m_Fields.WriteTo(aElement);
    // The folder element is written even when the folder is empty.
    AppendTextElement(aElement, kRawStffDirName, m_RawStffDir.c_str());
}

} // namespace NmSetting
