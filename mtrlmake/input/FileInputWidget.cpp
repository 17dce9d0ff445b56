/*
 * Lays out a title with a Browse button above a read-only path field. On Browse it runs the base
 * class's single-file dialog, shows the choice and announces it.
 */
#include "mtrlmake/input/FileInputWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmCommon {

TFileInputWidget::TFileInputWidget(QWidget* aParent) : QWidget(aParent)
{
    mLabelTitle = new QLabel(QCoreApplication::translate("TFileInputWidget", "Input file name"), this);
    mBttnBrowse = new QPushButton(QCoreApplication::translate("QtAppBase", "Browse"), this);
    mBttnBrowse->setToolTip(QCoreApplication::translate("TFileInputWidget", "Find the file"));
    mBttnBrowse->setFocusPolicy(Qt::NoFocus);
    mEditFileName = new QLineEdit(this);
    // Read-only and without focus: the path changes only through Browse.
    mEditFileName->setReadOnly(true);
    mEditFileName->setFocusPolicy(Qt::NoFocus);

    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(1, 1, 1, 1);
    mLayout->setSpacing(2);
    auto* row1 = new QHBoxLayout();
    row1->setContentsMargins(1, 1, 1, 1);
    row1->setSpacing(2);
    row1->addSpacing(20);
    row1->addWidget(mLabelTitle);
    row1->addStretch();
    row1->addWidget(mBttnBrowse);
    row1->addSpacing(20);
    auto* row2 = new QHBoxLayout();
    row2->setContentsMargins(1, 1, 1, 1);
    row2->setSpacing(2);
    row2->addSpacing(25);
    row2->addWidget(mEditFileName);
    row2->addSpacing(20);
    mLayout->addLayout(row1);
    mLayout->addLayout(row2);

    // The call is virtual, so the audio widget's BrowseClicked replaces this one.
    connect(mBttnBrowse, &QPushButton::clicked, this, [this] { BrowseClicked(); });
}

void TFileInputWidget::SetTitle(const QString& aTitle) { mLabelTitle->setText(aTitle); }

QString TFileInputWidget::GetFileName() const { return mEditFileName->text(); }

void TFileInputWidget::BrowseClicked()
{
    // The shown path guides the starting folder only when no folder has been stored yet.
    const QStringList files = RunFileDialog(this, false, m_Filters, true, mEditFileName->text());
    // Cancel gives an empty list; the field keeps its previous path.
    if (files.isEmpty() || files.first().isEmpty())
        return;
    mEditFileName->setText(files.first());
    // Stores the folder for this widget and for the setting, then tells listeners that the folder
    // and the content changed.
    emit ChangeDialogDefDir(StoreDialogDir(files.first()));
    emit sigContainChanged();
}

} // namespace NmCommon
} // namespace NmMtrlMake
