#pragma once
// Counting the materials of a library tree.
namespace NmMtrlMgr {

class IMtrlMgr;
class IMtrlMgrItem;

class CMtrlMgrUtils {
public:
    // The materials at or below aItem (a material counts 1); 0 for null.
    static int GetTotalMtrlCount(IMtrlMgrItem* aItem);
    // The materials of every library of aMgr; 0 for null.
    static int GetMgrTotalMtrlCount(IMtrlMgr* aMgr);
};

} // namespace NmMtrlMgr
