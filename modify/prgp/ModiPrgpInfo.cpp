/*
 * Lists every paragraph of the loaded material in a read-only table of number, begin and end
 * milliseconds, beside a Merge button and a group box that shows the current paragraph's times and
 * dialogue range. SetMtrl stores the material interfaces. OpenMtrl sizes the editors from the
 * material and fills the table through RefreshMtrl. SetActvPrgpDlmt or ShowCurPrgp then choose the
 * paragraph the box shows, and m_CurPrgpIndx records it for the selection handler. Selecting one
 * row shows that paragraph in the box, and selecting two or more enables Merge. Merge and
 * double-click do not rebuild the table; they report through sigPrgpInfoChanged and
 * sigPrgpPosChanged, and the receiver refreshes it.
 */
#include "modify/prgp/ModiPrgpInfo.h"

#include "foundation/app/Translate.h"
#include "foundation/widgets/ZorSpinBox.h"
#include "modify/timeedit/ModifyPosWidget.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace NmPlayMtrlModi {
namespace NmChpt {

using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr TrModify("TLrnModeModify");
constexpr NmApp::CTr TrInfo("FModiPrgpInfo");
} // namespace FILE_LOCAL

// The title counts from one, so index 0 reads as paragraph No.1.
QString CurPrgpTitle(int aPrgpIndx) { return FILE_LOCAL::TrModify("Current Paragraph No.%1").arg(aPrgpIndx + 1); }

// Every cell is made read-only, matching the view's NoEditTriggers, so the table can never edit
// the material.
QStandardItem* Cell(const QString& aText)
{
    auto* item = new QStandardItem(aText);
    item->setEditable(false);
    return item;
}

// A column of labelled editors: label, editor, "-->", label, editor.
QVBoxLayout* EditorColumn(QWidget* aParent, const char* aFirst, QWidget* aFirstEditor, const char* aSecond,
                          QWidget* aSecondEditor)
{
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    column->addWidget(new QLabel(FILE_LOCAL::TrInfo(aFirst), aParent));
    column->addWidget(aFirstEditor);
    column->addWidget(new QLabel(FILE_LOCAL::TrInfo("-->"), aParent));
    column->addWidget(new QLabel(FILE_LOCAL::TrInfo(aSecond), aParent));
    column->addWidget(aSecondEditor);
    return column;
}

} // namespace

FModiPrgpInfo::FModiPrgpInfo(QWidget* aParent) : QWidget(aParent)
{
    setMinimumHeight(24);
    // The model starts with no rows; RefreshMtrl adds one row per paragraph.
    mModel = new QStandardItemModel(0, 3, this);
    mModel->setHorizontalHeaderLabels(
        {FILE_LOCAL::TrModify("Index"), FILE_LOCAL::TrModify("Begin Ms"), FILE_LOCAL::TrModify("End Ms")});
    mPrgpView = new QTreeView(this);
    mPrgpView->setModel(mModel);
    mPrgpView->setRootIsDecorated(false);
    mPrgpView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mPrgpView->setSelectionBehavior(QAbstractItemView::SelectRows);
    mPrgpView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection model made here and set on the view is the one connected below and read by
    // SelectedRange, so both see the user's clicks.
    mSelectionModel = new QItemSelectionModel(mModel, this);
    mPrgpView->setSelectionModel(mSelectionModel);

    mBttnMerge = new QToolButton(this);
    mBttnMerge->setText(FILE_LOCAL::TrModify("Merge"));
    // Merge stays disabled until the selection handler sees two or more rows.
    mBttnMerge->setEnabled(false);

    mGroupCurPrgp = new QGroupBox(CurPrgpTitle(0), this);
    mPosCurPrgpBegin = new NmComm::TModifyPosWidget(mGroupCurPrgp);
    mPosCurPrgpEnd = new NmComm::TModifyPosWidget(mGroupCurPrgp);
    mSpinCurPrgpBeginDilg = new UIBase::QZorSpinBox(mGroupCurPrgp);
    mSpinCurPrgpEndDilg = new UIBase::QZorSpinBox(mGroupCurPrgp);
    for (UIBase::QZorSpinBox* spin : {mSpinCurPrgpBeginDilg, mSpinCurPrgpEndDilg}) {
        // 9999 only holds until OpenMtrl sets the material's last dialogue index.
        spin->setMaximum(9999);
        spin->setMaximumWidth(50);
    }
    // The box only shows the current paragraph.
    for (QWidget* editor :
         std::initializer_list<QWidget*>{mPosCurPrgpBegin, mPosCurPrgpEnd, mSpinCurPrgpBeginDilg, mSpinCurPrgpEndDilg})
        editor->setEnabled(false);

    auto* boxRow = new QHBoxLayout(mGroupCurPrgp);
    boxRow->addSpacing(20);
    boxRow->addLayout(EditorColumn(mGroupCurPrgp, "Begin Time", mPosCurPrgpBegin, "End Time", mPosCurPrgpEnd));
    boxRow->addStretch(1);
    boxRow->addLayout(EditorColumn(mGroupCurPrgp, "Begin Dialogue Index", mSpinCurPrgpBeginDilg, "End Dialogue Index",
                                   mSpinCurPrgpEndDilg));
    boxRow->addStretch(5);

    auto* bttnColumn = new QVBoxLayout();
    bttnColumn->setSpacing(4);
    bttnColumn->setContentsMargins(0, 4, 0, 4);
    bttnColumn->addWidget(mBttnMerge);
    bttnColumn->addStretch();
    auto* listRow = new QHBoxLayout();
    listRow->setSpacing(4);
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->addWidget(mPrgpView);
    listRow->addLayout(bttnColumn);
    auto* listColumn = new QVBoxLayout();
    listColumn->addWidget(new QLabel(FILE_LOCAL::TrInfo("List All Existent Paragraphs"), this));
    listColumn->addLayout(listRow);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->addLayout(listColumn, 2);
    layout->addSpacing(10);
    layout->addWidget(mGroupCurPrgp, 3);

    connect(mPosCurPrgpBegin, &NmComm::TModifyPosWidget::sigTimeChanged, this,
            &FModiPrgpInfo::mPosCurPrgpBegin_sigTimeModified);
    connect(mPosCurPrgpEnd, &NmComm::TModifyPosWidget::sigTimeChanged, this,
            &FModiPrgpInfo::mPosCurPrgpEnd_sigTimeModified);
    connect(mPrgpView, &QTreeView::doubleClicked, this, &FModiPrgpInfo::mPrgpView_doubleClicked);
    connect(mSelectionModel, &QItemSelectionModel::selectionChanged, this,
            &FModiPrgpInfo::mSelectionModel_selectionChanged);
    connect(mBttnMerge, &QToolButton::clicked, this, &FModiPrgpInfo::mBttnMerge_clicked);
}

