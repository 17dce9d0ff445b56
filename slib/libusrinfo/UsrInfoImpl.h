/*
 * The views hold only a reference to CUsrInfo's SUsrInfoData, so every change made through GetGnrl
 * or GetHist is one that Save writes. GetCurUsr and SelectUser read and set the same header index
 * as SetCurUsr.
 */
#pragma once
// The user records object and its two views over the current user's record.
#include "slib/libusrinfo/UsrInfo.h"
#include "slib/libusrinfo/UsrInfoRecord.h"

namespace NmUsrMgr {

class CUsrInfoGnrl : public IUsrInfoGnrl {
public:
    explicit CUsrInfoGnrl(SUsrInfoData& aData) : m_Data(aData) {}
    int GetUsrId() const override;
    int SetUsrId(int aId) override;
    QString GetUsrName() const override;
    int SetUsrName(const QString& aName) override;
    int GetStoredValue1() const override;
    int SetStoredValue1(int aValue) override;
    int GetStoredValue2() const override;
    int SetStoredValue2(int aValue) override;
    QString GetHistExt() const override;
    int SetHistExt(const QString& aExt) override;
    QString GetSettingExt() const override;
    int SetSettingExt(const QString& aExt) override;

private:
    SUsrInfoData& m_Data;
};

class CUsrInfoHist : public IUsrInfoHist {
public:
    explicit CUsrInfoHist(SUsrInfoData& aData) : m_Data(aData) {}
    int GetLastMode() const override;
    int SetLastMode(int aMode) override;
    QString GetLastMtrl() const override;
    int SetLastMtrl(const QString& aMtrl) override;
    int StartLearn(int aTime) override;
    int EndLearn(int aTime) override;
    int GetFirstStartTime() const override;
    int GetLastLrnTime() const override;
    int GetTotalLrnTime() const override;

private:
    SUsrInfoData& m_Data;
};

class CUsrInfo : public IUsrInfo {
public:
    CUsrInfo();
    int Load(const QString& aPath) override;
    int Save() override;
    bool IsFileRefused() const override { return m_RefusedFile; }
    QString KeepRefusedFile() override;
    // Both views are members of this object, so the pointers stay valid exactly as long as the
    // object does.
    IUsrInfoGnrl* GetGnrl() override { return &m_Gnrl; }
    IUsrInfoHist* GetHist() override { return &m_Hist; }
    int AddUser() override;
    int DeleteUser(int aIndex) override;
    int SetCurUsr(int aIndex) override;
    // On the empty list after a failed load, this still returns the stored index, which is 0 after
    // Clear.
    int GetCurUsr() const override { return m_Data.m_Header.m_CurUsr; }
    int SelectUser(int aIndex) override { return SetCurUsr(aIndex); }
    ~CUsrInfo() override;

private:
    void Clear();

    QString m_Path;
    // The load refused the file at m_Path and it has not been kept aside yet.
    bool m_RefusedFile = false;
    // m_Data is declared before m_Gnrl and m_Hist, and members are built in declaration order. The
    // views' constructors therefore bind to data that already exists.
    SUsrInfoData m_Data;
    CUsrInfoGnrl m_Gnrl;
    CUsrInfoHist m_Hist;
};

} // namespace NmUsrMgr
