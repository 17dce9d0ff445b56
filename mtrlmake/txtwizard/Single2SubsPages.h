#pragma once
// The own pages of the single-text wizard: the introduction and the input of one media file and
// up to two text subtitle files.
#include <QWizardPage>

namespace NmMtrlMake {
namespace NmCommon {
class CSingle2SubsGrouping;
class TFileInputAudioWidget;
class TFileInputWidget;
} // namespace NmCommon

namespace NmSingle2Subs {

class TSingle2SubsIntroPage : public QWizardPage {
    Q_OBJECT
public:
    explicit TSingle2SubsIntroPage(QWidget* aParent = nullptr);
};

class TSingle2SubsInputPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TSingle2SubsInputPage(QWidget* aParent = nullptr);

    void SetGrouping(NmCommon::CSingle2SubsGrouping* aGrouping) { m_pGrouping = aGrouping; }
    bool validatePage() override;

    NmCommon::TFileInputWidget* InputTarget() const { return mInputTarget; }
    NmCommon::TFileInputWidget* InputNative() const { return mInputNative; }
    NmCommon::TFileInputAudioWidget* InputMedia() const { return mInputMedia; }

public slots:
    int TitleFileListChanged();
    void Inputs_ChangeDialogDefDir(QString aDir);

private:
    NmCommon::TFileInputWidget* mInputTarget;
    NmCommon::TFileInputWidget* mInputNative;
    NmCommon::TFileInputAudioWidget* mInputMedia;
    bool m_bSameFile = false;
    NmCommon::CSingle2SubsGrouping* m_pGrouping = nullptr;
};

// The filters of the subtitle file dialogs.
QStringList TextSubFilters();

} // namespace NmSingle2Subs
} // namespace NmMtrlMake
