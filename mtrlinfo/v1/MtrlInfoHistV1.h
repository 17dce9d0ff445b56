#pragma once
// The binary learning history of a version-1 material (".mha" beside the ".mtf"): a 256-byte
// file header "MTHH" with the per-mode times and positions, then a dialogue block "MTHF" of
// one record (seven mark bytes and a comment) per dialogue.
#include "mtrlinfo/v1/IMtrlInfoHistV1.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace NmMtrlInfoV1 {

class CMtrlInfoHistHdr {
public:
    static constexpr int kSize = 256;

    // All zero but "MTHH", 1, 1, 256.
    CMtrlInfoHistHdr();
    virtual ~CMtrlInfoHistHdr() = default;

    // 0, kMtrlErrV1_HistRead, _HistFormat or _HistVersion (version 1.1 only).
    int LoadFromFileStream(FILE* aFile);
    int GetDilgCount() const;
    void SetDilgCount(int aCount);
    int GetTotalDur(int aMode) const;
    int GetFrstTime(int aMode) const;
    int GetLastTime(int aMode) const;
    int GetLastPos(int aMode) const;

private:
    int ModeValue(int aMode, int aField) const;

    uint8_t m_Bytes[kSize];
};

struct SHistDilgV1 {
    uint8_t m_Marks[7] = {}; // kinds 1..7
    QString m_Comment;
};

class CMtrlInfoHistDilg {
public:
    static constexpr int kBlockHdrLen = 16;
    static constexpr int kRecordHdrLen = 32;

    virtual ~CMtrlInfoHistDilg() = default;

    // aCount fresh records.
    void MakeFresh(int aCount);
    // 0, kMtrlErrV1_HistRead, _HistFormat or _HistVersion; the records stay empty on failure.
    int LoadFromFileStream(FILE* aFile);
    int GetCount() const { return static_cast<int>(m_Records.size()); }
    uint8_t GetMark(int aKind, int aDilgIndx) const;

private:
    std::vector<SHistDilgV1> m_Records;
};

class CMtrlInfoHist : public NmMtrlInfo::NmV1::IMtrlInfoHist {
public:
    CMtrlInfoHist();
    ~CMtrlInfoHist() override;

    // The file is only read: its permissions and contents stay as they are.
    int LoadFromMtrlHistFile(const QString& aPath, int aDilgCount) override;
    void ResetHist() override;
    bool IsHistLoaded() const override { return m_Loaded; }
    int getLrnModeTotalDur(int aMode) const override;
    int getLrnModeFrstTime(int aMode) const override;
    int getLrnModeLastTime(int aMode) const override;
    int getLrnModeLastPos(int aMode) const override;
    uint8_t getDilgMark(int aKind, int aDilgIndx) const override;

private:
    void MakeFresh(int aDilgCount);
    int Load(FILE* aFile, int aDilgCount);

    QString m_Path;
    bool m_PathSet = false;
    bool m_Loaded = false;
    std::unique_ptr<CMtrlInfoHistHdr> m_pHdr;
    std::unique_ptr<CMtrlInfoHistDilg> m_pDilg;
};

} // namespace NmMtrlInfoV1
