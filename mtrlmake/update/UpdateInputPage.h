#pragma once
// The input page of the update wizard: the old material files and folders of old materials to
// convert. Next fills the wizard's listing from them.
#include <QWizardPage>

class QListWidget;
class QPushButton;

namespace NmMtrlMake {
namespace NmUpdate {

class CUpdateMtrlListing;

class TUpdateInputPage : public QWizardPage {
    Q_OBJECT

public:
    TUpdateInputPage(CUpdateMtrlListing* aListing, QWidget* aParent = nullptr);

    bool validatePage() override;

    // What the two file dialogs hand over: files are appended and the list sorted; a folder is
    // appended only when old materials lie in it or below.
    void AddMtrlFiles(const QStringList& aPaths);
    bool AddMtrlDir(const QString& aDir);

    QListWidget* List() const { return mList; }
    QPushButton* BttnRemove() const { return mBttnRemove; }

public slots:
    void mBttnAddMtrl_clicked();
    void mBttnAddDir_clicked();
    void mBttnRemove_clicked();
    void mBttnRemoveAll_clicked();
    void mList_itemSelectionChanged();

private:
    QPushButton* mBttnAddMtrl = nullptr;
    QPushButton* mBttnAddDir = nullptr;
    QPushButton* mBttnRemove = nullptr;
    QPushButton* mBttnRemoveAll = nullptr;
    QListWidget* mList = nullptr;
    CUpdateMtrlListing* m_pMtrlListing = nullptr;
};

} // namespace NmUpdate
} // namespace NmMtrlMake
