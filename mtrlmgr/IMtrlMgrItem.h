#pragma once
// One item of a material library tree: a library root folder, a folder inside it, or a
// material file. Items are owned by the library manager; a rescan deletes every item below the
// rescanned one, so pointers to items must not be kept across a rescan.
#include <QString>

namespace NmMtrlMgr {

enum EnItemType : int {
    kItemType_Lib = 0,
    kItemType_Dir = 1,
    kItemType_Mtrl = 2,
};

class IMtrlMgrItem {
public:
    virtual int GetItemType() = 0;
    // A folder's last path component, a material's file name, each up to its last dot.
    virtual QString GetName() = 0;
    // Folders as loaded ("/" separators); a material's file path without its extension.
    virtual QString GetPath() = 0;
    virtual int GetChildCount() = 0;
    // Null for a position outside 0..count-1.
    virtual IMtrlMgrItem* GetChild(int aPos) = 0;
    // Null for a library.
    virtual IMtrlMgrItem* GetParent() = 0;
    virtual ~IMtrlMgrItem() = default;
};

} // namespace NmMtrlMgr
