/*
 * A row that shows and edits the begin and end times of the active dialogue. SetMtrl caches the
 * material's modify and fixed facades, and OpenMtrl bounds both time fields by the material's
 * duration. SetActvPos fills the row or disables it. A changed field writes its time into the
 * material, optionally moving the other end by the same amount to keep the length. The row then
 * rereads what the material stored and emits the dialogue's index.
 */
#include "modify/timeedit/ModiCurDilgTime.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include "modify/timeedit/ModifyPosWidget.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

namespace NmPlayMtrlModi {
namespace NmDilg {

using namespace NmGlblDef::NmModiDilg;
using NmComm::TModifyPosWidget;

FModiCurDilgTime::FModiCurDilgTime(QWidget* aParent)
    : QWidget(aParent), m_IMtrlInfo(nullptr), m_IMtrlInfoModify(nullptr),
      m_IMtrlInfoFixed(nullptr), m_ActvDilgPos{kActvModiDilgPos_None, 0, 0, 0}, m_MtrlLenMs(0)
{
    mLabelCurDilg = new QLabel(QCoreApplication::translate("TLrnModeModify", "Current Dialogue No.1"), this);
    mPosCurSentBegin = new TModifyPosWidget(this);
    mPosCurSentEnd = new TModifyPosWidget(this);
    mChkKeepLength = new QCheckBox(QCoreApplication::translate("TLrnModeModify", "Keep Dialogue Length"), this);
    mChkKeepLength->setToolTip(QCoreApplication::translate("TLrnModeModify", "keep dialogue length unnchanged"));
    mChkKeepLength->setChecked(false);
    // With no focus, clicking the box leaves the keyboard where it is.
    mChkKeepLength->setFocusPolicy(Qt::NoFocus);

    setMinimumHeight(24);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mLabelCurDilg);
    row->addSpacing(10);
    row->addWidget(mChkKeepLength);
    row->addSpacing(10);
    row->addWidget(mPosCurSentBegin);
    row->addWidget(new QLabel(QStringLiteral("->"), this));
    row->addWidget(mPosCurSentEnd);
    row->addStretch();

    connect(mPosCurSentBegin, &TModifyPosWidget::sigTimeChanged, this,
            &FModiCurDilgTime::mPosCurSentBegin_TimeModified);
    connect(mPosCurSentEnd, &TModifyPosWidget::sigTimeChanged, this, &FModiCurDilgTime::mPosCurSentEnd_TimeModified);
}

int FModiCurDilgTime::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_IMtrlInfo = aMtrlInfo;
    // A null material clears both facades, which makes every edit return early.
    m_IMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    m_IMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    return 0;
}

int FModiCurDilgTime::OpenMtrl()
{
    // Without a fixed facade, the fields' maximum becomes 0.
    m_MtrlLenMs = m_IMtrlInfoFixed ? m_IMtrlInfoFixed->getMtrlDurationMs() : 0;
    mPosCurSentBegin->SetMaxMs(m_MtrlLenMs);
    mPosCurSentEnd->SetMaxMs(m_MtrlLenMs);
    return 0;
}

int FModiCurDilgTime::SetActvPos(SActvModiDilgPos aPos)
{
    // Only an existing dialogue whose index lies within the material's count enables the row.
    if (aPos.mType == kActvModiDilgPos_Exist && m_IMtrlInfoFixed && aPos.mDilgIndx >= 0 &&
        aPos.mDilgIndx < m_IMtrlInfoFixed->getDilgCount()) {
        setEnabled(true);
        mPosCurSentBegin->SetTimeMs(m_IMtrlInfoFixed->getDilgBeginMs(aPos.mDilgIndx));
        mPosCurSentEnd->SetTimeMs(m_IMtrlInfoFixed->getDilgEndMs(aPos.mDilgIndx));
        mLabelCurDilg->setText(
            QCoreApplication::translate("TLrnModeModify", "Current Dialogue No.%1").arg(aPos.mDilgIndx));
        m_ActvDilgPos = aPos;
        return 0;
    }
    // Also a material without dialogues, whose lookups give dialogue -1: nothing to edit.
    setEnabled(false);
    mPosCurSentBegin->SetTimeMs(0);
    mPosCurSentEnd->SetTimeMs(0);
    mLabelCurDilg->clear();
    return 0;
}

int FModiCurDilgTime::KeptDilgIndx() const
{
    // The index is checked again on each use, since the count can shrink after SetActvPos.
    if (!m_IMtrlInfoFixed || !m_IMtrlInfoModify || m_ActvDilgPos.mType != kActvModiDilgPos_Exist)
        return -1;
    const int i = m_ActvDilgPos.mDilgIndx;
    return i >= 0 && i < m_IMtrlInfoFixed->getDilgCount() ? i : -1;
}

int FModiCurDilgTime::RefreshTimes()
{
    const int i = KeptDilgIndx();
    if (i < 0)
        return 0;
    // Reading back the stored times keeps the row's cached position in step with the material.
    m_ActvDilgPos.mBeginMs = m_IMtrlInfoFixed->getDilgBeginMs(i);
    m_ActvDilgPos.mEndMs = m_IMtrlInfoFixed->getDilgEndMs(i);
    mPosCurSentBegin->SetTimeMs(m_ActvDilgPos.mBeginMs);
    mPosCurSentEnd->SetTimeMs(m_ActvDilgPos.mEndMs);
    return 0;
}

void FModiCurDilgTime::mPosCurSentBegin_TimeModified(int aTimeMs)
{
    const int i = KeptDilgIndx();
    if (i < 0)
        return;
    if (mChkKeepLength->isChecked()) {
        // Keeping the length moves the end by the same amount: begin 1000 and end 3000 with a new
        // begin of 1500 give an end of 3500. With a 3400 ms material, the error is shown and
        // nothing is written.
        const int newEnd = aTimeMs + (m_IMtrlInfoFixed->getDilgEndMs(i) - m_IMtrlInfoFixed->getDilgBeginMs(i));
        if (newEnd >= m_MtrlLenMs) {
            mPosCurSentBegin->ShowErrorLater(NmComm::kModiPosErr_EndExceedFile);
            return;
        }
        m_IMtrlInfoModify->setDilgEndMs(i, newEnd);
    }
    m_IMtrlInfoModify->setDilgBeginMs(i, aTimeMs);
    // The fields show what the material took, also where it refused a time.
    RefreshTimes();
    emit sigCurTimeChanged(i);
}

void FModiCurDilgTime::mPosCurSentEnd_TimeModified(int aTimeMs)
{
    const int i = KeptDilgIndx();
    if (i < 0)
        return;
    if (mChkKeepLength->isChecked()) {
        // In the mirror case, an end of 1500 on a 2000 ms dialogue gives a begin of -500, so the
        // error is shown and nothing is written.
        const int newBegin = aTimeMs - (m_IMtrlInfoFixed->getDilgEndMs(i) - m_IMtrlInfoFixed->getDilgBeginMs(i));
        if (newBegin < 0) {
            mPosCurSentEnd->ShowErrorLater(NmComm::kModiPosErr_BeginBelowZero);
            return;
        }
        m_IMtrlInfoModify->setDilgBeginMs(i, newBegin);
    }
    m_IMtrlInfoModify->setDilgEndMs(i, aTimeMs);
    RefreshTimes();
    // The signal is emitted after the fields are refreshed and carries the index of the edited
    // dialogue.
    emit sigCurTimeChanged(i);
}

} // namespace NmDilg
} // namespace NmPlayMtrlModi