FModiPrgpInfo::~FModiPrgpInfo() = default;

int FModiPrgpInfo::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    // A null material is accepted: both derived interfaces become null and PrgpCount then reports
    // 0 paragraphs.
    m_IMtrlInfo = aMtrlInfo;
    m_IMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_IMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    return 0;
}

int FModiPrgpInfo::PrgpCount() const { return m_IMtrlInfoFixed ? m_IMtrlInfoFixed->getPrgpCount() : 0; }

int FModiPrgpInfo::OpenMtrl(int* aMs)
{
    // Needs SetMtrl to have given a material first, since the fixed interface is read here without
    // a check.
    m_MtrlLenMs = m_IMtrlInfoFixed->getMtrlDurationMs();
    mPosCurPrgpBegin->SetMaxMs(m_MtrlLenMs);
    mPosCurPrgpEnd->SetMaxMs(m_MtrlLenMs);
    // Dialogue indexes run from 0, so the spin boxes stop at the count minus one.
    const int lastDilg = m_IMtrlInfoFixed->getDilgCount() - 1;
    for (UIBase::QZorSpinBox* spin : {mSpinCurPrgpBeginDilg, mSpinCurPrgpEndDilg}) {
        spin->setMaximum(lastDilg);
        // 50 wide, unless the material's largest index needs more: a number is not cut.
        spin->setMaximumWidth(std::max(50, spin->sizeHint().width()));
    }
    // Without a time only the table is filled; the box and the selection stay as they were.
    if (aMs == nullptr)
        return RefreshMtrl(nullptr);
    // The position starts as no delimiter at that time with index -1; CalcActvPrgpDlmtByMs may set
    // its type and index before RefreshMtrl shows its paragraph.
    SActvPrgpDlmt pos = {NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, -1, *aMs};
    CalcActvPrgpDlmtByMs(*aMs, m_IMtrlInfoFixed, &pos);
    return RefreshMtrl(&pos);
}

int FModiPrgpInfo::CloseMtrl()
{
    // Only the length is cleared; the rows and the material interfaces stay until the next
    // RefreshMtrl or SetMtrl.
    m_MtrlLenMs = 0;
    return 0;
}

int FModiPrgpInfo::RefreshMtrl(SActvPrgpDlmt* aPos)
{
    // The table is rebuilt from scratch, so it matches the fixed interface's paragraph list
    // whatever merge or insert came before.
    mModel->removeRows(0, mModel->rowCount());
    const int n = PrgpCount();
    for (int k = 0; k < n; ++k) {
        int begin = 0, end = 0;
        m_IMtrlInfoFixed->getPrgpTimeRange(k, &begin, &end);
        mModel->appendRow(
            {Cell(QStringLiteral("#%1").arg(k + 1)), Cell(QString::number(begin)), Cell(QString::number(end))});
    }
    if (aPos != nullptr)
        SetActvPrgpDlmt(aPos);
    return 0;
}

int FModiPrgpInfo::SetActvPrgpDlmt(SActvPrgpDlmt* aPos)
{
    // Delimiter d ends paragraph d, so the paragraph after an existing delimiter is d + 1:
    // delimiter 0 shows the second paragraph. Other positions are looked up by time, and paragraph
    // 0 stays if the lookup writes nothing.
    int prgp = 0;
    if (aPos->mType == NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist)
        prgp = aPos->mDlmtIndx + 1;
    else
        CalcPrgpIndxByMs(aPos->mMs, m_IMtrlInfoFixed, &prgp);
    // false makes the table selection follow the shown paragraph.
    ShowCurPrgp(false, prgp);
    return 0;
}

