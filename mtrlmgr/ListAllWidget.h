#pragma once
// The material explorer: libraries, folders and materials of the library manager, the way to
// the open material flagged with open pictures; a double click on a material asks to open it.
#include <QFrame>
#include <QModelIndex>
#include <QString>

class QTreeView;

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMgr::UiListTree {

class TListAllTreeModel;

class TListAllWidget : public QFrame {
    Q_OBJECT

public:
    explicit TListAllWidget(QWidget* aParent = nullptr);
    ~TListAllWidget() override;

    // Rebuilds the rows from the manager; what was expanded and selected stays so, and the way
    // to the open material is expanded. Always 0.
    virtual int Reload();
    // Not owned; shown from the next Reload.
    void SetMtrlMgr(IMtrlMgr* aMtrlMgr);
    // aPath is the open material's path without extension. Always 0.
    int SetCurMtrl(const QString& aPath);
    void CollapseOpenPath();
    void ExpandOpenPath();
    // Expands libraries and folders breadth first while they show no more than 40 rows.
    // Always 0.
    int ExpandDefault();

    QTreeView* View() const { return mView; }
    TListAllTreeModel* Model() const { return mModel; }

signals:
    // The path without extension of the material the user chose.
    void sigOpenNewMtrl(QString aMtrlDirBaseName);

private slots:
    void mView_doubleClicked(const QModelIndex& index);

private:
    TListAllTreeModel* mModel;
    QTreeView* mView;
    IMtrlMgr* m_pMtrlMgr = nullptr;
};

} // namespace NmMtrlMgr::UiListTree
