/*
 * Declares the three version-1 reader classes. The fixed part caches the dialogue kind and block
 * taken from its own .mtf reader. The history part forwards each query to its .mha reader.
 * CIMtrlInfoGetV1 owns both parts through raw pointers and drives their loading.
 */
#pragma once
// The version-1 reader facade: a fixed part over the ".mtf" reader and a history part over
// the ".mha" reader.
#include "mtrlinfo/v1/IMtrlInfoGetV1.h"
#include "mtrlinfo/v1/MtrlInfoFixedGetV1.h"
#include "mtrlinfo/v1/MtrlInfoHistV1.h"

namespace NmMtrlInfoV1 {

class CIMtrlInfoGetFixedV1 : public NmMtrlInfo::NmV1::IMtrlInfoGetFixedV1 {
public:
    CIMtrlInfoGetFixedV1() = default;
    ~CIMtrlInfoGetFixedV1() override = default;

    CMtrlInfoFixedGet& GetReader() { return m_Reader; }
    // Takes the kind and the block of the loaded reader (after a failed load: kind 2, no block).
    void TakeLoaded();

    int getDilgKind() override { return m_Kind; }
    int getDilgBeginMs(int aDilgIndx) override;
    int getDilgEndMs(int aDilgIndx) override;
    QString getDilgOrigTxt(int aDilgIndx) override;
    QString getDilgTranTxt(int aDilgIndx) override;
    int getVobSubHdrTxt(QString* aOrigId, QString* aOrigName, QString* aTranId, QString* aTranName) override;
    int getVobSubPalette(uint32_t* aPalette16, bool* aUseCustom, uint32_t* aCustom4) override;
    int getDilgOrigRawPacket(int aDilgIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset) override;
    int getDilgTranRawPacket(int aDilgIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset) override;

private:
    CMtrlInfoFixedGet m_Reader;
    // 2 means no block. TakeLoaded sets it to the loaded kind, or back to 2 after a failed load.
    int m_Kind = 2;
    // These point into m_Reader's block and are not owned. They stay valid only until the reader
    // resets or loads again, which is why Load calls TakeLoaded after every load.
    CDilgInfoTxt* m_pTxt = nullptr;
    CDilgInfoVobSubGet* m_pVobSub = nullptr;
};

// Holds its reader by value and passes each query through unchanged, so a fresh history answers
// with zeros.
class CIMtrlInfoGetHistV1 : public NmMtrlInfo::NmV1::IMtrlInfoGetHistV1 {
public:
    CIMtrlInfoGetHistV1() = default;
    ~CIMtrlInfoGetHistV1() override = default;

    CMtrlInfoHist& GetReader() { return m_Reader; }

    int getLrnModeTotalDur(int aMode) override { return m_Reader.getLrnModeTotalDur(aMode); }
    int getLrnModeFrstTime(int aMode) override { return m_Reader.getLrnModeFrstTime(aMode); }
    int getLrnModeLastTime(int aMode) override { return m_Reader.getLrnModeLastTime(aMode); }
    int getLrnModeLastPos(int aMode, int* aPos) override;
    uint8_t getDilgMark(int aKind, int aDilgIndx) override { return m_Reader.getDilgMark(aKind, aDilgIndx); }

private:
    CMtrlInfoHist m_Reader;
};

class CIMtrlInfoGetV1 : public NmMtrlInfo::NmV1::IMtrlInfoGetV1 {
public:
    // Takes both parts.
    CIMtrlInfoGetV1(CIMtrlInfoGetFixedV1* aFixed, CIMtrlInfoGetHistV1* aHist);
    ~CIMtrlInfoGetV1() override;
    // Copying is deleted because the destructor deletes both raw part pointers, and a copy would
    // delete them a second time.
    CIMtrlInfoGetV1(const CIMtrlInfoGetV1&) = delete;
    CIMtrlInfoGetV1& operator=(const CIMtrlInfoGetV1&) = delete;

    NmMtrlInfo::NmV1::IMtrlInfoGetFixedV1* GetMtrlInfoGetFixed() override { return m_pFixed; }
    NmMtrlInfo::NmV1::IMtrlInfoGetHistV1* GetMtrlInfoGetHist() override { return m_pHist; }
    int Load(const QString& aBase, const QString& aHistExt) override;
    bool HasHist() override { return m_HasHist; }
    // Version-1 materials give no name here: the result is always empty.
    QString GetMtrlName() override { return QString(); }
    int getDilgCount() override;

private:
    // Dereferenced without checks in Load and getDilgCount, so both must be non-null, as
    // CreateMtrlInfoGetV1 ensures.
    CIMtrlInfoGetFixedV1* m_pFixed;
    CIMtrlInfoGetHistV1* m_pHist;
    bool m_HasHist = false;
};

} // namespace NmMtrlInfoV1
