#pragma once
// The user records: the list of users in "UsrInfo.mgr" and, for the current user, the
// extensions of the setting and history files and the learning environment at the last
// exit. The two views always address the current user.
#include <QString>

namespace NmUsrMgr {

class IUsrInfoGnrl {
public:
    virtual int GetUsrId() const = 0;
    virtual int SetUsrId(int aId) = 0;
    virtual QString GetUsrName() const = 0;
    virtual int SetUsrName(const QString& aName) = 0;
    // Two values kept in the file for each user that nothing else reads (1 and 20 for a new user).
    virtual int GetStoredValue1() const = 0;
    virtual int SetStoredValue1(int aValue) = 0;
    virtual int GetStoredValue2() const = 0;
    virtual int SetStoredValue2(int aValue) = 0;
    // Extension of the user's history files ("mha" for the first user).
    virtual QString GetHistExt() const = 0;
    virtual int SetHistExt(const QString& aExt) = 0;
    // Extension of the user's setting file ("sta" for the first user).
    virtual QString GetSettingExt() const = 0;
    virtual int SetSettingExt(const QString& aExt) = 0;
    virtual ~IUsrInfoGnrl() {}
};

class IUsrInfoHist {
public:
    // The main window's mode id at the last exit.
    virtual int GetLastMode() const = 0;
    virtual int SetLastMode(int aMode) = 0;
    // The material open at the last exit.
    virtual QString GetLastMtrl() const = 0;
    virtual int SetLastMtrl(const QString& aMtrl) = 0;
    // Opens a learning period at aTime (calendar seconds). 0.
    virtual int StartLearn(int aTime) = 0;
    // Closes the open period and adds it to the total. -1 with no open period or a time
    // before its start (nothing changes then).
    virtual int EndLearn(int aTime) = 0;
    virtual int GetFirstStartTime() const = 0;
    virtual int GetLastLrnTime() const = 0;
    virtual int GetTotalLrnTime() const = 0;
    virtual ~IUsrInfoHist() {}
};

class IUsrInfo {
public:
    // Reads the records from aPath, which is remembered for Save; a missing file is created
    // with one default user. 0 on success, -1 when the file is unreadable or damaged (the
    // list is then empty and every view operation does nothing).
    virtual int Load(const QString& aPath) = 0;
    // Writes the whole file when something changed, replacing the old one only once the new
    // one is complete. 0 when written or nothing changed, -1 on failure (the old file and
    // the data in memory stay).
    virtual int Save() = 0;
    // True after a Load that refused the file at its path (-1 for a file that exists), until
    // that file is kept aside: Save leaves it as it is and fails meanwhile.
    virtual bool IsFileRefused() const = 0;
    // Keeps the refused file beside it under a new name (see NmUtils::KeepCopyAside), so that
    // what it held survives the records Save writes in its place. The kept file's path; empty
    // when no file is refused or the copy failed.
    virtual QString KeepRefusedFile() = 0;
    virtual IUsrInfoGnrl* GetGnrl() = 0;
    virtual IUsrInfoHist* GetHist() = 0;
    // Appends a user whose id and file extensions follow the last user's, and makes it
    // current. 0, or -1 when the list is full.
    virtual int AddUser() = 0;
    // Removes the user at aIndex; an index outside the list changes nothing (0). The last
    // remaining user is never removed (-1).
    virtual int DeleteUser(int aIndex) = 0;
    // Makes the user at aIndex current. -1 for an index outside the list.
    virtual int SetCurUsr(int aIndex) = 0;
    virtual int GetCurUsr() const = 0;
    virtual int SelectUser(int aIndex) = 0;
    virtual ~IUsrInfo() {}
};

// A new, empty user-records object (null when memory is short); the caller deletes it.
IUsrInfo* CreateUsrInfo();

} // namespace NmUsrMgr
