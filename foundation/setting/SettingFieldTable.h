#pragma once
// The setting values of one XML element, driven by a table of their element names and
// kinds: defaults, reading and writing are the same loop for every part.
#include "foundation/xml/XmlDocument.h"

namespace NmSetting {

enum EnFieldKind : int { kFieldKind_Bool, kFieldKind_Int, kFieldKind_Enum };

// The texts of an enumeration in the file, indexed by value, and what any other text
// reads as.
struct SEnumTexts {
    const char* const* m_Texts;
    int m_Count;
    int m_Fallback;
};

struct SSettingField {
    const char* m_Name; // element name
    EnFieldKind m_Kind;
    const SEnumTexts* m_pEnum; // kFieldKind_Enum only
};

extern const SEnumTexts g_MtrlEndTexts;
extern const SEnumTexts g_PrgpEndOperTexts;
extern const SEnumTexts g_NxtDlgOperTexts;
extern const SEnumTexts g_CmpRltnTexts;
extern const SEnumTexts g_AudioQTexts;

// The text a value is stored as; "Err!" outside the table.
const char* EnumToText(const SEnumTexts& aTexts, int aValue);
// Compares exactly, case included; any other text gives the fallback.
int TextToEnum(const SEnumTexts& aTexts, const char* aText);

// The values of the fields aFields[0..aCount-1], with aDefaults in the same order.
class CSettingFieldSet {
public:
    static const int kMaxFields = 9;

    CSettingFieldSet(const SSettingField* aFields, const int* aDefaults, int aCount);

    void SetDefaults();
    int Get(int aField) const { return m_Values[aField]; }
    void Set(int aField, int aValue) { m_Values[aField] = aValue; }
    bool GetBool(int aField) const { return m_Values[aField] != 0; }
    void SetBool(int aField, bool aValue) { m_Values[aField] = aValue ? 1 : 0; }

    // Reads the child of each field's name; a field whose element is missing or holds no
    // text keeps its value.
    void ReadFrom(const NmXml::CXmlElement& aParent);
    // Appends one child per field, in table order.
    void WriteTo(const NmXml::CXmlElement& aParent) const;

private:
    const SSettingField* m_Fields;
    const int* m_Defaults;
    int m_Count;
    int m_Values[kMaxFields];
};

// Appends <aName>aText</aName> to aParent.
void AppendTextElement(const NmXml::CXmlElement& aParent, const char* aName, const char* aText);

} // namespace NmSetting
