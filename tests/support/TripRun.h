#pragma once
// One material's worth of sources, and the single-text wizard taken through them page by page
// with the mouse, as the user would: the end-to-end runs of the library dialog and the main
// window share both.
#include "support/WizardDriver.h"

#include <QAbstractButton>
#include <QString>
#include <QTest>
#include <QWizard>

namespace ParlaTest {

// Writes into aDir (ending in "/") "Trip.mkv" (8 s: a spoken line 1 s in), "Trip.en.srt" and
// "Trip.de.srt" (two dialogues each). False when a tool failed.
bool WriteTripSources(const QString& aDir);

// Takes a single-text wizard shown at its first page through the inputs of WriteTripSources in
// aDir, the proposed name and output folder, and Start; true once the conclusion page is up.
template <class TWizard>
bool RunTripThroughWizard(TWizard* aWizard, const QString& aDir)
{
    QAbstractButton* next = aWizard->button(QWizard::NextButton);
    QTest::mouseClick(next, Qt::LeftButton);
    auto* input = aWizard->InputPage();
    AnswerFileDialog({aDir + "Trip.en.srt"},
                     [&] { QTest::mouseClick(input->InputTarget()->BttnBrowse(), Qt::LeftButton); });
    AnswerFileDialog({aDir + "Trip.de.srt"},
                     [&] { QTest::mouseClick(input->InputNative()->BttnBrowse(), Qt::LeftButton); });
    AnswerFileDialog({aDir + "Trip.mkv"},
                     [&] { QTest::mouseClick(input->InputMedia()->BttnBrowse(), Qt::LeftButton); });
    QTest::mouseClick(next, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return aWizard->currentId() == 3; }))
        return false;
    QTest::mouseClick(next, Qt::LeftButton); // name
    QTest::mouseClick(next, Qt::LeftButton); // output
    QTest::mouseClick(aWizard->ConvertPageSingle()->BttnStart(), Qt::LeftButton);
    return QTest::qWaitFor([&] { return aWizard->currentId() == 6; }, 30000);
}

} // namespace ParlaTest
