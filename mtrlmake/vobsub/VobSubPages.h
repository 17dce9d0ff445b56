#pragma once
// The introduction and input pages of the VobSub wizard.
#include <QWizardPage>

namespace NmMtrlMake {
namespace NmCommon {
class C1SubGrouping;
class TFileInputAudioWidget;
class TFileInputWidget;
} // namespace NmCommon
namespace NmVobSub {

class TVobSubIntroPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TVobSubIntroPage(QWidget* aParent = nullptr);
};

// The VobSub file (".idx" with its ".sub") and the media file of the material.
class TVobSubInputPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TVobSubInputPage(QWidget* aParent = nullptr);

    void SetGrouping(NmCommon::C1SubGrouping* aGrouping) { m_pGrouping = aGrouping; }
    bool validatePage() override;

    NmCommon::TFileInputWidget* VobSubInput() const { return mVobSubInput; }
    NmCommon::TFileInputAudioWidget* MediaInput() const { return mMediaInput; }

public slots:
    int mVobSubInput_ContainChanged();
    void Inputs_ChangeDialogDefDir(QString aDir);

private:
    NmCommon::TFileInputWidget* mVobSubInput = nullptr;
    NmCommon::TFileInputAudioWidget* mMediaInput = nullptr;
    NmCommon::C1SubGrouping* m_pGrouping = nullptr;
};

} // namespace NmVobSub
} // namespace NmMtrlMake
