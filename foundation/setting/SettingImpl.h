/*
 * CSetting implements ISetting by owning one part object per XML section together with the file
 * path they are loaded from and saved to. Each Get accessor returns a pointer into this object, so
 * that pointer is valid only as long as the CSetting lives.
 */
#pragma once
// The setting tree and its file.
#include "foundation/setting/Setting.h"
#include "foundation/setting/SettingModes.h"

#include <string>

namespace NmSetting {

class CSetting : public ISetting {
public:
    CSetting() = default;

    int LoadFromSettingFile(const char* aPath) override;
    int UpdateToSettingFile() override;
    ISettingGlbl* GetGlbl() override { return &m_Glbl; }
    ISettingExtn* GetExtn() override { return &m_Extn; }
    ISettingListen* GetListen() override { return &m_Listen; }
    ISettingImitate* GetImitate() override { return &m_Imitate; }
    ISettingModify* GetModify() override { return &m_Modify; }
    ISettingMtrlMake* GetMtrlMake() override { return &m_MtrlMake; }
    ~CSetting() override = default;

private:
    void SetDefaults();
    void LoadSections(const NmXml::CXmlDocument& aDoc);
    // False when the document could not be built.
    bool BuildDocument(NmXml::CXmlDocument& aDoc) const;

    // Empty until LoadFromSettingFile is called; UpdateToSettingFile refuses to save while it
    // stays empty.
    std::string m_SettingFileName;
    CSettingGlbl m_Glbl;
    CSettingExtn m_Extn;
    // The listening part is a CSettingIntnLstn, handed out as ISettingListen.
    CSettingIntnLstn m_Listen;
    CSettingImitate m_Imitate;
    CSettingModify m_Modify;
    CSettingMtrlMake m_MtrlMake;
};

} // namespace NmSetting
