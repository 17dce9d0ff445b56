/*
 * Shows the material list as a frameless QTreeView over a TListMtrlListModel. SetMtrlMgr has to
 * come before SetLibDir; without a manager, SetLibDir finds no item and the rows stay as they
 * were. After each SetLibDir the name column is fitted to its contents but kept at least
 * m_MinNameWidth wide. The two time columns are only ever widened to fit their contents.
 */
#include "shell/dialogs/ListMtrlWidget.h"

#include "shell/dialogs/ListMtrlListModel.h"
#include "mtrlmgr/IMtrlMgr.h"

#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace NmMtrlMgr::UiListMtrl {

TListMtrlWidget::TListMtrlWidget(QWidget* aParent) : QFrame(aParent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    mModel = new TListMtrlListModel(this);
    mView = new QTreeView(this);
    mView->setFrameShape(QFrame::NoFrame);
    mView->setFocusPolicy(Qt::NoFocus);
    mView->setModel(mModel);
    // Starting widths; FitTimeColumns can widen columns 1 and 2 but never makes them narrower than
    // these.
    mView->setColumnWidth(0, m_MinNameWidth);
    mView->setColumnWidth(1, 125);
    mView->setColumnWidth(2, 120);
    FitTimeColumns();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
}

TListMtrlWidget::~TListMtrlWidget() = default;

void TListMtrlWidget::SetMtrlMgr(IMtrlMgr* aMtrlMgr) { m_pMtrlMgr = aMtrlMgr; }

int TListMtrlWidget::SetLibDir(const QString& aDir)
{
    // With no manager or an unknown folder the model is left unchanged, but the columns below are
    // still refitted.
    if (IMtrlMgrItem* item = m_pMtrlMgr ? m_pMtrlMgr->FindItem(aDir) : nullptr)
        mModel->SetLibItem(item);
    mView->resizeColumnToContents(0);
    // Example: contents that need 180 give 260, and contents that need 300 keep 300.
    mView->setColumnWidth(0, std::max(mView->columnWidth(0), m_MinNameWidth));
    FitTimeColumns();
    return 0;
}

void TListMtrlWidget::FitTimeColumns()
{
    // The fonts here are wider than those the widths were chosen for: never cut a title or a time.
    for (int column : {1, 2}) {
        // Example: chosen width 125 and contents needing 140 give 140; contents needing 100 keep
        // 125.
        const int chosen = mView->columnWidth(column);
        mView->resizeColumnToContents(column);
        mView->setColumnWidth(column, std::max(mView->columnWidth(column), chosen));
    }
}

} // namespace NmMtrlMgr::UiListMtrl
