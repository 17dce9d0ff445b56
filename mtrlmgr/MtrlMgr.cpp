/*
 * Keeps the libraries as owned top-level items and forwards each path-based operation to them in
 * order. Refresh, RefreshDir and AddMtrl stop at the first library whose call returns 0 and give
 * -1 when none does, including when there are no libraries.
 */
#include "mtrlmgr/MtrlMgr.h"

namespace NmMtrlMgr {

CMtrlMgr::CMtrlMgr() = default;

CMtrlMgr::~CMtrlMgr() = default;

int CMtrlMgr::SetMtrlExt(const QString& aExt)
{
    m_MtrlExt = aExt;
    return 0;
}

int CMtrlMgr::AddLib(const QString& aDir)
{
    auto lib = std::make_unique<CMtrlMgrItem>(kItemType_Lib, nullptr);
    const int result = lib->Load(aDir, m_MtrlExt);
    // The library is kept and becomes the last library folder even when Load fails; its result is
    // only passed back.
    m_Libs.push_back(std::move(lib));
    m_LastLibDir = aDir;
    return result;
}

QString CMtrlMgr::GetLastLibDir() { return m_LastLibDir; }

int CMtrlMgr::Refresh()
{
    for (const auto& lib : m_Libs) {
        // Libraries are rescanned only until one succeeds, so the ones after it are not rescanned
        // by this call.
        if (lib->ScanDir() == 0)
            return 0;
    }
    return -1;
}

int CMtrlMgr::RefreshDir(const QString& aDir)
{
    for (const auto& lib : m_Libs) {
        if (lib->RefreshDir(aDir) == 0)
            return 0;
    }
    return -1;
}

int CMtrlMgr::Reserved1(const QString&) { return 0; }

int CMtrlMgr::Reserved2(const QString&) { return 0; }

int CMtrlMgr::AddMtrl(const QString& aFilePath)
{
    for (const auto& lib : m_Libs) {
        if (lib->AddMtrl(aFilePath) == 0)
            return 0;
    }
    return -1;
}

int CMtrlMgr::Reserved3(const QString&) { return 0; }

int CMtrlMgr::GetLibCount() { return static_cast<int>(m_Libs.size()); }

IMtrlMgrItem* CMtrlMgr::GetLib(int aPos)
{
    if (aPos < 0 || aPos >= GetLibCount())
        return nullptr;
    return m_Libs[static_cast<size_t>(aPos)].get();
}

IMtrlMgrItem* CMtrlMgr::FindItem(const QString& aPath)
{
    for (const auto& lib : m_Libs) {
        if (CMtrlMgrItem* found = lib->FindItem(aPath))
            return found;
    }
    return nullptr;
}

} // namespace NmMtrlMgr
