/*
 * Builds the explorer's model on the shared tree model. It shows materials as well as libraries
 * and folders, and keeps the index chain from a library down to the open material so the nodes on
 * that chain carry open pictures. SetCurMtrl and Reload both end in UpdateOpenIcons, which swaps
 * pictures only on the nodes that join or leave the chain.
 */
#include "mtrlmgr/ListAllTreeModel.h"

#include "mtrlmgr/MtrlMgrPath.h"

#include <QCoreApplication>

namespace NmMtrlMgr::UiListTree {

TListAllTreeModel::TListAllTreeModel(QObject* aParent) : TListTreeModelBase(aParent)
{
    m_LibsOnly = false;
    m_HeaderText = QCoreApplication::translate("TListAllWidget", "List all learning materials");
}

int TListAllTreeModel::Reload()
{
    // The nodes the open path points to are about to go.
    m_OpenPath.clear();
    TListTreeModelBase::Reload();
    UpdateOpenIcons();
    return 0;
}

int TListAllTreeModel::SetCurMtrl(const QString& aPath)
{
    m_CurMtrl = NormLibPath(aPath);
    UpdateOpenIcons();
    return 0;
}

void TListAllTreeModel::UpdateOpenIcons()
{
    // The old chain is copied first because FindIndexPath clears and refills m_OpenPath. After
    // Reload it is already empty, so only the new chain gets pictures.
    const QList<QModelIndex> oldPath = m_OpenPath;
    FindIndexPath(m_CurMtrl, m_OpenPath);
    // Only the rows whose picture really changes are announced.
    for (const QModelIndex& index : oldPath) {
        const TListTreeNode* node = NodeOf(index);
        if (node && !m_OpenPath.contains(index))
            SetNodeIcon(index, TListTreeNode::NormalIconName(node->ItemType()));
    }
    for (const QModelIndex& index : std::as_const(m_OpenPath)) {
        if (const TListTreeNode* node = NodeOf(index))
            SetNodeIcon(index, TListTreeNode::OpenIconName(node->ItemType()));
    }
}

} // namespace NmMtrlMgr::UiListTree
