#pragma once
// The library dialog: the library chooser beside the contents of the chosen folder, and the
// buttons that run the material creation wizards. After any library change it closes with
// kMtrlMgrDlg_LibChanged, so that its opener reloads its views of the library.
#include <QDialog>

class QFrame;
class QToolButton;

namespace NmMtrlMake::NmCommon {
class TWizardBase;
}

namespace NmMtrlMgr {

class IMtrlMgr;

namespace UiListTree {
class TListLibWidget;
}
namespace UiListMtrl {
class TListMtrlWidget;
}

const int kMtrlMgrDlg_LibChanged = 2;

class TMtrlMgrDialog : public QDialog {
    Q_OBJECT

public:
    explicit TMtrlMgrDialog(QWidget* aParent = nullptr, Qt::WindowFlags aFlags = Qt::WindowFlags());
    ~TMtrlMgrDialog() override;

    // Not owned. Always 0.
    int SetMtrlMgr(IMtrlMgr* aMtrlMgr);

    UiListTree::TListLibWidget* LibList() const { return mListLib; }
    UiListMtrl::TListMtrlWidget* MtrlList() const { return mListMtrl; }
    QToolButton* BttnDVD() const { return mBttnImportDVD; }
    QToolButton* BttnVobSub() const { return mBttnImportVobSub; }
    QToolButton* BttnSingleTxt() const { return mBttnImportSingleTxt; }
    QToolButton* BttnGroupTxt() const { return mBttnImportGroupTxt; }
    QToolButton* BttnUpdate() const { return mBttnUpdate; }

signals:
    // A wizard is about to replace the material aMtrlBase (its path without extension); whoever
    // has it open closes it before this returns, or sets *aKeep to keep it.
    void sigReplacingMtrl(const QString& aMtrlBase, bool* aKeep);
    // A wizard run from here has closed.
    void sigWizardEnded();

public slots:
    // A wizard added materials to the library.
    void mChild_sigMtrlLibChanged();
    void mBttnImportGroupTxt_clicked();
    void mBttnImportSingleTxt_clicked();
    void mBttnImportVobSub_clicked();
    void mBttnImportDVD_clicked();
    void mBttnUpdate_clicked();
    void mListLib_sigSelValid();

public:
    // Once the library changed, every way of closing gives kMtrlMgrDlg_LibChanged.
    void done(int r) override;

private:
    void CreateUi();
    QToolButton* CreateBttn(const QString& aText, const QString& aIconName);
    // Runs a creation wizard modally on the library, then deletes it.
    void RunWizard(NmMtrlMake::NmCommon::TWizardBase* aWizard, bool aPresetLibDir);

    int m_Result = -1;
    IMtrlMgr* m_pMtrlMgr = nullptr;
    QFrame* mFrameBttns = nullptr;
    QToolButton* mBttnImportDVD = nullptr;
    QToolButton* mBttnImportVobSub = nullptr;
    QToolButton* mBttnImportSingleTxt = nullptr;
    QToolButton* mBttnImportGroupTxt = nullptr;
    QToolButton* mBttnUpdate = nullptr;
    UiListTree::TListLibWidget* mListLib = nullptr;
    UiListMtrl::TListMtrlWidget* mListMtrl = nullptr;
};

} // namespace NmMtrlMgr
