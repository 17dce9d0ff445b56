#pragma once
// Makes a text material from a target-language and a native-language text subtitle file read
// by the text-subtitle engine: native lines move onto the target lines they overlap best and
// join them as dialogues.
#include "engines/api/TxtSubDllIntf.h"
#include "mtrlmake/sub2mtrl/SubToMtrlBase.h"

#include <vector>

namespace NmMtrlMake {

// Where the loaders come from: the engine wrapper, or a stand-in.
struct STxtSubLoaderFuncs {
    ITxtSubLoader* (*mCreate)();
    int (*mRelease)(ITxtSubLoader*);
};

class CTxtSubToMtrl : public CSubToMtrlBase {
public:
    CTxtSubToMtrl();
    explicit CTxtSubToMtrl(const STxtSubLoaderFuncs& aLoaderFuncs);
    ~CTxtSubToMtrl() override;
    CTxtSubToMtrl(const CTxtSubToMtrl&) = delete;
    CTxtSubToMtrl& operator=(const CTxtSubToMtrl&) = delete;

    int InitializeSubLoader() override;
    int ReleaseSubLoader() override;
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
    // The loaded file's item times; a warning names the file when cues were skipped or repaired.
    std::vector<SSubItemTime> LoadFileItemTimes(ITxtSubLoader* aLoader, const QString& aFile);
    // 0, or -1 when a text cannot be stored even cut to the limit. A warning names the file
    // whose texts were cut.
    int WriteDilgs(const QString& aTargetFile, const QString& aNativeFile);

    STxtSubLoaderFuncs m_LoaderFuncs;
    ITxtSubLoader* m_pTargetLoader = nullptr;
    ITxtSubLoader* m_pNativeLoader = nullptr;
    std::vector<SSubItemTime> m_TargetItems;
    std::vector<SSubItemTime> m_NativeItems;
    std::vector<STxtSubGroup> m_Groups;
    std::vector<STxtSubDilg> m_Dilgs;
    QString m_MediaFile;
};

} // namespace NmMtrlMake
