/*
 * Saves a tree view's expanded libraries and folders and its selection as paths before a model
 * reset, then restores them by looking each path up in the rebuilt model. Paths that no longer
 * exist are skipped, so a deleted folder simply drops out of the saved state.
 */
#include "mtrlmgr/ListTreeViewState.h"

#include "mtrlmgr/IMtrlMgrItem.h"
#include "mtrlmgr/ListTreeModelBase.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace NmMtrlMgr::UiListTree {

namespace {

void CollectExpanded(const QTreeView* aView, const TListTreeModelBase* aModel, const QModelIndex& aParent,
                     QStringList& aPaths)
{
    const int count = aModel->rowCount(aParent);
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = aModel->index(row, 0, aParent);
        const TListTreeNode* node = aModel->NodeOf(index);
        // Materials have no children, so their expansion is never recorded.
        if (!node || node->ItemType() == kItemType_Mtrl)
            continue;
        // Folders inside a collapsed one keep their state too, as the view does.
        if (aView->isExpanded(index))
            aPaths.append(node->Path());
        CollectExpanded(aView, aModel, index, aPaths);
    }
}

} // namespace

void TListTreeViewState::Save(const QTreeView* aView, const TListTreeModelBase* aModel)
{
    m_ExpandedPaths.clear();
    m_SelectedPaths.clear();
    CollectExpanded(aView, aModel, QModelIndex(), m_ExpandedPaths);
    if (const QItemSelectionModel* selection = aView->selectionModel()) {
        const QModelIndexList selected = selection->selectedIndexes();
        for (const QModelIndex& index : selected) {
            if (const TListTreeNode* node = aModel->NodeOf(index))
                m_SelectedPaths.append(node->Path());
        }
    }
}

void TListTreeViewState::Restore(QTreeView* aView, const TListTreeModelBase* aModel) const
{
    // Each path is looked up afresh, which costs a walk down from the roots per path.
    for (const QString& path : m_ExpandedPaths) {
        const QModelIndex index = aModel->IndexOfPath(path);
        if (index.isValid())
            aView->expand(index);
    }
    QItemSelectionModel* selection = aView->selectionModel();
    if (!selection)
        return;
    bool first = true;
    // The first path still found becomes current and replaces whatever the view has selected, and
    // the rest are added. Example: with a and b saved and a gone, b becomes current alone.
    for (const QString& path : m_SelectedPaths) {
        const QModelIndex index = aModel->IndexOfPath(path);
        if (!index.isValid())
            continue;
        if (first)
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        else
            selection->select(index, QItemSelectionModel::Select);
        first = false;
    }
}

} // namespace NmMtrlMgr::UiListTree
