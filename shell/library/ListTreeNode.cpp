/*
 * Builds the library tree eagerly: the constructor copies an item's type, name and path, then
 * builds a node for each child in turn, recursively. Materials are leaves with a tooltip. With
 * aLibsOnly set, only folders are kept. Each node owns its children through m_Children, and m_Row
 * is the node's position in its parent's list.
 */
#include "shell/library/ListTreeNode.h"

#include "resources/ImageNames.h"
#include "shell/library/IMtrlMgrItem.h"

#include <QCoreApplication>

namespace NmMtrlMgr::UiListTree {

// aItem is dereferenced in the initializer list, so it must not be null.
TListTreeNode::TListTreeNode(IMtrlMgrItem* aItem, int aRow, TListTreeNode* aParent, bool aLibsOnly)
    : m_ItemType(aItem->GetItemType()), m_Name(aItem->GetName()), m_Path(aItem->GetPath()),
      m_IconName(NormalIconName(m_ItemType)), m_pParent(aParent), m_Row(aRow)
{
    // Materials get no children; the constructor stops here.
    if (m_ItemType == kItemType_Mtrl) {
        m_ToolTip = QCoreApplication::translate("TListTreeNode", "Double click to open this stuff");
        return;
    }
    const int count = aItem->GetChildCount();
    for (int i = 0; i < count; ++i) {
        IMtrlMgrItem* child = aItem->GetChild(i);
        // Example: with aLibsOnly and children material, folder A, folder B, folder A gets row 0
        // and folder B gets row 1.
        if (!child || (aLibsOnly && child->GetItemType() == kItemType_Mtrl))
            continue;
        // The row counts this node's children, not the item's: folders added after the
        // materials would otherwise get rows past the end when materials are left out.
        m_Children.push_back(std::make_unique<TListTreeNode>(child, ChildCount(), this, aLibsOnly));
    }
}

TListTreeNode::~TListTreeNode() = default;

TListTreeNode* TListTreeNode::Child(int aRow) const
{
    // Returns null for a row outside 0 to ChildCount()-1.
    if (aRow < 0 || aRow >= ChildCount())
        return nullptr;
    return m_Children[static_cast<size_t>(aRow)].get();
}

QString TListTreeNode::NormalIconName(int aItemType)
{
    // Any type other than a material gets the folder picture.
    return aItemType == kItemType_Mtrl ? QString::fromLatin1(NmResources::kImage_ListBook)
                                       : QString::fromLatin1(NmResources::kImage_ListLib);
}

QString TListTreeNode::OpenIconName(int aItemType)
{
    return aItemType == kItemType_Mtrl ? QString::fromLatin1(NmResources::kImage_ListBookopen)
                                       : QString::fromLatin1(NmResources::kImage_ListLibopen);
}

} // namespace NmMtrlMgr::UiListTree
