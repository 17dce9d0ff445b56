/*
 * Builds the converting page of the group wizard, putting a finished counter and a bar for the
 * whole group into the base page's layout. When the page opens, it fills the summary from the
 * wizard's output fields. After each material the base run ends, it moves the counter and the bar.
 * At the end of the run, failures are reported ahead of warnings, so a run with both shows only
 * the failure count in the info line.
 */
#include "mtrlmake/convert/ConvertPageGroup.h"

#include "foundation/app/Translate.h"
#include "mtrlmake/grouping/IRawStffsGrouping.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace NmMtrlMake {
namespace NmCommon {

namespace {
namespace FILE_LOCAL {
// The context "TConvertPage" is the same string the one-material page passes to
// QCoreApplication::translate, so both pages' texts share one translation context.
constexpr NmApp::CTr Tr("TConvertPage");
} // namespace FILE_LOCAL
} // namespace

TConvertPageGroup::TConvertPageGroup(QWidget* aParent) : TConvertPageBase(aParent)
{
    mLabelFinished = new QLabel(this);
    mProgressBarGroup = new QProgressBar(this);
    mProgressBarGroup->setRange(0, 100);
    mProgressBarGroup->setValue(0);
    mProgressBarGroup->setFocusPolicy(Qt::NoFocus);
    // Both widgets must exist before BuildLayout runs, since it places them between the buttons
    // and the status line.
    BuildLayout({mLabelFinished, mProgressBarGroup});
}

void TConvertPageGroup::ShowFinished(int aDone, int aTotal)
{
    mLabelFinished->setText(
        FILE_LOCAL::Tr("%1 finished, %2 in total").arg(QString::number(aDone), QString::number(aTotal)));
}

void TConvertPageGroup::initializePage()
{
    TConvertPageBase::initializePage();
    mProgressBarGroup->setValue(0);
    const QString count = QString::number(GroupingCount());
    // With bOut2Lib set, the materials go to the library folder (strSelLibDir); otherwise they go
    // to the plain output folder (strOutDir).
    if (field(QStringLiteral("bOut2Lib")).toBool())
        mLabelSummary->setText(
            FILE_LOCAL::Tr("There are %1 materials in total pending to be created.\n  They will be saved in "
                           "\"%2\", and be added to the library.\n\n")
                .arg(count, field(QStringLiteral("strSelLibDir")).toString()));
    else
        mLabelSummary->setText(
            FILE_LOCAL::Tr("There are %1 materials in total pending to be created.\n  They will be saved in "
                           "\"%2\".")
                .arg(count, field(QStringLiteral("strOutDir")).toString()));
    // Resets the counter to zero of the new total, because the page can be opened again for
    // another run.
    mLabelFinished->setText(FILE_LOCAL::Tr("%1 finished, %2 in total").arg(QStringLiteral("0"), count));
}

void TConvertPageGroup::AfterMtrl(bool)
{
    // MtrlIndex is the zero-based index of the material that just ended, so done counts it. For
    // example, index 2 of 8 gives done 3 and a bar at 3*100/8 = 37, because integer division drops
    // the .5.
    const int done = MtrlIndex() + 1;
    mProgressBarGroup->setValue(done * 100 / MtrlCount());
    ShowFinished(done, MtrlCount());
    // The info line is cleared after every material; only RunFinished leaves an outcome there.
    mLabelInfo->clear();
}

void TConvertPageGroup::RunFinished()
{
    // At the end of the run the counter shows every material as finished, whatever the last
    // AfterMtrl call showed.
    ShowFinished(MtrlCount(), MtrlCount());
    const SConvertTally tally = Tally();
    // A run with failures says so instead of passing for a clean one.
    if (tally.mFailed > 0)
        mLabelInfo->setText(FILE_LOCAL::Tr("%1 of %2 materials failed: see the error messages below.")
                                .arg(QString::number(tally.mFailed), QString::number(MtrlCount())));
    else if (tally.mWarned > 0)
        mLabelInfo->setText(FILE_LOCAL::Tr("%1 of %2 materials made with warnings: see the messages below.")
                                .arg(QString::number(tally.mWarned), QString::number(MtrlCount())));
    else
        mLabelInfo->clear();
}

} // namespace NmCommon
} // namespace NmMtrlMake
