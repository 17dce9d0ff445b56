/*
 * CUsrInfo owns one SUsrInfoData, which holds the header, the records and a dirty flag, and its
 * two views CUsrInfoGnrl and CUsrInfoHist reach that data by reference. Each view getter and
 * setter acts on the record that the header's m_CurUsr selects through Current(). Load fills the
 * data from the file, or creates a one-user file when none exists. The setters and the add, delete
 * and select calls set the dirty flag, and Save writes the list back only while that flag is set.
 * A file that Load refused blocks Save while it still exists, until KeepRefusedFile sets it aside.
 */
#include "slib/libusrinfo/UsrInfoImpl.h"

#include "slib/libusrinfo/UsrInfoFile.h"
#include "slib/libusrinfo/UsrInfoFileMode.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/KeptCopy.h"

#include <QFileInfo>

#include <climits>
#include <new>

namespace NmUsrMgr {

namespace {

// Reads a field of the current record; the empty list (after a failed load) gives aNone.
template <class TValue, class TGet>
TValue GetCurrent(const SUsrInfoData& aData, TGet aGet, TValue aNone)
{
    // Current() is null whenever m_CurUsr lies outside 0..size-1, not only on the empty list, so
    // no getter ever indexes out of range.
    const SUsrRecord* record = aData.Current();
    return record != nullptr ? aGet(*record) : aNone;
}

// Changes the current record and marks the list changed; -1 on the empty list.
template <class TSet>
int SetCurrent(SUsrInfoData& aData, TSet aSet)
{
    SUsrRecord* record = aData.Current();
    if (record == nullptr)
        return -1;
    aSet(*record);
    // The flag is set only after the change has been made, so a call on an empty list never causes
    // Save to write.
    aData.m_Dirty = true;
    return 0;
}

} // namespace

// General view.

int CUsrInfoGnrl::GetUsrId() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_UsrId; }, 0);
}
int CUsrInfoGnrl::SetUsrId(int aId)
{
    return SetCurrent(m_Data, [&](SUsrRecord& r) { r.m_UsrId = aId; });
}
QString CUsrInfoGnrl::GetUsrName() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_UsrName; }, QString());
}
int CUsrInfoGnrl::SetUsrName(const QString& aName)
{
    return SetCurrent(m_Data, [&](SUsrRecord& r) { r.m_UsrName = aName; });
}
int CUsrInfoGnrl::GetStoredValue1() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_StoredValue1; }, 0);
}
int CUsrInfoGnrl::SetStoredValue1(int aValue)
{
    return SetCurrent(m_Data, [&](SUsrRecord& r) { r.m_StoredValue1 = aValue; });
}
int CUsrInfoGnrl::GetStoredValue2() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_StoredValue2; }, 0);
}
int CUsrInfoGnrl::SetStoredValue2(int aValue)
{
    return SetCurrent(m_Data, [&](SUsrRecord& r) { r.m_StoredValue2 = aValue; });
}
QString CUsrInfoGnrl::GetHistExt() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_HistExt; }, QString());
}
int CUsrInfoGnrl::SetHistExt(const QString& aExt)
{
    // For example, "MF2" or "a.b" returns -1, and the record and the dirty flag stay as they were.
    if (!IsUsableHistExt(aExt))
        return -1;
    return SetCurrent(m_Data, [&](SUsrRecord& r) { r.m_HistExt = aExt; });
}
QString CUsrInfoGnrl::GetSettingExt() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_SettingExt; }, QString());
}
int CUsrInfoGnrl::SetSettingExt(const QString& aExt)
{
    return SetCurrent(m_Data, [&](SUsrRecord& r) { r.m_SettingExt = aExt; });
}

// Learning environment view.

int CUsrInfoHist::GetLastMode() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_LastMode; }, 0);
}
int CUsrInfoHist::SetLastMode(int aMode)
{
    return SetCurrent(m_Data, [&](SUsrRecord& r) { r.m_LastMode = aMode; });
}
QString CUsrInfoHist::GetLastMtrl() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_LastMtrl; }, QString());
}
int CUsrInfoHist::SetLastMtrl(const QString& aMtrl)
{
    return SetCurrent(m_Data, [&](SUsrRecord& r) { r.m_LastMtrl = aMtrl; });
}
int CUsrInfoHist::GetFirstStartTime() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_FirstStartTime; }, 0);
}
int CUsrInfoHist::GetLastLrnTime() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_LastLrnTime; }, 0);
}
int CUsrInfoHist::GetTotalLrnTime() const
{
    return GetCurrent(
        m_Data, [](const SUsrRecord& r) { return r.m_TotalLrnTime; }, 0);
}

