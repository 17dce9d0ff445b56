/*
 * Maps setting values to and from the texts of the setting file. The SEnumTexts tables turn an
 * enumeration value into its stored text and back. CSettingFieldSet keeps one int per table field,
 * with booleans and enumerations stored as ints too. It fills them from defaults, reads them from
 * child elements of an XML element and writes them back as child elements, choosing the conversion
 * by each field's kind.
 */
#include "foundation/setting/SettingFieldTable.h"

#include "foundation/setting/SettingEnums.h"
#include "foundation/xml/XmlText.h"

#include <cstdio>
#include <cstring>

namespace NmSetting {

namespace {

// Each array is indexed by the enumeration's value, so its order must follow the enumeration in
// SettingEnums.h.
const char* const kMtrlEndTexts[] = {"Single", "Lib", "Stop", "Dilg"};
const char* const kPrgpEndOperTexts[] = {"Replay", "Nxt", "Stop", "Dilg"};
const char* const kNxtDlgOperTexts[] = {"NxtDilg", "Pause", "Replay"};
const char* const kCmpRltnTexts[] = {">=", ">", "=", "<=", "<"};
const char* const kAudioQTexts[] = {"Best", "VeryGood", "Good", "Average", "Bad", "VeryBad", "Worst"};

// A text added to or missing from an array fails the build here, not at run time.
static_assert(sizeof kMtrlEndTexts / sizeof *kMtrlEndTexts == kMtrlEnd_Count);
static_assert(sizeof kPrgpEndOperTexts / sizeof *kPrgpEndOperTexts == kPrgpEndOper_Count);
static_assert(sizeof kNxtDlgOperTexts / sizeof *kNxtDlgOperTexts == kNxtDlgOper_Count);
static_assert(sizeof kCmpRltnTexts / sizeof *kCmpRltnTexts == kCmpRltn_Count);
static_assert(sizeof kAudioQTexts / sizeof *kAudioQTexts == kAudioQ_Count);

} // namespace

// The third member is what an unknown text reads as: an unrecognised audio quality such as "Great"
// loads as kAudioQ_Average.
const SEnumTexts g_MtrlEndTexts = {kMtrlEndTexts, kMtrlEnd_Count, kMtrlEnd_Single};
const SEnumTexts g_PrgpEndOperTexts = {kPrgpEndOperTexts, kPrgpEndOper_Count, kPrgpEndOper_Nxt};
const SEnumTexts g_NxtDlgOperTexts = {kNxtDlgOperTexts, kNxtDlgOper_Count, kNxtDlgOper_NxtDilg};
const SEnumTexts g_CmpRltnTexts = {kCmpRltnTexts, kCmpRltn_Count, kCmpRltn_GE};
const SEnumTexts g_AudioQTexts = {kAudioQTexts, kAudioQ_Count, kAudioQ_Average};

const char* EnumToText(const SEnumTexts& aTexts, int aValue)
{
    // Checking both ends catches negative values too. A value of 7 for audio quality gives "Err!",
    // which a later load reads back as the fallback.
    return aValue >= 0 && aValue < aTexts.m_Count ? aTexts.m_Texts[aValue] : "Err!";
}

int TextToEnum(const SEnumTexts& aTexts, const char* aText)
{
    // A null text ends the loop at once and gives the fallback.
    for (int i = 0; aText != nullptr && i < aTexts.m_Count; ++i) {
        if (std::strcmp(aText, aTexts.m_Texts[i]) == 0)
            return i;
    }
    return aTexts.m_Fallback;
}

// The count is clamped to kMaxFields, so a longer table never writes past m_Values; its fields
// beyond the ninth are ignored.
CSettingFieldSet::CSettingFieldSet(const SSettingField* aFields, const int* aDefaults, int aCount)
    : m_Fields(aFields), m_Defaults(aDefaults), m_Count(aCount < kMaxFields ? aCount : kMaxFields)
{
    SetDefaults();
}

void CSettingFieldSet::SetDefaults()
{
    for (int i = 0; i < m_Count; ++i)
        m_Values[i] = m_Defaults[i];
}

void CSettingFieldSet::ReadFrom(const NmXml::CXmlElement& aParent)
{
    for (int i = 0; i < m_Count; ++i) {
        const SSettingField& field = m_Fields[i];
        const char* text = aParent.FirstChildElement(field.m_Name).GetText();
        if (text == nullptr)
            continue;
        switch (field.m_Kind) {
        case kFieldKind_Bool:
            // Any stored boolean becomes exactly 0 or 1, which keeps GetBool and WriteTo
            // consistent.
            m_Values[i] = NmXml::TextToBool(text) ? 1 : 0;
            break;
        case kFieldKind_Int:
            m_Values[i] = NmXml::TextToInt(text);
            break;
        case kFieldKind_Enum:
            m_Values[i] = TextToEnum(*field.m_pEnum, text);
            break;
        }
    }
}

void CSettingFieldSet::WriteTo(const NmXml::CXmlElement& aParent) const
{
    for (int i = 0; i < m_Count; ++i) {
        const SSettingField& field = m_Fields[i];
        // Sixteen bytes hold any 32-bit "%d", the longest being "-2147483648" with its terminator.
        char number[16];
        // Starts at the buffer, so only the Int case needs to fill it; the other kinds point text
        // at a static string instead.
        const char* text = number;
        switch (field.m_Kind) {
        case kFieldKind_Bool:
            text = NmXml::BoolToText(m_Values[i] != 0);
            break;
        case kFieldKind_Int:
            std::snprintf(number, sizeof number, "%d", m_Values[i]);
            break;
        case kFieldKind_Enum:
            text = EnumToText(*field.m_pEnum, m_Values[i]);
            break;
        }
        AppendTextElement(aParent, field.m_Name, text);
    }
}

void AppendTextElement(const NmXml::CXmlElement& aParent, const char* aName, const char* aText)
{
    aParent.NewChildElement(aName).SetText(aText);
}

} // namespace NmSetting
