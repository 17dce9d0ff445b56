/*
 * Implements a single-column item model over a tree of copied nodes, one root per library, with
 * each index carrying its node as the internal pointer. Reload resets the model and rebuilds the
 * roots from the manager. FindIndexPath and IndexOfPath turn paths into index chains by walking
 * down from each root. data shows names, pictures and a material hint, and pictures are loaded
 * once per name and cached until the next Reload.
 */
#include "mtrlmgr/ListTreeModelBase.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/PictureFile.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/MtrlMgrPath.h"

#include <QCoreApplication>

namespace NmMtrlMgr::UiListTree {

namespace {

// Walks down from aNode towards aPath, appending each node on the way to aChain; true when a
// node with exactly that path is reached.
bool DescendTo(const TListTreeModelBase& aModel, const QModelIndex& aIndex, const QString& aPath,
               QList<QModelIndex>& aChain)
{
    // The walk follows only the first child that equals or holds aPath, so the chain is a single
    // line. Example: with aPath lib/a/b and children lib/a and lib/x, it appends lib and descends
    // into lib/a. If lib/a has no such child, it returns false with the chain lib, lib/a.
    const TListTreeNode* node = aModel.NodeOf(aIndex);
    if (node->Path() == aPath) {
        aChain.append(aIndex);
        return true;
    }
    // Materials are leaves, and a node that does not hold aPath ends the walk without appending
    // itself.
    if (node->ItemType() == kItemType_Mtrl || !IsPathBelow(aPath, node->Path()))
        return false;
    aChain.append(aIndex);
    const int count = node->ChildCount();
    for (int row = 0; row < count; ++row) {
        const TListTreeNode* child = node->Child(row);
        if (child->Path() == aPath || (child->ItemType() != kItemType_Mtrl && IsPathBelow(aPath, child->Path())))
            return DescendTo(aModel, aModel.index(row, 0, aIndex), aPath, aChain);
    }
    return false;
}

} // namespace

TListTreeModelBase::TListTreeModelBase(QObject* aParent) : QAbstractItemModel(aParent) {}

TListTreeModelBase::~TListTreeModelBase() = default;

QModelIndex TListTreeModelBase::index(int aRow, int aColumn, const QModelIndex& aParent) const
{
    if (aColumn != 0 || aRow < 0)
        return QModelIndex();
    if (!aParent.isValid()) {
        if (aRow >= static_cast<int>(m_Roots.size()))
            return QModelIndex();
        return createIndex(aRow, 0, m_Roots[static_cast<size_t>(aRow)].get());
    }
    const TListTreeNode* parentNode = NodeOf(aParent);
    TListTreeNode* child = parentNode ? parentNode->Child(aRow) : nullptr;
    return child ? createIndex(aRow, 0, child) : QModelIndex();
}

QModelIndex TListTreeModelBase::parent(const QModelIndex& aIndex) const
{
    const TListTreeNode* node = NodeOf(aIndex);
    if (!node || !node->Parent())
        return QModelIndex();
    TListTreeNode* parentNode = node->Parent();
    // parent() relies on each node's Row equalling its position under its parent, which the node
    // constructor keeps.
    return createIndex(parentNode->Row(), 0, parentNode);
}

int TListTreeModelBase::rowCount(const QModelIndex& aParent) const
{
    if (aParent.column() > 0)
        return 0;
    if (!aParent.isValid())
        return static_cast<int>(m_Roots.size());
    const TListTreeNode* node = NodeOf(aParent);
    return node ? node->ChildCount() : 0;
}

int TListTreeModelBase::columnCount(const QModelIndex&) const { return 1; }

QVariant TListTreeModelBase::data(const QModelIndex& aIndex, int aRole) const
{
    const TListTreeNode* node = NodeOf(aIndex);
    if (!node || aIndex.column() != 0)
        return QVariant();
    switch (aRole) {
    case Qt::DisplayRole:
        if (node->ItemType() == kItemType_Lib)
            return QCoreApplication::translate("TListTreeModelBase", "root (%1) ").arg(node->Path());
        return node->Name();
    case Qt::DecorationRole:
        return Icon(node->IconName());
    case Qt::ToolTipRole:
        if (node->ItemType() == kItemType_Mtrl)
            return node->ToolTip();
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TListTreeModelBase::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aSection == 0 && aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole)
        return m_HeaderText;
    return QVariant();
}

Qt::ItemFlags TListTreeModelBase::flags(const QModelIndex& aIndex) const
{
    if (!aIndex.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

int TListTreeModelBase::Reload()
{
    // The reset begins before the roots are freed, so views let go of indexes whose internal
    // pointers point into the nodes about to be deleted.
    beginResetModel();
    m_Roots.clear();
    m_Icons.clear();
    if (m_pMtrlMgr) {
        const int count = m_pMtrlMgr->GetLibCount();
        for (int i = 0; i < count; ++i) {
            // Null libraries are skipped, and the row passed is the count so far, so root rows
            // stay contiguous.
            if (IMtrlMgrItem* lib = m_pMtrlMgr->GetLib(i))
                m_Roots.push_back(
                    std::make_unique<TListTreeNode>(lib, static_cast<int>(m_Roots.size()), nullptr, m_LibsOnly));
        }
    }
    endResetModel();
    return 0;
}

void TListTreeModelBase::FindIndexPath(const QString& aPath, QList<QModelIndex>& aIndexes) const
{
    aIndexes.clear();
    const QString path = NormLibPath(aPath);
    if (path.isEmpty())
        return;
    for (int row = 0; row < static_cast<int>(m_Roots.size()); ++row) {
        QList<QModelIndex> chain;
        if (DescendTo(*this, index(row, 0), path, chain)) {
            aIndexes = chain;
            return;
        }
        // When no root reaches the path exactly, the longest partial chain wins, the first one on
        // ties.
        if (chain.size() > aIndexes.size())
            aIndexes = chain;
    }
}

void TListTreeModelBase::SetMtrlMgr(IMtrlMgr* aMtrlMgr) { m_pMtrlMgr = aMtrlMgr; }

TListTreeNode* TListTreeModelBase::NodeOf(const QModelIndex& aIndex) const
{
    // An index of another model carries a pointer this model does not own, so it gives null.
    if (!aIndex.isValid() || aIndex.model() != this)
        return nullptr;
    return static_cast<TListTreeNode*>(aIndex.internalPointer());
}

QModelIndex TListTreeModelBase::IndexOfPath(const QString& aPath) const
{
    QList<QModelIndex> chain;
    FindIndexPath(aPath, chain);
    // FindIndexPath may stop at a folder above the path, so the last node is checked for an exact
    // match.
    if (chain.isEmpty() || NodeOf(chain.last())->Path() != NormLibPath(aPath))
        return QModelIndex();
    return chain.last();
}

void TListTreeModelBase::SetNodeIcon(const QModelIndex& aIndex, const QString& aIconName)
{
    TListTreeNode* node = NodeOf(aIndex);
    // An unchanged picture emits nothing, so views repaint only rows that really change.
    if (!node || node->IconName() == aIconName)
        return;
    node->SetIconName(aIconName);
    emit dataChanged(aIndex, aIndex, {Qt::DecorationRole});
}

QIcon TListTreeModelBase::Icon(const QString& aIconName) const
{
    auto it = m_Icons.constFind(aIconName);
    if (it != m_Icons.constEnd())
        return it.value();
    const QString file = GetImagesDir() + aIconName;
    const QIcon icon = PictureIcon(file);
    m_Icons.insert(aIconName, icon);
    return icon;
}

} // namespace NmMtrlMgr::UiListTree
