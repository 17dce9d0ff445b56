#pragma once
// The item model of the library tree views: one root node per library of the manager, rebuilt
// from the manager's tree by Reload. A reload resets the model; the views put back what they
// had expanded and selected by path.
#include "mtrlmgr/ListTreeNode.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QList>

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMgr::UiListTree {

class TListTreeModelBase : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit TListTreeModelBase(QObject* aParent = nullptr);
    ~TListTreeModelBase() override;

    QModelIndex index(int aRow, int aColumn, const QModelIndex& aParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& aIndex) const override;
    int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;

    // Rebuilds the nodes from the manager (none without a manager). Always 0.
    virtual int Reload();
    // The indexes from a library root down to the node with the path aPath; when no node has
    // it, down to the deepest library or folder that holds it; empty when none does.
    void FindIndexPath(const QString& aPath, QList<QModelIndex>& aIndexes) const;

    // Not owned.
    void SetMtrlMgr(IMtrlMgr* aMtrlMgr);
    IMtrlMgr* GetMtrlMgr() const { return m_pMtrlMgr; }
    // The node of a valid index, null otherwise.
    TListTreeNode* NodeOf(const QModelIndex& aIndex) const;
    // The index of the node with exactly the path aPath; invalid when none.
    QModelIndex IndexOfPath(const QString& aPath) const;

protected:
    // Gives the node of aIndex another picture and tells the views.
    void SetNodeIcon(const QModelIndex& aIndex, const QString& aIconName);

    bool m_LibsOnly = false;
    QString m_HeaderText;

private:
    // A missing picture gives a null icon.
    QIcon Icon(const QString& aIconName) const;

    std::vector<std::unique_ptr<TListTreeNode>> m_Roots;
    IMtrlMgr* m_pMtrlMgr = nullptr;
    mutable QHash<QString, QIcon> m_Icons;
};

} // namespace NmMtrlMgr::UiListTree
