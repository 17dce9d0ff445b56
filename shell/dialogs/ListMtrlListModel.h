#pragma once
// The contents of one library folder as a flat list: its sub-folders and materials in the
// library manager's order, with the material files' creation and modification times.
#include "shell/dialogs/MtrlListRow.h"

#include <QAbstractListModel>
#include <QHash>

#include <memory>
#include <vector>

namespace NmMtrlMgr {
class IMtrlMgrItem;
}

namespace NmMtrlMgr::UiListMtrl {

class TListMtrlListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit TListMtrlListModel(QObject* aParent = nullptr);
    ~TListMtrlListModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Replaces the rows with the children of aItem (null leaves the list empty). Always 0.
    int SetLibItem(IMtrlMgrItem* aItem);

    // Null outside 0..rowCount()-1.
    const SMtrlListRow* RowAt(int aRow) const;

private:
    QIcon Icon(const QString& aFileName);

    std::vector<std::unique_ptr<SMtrlListRow>> m_Rows;
    QHash<QString, QIcon> m_Icons; // by file name; a missing picture is kept as a null icon
};

} // namespace NmMtrlMgr::UiListMtrl
