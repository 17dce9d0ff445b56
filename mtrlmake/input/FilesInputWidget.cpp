/*
 * Builds the list-of-files input. Add runs a multi-select dialog and keeps the list sorted, Remove
 * deletes the selected entry and RemoveAll empties the list; each of these sends sigContainChanged
 * when it changes the list. The page reads the list through GetFileNames and marks faulty entries
 * with HighlightErrFile, while Clear empties the list silently.
 */
#include "mtrlmake/input/FilesInputWidget.h"

#include "foundation/app/Translate.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmCommon {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TFilesInputWidget");
} // namespace FILE_LOCAL

// A few rows high at first, so that a page of three lists fits a small screen; it grows with the
// window.
class CFileList : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Keeps the width Qt computes and asks for only 110 pixels of height.
    QSize sizeHint() const override { return QSize(QListWidget::sizeHint().width(), 110); }
};

} // namespace

TFilesInputWidget::TFilesInputWidget(QWidget* aParent) : QWidget(aParent)
{
    mLabelTitle = new QLabel(FILE_LOCAL::Tr("Input file name"), this);
    mList = new CFileList(this);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setFocusPolicy(Qt::NoFocus);
    // Four rows stay in view however many error lines the page shows below the lists.
    constexpr int kMinRows = 4;
    // Each row is taken as the font height plus 4 pixels, plus the frame above and below: a
    // 16-pixel font with a 1-pixel frame gives 4 × 20 + 2 = 82 pixels.
    mList->setMinimumHeight(kMinRows * (mList->fontMetrics().height() + 4) + 2 * mList->frameWidth());
    mBttnAdd = new QPushButton(FILE_LOCAL::Tr("Add"), this);
    mBttnAdd->setToolTip(FILE_LOCAL::Tr("Add files"));
    mBttnAdd->setFocusPolicy(Qt::NoFocus);
    mBttnRemove = new QPushButton(FILE_LOCAL::Tr("Remove"), this);
    mBttnRemove->setToolTip(FILE_LOCAL::Tr("Remove files"));
    mBttnRemove->setFocusPolicy(Qt::NoFocus);
    // Disabled until an entry is selected; mList_itemSelectionChanged keeps it in step.
    mBttnRemove->setEnabled(false);
    mBttnRemoveAll = new QPushButton(FILE_LOCAL::Tr("RemoveAll"), this);
    mBttnRemoveAll->setToolTip(FILE_LOCAL::Tr("Remove all files"));
    mBttnRemoveAll->setFocusPolicy(Qt::NoFocus);

    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(1, 1, 1, 1);
    mLayout->setSpacing(2);
    mLayout->addWidget(mLabelTitle);
    auto* bttnRow = new QHBoxLayout();
    bttnRow->setContentsMargins(1, 1, 1, 1);
    bttnRow->setSpacing(2);
    bttnRow->addSpacing(20);
    bttnRow->addWidget(mBttnAdd);
    bttnRow->addStretch();
    bttnRow->addWidget(mBttnRemove);
    bttnRow->addStretch();
    bttnRow->addWidget(mBttnRemoveAll);
    bttnRow->addSpacing(20);
    auto* listRow = new QHBoxLayout();
    listRow->setContentsMargins(1, 1, 1, 1);
    listRow->setSpacing(2);
    listRow->addSpacing(20);
    listRow->addWidget(mList);
    listRow->addSpacing(20);
    mLayout->addLayout(bttnRow);
    mLayout->addLayout(listRow);

    connect(mBttnAdd, &QPushButton::clicked, this, [this] { mBttnAdd_clicked(); });
    connect(mBttnRemove, &QPushButton::clicked, this, &TFilesInputWidget::mBttnRemove_clicked);
    connect(mBttnRemoveAll, &QPushButton::clicked, this, &TFilesInputWidget::mBttnRemoveAll_clicked);
    connect(mList, &QListWidget::itemSelectionChanged, this, &TFilesInputWidget::mList_itemSelectionChanged);
}

void TFilesInputWidget::SetTitle(const QString& aTitle) { mLabelTitle->setText(aTitle); }

QStringList TFilesInputWidget::GetFileNames() const
{
    QStringList files;
    for (int i = 0; i < mList->count(); ++i)
        files.append(mList->item(i)->text());
    return files;
}

void TFilesInputWidget::Clear() { mList->clear(); }

// Compares exact text, so a path that differs only in case is not marked.
void TFilesInputWidget::HighlightErrFile(const QString& aPath)
{
    for (int i = 0; i < mList->count(); ++i) {
        if (mList->item(i)->text() == aPath)
            mList->item(i)->setForeground(Qt::red);
    }
}

void TFilesInputWidget::ClearErrFileHighlights()
{
    // Sets black rather than restoring the palette's default text colour.
    for (int i = 0; i < mList->count(); ++i)
        mList->item(i)->setForeground(Qt::black);
}

QString TFilesInputWidget::FirstShownPath() const { return mList->count() > 0 ? mList->item(0)->text() : QString(); }

void TFilesInputWidget::AppendSorted(const QStringList& aFiles)
{
    // Sorting is by the items' text, and duplicates are kept side by side rather than merged.
    mList->addItems(aFiles);
    mList->sortItems(Qt::AscendingOrder);
    emit sigContainChanged();
}

void TFilesInputWidget::mBttnAdd_clicked()
{
    // The dialog opens in the folder stored last, else in the folder of the first listed path.
    const QStringList files = RunFileDialog(this, true, m_Filters, true, FirstShownPath());
    if (files.isEmpty())
        return;
    AppendSorted(files);
    emit ChangeDialogDefDir(StoreDialogDir(files.first()));
}

// Single selection, so at most one entry goes.
void TFilesInputWidget::mBttnRemove_clicked()
{
    const QList<QListWidgetItem*> selected = mList->selectedItems();
    // Deleting a QListWidgetItem removes it from the list.
    for (QListWidgetItem* item : selected)
        delete item;
    if (!selected.isEmpty())
        emit sigContainChanged();
}

void TFilesInputWidget::mBttnRemoveAll_clicked()
{
    // An empty list sends no signal.
    if (mList->count() == 0)
        return;
    mList->clear();
    emit sigContainChanged();
}

void TFilesInputWidget::mList_itemSelectionChanged() { mBttnRemove->setEnabled(!mList->selectedItems().isEmpty()); }

} // namespace NmCommon
} // namespace NmMtrlMake
