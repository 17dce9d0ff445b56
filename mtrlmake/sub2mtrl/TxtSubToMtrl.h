#pragma once
// Makes a text material from a target-language and a native-language text subtitle file read
// by the text-subtitle engine: native lines move onto the target lines they overlap best and
// join them as dialogues.
#include "engines/api/TxtSubDllIntf.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlmake/sub2mtrl/ISubToMtrl.h"
#include "mtrlmake/sub2mtrl/SubItemTypes.h"

#include <memory>
#include <vector>

namespace NmMtrlMake {

// Where the loaders come from: the engine wrapper, or a stand-in.
struct STxtSubLoaderFuncs {
    ITxtSubLoader* (*mCreate)();
    int (*mRelease)(ITxtSubLoader*);
};

class CTxtSubToMtrl : public ISubToMtrl {
public:
    CTxtSubToMtrl();
    explicit CTxtSubToMtrl(const STxtSubLoaderFuncs& aLoaderFuncs);
    ~CTxtSubToMtrl() override;
    CTxtSubToMtrl(const CTxtSubToMtrl&) = delete;
    CTxtSubToMtrl& operator=(const CTxtSubToMtrl&) = delete;

    int InitializeSubLoader() override;
    int ReleaseSubLoader() override;
    int SetOutDir(const QString& aOutDir) override;
    int SetAudioExt(const QString& aAudioExt) override;
    // Does nothing: text materials come from two files.
    int MakeMtrl1Sub(const QString& aVobSubPathNoExt, int aTargetLang, int aNativeLang, const QString& aMtrlName,
                     QString* aError) override;
    int MakeMtrl2Sub(const QString& aTargetFile, const QString& aNativeFile, const QString& aMtrlName,
                     QString* aError) override;
    int SetMediaFile(const QString& aMediaFile) override;

    // The dialogues of the last make call, in material order.
    const std::vector<STxtSubDilg>& Dilgs() const { return m_Dilgs; }

private:
    void Clear();
    // 0, or the loader's code.
    int LoadFile(ITxtSubLoader* aLoader, const QString& aFile);
    static std::vector<SSubItemTime> LoadItemTimes(ITxtSubLoader* aLoader);
    void WriteDilgs();
    int Fail(QString* aError, const QString& aText, const char* aFormat, const char* aArg = nullptr);

    STxtSubLoaderFuncs m_LoaderFuncs;
    ITxtSubLoader* m_pTargetLoader = nullptr;
    ITxtSubLoader* m_pNativeLoader = nullptr;
    std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> m_pMtrlInfoCreate;
    NmMtrlInfo::IMtrlInfoCreateFixed* m_pMtrlInfoCreateFixed = nullptr;
    std::vector<SSubItemTime> m_TargetItems;
    std::vector<SSubItemTime> m_NativeItems;
    std::vector<STxtSubGroup> m_Groups;
    std::vector<STxtSubDilg> m_Dilgs;
    QString m_OutDir;
    QString m_AudioExt;
    QString m_MediaFile;
};

} // namespace NmMtrlMake
