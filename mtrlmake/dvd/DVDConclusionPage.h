#pragma once
// The last page of the DVD wizard: how the run ended and the temporary files of the rip, deleted
// at once with the button or when the wizard closes unless the user keeps them.
#include "mtrlmake/pages/ConclusionPage.h"

#include <QWizardPage>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace NmMtrlMake {
namespace NmDVD {

class TDVDRippingPage;

class TDVDConclusionPage : public QWizardPage {
    Q_OBJECT

public:
    TDVDConclusionPage(const TDVDRippingPage* aRippingPage, QWidget* aParent = nullptr);
    ~TDVDConclusionPage() override;

    // Where the page learns how the run ended; without it the run counts as all made.
    void SetTallySource(std::function<NmCommon::SConvertTally()> aSource);
    void initializePage() override;
    // Always 0; a file that cannot be deleted is logged.
    int DeleteTmpFiles();

    QCheckBox* CheckDelTmpFiles() const { return mCheckDelTmpFiles; }
    QPushButton* BttnDelTmpFiles() const { return mBttnDelTmpFiles; }
    QLabel* LabelFinished() const { return mLabelFinished; }

public slots:
    void mCheckDelTmpFiles_click();
    void mBttnDelTmpFiles_click();

private:
    const TDVDRippingPage* m_pRippingPage = nullptr;
    std::function<NmCommon::SConvertTally()> m_TallySource;
    // Only the files the wizard's rip made.
    QString m_VobFile, m_IdxFile, m_SubFile;
    bool m_bDelTmpFilesOnExit = true;
    QLabel* mLabelFinished = nullptr;
    QLabel* mLabelKeepTmpFiles = nullptr;
    QPushButton* mBttnDelTmpFiles = nullptr;
    QCheckBox* mCheckDelTmpFiles = nullptr;
};

} // namespace NmDVD
} // namespace NmMtrlMake
