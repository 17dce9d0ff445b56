/*
 * Builds the automatic-paragraphing dialog: a combo of dialogue counts per paragraph above a row
 * with Start and Cancel. The caller sets m_IMtrlInfo, runs the dialog and reads m_DlmtTimes after
 * it is accepted. Start fills that list from the material's fixed information and the chosen
 * count. Cancel rejects and leaves the list unchanged.
 */
#include "modify/prgp/PlayMtrlModiPrgpAutoPrgp.h"

#include "modify/prgp/AutoPrgpCalc.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace NmPlayMtrlModi {
namespace NmChpt {

FPlayMtrlModiPrgpAutoPrgp::FPlayMtrlModiPrgpAutoPrgp(QWidget* aParent) : QDialog(aParent)
{
    auto* label = new QLabel(
        QCoreApplication::translate("PlayMtrlModiPrgp", "Select the approximate count of dialogues in each paragraph"),
        this);
    mComboDilgCount = new QComboBox(this);
    // The combo's items follow kAutoPrgpDilgCounts in order, so a combo index is also an index
    // into that table.
    for (int count : kAutoPrgpDilgCounts)
        mComboDilgCount->addItem(QString::number(count));
    // The third entry of kAutoPrgpDilgCounts is preselected.
    mComboDilgCount->setCurrentIndex(2);
    mComboDilgCount->setFocusPolicy(Qt::NoFocus);
    mBttnStart = new QToolButton(this);
    mBttnStart->setText(QCoreApplication::translate("ModiPrgp", "Start"));
    mBttnCancel = new QToolButton(this);
    mBttnCancel->setText(QCoreApplication::translate("ModiPrgp", "Cancel"));
    for (QToolButton* bttn : {mBttnStart, mBttnCancel}) {
        bttn->setMinimumHeight(24);
        bttn->setFocusPolicy(Qt::NoFocus);
    }

    auto* row = new QHBoxLayout();
    row->addSpacing(20);
    row->addWidget(mBttnStart);
    row->addStretch(2);
    row->addWidget(mBttnCancel);
    row->addSpacing(10);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(label);
    layout->addWidget(mComboDilgCount);
    layout->addSpacing(20);
    layout->addLayout(row);

    connect(mBttnStart, &QToolButton::clicked, this, &FPlayMtrlModiPrgpAutoPrgp::mBttnStart_clicked);
    connect(mBttnCancel, &QToolButton::clicked, this, &FPlayMtrlModiPrgpAutoPrgp::bttnCancel_clicked);
}

FPlayMtrlModiPrgpAutoPrgp::~FPlayMtrlModiPrgpAutoPrgp() = default;

void FPlayMtrlModiPrgpAutoPrgp::mBttnStart_clicked()
{
    // The list is cleared first, so with no material or an unloaded one the dialog is still
    // accepted, but with an empty list.
    m_DlmtTimes.clear();
    // The combo's current index goes to AutoPrgpDilgCountAt to get the count per paragraph for the
    // calculation.
    if (m_IMtrlInfo != nullptr && m_IMtrlInfo->IsMtrlLoaded())
        m_DlmtTimes = CalcAutoPrgpDlmtTimes(m_IMtrlInfo->GetMtrlInfoFixed(),
                                            AutoPrgpDilgCountAt(mComboDilgCount->currentIndex()));
    accept();
}

void FPlayMtrlModiPrgpAutoPrgp::bttnCancel_clicked() { reject(); }

} // namespace NmChpt
} // namespace NmPlayMtrlModi
