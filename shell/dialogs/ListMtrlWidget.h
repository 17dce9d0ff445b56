#pragma once
// The material list of the library dialog: the contents of the chosen library folder.
#include <QFrame>
#include <QString>

class QTreeView;

namespace NmMtrlMgr {
class IMtrlMgr;
}

namespace NmMtrlMgr::UiListMtrl {

class TListMtrlListModel;

class TListMtrlWidget : public QFrame {
    Q_OBJECT

public:
    explicit TListMtrlWidget(QWidget* aParent = nullptr);
    ~TListMtrlWidget() override;

    // Not owned.
    void SetMtrlMgr(IMtrlMgr* aMtrlMgr);
    // Shows the folder aDir of the manager; a folder it does not know leaves the list as it was.
    // Always 0.
    int SetLibDir(const QString& aDir);

    QTreeView* View() const { return mView; }
    TListMtrlListModel* Model() const { return mModel; }

private:
    void FitTimeColumns();
    TListMtrlListModel* mModel;
    QTreeView* mView;
    IMtrlMgr* m_pMtrlMgr = nullptr;
    const int m_MinNameWidth = 260;
};

} // namespace NmMtrlMgr::UiListMtrl
