#pragma once
// The reader of one version-1 material file (".mtf"): the fixed header and its dialogue
// block, text or VobSub. Version-1 materials are only ever read, to be converted.
#include "mtrlinfo/v1/DilgInfoTxtV1.h"
#include "mtrlinfo/v1/DilgInfoVobSubGetV1.h"
#include "mtrlinfo/v1/MtrlInfoFixedHdrGlblV1.h"

#include <QString>
#include <memory>

namespace NmMtrlInfoV1 {

class CMtrlInfoFixedGet {
public:
    CMtrlInfoFixedGet();
    virtual ~CMtrlInfoFixedGet();
    CMtrlInfoFixedGet(const CMtrlInfoFixedGet&) = delete;
    CMtrlInfoFixedGet& operator=(const CMtrlInfoFixedGet&) = delete;

    // Reads the whole file: 0 or a version-1 code. The file is only read: its permissions and
    // contents stay as they are.
    int LoadFromFixedFile(const QString& aPath);
    // Drops the dialogue block, makes a fresh header, clears the loaded flag.
    void Reset();
    bool IsLoaded() const { return m_Loaded; }

    int getDilgKind() const { return m_pHdr->GetDilgKind(); }
    // 0 unless a text or VobSub block is loaded.
    int getDilgCount() const;
    // Null unless a block of that kind was loaded.
    CDilgInfoTxt* GetDilgInfoTxt() const { return m_pTxt; }
    CDilgInfoVobSubGet* GetDilgInfoVobSub() const { return m_pVobSub; }

private:
    void DropBlock();

    std::unique_ptr<CMtrlInfoFixedHdrGlbl> m_pHdr;
    std::unique_ptr<IDilgInfo> m_pDilg;
    CDilgInfoTxt* m_pTxt = nullptr; // m_pDilg as the block of its kind
    CDilgInfoVobSubGet* m_pVobSub = nullptr;
    bool m_Loaded = false;
};

} // namespace NmMtrlInfoV1
