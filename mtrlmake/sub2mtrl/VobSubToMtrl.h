#pragma once
// Makes a VobSub material from one VobSub file carrying both languages as two of its streams:
// native pictures pair with the target pictures they overlap best, and the raw sub-picture
// packets go into the material unchanged.
#include "engines/api/VobSubDllIntf.h"
#include "mtrlmake/sub2mtrl/SubToMtrlBase.h"

#include <vector>

namespace NmMtrlMake {

class CVobSubToMtrl : public CSubToMtrlBase {
public:
    // Where the loader comes from: the engine wrapper, or a stand-in.
    using FnCreateVobSubLoader = IVobSubLoader* (*)();

    CVobSubToMtrl();
    explicit CVobSubToMtrl(FnCreateVobSubLoader aCreateLoader);
    ~CVobSubToMtrl() override;
    CVobSubToMtrl(const CVobSubToMtrl&) = delete;
    CVobSubToMtrl& operator=(const CVobSubToMtrl&) = delete;

    int InitializeSubLoader() override;
    int ReleaseSubLoader() override;
    int MakeMtrl1Sub(const QString& aVobSubPathNoExt, int aTargetLang, int aNativeLang, const QString& aMtrlName,
                     QString* aError) override;
    // Does nothing: VobSub materials come from one file.
    int MakeMtrl2Sub(const QString& aTargetFile, const QString& aNativeFile, const QString& aMtrlName,
                     QString* aError) override;

    // The dialogues of the last make call, in material order.
    const std::vector<SVobSubDilg>& Dilgs() const { return m_Dilgs; }

private:
    void Clear();
    // The selected stream's item times; none for a negative index or a stream that cannot be
    // selected. The items the ".sub" has no picture for are added to *aLost.
    std::vector<SSubItemTime> LoadLangItemTimes(int aLang, int* aLost);
    void WriteHdr(int aTargetLang, int aNativeLang);
    void WritePalette();
    void WriteDilgs(int aTargetLang, int aNativeLang);

    FnCreateVobSubLoader m_CreateLoader;
    IVobSubLoader* m_pIVobSubLoader = nullptr;
    std::vector<SSubItemTime> m_TargetItems;
    std::vector<SVobSubItem> m_NativeItems;
    std::vector<SVobSubDilg> m_Pairs;
    std::vector<SVobSubDilg> m_Dilgs;
};

} // namespace NmMtrlMake
