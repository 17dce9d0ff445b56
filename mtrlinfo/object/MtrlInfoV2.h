#pragma once
// The version-2 material object: loads a material's fixed file and the user's history beside
// it, saves and closes them, builds the material's paths and hands out its parts.
#include "foundation/files/FileLock.h"
#include "mtrlinfo/object/IMtrlInfoV2.h"
#include "mtrlinfo/container/MtrlInfoFixedV2.h"
#include "mtrlinfo/history/MtrlInfoHistV2.h"
#include "mtrlinfo/modify/MtrlInfoModifyV2.h"
#include "mtrlinfo/object/MtrlInfoPartsV2.h"

#include <string>

namespace NmMtrlInfoV2 {

class CIMtrlInfoV2 : public NmMtrlInfo::NmV2::IMtrlInfo {
public:
    CIMtrlInfoV2();
    ~CIMtrlInfoV2() override;
    CIMtrlInfoV2(const CIMtrlInfoV2&) = delete;
    CIMtrlInfoV2& operator=(const CIMtrlInfoV2&) = delete;

    NmMtrlInfo::NmV2::IMtrlInfoFixed* GetMtrlInfoFixed() override;
    NmMtrlInfo::NmV2::IMtrlInfoHist* GetMtrlInfoHist() override;
    NmMtrlInfo::NmV2::IMtrlInfoModify* GetMtrlInfoModify() override;
    bool IsMtrlLoaded() override;
    int SetHistFileExt(const char* aExt) override;
    int LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase) override;
    int CloseMtrl() override;
    int UpdateToMtrlFile() override;
    int ReloadMtrlFile() override;
    QString GetAudioFilePath() override;
    QString GetMtrlName() override;
    QString GetMtrlFileBase() override;
    bool IsMtrlOpenElsewhere() override { return m_Loaded && m_OpenElsewhere; }

    // The parts themselves, for the modification part that works on them.
    CMtrlInfoFixedV2* GetFixedPart() { return &m_Fixed; }
    CMtrlInfoHistV2* GetHistPart() { return &m_Hist; }

private:
    void LogHeldBack(const char* aWhat);
    int SaveParts();
    int LoadHist(const QString& aFixedPath, const QString& aAudioExt, int aDilgCount);
    // Completes the saves of this material that a kill or a failed rename left to their journals.
    void RecoverSaves(const std::string& aHistExt);

    std::string m_HistExt = "mha";
    std::string m_LoadedHistExt; // the one in the loaded history's name, which its saves keep
    bool m_Loaded = false;
    QString m_FixedBase;
    std::string m_HistBase;
    QString m_MtrlName;
    // The material file itself, links resolved, as found at the load: its lock and the
    // journals of its saves lie beside it, wherever the learner reaches it from.
    QString m_RealFixedPath;
    // Held while a material is loaded, so that another running copy does not write it.
    NmUtils::CFileLock m_Lock;
    bool m_OpenElsewhere = false;
    // The last save placed the material file, but its history is left to the journal.
    bool m_HistLeftToJournal = false;
    CMtrlInfoFixedV2 m_Fixed;
    CMtrlInfoHistV2 m_Hist;
    CIMtrlInfoFixedV2 m_IFixed;
    CIMtrlInfoHistV2 m_IHist;
    CMtrlInfoModifyV2 m_Modify;
};

// A new version-2 material object with nothing loaded; null when memory is short.
NmMtrlInfo::NmV2::IMtrlInfo* CreateMtrlInfoV2();

// aBase + "." + aExt; when no file of that name exists, a file in the same folder whose name
// differs only in case, since a stored extension may differ in case from the file on disk.
QString FindAudioFile(const QString& aBase, const QString& aExt);

} // namespace NmMtrlInfoV2
