#pragma once
// The library chooser's model: libraries and folders, no materials.
#include "mtrlmgr/ListTreeModelBase.h"

namespace NmMtrlMgr::UiListTree {

class TListLibTreeModel : public TListTreeModelBase {
    Q_OBJECT

public:
    explicit TListLibTreeModel(QObject* aParent = nullptr);

    // Fills the root indexes afresh from the current roots.
    void CollectRootIndexes();
    const QList<QModelIndex>& RootIndexes() const { return m_RootIndexes; }

private:
    QList<QModelIndex> m_RootIndexes;
};

} // namespace NmMtrlMgr::UiListTree
