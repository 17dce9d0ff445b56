/*
 * Wraps the explorer model in a frameless tree view and keeps the view's expansion in step with
 * the chain to the open material. Reload saves expansion and selection by path, reloads the model,
 * restores them and expands the chain. SetCurMtrl collapses the old chain before the model moves
 * it, then expands the new one. A double click on a material only emits its path; the widget opens
 * nothing itself.
 */
#include "mtrlmgr/ListAllWidget.h"

#include "mtrlmgr/IMtrlMgrItem.h"
#include "mtrlmgr/ListAllTreeModel.h"
#include "mtrlmgr/ListTreeViewState.h"

#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace NmMtrlMgr::UiListTree {

namespace {

// The explorer opens folders by itself only while the user still sees them all at a glance.
constexpr int kDefaultExpandRows = 40;

} // namespace

TListAllWidget::TListAllWidget(QWidget* aParent) : QFrame(aParent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    mModel = new TListAllTreeModel(this);
    mView = new QTreeView(this);
    mView->setFrameShape(QFrame::NoFrame);
    mView->setFocusPolicy(Qt::NoFocus);
    mView->setModel(mModel);
    connect(mView, &QTreeView::doubleClicked, this, &TListAllWidget::mView_doubleClicked);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
}

TListAllWidget::~TListAllWidget() = default;

int TListAllWidget::Reload()
{
    // State is saved before the model reset, since the reset drops every index the view held.
    TListTreeViewState state;
    state.Save(mView, mModel);
    mModel->Reload();
    state.Restore(mView, mModel);
    ExpandOpenPath();
    mView->resizeColumnToContents(0);
    return 0;
}

void TListAllWidget::SetMtrlMgr(IMtrlMgr* aMtrlMgr)
{
    m_pMtrlMgr = aMtrlMgr;
    mModel->SetMtrlMgr(aMtrlMgr);
}

int TListAllWidget::SetCurMtrl(const QString& aPath)
{
    // Collapsing must come before the model's SetCurMtrl, while OpenPath still holds the old
    // chain.
    CollapseOpenPath();
    mModel->SetCurMtrl(aPath);
    ExpandOpenPath();
    // A highlighted material is the open one: after a double click on another material that
    // did not open (the editor stayed with its edits) the highlight goes back.
    const QModelIndex current = mView->currentIndex();
    const TListTreeNode* node = mModel->NodeOf(current);
    const QModelIndex open = mModel->IndexOfPath(aPath);
    // Only a current material row is touched; a current library or folder stays as the user left
    // it.
    if (node && node->ItemType() == kItemType_Mtrl && current != open) {
        if (open.isValid()) {
            mView->selectionModel()->setCurrentIndex(open, QItemSelectionModel::ClearAndSelect);
        } else {
            mView->selectionModel()->clearSelection();
            mView->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
    return 0;
}

void TListAllWidget::CollapseOpenPath()
{
    for (const QModelIndex& index : mModel->OpenPath())
        mView->collapse(index);
}

void TListAllWidget::ExpandOpenPath()
{
    for (const QModelIndex& index : mModel->OpenPath())
        mView->expand(index);
}

int TListAllWidget::ExpandDefault()
{
    QList<QModelIndex> chosen;
    QList<QModelIndex> level;
    for (int row = 0; row < mModel->rowCount(); ++row)
        level.append(mModel->index(row, 0));
    int total = 0;
    bool full = false;
    // Breadth first: each library or folder's child rows are added to total, and the node that
    // would push total past 40 stops the walk unexpanded. Example: libraries with 10 and 25 rows
    // give 35, so both are chosen; on the next level a folder with 8 rows would make 43 and stays
    // closed.
    while (!level.isEmpty() && !full) {
        QList<QModelIndex> next;
        for (const QModelIndex& index : std::as_const(level)) {
            const int rows = mModel->rowCount(index);
            total += rows;
            if (total > kDefaultExpandRows) {
                full = true;
                break;
            }
            chosen.append(index);
            for (int row = 0; row < rows; ++row) {
                const QModelIndex child = mModel->index(row, 0, index);
                // Materials have no rows of their own, so only libraries and folders go on to the
                // next level.
                if (mModel->NodeOf(child)->ItemType() != kItemType_Mtrl)
                    next.append(child);
            }
        }
        // Reaching exactly 40 also ends the walk once the level's nodes are chosen.
        if (total >= kDefaultExpandRows)
            break;
        level = next;
    }
    for (const QModelIndex& index : std::as_const(chosen))
        mView->expand(index);
    return 0;
}

void TListAllWidget::mView_doubleClicked(const QModelIndex& index)
{
    const TListTreeNode* node = mModel->NodeOf(index);
    if (node && node->ItemType() == kItemType_Mtrl)
        emit sigOpenNewMtrl(node->Path());
}

} // namespace NmMtrlMgr::UiListTree
