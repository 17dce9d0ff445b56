#pragma once
// The explorer's model: libraries, folders and materials, with the chain from a library down
// to the open material shown with open pictures.
#include "mtrlmgr/ListTreeModelBase.h"

namespace NmMtrlMgr::UiListTree {

class TListAllTreeModel : public TListTreeModelBase {
    Q_OBJECT

public:
    explicit TListAllTreeModel(QObject* aParent = nullptr);

    int Reload() override;
    // aPath is the open material's path without extension. Always 0.
    int SetCurMtrl(const QString& aPath);
    // Moves the open pictures to the nodes on the way to the open material.
    void UpdateOpenIcons();
    const QList<QModelIndex>& OpenPath() const { return m_OpenPath; }

private:
    QString m_CurMtrl;
    QList<QModelIndex> m_OpenPath;
};

} // namespace NmMtrlMgr::UiListTree
