/*
 * Copies one manager item and, recursively, its children into a node tree held by unique pointers,
 * so the tree stays usable after the manager's items are deleted. Rows are numbered in the order
 * children are kept. Picture names come from shared static strings chosen by item type.
 */
#include "mtrlmgr/ListTreeNode.h"

#include "resources/ImageNames.h"
#include "mtrlmgr/IMtrlMgrItem.h"

#include <QCoreApplication>

namespace NmMtrlMgr::UiListTree {

TListTreeNode::TListTreeNode(IMtrlMgrItem* aItem, int aRow, TListTreeNode* aParent, bool aLibsOnly)
    : m_ItemType(aItem->GetItemType()), m_Name(aItem->GetName()), m_Path(aItem->GetPath()),
      m_IconName(NormalIconName(m_ItemType)), m_pParent(aParent), m_Row(aRow)
{
    // Materials are copied without children.
    if (m_ItemType == kItemType_Mtrl)
        return;
    const int count = aItem->GetChildCount();
    for (int i = 0; i < count; ++i) {
        IMtrlMgrItem* child = aItem->GetChild(i);
        // Null children are skipped just like materials in libs-only mode, leaving no gap in the
        // rows.
        if (!child || (aLibsOnly && child->GetItemType() == kItemType_Mtrl))
            continue;
        // The row counts this node's children, not the item's: folders added after the
        // materials would otherwise get rows past the end when materials are left out.
        m_Children.push_back(std::make_unique<TListTreeNode>(child, ChildCount(), this, aLibsOnly));
    }
}

TListTreeNode::~TListTreeNode() = default;

QString TListTreeNode::ToolTip() const
{
    if (m_ItemType != kItemType_Mtrl)
        return QString();
    return QCoreApplication::translate("TListTreeNode", "Double click to open this stuff");
}

TListTreeNode* TListTreeNode::Child(int aRow) const
{
    if (aRow < 0 || aRow >= ChildCount())
        return nullptr;
    return m_Children[static_cast<size_t>(aRow)].get();
}

QString TListTreeNode::NormalIconName(int aItemType)
{
    // Function-level statics are built once, on the first call; libraries and folders share one
    // picture and materials another.
    static const QString book = QString::fromLatin1(NmResources::kImage_ListBook);
    static const QString lib = QString::fromLatin1(NmResources::kImage_ListLib);
    return aItemType == kItemType_Mtrl ? book : lib;
}

QString TListTreeNode::OpenIconName(int aItemType)
{
    static const QString book = QString::fromLatin1(NmResources::kImage_ListBookopen);
    static const QString lib = QString::fromLatin1(NmResources::kImage_ListLibopen);
    return aItemType == kItemType_Mtrl ? book : lib;
}

} // namespace NmMtrlMgr::UiListTree
