/*
 * Builds the converting page of the one-material wizards. It adds no extra rows to the layout, and
 * its summary names where the single material will be saved. When the material ends, it writes a
 * success or warnings line. EndsOnFailure returns true, so the base run stops at the first
 * failure.
 */
#include "mtrlmake/convert/ConvertPageSingle.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace NmMtrlMake {
namespace NmCommon {

// The empty list adds no run rows, so the status line comes directly after the buttons.
TConvertPageSingle::TConvertPageSingle(QWidget* aParent) : TConvertPageBase(aParent) { BuildLayout({}); }

void TConvertPageSingle::initializePage()
{
    TConvertPageBase::initializePage();
    if (field(QStringLiteral("bOut2Lib")).toBool())
        mLabelSummary->setText(QCoreApplication::translate("TConvertPage",
                                                           "There is one material pending to be created.\n  It will be "
                                                           "saved in \"%1\", and be added to the library.\n\n")
                                   .arg(field(QStringLiteral("strSelLibDir")).toString()));
    else
        mLabelSummary->setText(QCoreApplication::translate(
                                   "TConvertPage", "There is one materials pending to be created.\n  It will be saved "
                                                   "in \"%2\".")
                                   .arg(field(QStringLiteral("strOutDir")).toString()));
}

void TConvertPageSingle::AfterMtrl(bool aFailed)
{
    // The line is written only for a material that was actually made. A failed material, or one
    // the user chose to keep (mKept non-zero), leaves the info line as it is. MtrlWarned is valid
    // here because this runs inside AfterMtrl.
    if (!aFailed && Tally().mKept == 0)
        mLabelInfo->setText(MtrlWarned()
                                ? QCoreApplication::translate(
                                      "TConvertPage", "Converting finished with warnings: see the messages below.")
                                : QCoreApplication::translate("TConvertPage", "Converting finished successful. "));
}

} // namespace NmCommon
} // namespace NmMtrlMake
