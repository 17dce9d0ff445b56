/*
 * Declares the IMtrlMgr implementation, which owns each library as the root CMtrlMgrItem of its
 * tree and keeps the material extension and the last library folder beside them.
 */
#pragma once
// The library manager: the libraries in the order they were added, each a scanned folder tree.
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/MtrlMgrItem.h"

#include <memory>
#include <vector>

namespace NmMtrlMgr {

class CMtrlMgr : public IMtrlMgr {
public:
    CMtrlMgr();
    ~CMtrlMgr() override;

    CMtrlMgr(const CMtrlMgr&) = delete;
    CMtrlMgr& operator=(const CMtrlMgr&) = delete;

    int SetMtrlExt(const QString& aExt) override;
    int AddLib(const QString& aDir) override;
    QString GetLastLibDir() override;
    int Refresh() override;
    int RefreshDir(const QString& aDir) override;
    int Reserved1(const QString& aPath) override;
    int Reserved2(const QString& aPath) override;
    int AddMtrl(const QString& aFilePath) override;
    int Reserved3(const QString& aPath) override;
    int GetLibCount() override;
    IMtrlMgrItem* GetLib(int aPos) override;
    IMtrlMgrItem* FindItem(const QString& aPath) override;

private:
    // Owning pointers: erasing an entry or destroying the manager destroys that library's whole
    // tree, and any pointer to an item of that tree dangles afterwards.
    std::vector<std::unique_ptr<CMtrlMgrItem>> m_Libs;
    QString m_LastLibDir;
    QString m_MtrlExt;
};

} // namespace NmMtrlMgr
