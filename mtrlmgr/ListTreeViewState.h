#pragma once
// What a library tree view shows of its model, kept by path across a model reload: the
// expanded libraries and folders and the selected nodes.
#include <QStringList>

class QTreeView;

namespace NmMtrlMgr::UiListTree {

class TListTreeModelBase;

class TListTreeViewState {
public:
    // Notes what aView shows of aModel.
    void Save(const QTreeView* aView, const TListTreeModelBase* aModel);
    // Expands and selects again whatever of it the reloaded model still has.
    void Restore(QTreeView* aView, const TListTreeModelBase* aModel) const;

private:
    QStringList m_ExpandedPaths;
    QStringList m_SelectedPaths;
};

} // namespace NmMtrlMgr::UiListTree
