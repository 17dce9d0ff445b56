#pragma once
// Where the new materials go: a folder of a library, chosen in the library chooser, on a disk
// with room for them. Registers the wizard fields "bOut2Lib", "strOutDir" and "strSelLibDir" that
// the converting page reads.
#include <QWizardPage>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace UIBase {
class TDispSingleErrorWidget;
}
namespace NmMtrlMgr {
class IMtrlMgr;
namespace UiListTree {
class TListLibWidget;
}
} // namespace NmMtrlMgr

namespace NmMtrlMake {
namespace NmCommon {

class TSelOutPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TSelOutPage(QWidget* aParent = nullptr);

    int SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr);
    int SetSelLibDir(const QString& aDir);

    void initializePage() override;
    bool isComplete() const override;

    // Megabytes that must be free, more than this.
    static constexpr qint64 kMinFreeMb = 199;
    // The output folder: the chosen library folder (the manager's last library with none
    // chosen) or the typed folder.
    QString OutputPath() const;
    // Whole megabytes free for the folder (or its nearest existing parent); 0 when unknown.
    static qint64 FreeMbOf(const QString& aPath);
    // 0 after a check, -1 without a path to check.
    int CheckDiskSpace();

    NmMtrlMgr::UiListTree::TListLibWidget* LibList() const { return mListLib; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }
    QPushButton* BttnCheckDiskSpace() const { return mBttnCheckDiskSpace; }

public slots:
    void mRadioOutput_toggled(bool checked);
    void mBttnOutputDirBrower_clicked();
    void mLineEditOutputDir_changed(QString aStr);
    void mListLib_sigSelValid();
    void mBttnCheckDiskSpace_clicked();

private:
    void ApplyRadioState();

    QLabel* mLabelHint;
    QRadioButton* mRadioDir;
    QLabel* mLabelTargetDir;
    QPushButton* mBttnBrowse;
    QLineEdit* mLineEditOutputDir;
    QRadioButton* mRadioLib;
    NmMtrlMgr::UiListTree::TListLibWidget* mListLib;
    QPushButton* mBttnCheckDiskSpace;
    UIBase::TDispSingleErrorWidget* mErrLine;

    NmMtrlMgr::IMtrlMgr* m_pMtrlMgr = nullptr;
    QString m_SelLibDir;
    bool m_bDiskSpaceOk = false;
};

} // namespace NmCommon
} // namespace NmMtrlMake