void FModiPrgpInfo::ShowCurPrgp(bool aKeepSelection, int aPrgpIndx)
{
    const int n = PrgpCount();
    // An index past the end shows the last paragraph; with no paragraphs n - 1 is -1 and nothing
    // changes.
    if (aPrgpIndx > n - 1)
        aPrgpIndx = n - 1;
    if (aPrgpIndx < 0)
        return;
    int begin = 0, end = 0, first = -1, last = -1;
    m_IMtrlInfoFixed->getPrgpTimeRange(aPrgpIndx, &begin, &end);
    m_IMtrlInfoFixed->getPrgpDilgRange(aPrgpIndx, &first, &last);
    mPosCurPrgpBegin->SetTimeMs(begin);
    mPosCurPrgpEnd->SetTimeMs(end);
    mSpinCurPrgpBeginDilg->setValue(first);
    mSpinCurPrgpEndDilg->setValue(last);
    mGroupCurPrgp->setTitle(CurPrgpTitle(aPrgpIndx));
    // Set before the select call, so the selectionChanged that select raises finds this row
    // already current and does not show it a second time.
    m_CurPrgpIndx = aPrgpIndx;
    if (!aKeepSelection)
        mSelectionModel->select(mModel->index(aPrgpIndx, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int FModiPrgpInfo::SetDlmtTime(int aDlmtIndx)
{
    const int n = PrgpCount();
    // Delimiter i is the end of row i and the begin of row i + 1, so both cells get the time read
    // back from the material; the last row has no next row. With 3 paragraphs, delimiter 1 updates
    // row 1's end and row 2's begin.
    if (aDlmtIndx < 0 || aDlmtIndx >= n)
        return -1;
    int ms = 0;
    m_IMtrlInfoModify->getPrgpEndMs(aDlmtIndx, &ms);
    mModel->item(aDlmtIndx, 2)->setText(QString::number(ms));
    if (aDlmtIndx + 1 < n)
        mModel->item(aDlmtIndx + 1, 1)->setText(QString::number(ms));
    return 0;
}

// The box only shows; its editors are never enabled.
void FModiPrgpInfo::mPosCurPrgpBegin_sigTimeModified(int) {}
void FModiPrgpInfo::mPosCurPrgpEnd_sigTimeModified(int) {}

void FModiPrgpInfo::SelectedRange(int& aLow, int& aHigh, int& aCount) const
{
    std::set<int> rows;
    // With whole-row selection there is one index per cell, three per row; the set keeps each row
    // once and in order, so the count is of rows.
    for (const QModelIndex& index : mSelectionModel->selectedIndexes())
        rows.insert(index.row());
    aCount = int(rows.size());
    // With at least one paragraph and nothing selected, low is not below high, so the merge
    // handler does nothing.
    aLow = rows.empty() ? PrgpCount() - 1 : *rows.begin();
    aHigh = rows.empty() ? 0 : *rows.rbegin();
}

void FModiPrgpInfo::mSelectionModel_selectionChanged(QItemSelection, QItemSelection)
{
    int low = 0, high = 0, count = 0;
    SelectedRange(low, high, count);
    // Only a single row moves the box, and true keeps the user's selection; with several rows the
    // box keeps its paragraph.
    if (count == 1 && low != m_CurPrgpIndx)
        ShowCurPrgp(true, low);
    mBttnMerge->setEnabled(count >= 2);
}

void FModiPrgpInfo::mBttnMerge_clicked()
{
    int low = 0, high = 0, count = 0;
    SelectedRange(low, high, count);
    // Fewer than two distinct rows gives low >= high. Only the lowest and highest selected rows
    // are passed; the rows between them are not checked.
    if (low >= high || m_IMtrlInfoModify == nullptr)
        return;
    m_IMtrlInfoModify->MergePrgp(low, high);
    // The table is not rebuilt here; the paragraphing frame's handler for this signal refreshes
    // it.
    emit sigPrgpInfoChanged();
}

void FModiPrgpInfo::mPrgpView_doubleClicked(QModelIndex index)
{
    const int row = index.row();
    if (row < 0)
        return;
    // Row 0 has no delimiter before it, so it reports no delimiter at 0 ms. Row r reports
    // delimiter r - 1 at its time, so row 2 gives delimiter 1.
    SActvPrgpDlmt pos = {NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, 0, 0};
    if (row > 0) {
        int ms = 0;
        m_IMtrlInfoModify->getPrgpEndMs(row - 1, &ms);
        pos = {NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist, row - 1, ms};
    }
    // true because the double-click has already selected the row.
    ShowCurPrgp(true, row);
    emit sigPrgpPosChanged(pos);
}

} // namespace NmChpt
} // namespace NmPlayMtrlModi
