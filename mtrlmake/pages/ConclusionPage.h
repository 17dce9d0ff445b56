#pragma once
// The last page of a creation wizard: how the run ended and how to leave.
#include <QPixmap>
#include <QWizardPage>

#include <functional>

class QLabel;

namespace NmMtrlMake {
namespace NmCommon {

// What a converting run did with its materials.
struct SConvertTally {
    int mMade = 0;
    int mKept = 0; // an existing material the user chose to keep
    int mFailed = 0;
    int mWarned = 0; // made, but from damaged subtitles (see the converting page)
};

// How a run that did not make every material cleanly ended, for a conclusion page (aFinish: the
// Finish button's text); empty for a clean run.
QString UncleanRunText(const SConvertTally& aTally, const QString& aFinish);
// The conclusion picture: the check mark of a clean run, or the warning sign.
QPixmap UncleanRunPicture(bool aUnclean);

class TConclusionPage : public QWizardPage {
    Q_OBJECT

public:
    explicit TConclusionPage(QWidget* aParent = nullptr);

    // Where the page learns how the run ended; without it the run counts as all made.
    void SetTallySource(std::function<SConvertTally()> aSource);
    void initializePage() override;

    QLabel* Label() const { return mLabel; }

private:
    QLabel* mLabel;
    std::function<SConvertTally()> m_TallySource;
};

} // namespace NmCommon
} // namespace NmMtrlMake
