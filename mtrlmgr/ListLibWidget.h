#pragma once
// The library chooser: libraries and folders of the library manager; the user picks the folder
// that new materials go to.
#include <QFrame>
#include <QModelIndex>
#include <QString>

class QTreeView;

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMgr::UiListTree {

class TListLibTreeModel;

class TListLibWidget : public QFrame {
    Q_OBJECT
    // The chosen folder; with nothing chosen, the manager's last library folder. Setting it
    // expands the way to the folder (or to the deepest known folder above it) and selects it.
    Q_PROPERTY(QString selLibDir READ selLibDir WRITE setSelLibDir)

public:
    explicit TListLibWidget(QWidget* aParent = nullptr);
    ~TListLibWidget() override;

    // Rebuilds the rows from the manager; every library is expanded, and what was expanded and
    // selected stays so. Always 0.
    virtual int Reload();
    // Not owned; shown from the next Reload.
    void SetMtrlMgr(IMtrlMgr* aMtrlMgr);
    void SetHeaderVisible(bool aVisible);

    QString selLibDir() const;
    void setSelLibDir(const QString& aDir);

    QTreeView* View() const { return mView; }
    TListLibTreeModel* Model() const { return mModel; }

signals:
    // The user clicked a library or folder.
    void sigSelValid();

private slots:
    void mView_clicked(const QModelIndex& index);

private:
    TListLibTreeModel* mModel;
    QTreeView* mView;
    IMtrlMgr* m_pMtrlMgr = nullptr;
};

} // namespace NmMtrlMgr::UiListTree
