#pragma once
// The material libraries: folder trees on disk whose files with the material extension are the
// learning materials. There is no index file: the tree is built by scanning the folders and
// kept up to date as materials are added. Paths may be given with "/" or "\" separators and
// compare case-sensitively. Every operation returns 0 on success and -1 on failure.
#include "mtrlmgr/IMtrlMgrItem.h"

#include <QString>

namespace NmMtrlMgr {

class IMtrlMgr {
public:
    // The material extension without dot ("mf2"); items loaded before keep theirs.
    virtual int SetMtrlExt(const QString& aExt) = 0;
    // Scans aDir into a new library, which is kept whatever the scan gives; -1 when some entry
    // below it could not be loaded. A folder that does not exist gives an empty library and 0.
    virtual int AddLib(const QString& aDir) = 0;
    // The argument of the last AddLib, unchanged; empty before the first.
    virtual QString GetLastLibDir() = 0;
    // Rescans the libraries in order up to the first whose rescan succeeds.
    virtual int Refresh() = 0;
    // Rescans the folder item whose path is aDir.
    virtual int RefreshDir(const QString& aDir) = 0;
    // Kept for the order of the operations; they do nothing and return 0.
    virtual int Reserved1(const QString& aPath) = 0;
    virtual int Reserved2(const QString& aPath) = 0;
    // Adds the material file aFilePath (with extension) to the library holding it.
    virtual int AddMtrl(const QString& aFilePath) = 0;
    virtual int Reserved3(const QString& aPath) = 0;
    virtual int GetLibCount() = 0;
    // Null outside 0..count-1.
    virtual IMtrlMgrItem* GetLib(int aPos) = 0;
    // The item with the path aPath (a material's path has no extension); null when none.
    virtual IMtrlMgrItem* FindItem(const QString& aPath) = 0;
    virtual ~IMtrlMgr() = default;
};

} // namespace NmMtrlMgr
