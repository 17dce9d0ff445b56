#pragma once
// The version-2 creation object: a new material file being filled and, optionally, the
// history that goes with it.
#include "mtrlinfo/object/IMtrlInfoCreateV2.h"

#include <memory>
#include <string>

namespace NmMtrlInfoV2 {

class CBlockPrgpV2;
class CDilgMgrCreateV2;
class CMtrlInfoFixedCreateV2;
class CMtrlInfoHistV2;

class CIMtrlInfoFixedCreateV2 : public NmMtrlInfo::NmV2::IMtrlInfoCreateFixed {
public:
    CIMtrlInfoFixedCreateV2();
    ~CIMtrlInfoFixedCreateV2() override;

    // Until CreateFixedFile, setPrgpTimeRange answers -1 and the other setters do nothing.
    int setPrgpTimeRange(int aPrgpIndx, int aBeginMs, int aEndMs) override;
    int setDilgBeginMs(int aDilgIndx, int aMs) override;
    int setDilgEndMs(int aDilgIndx, int aMs) override;
    int setDilgOrigTxt(int aDilgIndx, const QString& aTxt) override;
    int setDilgTranTxt(int aDilgIndx, const QString& aTxt) override;
    int setVobSubHdrTxt(const QString& aOrigId, const QString& aOrigName, const QString& aTranId,
                        const QString& aTranName) override;
    int setVobSubPalette(const uint32_t* aPalette16, bool aUseCustom, const uint32_t* aCustom4) override;
    int AddDilgOrigGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset) override;
    int AddDilgTranGlyph(int aDilgIndx, const uint8_t* aPacket, int aSize, int aCtrlOffset) override;

    // Starts a new fixed part for aPath (with extension), replacing one made before.
    int CreateFixedFile(const QString& aPath, int aPrgpCount, int aDilgCount, const QString& aAudioExt, int aKind);
    // Writes the whole file. kMtrlErr_ProgBug before CreateFixedFile. With aDeferFolderSync
    // the caller syncs the file's folder after the rename (see NmUtils::CFileReplace).
    int SaveToMtrlFixedFile(bool aDeferFolderSync = false);

private:
    std::unique_ptr<CMtrlInfoFixedCreateV2> m_pFixed;
    CDilgMgrCreateV2* m_pDilgMgr = nullptr; // parts of m_pFixed
    CBlockPrgpV2* m_pPrgp = nullptr;
};

class CIMtrlInfoHistCreateV2 : public NmMtrlInfo::NmV2::IMtrlInfoCreateHist {
public:
    CIMtrlInfoHistCreateV2();
    ~CIMtrlInfoHistCreateV2() override;

    int setLrnModeTotalDur(int aMode, int64_t aValue) override;
    int setLrnModeFrstTime(int aMode, int64_t aValue) override;
    int setLrnModeLastTime(int aMode, int64_t aValue) override;
    int setLrnModeLastPos(int aMode, int aPos) override;
    int setDilgMark(int aType, int aDilgIndx, int aValue) override;

    // A new history loaded from aPath (UTF-8) for aDilgCount dialogues; the load's result.
    int PrepareHist(const char* aPath, int aDilgCount);
    // Drops the history made before.
    void DropHist();
    // Writes the history when it changed; aDeferFolderSync as for SaveToMtrlFixedFile.
    int UpdateToMtrlHistFile(bool aDeferFolderSync = false);
    CMtrlInfoHistV2* GetHist() { return m_pHist.get(); }

private:
    std::unique_ptr<CMtrlInfoHistV2> m_pHist;
};

class CIMtrlInfoCreateV2 : public NmMtrlInfo::NmV2::IMtrlInfoCreate {
public:
    CIMtrlInfoCreateV2();
    ~CIMtrlInfoCreateV2() override;
    CIMtrlInfoCreateV2(const CIMtrlInfoCreateV2&) = delete;
    CIMtrlInfoCreateV2& operator=(const CIMtrlInfoCreateV2&) = delete;

    NmMtrlInfo::NmV2::IMtrlInfoCreateFixed* GetMtrlInfoCreateFixed() override;
    NmMtrlInfo::NmV2::IMtrlInfoCreateHist* GetMtrlInfoCreateHist() override;
    int CreateMtrl(const QString& aFixedBase, const char* aHistBase, int aPrgpCount, int aDilgCount,
                   const QString& aAudioExt, const char* aHistExt, EnDilgKind aKind) override;
    int SaveToMtrlFile() override;

private:
    CIMtrlInfoFixedCreateV2 m_Fixed;
    CIMtrlInfoHistCreateV2 m_Hist;
    bool m_HistPrepared = false;
    QByteArray m_FixedFolder;
    QByteArray m_HistFolder;
};

} // namespace NmMtrlInfoV2
