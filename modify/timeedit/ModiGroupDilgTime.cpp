#include "modify/timeedit/ModiGroupDilgTime.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

#include "foundation/widgets/ZorSpinBox.h"
#include "modify/timeedit/ModifyPosWidget.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

namespace NmPlayMtrlModi {
namespace NmDilg {

using NmComm::TModifyPosWidget;

namespace {

// The index the boxes and the label make room for at least, so that the row keeps its layout
// from one small material to the next.
const int kUsualLargestIndx = 9999;

UIBase::QZorSpinBox* NewRangeBox(QWidget* aParent)
{
    auto* box = new UIBase::QZorSpinBox(aParent);
    box->setRange(0, kUsualLargestIndx);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QToolButton* NewRangeBttn(QWidget* aParent, const QString& aText)
{
    auto* b = new QToolButton(aParent);
    b->setText(aText);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setMinimumHeight(24);
    b->setIconSize(QSize(20, 20));
    return b;
}

QLabel* NewRangeLabel(QWidget* aParent, const char* aText)
{
    auto* label = new QLabel(QCoreApplication::translate("TLrnModeModifyClass", aText), aParent);
    // Narrow, but never narrower than its text.
    label->setMaximumWidth(qMax(30, label->sizeHint().width()));
    return label;
}

} // namespace

FModiGroupDilgTime::FModiGroupDilgTime(QWidget* aParent)
    : QWidget(aParent), m_IMtrlInfo(nullptr), m_IMtrlInfoModify(nullptr), m_IMtrlInfoFixed(nullptr), m_DilgCount(0),
      m_MtrlLenMs(0)
{
    mLabelBeginTime = new QLabel(QCoreApplication::translate("TLrnModeModify", "No.1 Begin Time"), this);
    mSpinBoxRangeFrom = NewRangeBox(this);
    mSpinBoxRangeTo = NewRangeBox(this);
    FitToLargestIndx(kUsualLargestIndx);
    mBttnRangeFromBegin = NewRangeBttn(this, QCoreApplication::translate("TLrnModeModify", "Begin"));
    mBttnRangeToEnd = NewRangeBttn(this, QCoreApplication::translate("TLrnModeModify", "End"));
    mPosRangeBegin = new TModifyPosWidget(this);

    setMinimumHeight(24);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(2);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(10);
    row->addWidget(new QLabel(QCoreApplication::translate("TLrnModeModifyClass", "Batch timestamp shifting"), this));

    auto* range = new QHBoxLayout();
    range->setSpacing(8);
    range->addSpacing(20);
    range->addWidget(NewRangeLabel(this, QT_TRANSLATE_NOOP("TLrnModeModifyClass", "From:")));
    range->addWidget(mSpinBoxRangeFrom);
    range->addWidget(mBttnRangeFromBegin);
    range->addSpacing(10);
    range->addWidget(NewRangeLabel(this, QT_TRANSLATE_NOOP("TLrnModeModifyClass", "To:")));
    range->addWidget(mSpinBoxRangeTo);
    range->addWidget(mBttnRangeToEnd);
    range->addStretch();
    row->addLayout(range);

    auto* begin = new QHBoxLayout();
    begin->setSpacing(8);
    begin->addSpacing(20);
    begin->addWidget(mLabelBeginTime);
    begin->addWidget(mPosRangeBegin);
    begin->addStretch();
    row->addLayout(begin);

    connect(mSpinBoxRangeFrom, qOverload<int>(&QSpinBox::valueChanged), this,
            &FModiGroupDilgTime::mSpinBoxRangeFrom_valueChanged);
    connect(mPosRangeBegin, &TModifyPosWidget::sigTimeChanged, this, &FModiGroupDilgTime::mPosRangeBegin_TimeModified);
    connect(mBttnRangeFromBegin, &QToolButton::clicked, this, &FModiGroupDilgTime::mBttnRangeFromBegin_clicked);
    connect(mBttnRangeToEnd, &QToolButton::clicked, this, &FModiGroupDilgTime::mBttnRangeToEnd_clicked);
}

int FModiGroupDilgTime::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_IMtrlInfo = aMtrlInfo;
    m_IMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    m_IMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    return 0;
}

int FModiGroupDilgTime::DilgCount() const { return m_IMtrlInfoFixed ? m_IMtrlInfoFixed->getDilgCount() : 0; }

void FModiGroupDilgTime::ShowBeginOf(int aDilgIndx)
{
    if (aDilgIndx >= 0 && aDilgIndx < DilgCount())
        mPosRangeBegin->SetTimeMs(m_IMtrlInfoFixed->getDilgBeginMs(aDilgIndx));
}

void FModiGroupDilgTime::FitToLargestIndx(int aLargest)
{
    const int largest = std::max(aLargest, kUsualLargestIndx);
    // As wide as the largest index needs in this style and font: a box measures its maximum.
    for (UIBase::QZorSpinBox* box : {mSpinBoxRangeFrom, mSpinBoxRangeTo}) {
        const int maximum = box->maximum();
        box->setMaximum(largest);
        box->setFixedWidth(box->sizeHint().width());
        box->setMaximum(maximum);
    }
    // Neither is the text cut at the page's minimum width nor does the time field beside it
    // move with the number.
    mLabelBeginTime->setMinimumWidth(std::max(
        102, mLabelBeginTime->fontMetrics().horizontalAdvance(
                 QStringLiteral("No.%1 ").arg(largest) + QCoreApplication::translate("TLrnModeModify", "Begin Time"))));
}

void FModiGroupDilgTime::SetDilgCount(int aCount)
{
    // A box's maximum below its minimum would drag the minimum to -1 with it.
    const int last = aCount > 0 ? aCount - 1 : 0;
    FitToLargestIndx(last);
    mSpinBoxRangeFrom->setMaximum(last);
    mSpinBoxRangeTo->setMaximum(last);
    mSpinBoxRangeTo->setValue(last);
    m_DilgCount = aCount;
}

int FModiGroupDilgTime::OpenMtrl()
{
    // The bound belongs to this material even when it has no dialogue yet.
    m_MtrlLenMs = m_IMtrlInfoFixed ? m_IMtrlInfoFixed->getMtrlDurationMs() : 0;
    mPosRangeBegin->SetMaxMs(m_MtrlLenMs);
    const int n = DilgCount();
    if (n <= 0) {
        m_DilgCount = 0;
        return -1;
    }
    SetDilgCount(n);
    ShowBeginOf(mSpinBoxRangeFrom->value());
    return 0;
}

int FModiGroupDilgTime::SetRangeFrom(int aDilgIndx)
{
    mSpinBoxRangeFrom->setValue(aDilgIndx);
    return 0;
}

int FModiGroupDilgTime::RefreshTimes(int aFrom, int aTo)
{
    const int f = mSpinBoxRangeFrom->value();
    if (aFrom <= f && f <= aTo)
        ShowBeginOf(f);
    return 0;
}

int FModiGroupDilgTime::RefreshMtrl()
{
    ShowBeginOf(mSpinBoxRangeFrom->value());
    // "To:" follows the last dialogue only while it is on it; a material that had none has
    // nothing to stay on.
    if (mSpinBoxRangeTo->value() == m_DilgCount - 1 || m_DilgCount <= 0)
        SetDilgCount(DilgCount());
    return 0;
}

void FModiGroupDilgTime::mSpinBoxRangeFrom_valueChanged(int aValue)
{
    const int to = mSpinBoxRangeTo->value();
    if (to < aValue && to != 0)
        mSpinBoxRangeTo->setValue(aValue);
    ShowBeginOf(aValue);
    mLabelBeginTime->setText(QStringLiteral("No.%1 ").arg(aValue) +
                             QCoreApplication::translate("TLrnModeModify", "Begin Time"));
}

void FModiGroupDilgTime::mPosRangeBegin_TimeModified(int aTimeMs)
{
    const int n = DilgCount();
    if (n <= 0 || !m_IMtrlInfoModify)
        return;
    const int from = mSpinBoxRangeFrom->value();
    int to = mSpinBoxRangeTo->value();
    if (to == 0 || to > n - 1)
        to = n - 1;
    if (from < 0 || to < 0 || from > n - 1)
        return;
    const int delta = aTimeMs - m_IMtrlInfoFixed->getDilgBeginMs(from);
    if (m_IMtrlInfoFixed->getDilgEndMs(to) + delta >= m_MtrlLenMs) {
        mPosRangeBegin->ShowErrorLater(NmComm::kModiPosErr_EndExceedFile);
        return;
    }
    if (m_IMtrlInfoModify->AdjustGroupTime(from, to, delta) != 0) {
        // The material refuses a shift that would take any time of the range out of it (an
        // earlier dialogue in the range beginning before the first one).
        mPosRangeBegin->ShowErrorLater(delta < 0 ? NmComm::kModiPosErr_BeginBelowZero
                                                 : NmComm::kModiPosErr_EndExceedFile);
        return;
    }
    // A "From:" above "To:" moves nothing; the field then goes back to the dialogue's time.
    ShowBeginOf(from);
    emit sigRangeTimeChanged(from, to);
}

void FModiGroupDilgTime::mBttnRangeFromBegin_clicked()
{
    setFocus();
    mSpinBoxRangeFrom->setValue(0);
    ShowBeginOf(0);
}

void FModiGroupDilgTime::mBttnRangeToEnd_clicked()
{
    setFocus();
    mSpinBoxRangeTo->setValue(DilgCount() - 1);
}

} // namespace NmDilg
} // namespace NmPlayMtrlModi
