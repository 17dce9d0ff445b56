#pragma once
// The own pages of the group-text wizard: the introduction, the three file lists, and the list of
// materials that the files pair into, whose names the user may change.
#include <QWizardPage>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace UIBase {
class TDispSingleErrorWidget;
}

namespace NmMtrlMake {
namespace NmCommon {
class CGroup2SubsGrouping;
class TFilesInputAudioWidget;
class TFilesInputWidget;
} // namespace NmCommon

namespace NmGroup2Subs {

class TGroup2SubsIntroPage : public QWizardPage {
    Q_OBJECT
public:
    explicit TGroup2SubsIntroPage(QWidget* aParent = nullptr);
};

class TGroup2SubsInputPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TGroup2SubsInputPage(QWidget* aParent = nullptr);

    void SetGrouping(NmCommon::CGroup2SubsGrouping* aGrouping) { m_pGrouping = aGrouping; }
    void cleanupPage() override;
    bool validatePage() override;

    NmCommon::TFilesInputWidget* InputTargets() const { return mInputTargets; }
    NmCommon::TFilesInputWidget* InputNatives() const { return mInputNatives; }
    NmCommon::TFilesInputAudioWidget* InputMedia() const { return mInputMedia; }

public slots:
    int TitleFileListChanged();
    void Inputs_ChangeDialogDefDir(QString aDir);

private:
    NmCommon::TFilesInputWidget* mInputTargets;
    NmCommon::TFilesInputWidget* mInputNatives;
    NmCommon::TFilesInputAudioWidget* mInputMedia;
    bool m_bSameFile = false;
    NmCommon::CGroup2SubsGrouping* m_pGrouping = nullptr;
};

class TGroup2SubsGroupingPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TGroup2SubsGroupingPage(QWidget* aParent = nullptr);

    void SetGrouping(NmCommon::CGroup2SubsGrouping* aGrouping) { m_pGrouping = aGrouping; }
    void initializePage() override;
    bool validatePage() override;
    // Every material to be made has a valid name of its own.
    bool isComplete() const override;

    QListWidget* ListMtrl() const { return mListMtrl; }
    QLineEdit* EditMtrlName() const { return mEditMtrlName; }
    QLabel* LabelNoSub() const { return mLabelNoSub; }
    QLabel* LabelOneSub() const { return mLabelOneSub; }
    UIBase::TDispSingleErrorWidget* ErrLine() const { return mErrLine; }

public slots:
    void MtrlListCurItemChanged(QListWidgetItem* aCurItem, QListWidgetItem* aPreItem);
    void MtrlNameChanged(QString aNewName);

private:
    // The message for the names as they stand; "" when all can be made.
    QString NamesErrText() const;
    void ShowNamesCheck();

    QListWidget* mListMtrl;
    QLabel* mLabelNoSub;
    QLabel* mLabelOneSub;
    QLineEdit* mEditMtrlName;
    QLineEdit* mEditTargetSub;
    QLineEdit* mEditNativeSub;
    QLineEdit* mEditMedia;
    UIBase::TDispSingleErrorWidget* mErrLine;
    int m_CurIndex = -1;
    NmCommon::CGroup2SubsGrouping* m_pGrouping = nullptr;
};

} // namespace NmGroup2Subs
} // namespace NmMtrlMake