// Learning times are kept for the run and do not mark the list changed.
int CUsrInfoHist::StartLearn(int aTime)
{
    // A second StartLearn before EndLearn simply moves the start of the open period.
    SUsrRecord* r = m_Data.Current();
    if (r == nullptr)
        return -1;
    r->m_TmpStartLrnTime = aTime;
    r->m_LrnOpen = true;
    // Zero means no start has been recorded, so only the first StartLearn that finds 0 sets it,
    // and later starts leave it alone.
    if (r->m_FirstStartTime == 0)
        r->m_FirstStartTime = aTime;
    return 0;
}

int CUsrInfoHist::EndLearn(int aTime)
{
    SUsrRecord* r = m_Data.Current();
    // This rejects a period that was never opened and an end before the start, so the added
    // duration is never negative.
    if (r == nullptr || !r->m_LrnOpen || aTime < r->m_TmpStartLrnTime)
        return -1;
    // The sum is widened to long long so that adding to an int32 total cannot overflow. For
    // example, a total of INT_MAX-5 plus a 10-unit period gives INT_MAX+5, which is clamped to
    // INT_MAX.
    const long long total = (long long)r->m_TotalLrnTime + ((long long)aTime - r->m_TmpStartLrnTime);
    r->m_TotalLrnTime = total > INT_MAX ? INT_MAX : int32_t(total);
    r->m_LastLrnTime = aTime;
    r->m_LrnOpen = false;
    // Closing the period makes a repeated EndLearn without a new StartLearn return -1.
    r->m_TmpStartLrnTime = 0;
    return 0;
}

// The object.

CUsrInfo::CUsrInfo() : m_Gnrl(m_Data), m_Hist(m_Data) {}

CUsrInfo::~CUsrInfo() = default;

void CUsrInfo::Clear()
{
    // The default header has a count of 0 and the list becomes empty, so after a failed Load every
    // view getter returns its fallback value.
    m_Data.m_Header = SUsrInfoHeader();
    m_Data.m_Records.clear();
    m_Data.m_Dirty = false;
}

int CUsrInfo::Load(const QString& aPath)
{
    // The path is kept before anything can fail, so Save and KeepRefusedFile act on this path even
    // after a failed load.
    m_Path = aPath;
    m_RefusedFile = false;
    Clear();
    const QByteArray path8 = QFile::encodeName(aPath);

    // A dangling symbolic link reports that no file exists, yet it is still a link. It therefore
    // takes the read path, where the read decides, instead of having a new file created through
    // it.
    if (!QFileInfo::exists(aPath) && !QFileInfo(aPath).isSymLink()) {
        SUsrInfoHeader header;
        // The count of 1 matches the single default record, and the default m_CurUsr of 0 selects
        // that record.
        header.m_Count = 1;
        std::vector<SUsrRecord> records(1);
        QString reason;
        // The file is written before memory takes the data, so a failed creation leaves the object
        // empty. The dirty flag stays false because the new file already matches memory.
        if (!SaveUsrInfoFile(aPath, BuildUsrInfoFile(header, records), reason)) {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0, "cannot create %s: %s\n", path8.constData(),
                    reason.toUtf8().constData());
            return -1;
        }
        m_Data.m_Header = header;
        m_Data.m_Records = std::move(records);
        return 0;
    }

    NmAppBase::NmBaseFileOperUsrInfo::CFileMode::CheckChangeToRW(aPath);
    QString reason;
    SUsrInfoHeader header;
    std::vector<SUsrRecord> records;
    switch (ReadUsrInfoFile(aPath, header, records, reason)) {
    case kUsrInfoRead_Failed:
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0, "%s: %s\n", path8.constData(),
                reason.toUtf8().constData());
        // The data stays cleared. The flag keeps Save from overwriting this file while it exists.
        m_RefusedFile = true;
        return -1;
    case kUsrInfoRead_Truncated:
        // The users read so far are kept; the rest start as new users.
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0, "%s: %s\n", path8.constData(),
                reason.toUtf8().constData());
        break;
    case kUsrInfoRead_Ok:
        break;
    }
    // A truncated read still takes all count records, with defaults after the break. The list is
    // not marked dirty, so the file is rewritten only after some change.
    m_Data.m_Header = header;
    m_Data.m_Records = std::move(records);
    return 0;
}

