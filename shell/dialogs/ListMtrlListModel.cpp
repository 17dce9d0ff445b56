/*
 * Turns the children of one library manager item into a flat table with the columns name, creation
 * time and modification time. SetLibItem resets the model and rebuilds m_Rows, which owns one
 * SMtrlListRow per child. index() stores that row's raw pointer in each QModelIndex, and data()
 * reads rows back through RowAt. Icons are loaded once per file name and kept in m_Icons, so every
 * row of the same kind shares one QIcon. Indexes stay valid only until the next SetLibItem, which
 * frees the rows inside a model reset.
 */
#include "shell/dialogs/ListMtrlListModel.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/PictureFile.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileNameCase.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "resources/ImageNames.h"
#include "mtrlmgr/IMtrlMgrItem.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace NmMtrlMgr::UiListMtrl {

namespace {

const int kColumnCount = 3;
// Gives 24-hour times with seconds, such as 09:05:00 for five past nine in the morning.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// An invalid time, such as a birth time the file system does not record, gives an empty cell
// instead of text.
QString TimeText(const QDateTime& aTime) { return aTime.isValid() ? aTime.toString(kTimeFormat) : QString(); }

// The material file of a row: the scan takes the extension in any letter case.
QFileInfo MtrlFileOf(const QString& aPath, const QString& aExt)
{
    return QFileInfo(FindFileIgnoringCase(aPath + QLatin1Char('.') + aExt));
}

} // namespace

TListMtrlListModel::TListMtrlListModel(QObject* aParent) : QAbstractListModel(aParent) {}

TListMtrlListModel::~TListMtrlListModel() = default;

QModelIndex TListMtrlListModel::index(int row, int column, const QModelIndex& parent) const
{
    // The list is flat, so any valid parent gets no index. Columns 0 to 2 are accepted, although
    // the list model's default index() would allow only column 0. For example, row 3 of a
    // three-row list is rejected.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= kColumnCount)
        return QModelIndex();
    // The internal pointer is the row itself and is freed by the next SetLibItem.
    return createIndex(row, column, m_Rows[static_cast<size_t>(row)].get());
}

int TListMtrlListModel::rowCount(const QModelIndex& parent) const
{
    // Valid indexes report no children, so the tree view draws no expand markers.
    return parent.isValid() ? 0 : static_cast<int>(m_Rows.size());
}

int TListMtrlListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant TListMtrlListModel::data(const QModelIndex& index, int role) const
{
    // RowAt checks the bounds again, so an index past the current rows gives an empty QVariant
    // instead of a read out of range.
    const SMtrlListRow* row = index.isValid() ? RowAt(index.row()) : nullptr;
    if (!row)
        return QVariant();
    // EditRole gives the same text as DisplayRole, although flags() never marks an item editable.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return row->mName;
        case 1:
            return row->mCreatedTime;
        case 2:
            return row->mModifiedTime;
        default:
            return QVariant();
        }
    }
    // Only the name column shows an icon.
    if (role == Qt::DecorationRole && index.column() == 0)
        return row->mIcon;
    return QVariant();
}

QVariant TListMtrlListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles are given; every other orientation and role gets an empty
    // QVariant.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Name");
    case 1:
        return tr("Time Created");
    case 2:
        return tr("Time Last Modified");
    default:
        return QVariant();
    }
}

Qt::ItemFlags TListMtrlListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is left out, so the view cannot start editing a cell. Items can still be
    // selected and dragged.
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
}

int TListMtrlListModel::SetLibItem(IMtrlMgrItem* aItem)
{
    // A reset rather than a layout change: the view drops its indexes into the old rows before
    // they are freed.
    beginResetModel();
    m_Rows.clear();
    // A null item gives a count of 0, so the list is left empty after the reset.
    const int count = aItem ? aItem->GetChildCount() : 0;
    // Read once before the loop and used for every material row.
    const QString fixedExt = NmMtrlInfo::GetMtrlInfoGlbl()->GetFixedFileExt();
    for (int i = 0; i < count; ++i) {
        IMtrlMgrItem* child = aItem->GetChild(i);
        // Null children are skipped, so a row number can differ from the child's index in aItem.
        if (!child)
            continue;
        auto row = std::make_unique<SMtrlListRow>();
        row->mItemType = child->GetItemType();
        row->mName = child->GetName();
        row->mPath = child->GetPath();
        // Only materials get file times; folders keep both time strings empty.
        if (row->mItemType == kItemType_Mtrl) {
            row->mIcon = Icon(QString::fromLatin1(NmResources::kImage_ListBook));
            const QFileInfo file = MtrlFileOf(row->mPath, fixedExt);
            // When the material file is missing, the error is logged and the row is still added,
            // with empty times.
            if (file.exists()) {
                row->mCreatedTime = TimeText(file.birthTime());
                row->mModifiedTime = TimeText(file.lastModified());
            } else {
                DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMgr, 1, "no material file %s\n",
                        file.filePath().toUtf8().constData());
            }
        } else {
            row->mIcon = Icon(QString::fromLatin1(NmResources::kImage_ListLib));
        }
        m_Rows.push_back(std::move(row));
    }
    endResetModel();
    // Returns 0 whatever the input.
    return 0;
}

const SMtrlListRow* TListMtrlListModel::RowAt(int aRow) const
{
    if (aRow < 0 || aRow >= static_cast<int>(m_Rows.size()))
        return nullptr;
    return m_Rows[static_cast<size_t>(aRow)].get();
}

QIcon TListMtrlListModel::Icon(const QString& aFileName)
{
    // On a cache hit the picture file is not read again.
    auto it = m_Icons.constFind(aFileName);
    if (it != m_Icons.constEnd())
        return it.value();
    const QString file = GetImagesDir() + aFileName;
    const QIcon icon = PictureIcon(file);
    m_Icons.insert(aFileName, icon);
    return icon;
}

} // namespace NmMtrlMgr::UiListMtrl
