/*
 * Counts materials by walking the item interface recursively, and across every library of a
 * manager.
 */
#include "mtrlmgr/MtrlMgrUtils.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlmgr/IMtrlMgr.h"

namespace NmMtrlMgr {

int CMtrlMgrUtils::GetTotalMtrlCount(IMtrlMgrItem* aItem)
{
    if (!aItem)
        return 0;
    if (aItem->GetItemType() == kItemType_Mtrl)
        return 1;
    int count = 0;
    const int childCount = aItem->GetChildCount();
    for (int i = 0; i < childCount; ++i) {
        IMtrlMgrItem* child = aItem->GetChild(i);
        // A null child is skipped, not counted.
        if (!child)
            continue;
        const int type = child->GetItemType();
        if (type == kItemType_Mtrl) {
            ++count;
        } else if (type == kItemType_Lib || type == kItemType_Dir) {
            count += GetTotalMtrlCount(child);
        } else {
            DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 0, "Prog error: uncorrect itemType: %d\n", type);
        }
    }
    return count;
}

int CMtrlMgrUtils::GetMgrTotalMtrlCount(IMtrlMgr* aMgr)
{
    if (!aMgr)
        return 0;
    int count = 0;
    const int libCount = aMgr->GetLibCount();
    for (int i = 0; i < libCount; ++i)
        count += GetTotalMtrlCount(aMgr->GetLib(i));
    return count;
}

} // namespace NmMtrlMgr
