#pragma once
// A library, folder or material of the library tree, as loaded from disk. A library or folder
// owns its children: its sub-folders first (by name, ignoring case), then its materials (by file
// name in character-code order), then whatever was added later.
#include "mtrlmgr/IMtrlMgrItem.h"
#include "mtrlmgr/MtrlDirEntries.h"

#include <memory>
#include <vector>

namespace NmMtrlMgr {

class CMtrlMgrItem : public IMtrlMgrItem {
public:
    CMtrlMgrItem(int aItemType, CMtrlMgrItem* aParent);
    ~CMtrlMgrItem() override;

    CMtrlMgrItem(const CMtrlMgrItem&) = delete;
    CMtrlMgrItem& operator=(const CMtrlMgrItem&) = delete;

    int GetItemType() override;
    QString GetName() override;
    QString GetPath() override;
    int GetChildCount() override;
    IMtrlMgrItem* GetChild(int aPos) override;
    IMtrlMgrItem* GetParent() override;

    // Takes name and path from aPath. A material is accepted when its extension is aExt
    // (ignoring case), whether or not the file exists; a library or folder is scanned.
    int Load(const QString& aPath, const QString& aExt);
    // Rebuilds the children from disk; -1 when a folder below cannot be read. A folder that does
    // not exist holds nothing and gives 0. A link back to a folder above is left out.
    int ScanDir();
    void ClearChildren();
    // The item at or below this one with the path aPath; null when none.
    CMtrlMgrItem* FindItem(const QString& aPath);
    // Rescans the folder item whose path is aDir; -1 when it is not at or below this one.
    int RefreshDir(const QString& aDir);
    // Adds the existing material file aFilePath when it lies at or below this folder, scanning
    // the first folder on its way that the tree does not know yet. -1 when it is elsewhere, not
    // a material, already in the tree, or its new folder cannot be loaded.
    int AddMtrl(const QString& aFilePath);
    // Appends a scanned folder item for aDir; -1 (and nothing appended) when the scan failed.
    int AddSubDir(const QString& aDir);
    // True when this is the material of the file aFilePath.
    bool IsSameMtrl(const QString& aFilePath);

    const QString& Path() const { return m_Path; }

private:
    CMtrlMgrItem* FindNormItem(const QString& aPath);
    int RefreshNormDir(const QString& aDir);
    int AddNormMtrl(const QString& aFilePath);
    // True when the folder aId is this one or one above it.
    bool LeadsBack(const SMtrlDirId& aId) const;

    int m_ItemType;
    CMtrlMgrItem* m_pParent;
    QString m_Folder;
    QString m_Name;
    QString m_Path;
    QString m_MtrlExt;
    std::vector<std::unique_ptr<CMtrlMgrItem>> m_Children;
    // Set by a scan that could read the folder.
    SMtrlDirId m_DirId;
    bool m_HasDirId = false;
};

} // namespace NmMtrlMgr
