/*
 * Sets up the shared tree model to leave materials out and gives the chooser its header.
 * CollectRootIndexes snapshots the library rows, so it has to run again after each Reload.
 */
#include "mtrlmgr/ListLibTreeModel.h"

#include <QCoreApplication>

namespace NmMtrlMgr::UiListTree {

TListLibTreeModel::TListLibTreeModel(QObject* aParent) : TListTreeModelBase(aParent)
{
    m_LibsOnly = true;
    m_HeaderText = QCoreApplication::translate("TListLibWidget", "List all libs");
}

void TListLibTreeModel::CollectRootIndexes()
{
    m_RootIndexes.clear();
    const int count = rowCount();
    for (int row = 0; row < count; ++row)
        m_RootIndexes.append(index(row, 0));
}

} // namespace NmMtrlMgr::UiListTree
