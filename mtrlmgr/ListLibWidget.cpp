/*
 * Wraps the chooser model in a single-selection tree view. Reload keeps expansion and selection
 * across the model reset and opens every library. selLibDir reads the choice as a path, falling
 * back to the manager's last library folder, and setSelLibDir expands and selects by path. A click
 * on a library or folder emits sigSelValid.
 */
#include "mtrlmgr/ListLibWidget.h"

#include "mtrlmgr/IMtrlMgr.h"
#include "mtrlmgr/ListLibTreeModel.h"
#include "mtrlmgr/ListTreeViewState.h"
#include "mtrlmgr/MtrlMgrPath.h"

#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

namespace NmMtrlMgr::UiListTree {

TListLibWidget::TListLibWidget(QWidget* aParent) : QFrame(aParent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    mModel = new TListLibTreeModel(this);
    mView = new QTreeView(this);
    mView->setFrameShape(QFrame::NoFrame);
    mView->setFocusPolicy(Qt::NoFocus);
    mView->setSelectionMode(QAbstractItemView::SingleSelection);
    mView->setModel(mModel);
    connect(mView, &QTreeView::clicked, this, &TListLibWidget::mView_clicked);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
}

TListLibWidget::~TListLibWidget() = default;

int TListLibWidget::Reload()
{
    TListTreeViewState state;
    state.Save(mView, mModel);
    mModel->Reload();
    mView->resizeColumnToContents(0);
    // Root indexes are collected after the reload because the reset invalidated the old ones.
    // Libraries are expanded before Restore, which only expands and selects, so they stay open
    // even if they were collapsed before.
    mModel->CollectRootIndexes();
    for (const QModelIndex& index : mModel->RootIndexes())
        mView->expand(index);
    state.Restore(mView, mModel);
    return 0;
}

void TListLibWidget::SetMtrlMgr(IMtrlMgr* aMtrlMgr)
{
    m_pMtrlMgr = aMtrlMgr;
    mModel->SetMtrlMgr(aMtrlMgr);
}

void TListLibWidget::SetHeaderVisible(bool aVisible) { mView->header()->setVisible(aVisible); }

QString TListLibWidget::selLibDir() const
{
    const QModelIndexList selected = mView->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        if (const TListTreeNode* node = mModel->NodeOf(selected.first()))
            return node->Path();
    }
    // With no selection and no manager the result is an empty string.
    return m_pMtrlMgr ? m_pMtrlMgr->GetLastLibDir() : QString();
}

void TListLibWidget::setSelLibDir(const QString& aDir)
{
    QList<QModelIndex> indexes;
    mModel->FindIndexPath(NormLibPath(aDir), indexes);
    for (const QModelIndex& index : std::as_const(indexes))
        mView->expand(index);
    // When no library holds aDir, nothing is selected and the old selection stays.
    if (!indexes.isEmpty())
        mView->selectionModel()->setCurrentIndex(indexes.last(), QItemSelectionModel::ClearAndSelect);
}

void TListLibWidget::mView_clicked(const QModelIndex& index)
{
    const TListTreeNode* node = mModel->NodeOf(index);
    if (node && node->ItemType() != kItemType_Mtrl)
        emit sigSelValid();
}

} // namespace NmMtrlMgr::UiListTree
