#pragma once
// One row of the library tree views: a copy of a library manager item's type, name and path,
// so the views never read the manager's items, which a rescan deletes.
#include <QString>

#include <memory>
#include <vector>

namespace NmMtrlMgr {
class IMtrlMgrItem;
}

namespace NmMtrlMgr::UiListTree {

class TListTreeNode {
public:
    // Copies aItem and, for a library or folder, its children (without materials when
    // aLibsOnly). aRow is the node's position among its parent's nodes (or among the roots).
    TListTreeNode(IMtrlMgrItem* aItem, int aRow, TListTreeNode* aParent, bool aLibsOnly);
    ~TListTreeNode();

    TListTreeNode(const TListTreeNode&) = delete;
    TListTreeNode& operator=(const TListTreeNode&) = delete;

    int ItemType() const { return m_ItemType; }
    const QString& Name() const { return m_Name; }
    const QString& Path() const { return m_Path; }
    // A picture file of the images folder.
    const QString& IconName() const { return m_IconName; }
    void SetIconName(const QString& aIconName) { m_IconName = aIconName; }
    // A material's hint; the same for every material, so made only when it is shown.
    QString ToolTip() const;
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    // Null outside 0..count-1.
    TListTreeNode* Child(int aRow) const;
    TListTreeNode* Parent() const { return m_pParent; }
    int Row() const { return m_Row; }

    // The pictures of an item type, closed and open (texts shared by every node).
    static QString NormalIconName(int aItemType);
    static QString OpenIconName(int aItemType);

private:
    int m_ItemType;
    QString m_Name;
    QString m_Path;
    QString m_IconName;
    std::vector<std::unique_ptr<TListTreeNode>> m_Children;
    TListTreeNode* m_pParent;
    int m_Row;
};

} // namespace NmMtrlMgr::UiListTree
