#pragma once
// The program-wide material object: facades that forward every operation unchanged to the
// version-2 object and its modification part. The fixed and history parts are the version-2
// object's own, handed out as they are.
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "mtrlinfo/object/IMtrlInfoV2.h"

#include <memory>

namespace NmMtrlInfo {

class CIMtrlInfo : public IMtrlInfo {
public:
    // Takes ownership of aV2 (not null).
    explicit CIMtrlInfo(NmV2::IMtrlInfo* aV2);
    ~CIMtrlInfo() override;
    CIMtrlInfo(const CIMtrlInfo&) = delete;
    CIMtrlInfo& operator=(const CIMtrlInfo&) = delete;

    IMtrlInfoFixed* GetMtrlInfoFixed() override;
    IMtrlInfoHist* GetMtrlInfoHist() override;
    IMtrlInfoModify* GetMtrlInfoModify() override;
    bool IsMtrlLoaded() override;
    int SetHistFileExt(const char* aExt) override;
    int LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase) override;
    int CloseMtrl() override;
    int UpdateToMtrlFile() override;
    int ReloadMtrlFile() override;
    QString GetAudioFilePath() override;
    QString GetMtrlName() override;
    QString GetMtrlFileBase() override;
    bool IsMtrlOpenElsewhere() override;

private:
    std::unique_ptr<NmV2::IMtrlInfo> m_pV2;
    CIMtrlInfoModify m_Modify;
};

class CIMtrlInfoGlbl : public IMtrlInfoGlbl {
public:
    QString GetFixedFileExt() override;
};

} // namespace NmMtrlInfo
