#pragma once
// A list of input files of a creation wizard: a title, Add, Remove and RemoveAll, and the list.
#include "mtrlmake/input/InputWidgetBase.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace NmMtrlMake {
namespace NmCommon {

class TFilesInputWidget : public QWidget, public TInputWidgetBase {
    Q_OBJECT
    Q_INTERFACES(NmMtrlMake::NmCommon::TInputWidgetBase)

public:
    explicit TFilesInputWidget(QWidget* aParent = nullptr);

    void SetTitle(const QString& aTitle);
    // Every entry, in list order.
    QStringList GetFileNames() const;
    // Empties the list without a signal.
    void Clear();
    // Paints red every entry whose text is exactly aPath.
    void HighlightErrFile(const QString& aPath);
    void ClearErrFileHighlights();

    QListWidget* List() const { return mList; }
    QPushButton* BttnAdd() const { return mBttnAdd; }
    QPushButton* BttnRemove() const { return mBttnRemove; }
    QPushButton* BttnRemoveAll() const { return mBttnRemoveAll; }

signals:
    void sigContainChanged();
    void ChangeDialogDefDir(QString aDir);

public slots:
    virtual void mBttnAdd_clicked();
    void mBttnRemove_clicked();
    void mBttnRemoveAll_clicked();
    void mList_itemSelectionChanged();

protected:
    // Appends the paths, sorts the list and says so.
    void AppendSorted(const QStringList& aFiles);
    // The path shown first, for the dialog's folder.
    QString FirstShownPath() const;

    QVBoxLayout* mLayout;
    QLabel* mLabelTitle;
    QListWidget* mList;
    QPushButton* mBttnAdd;
    QPushButton* mBttnRemove;
    QPushButton* mBttnRemoveAll;
};

} // namespace NmCommon
} // namespace NmMtrlMake
