/*
 * Wraps a real material object and forwards every call to it, except that it returns itself as the
 * history part. History calls therefore pass through this object, which records study periods
 * being opened and closed and then forwards each call to the real history part. It does not own
 * the real object.
 */
#pragma once
// A material object that forwards every call to a real one and records the study periods its
// history part is asked to open and close, so the tests can count them exactly.
#include <string>
#include <vector>

#include "mtrlinfo/facade/IMtrlInfo.h"

namespace ParlaTest {

class CRecordingMtrlInfo : public NmMtrlInfo::IMtrlInfo, public NmMtrlInfo::IMtrlInfoHist {
public:
    // The real object is not owned and must outlive this wrapper.
    explicit CRecordingMtrlInfo(NmMtrlInfo::IMtrlInfo* aReal) : m_pReal(aReal) {}

    // Entries are added in call order, before forwarding, so a call is recorded even when the real
    // one fails.
    std::vector<std::string> m_Periods; // "Begin <mode>", "End <mode>"

    NmMtrlInfo::IMtrlInfoFixed* GetMtrlInfoFixed() override { return m_pReal->GetMtrlInfoFixed(); }
    // Returning this instead of the real history part is what routes callers through the
    // recording. The fixed and modify parts come straight from the real object.
    NmMtrlInfo::IMtrlInfoHist* GetMtrlInfoHist() override { return this; }
    NmMtrlInfo::IMtrlInfoModify* GetMtrlInfoModify() override { return m_pReal->GetMtrlInfoModify(); }
    bool IsMtrlLoaded() override { return m_pReal->IsMtrlLoaded(); }
    int SetHistFileExt(const char* aExt) override { return m_pReal->SetHistFileExt(aExt); }
    int LoadFromMtrlFile(const QString& aFixedBase, const char* aHistBase) override
    {
        return m_pReal->LoadFromMtrlFile(aFixedBase, aHistBase);
    }
    int CloseMtrl() override { return m_pReal->CloseMtrl(); }
    int UpdateToMtrlFile() override { return m_pReal->UpdateToMtrlFile(); }
    int ReloadMtrlFile() override { return m_pReal->ReloadMtrlFile(); }
    QString GetAudioFilePath() override { return m_pReal->GetAudioFilePath(); }
    QString GetMtrlName() override { return m_pReal->GetMtrlName(); }
    QString GetMtrlFileBase() override { return m_pReal->GetMtrlFileBase(); }
    bool IsMtrlOpenElsewhere() override { return m_pReal->IsMtrlOpenElsewhere(); }

    int UpdateToMtrlHistFile() override { return Hist()->UpdateToMtrlHistFile(); }
    int BeginLrnMode(int aMode, int64_t aTime) override
    {
        m_Periods.push_back("Begin " + std::to_string(aMode));
        return Hist()->BeginLrnMode(aMode, aTime);
    }
    int EndLrnMode(int aMode, int64_t aTime) override
    {
        m_Periods.push_back("End " + std::to_string(aMode));
        return Hist()->EndLrnMode(aMode, aTime);
    }
    int64_t getLrnModeTotalDur(int aMode) override { return Hist()->getLrnModeTotalDur(aMode); }
    int64_t getLrnModeFrstTime(int aMode) override { return Hist()->getLrnModeFrstTime(aMode); }
    int64_t getLrnModeLastTime(int aMode) override { return Hist()->getLrnModeLastTime(aMode); }
    int getLrnModeLastPos(int aMode, int* aPos) override { return Hist()->getLrnModeLastPos(aMode, aPos); }
    int setLrnModeLastPos(int aMode, int aPos) override { return Hist()->setLrnModeLastPos(aMode, aPos); }
    int setDilgMark(int aType, int aDilgIndx, int aValue) override
    {
        return Hist()->setDilgMark(aType, aDilgIndx, aValue);
    }
    uint8_t getDilgMark(int aType, int aDilgIndx) override { return Hist()->getDilgMark(aType, aDilgIndx); }

private:
    // The history part is fetched from the real object on every call rather than kept, so it
    // follows whatever the real object returns after a load or a close.
    NmMtrlInfo::IMtrlInfoHist* Hist() { return m_pReal->GetMtrlInfoHist(); }

    NmMtrlInfo::IMtrlInfo* m_pReal;
};

} // namespace ParlaTest