int CUsrInfo::Save()
{
    // When nothing has changed, Save returns 0 without touching the file, even if no path is set.
    if (!m_Data.m_Dirty)
        return 0;
    const QByteArray path8 = QFile::encodeName(m_Path);
    if (m_Path.isEmpty() || m_Data.m_Records.empty()) {
        // An empty list would make an unreadable file.
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0, "nothing to save to %s\n", path8.constData());
        return -1;
    }
    // If the refused file has vanished in the meantime, the save goes ahead and creates a new one.
    if (m_RefusedFile && (QFileInfo::exists(m_Path) || QFileInfo(m_Path).isSymLink())) {
        // The only copy of the users it held: replaced only once it is kept aside.
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0,
                "%s could not be read and is not kept: not replaced\n", path8.constData());
        return -1;
    }
    QString reason;
    if (!SaveUsrInfoFile(m_Path, BuildUsrInfoFile(m_Data.m_Header, m_Data.m_Records), reason)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0, "cannot write %s: %s\n", path8.constData(),
                reason.toUtf8().constData());
        return -1;
    }
    // The flag is cleared only after a successful write, so a failed save is attempted again on
    // the next Save.
    m_Data.m_Dirty = false;
    return 0;
}

QString CUsrInfo::KeepRefusedFile()
{
    // Returns an empty string both when nothing was refused and when the copy fails. After a
    // refused load the list is empty, so Save still needs an AddUser even after this succeeds.
    if (!m_RefusedFile)
        return QString();
    const QString kept = NmUtils::KeepCopyAside(m_Path);
    const QByteArray path8 = QFile::encodeName(m_Path);
    if (kept.isEmpty()) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0, "%s could not be read nor kept aside\n",
                path8.constData());
        return QString();
    }
    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_FileOper, 0, "%s could not be read: kept as %s\n", path8.constData(),
            QFile::encodeName(kept).constData());
    m_RefusedFile = false;
    return kept;
}

int CUsrInfo::AddUser()
{
    std::vector<SUsrRecord>& records = m_Data.m_Records;
    // The cap keeps the count within the int16_t header fields.
    if (records.size() >= size_t(kUsrInfoMaxUsers))
        return -1;
    SUsrRecord user;
    if (!records.empty()) {
        const SUsrRecord& last = records.back();
        // The new ID is the last ID plus one, held at INT_MAX. A last ID of 41 gives 42, and a
        // last ID of INT_MAX gives INT_MAX again.
        user.m_UsrId = last.m_UsrId + (last.m_UsrId < INT_MAX ? 1 : 0);
        // For example, "sta" steps to "stb". On an empty list the new user keeps the defaults: ID
        // 0, "sta" and "mha".
        user.m_SettingExt = StepExt(last.m_SettingExt);
        user.m_HistExt = StepExt(last.m_HistExt);
        while (!IsUsableHistExt(user.m_HistExt)) // "mf1" would step to "mf2"
            user.m_HistExt = StepExt(user.m_HistExt);
    }
    records.push_back(user);
    m_Data.m_Header.m_Count = int16_t(records.size());
    // The new user becomes the current one.
    m_Data.m_Header.m_CurUsr = int16_t(records.size() - 1);
    m_Data.m_Dirty = true;
    return 0;
}

int CUsrInfo::DeleteUser(int aIndex)
{
    std::vector<SUsrRecord>& records = m_Data.m_Records;
    // An index out of range has nothing to delete and is reported as success.
    if (aIndex < 0 || aIndex >= int(records.size()))
        return 0;
    // The last user is never removed, so the list stays non-empty for Save and Current().
    if (records.size() == 1)
        return -1;
    records.erase(records.begin() + aIndex);
    int16_t& cur = m_Data.m_Header.m_CurUsr;
    // A current user after the deleted one moves down so the same user stays selected. For
    // example, with cur 3, deleting index 1 gives cur 2.
    if (cur > aIndex)
        --cur;
    // Deleting the current user when it was the last one moves the selection back. For example,
    // with 3 users, cur 2 and a delete of index 2, cur becomes 1.
    if (cur >= int(records.size()))
        cur = int16_t(records.size() - 1);
    m_Data.m_Header.m_Count = int16_t(records.size());
    m_Data.m_Dirty = true;
    return 0;
}

int CUsrInfo::SetCurUsr(int aIndex)
{
    if (aIndex < 0 || aIndex >= int(m_Data.m_Records.size()))
        return -1;
    m_Data.m_Header.m_CurUsr = int16_t(aIndex);
    // The selection lives in the header, so it is saved too. Selecting the index that is already
    // current still marks the list changed.
    m_Data.m_Dirty = true;
    return 0;
}

// std::nothrow makes an allocation failure return null instead of throwing.
IUsrInfo* CreateUsrInfo() { return new (std::nothrow) CUsrInfo(); }

} // namespace NmUsrMgr
