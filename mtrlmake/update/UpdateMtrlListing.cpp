/*
 * Fills the listing from single files or from whole folder trees. A file becomes one record whose
 * root is its own folder and whose relative folder is empty. A folder is scanned by a temporary
 * manager set to the old extension, and AddMtrlMgrItem walks the resulting tree recursively. It
 * records each material with its folder relative to the chosen root.
 */
#include "mtrlmake/update/UpdateMtrlListing.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/PathText.h"
#include "mtrlinfo/v1/MtrlUpdateV1ToV2.h"
#include "mtrlmgr/IMtrlMgrItem.h"
#include "mtrlmgr/MtrlMgr.h"

#include <QDir>

namespace NmMtrlMake {
namespace NmUpdate {

namespace {

// "/" separators and no trailing separator, so that prefixes of item paths line up.
QString CleanDir(const QString& aDir)
{
    QString dir = aDir;
    ToBackSlash(dir);
    return QDir::cleanPath(dir);
}

} // namespace

void CUpdateMtrlListing::Clear() { m_Items.clear(); }

int CUpdateMtrlListing::AddMtrlFile(const QString& aPath)
{
    QString path = aPath;
    ToBackSlash(path);
    SUpdateMtrlItem item;
    item.mRootDir = GetDirOfPath(path);
    AppendBackSlash(item.mRootDir);
    // The name is the file name with its extension cut, e.g. "lesson1" from "lesson1.mtf".
    item.mName = GetPathNoExt(GetFileNameOfPath(path));
    m_Items.push_back(item);
    return 0;
}

int CUpdateMtrlListing::AddMtrlDir(const QString& aDir, int* aAdded)
{
    int total = 0;
    const QString root = CleanDir(aDir);
    NmMtrlMgr::CMtrlMgr mgr;
    mgr.SetMtrlExt(NmMtrlInfo::CMtrlUpdateV1ToV2::GetSrcFileExt());
    // scan holds what AddLib reported; it is returned unchanged after every library the manager
    // holds has been walked.
    const int scan = mgr.AddLib(root);
    for (int i = 0; i < mgr.GetLibCount(); ++i) {
        int n = 0;
        AddMtrlMgrItem(mgr.GetLib(i), root, &n);
        total += n;
    }
    if (aAdded)
        *aAdded = total;
    return scan;
}

int CUpdateMtrlListing::AddMtrlMgrItem(NmMtrlMgr::IMtrlMgrItem* aItem, const QString& aRootDir, int* aAdded)
{
    int added = 0;
    if (aItem) {
        const int type = aItem->GetItemType();
        if (type == NmMtrlMgr::kItemType_Mtrl) {
            const QString root = CleanDir(aRootDir);
            SUpdateMtrlItem item;
            item.mRootDir = root;
            AppendBackSlash(item.mRootDir);
            // The relative folder is the material's folder with the root cut from its front. Root
            // "C:/old" and item folder "C:/old/a/b" give "/a/b", which becomes "a/b" once the
            // leading separators go; a closing separator is then appended. A material directly in
            // the root gets "".
            QString rel = CleanDir(GetDirOfPath(aItem->GetPath()));
            rel = rel.startsWith(root) ? rel.mid(root.length()) : QString();
            while (rel.startsWith(QLatin1Char('/')))
                rel.remove(0, 1);
            if (!rel.isEmpty())
                AppendBackSlash(rel);
            item.mRelDir = rel;
            item.mName = aItem->GetName();
            m_Items.push_back(item);
            added = 1;
        } else {
            for (int i = 0; i < aItem->GetChildCount(); ++i) {
                NmMtrlMgr::IMtrlMgrItem* child = aItem->GetChild(i);
                if (!child)
                    continue;
                const int childType = child->GetItemType();
                // Children whose type lies outside the library-to-material range are logged and
                // skipped instead of walked.
                if (childType < NmMtrlMgr::kItemType_Lib || childType > NmMtrlMgr::kItemType_Mtrl) {
                    DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 2, "Prog error: uncorrect itemType: %d\n",
                            childType);
                    continue;
                }
                int n = 0;
                AddMtrlMgrItem(child, aRootDir, &n);
                added += n;
            }
        }
    }
    if (aAdded)
        *aAdded = added;
    return 0;
}

} // namespace NmUpdate
} // namespace NmMtrlMake
