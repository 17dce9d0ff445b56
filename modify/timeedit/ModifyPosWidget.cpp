/*
 * Four spin boxes make up a time of hours, minutes, seconds and milliseconds. A user act on any
 * box goes to UserChanged, which rebuilds the time from the last accepted one with that single
 * field replaced. If the result reaches the bound it is refused: the boxes are put back and a
 * warning follows. Otherwise it is stored, with over-running fields carried into the next unit,
 * and sigTimeChanged reports it. An owner can also refuse the time it was sent through
 * ShowErrorLater, which restores the time from before that act and uses the same delayed warning.
 * SetTimeMs only splits a time into the boxes.
 */
#include "modify/timeedit/ModifyPosWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "foundation/widgets/ZorSpinBox.h"

namespace NmPlayMtrlModi {
namespace NmComm {

namespace {

const int kMsPerHour = 3600000;
const int kMsPerMinute = 60000;
const int kMsPerSecond = 1000;

// Shows a field with its leading zeros: 45,004 s must not read as 45,4 s. A value past the
// normal range (the step that carries) shows as it is, until the field takes it back.
class TDigitsBox : public UIBase::QZorSpinBox {
public:
    // aDigits is the width each shown value is padded to with zeros.
    TDigitsBox(QWidget* aParent, int aDigits) : UIBase::QZorSpinBox(aParent), m_Digits(aDigits) {}

protected:
    QString textFromValue(int aValue) const override
    {
        // Negative values are the carry steps below a field's range; padding them would put zeros
        // before the sign, as "0-5" for -5 at three digits.
        if (aValue < 0)
            return QString::number(aValue);
        // For example 4 at three digits shows "004"; a longer value such as 1049 keeps all its
        // digits.
        return QString::number(aValue).rightJustified(m_Digits, QLatin1Char('0'));
    }

private:
    const int m_Digits;
};

// Each box has the range and step the caller asks for and never takes keyboard focus.
UIBase::QZorSpinBox* NewBox(QWidget* aParent, int aMin, int aMax, int aStep, int aDigits)
{
    auto* box = new TDigitsBox(aParent, aDigits);
    box->setRange(aMin, aMax);
    box->setSingleStep(aStep);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

TModifyPosWidget::TModifyPosWidget(QWidget* aParent)
    : QWidget(aParent), m_PrevTimeMs(0), m_ErrCode(kModiPosErr_ExceedFile), m_MaxMs(0), m_TimeMs(0)
{
    // The boxes step one past their normal range, so that the step carries into the next unit.
    mBoxHour = NewBox(this, 0, 99, 1, 1);
    mBoxMinute = NewBox(this, -1, 60, 1, 2);
    mBoxSecond = NewBox(this, -1, 60, 1, 2);
    // Milliseconds step by 50, so 0 stepped down gives -50 and 999 stepped up gives 1049; both
    // fall outside 0..999 and carry.
    mBoxMiniSec = NewBox(this, -50, 1049, 50, 3);
    // Side by side, each box at least as wide as the narrow original and wide enough for its
    // digits in this style and font, a separator between two boxes. A layout, not fixed places,
    // so that the boxes get the height the style needs and the field asks for all of it.
    const int minWidths[] = {32, 32, 32, 42};
    const char* const separators[] = {":", ":", ","};
    UIBase::QZorSpinBox* const boxes[] = {mBoxHour, mBoxMinute, mBoxSecond, mBoxMiniSec};
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(1, 1, 1, 0);
    for (int i = 0; i < 4; ++i) {
        // Fixed width, so that a value that carries and grows by a digit does not move the boxes
        // after it.
        boxes[i]->setFixedWidth(qMax(minWidths[i], boxes[i]->sizeHint().width()));
        row->addWidget(boxes[i]);
        if (i < 3) {
            auto* label = new QLabel(QLatin1String(separators[i]), this);
            label->setAlignment(Qt::AlignCenter);
            label->setFixedWidth(label->fontMetrics().horizontalAdvance(QLatin1String(separators[i])) + 4);
            row->addWidget(label);
        }
    }
    row->addStretch(1);
    const QSize needed = row->sizeHint();
    // The field asks for at least 176 x 24 but accepts being as narrow as 164, or as wide as the
    // row truly needs if that is more.
    m_SizeHint = QSize(qMax(176, needed.width()), qMax(24, needed.height()));
    resize(m_SizeHint);
    setMinimumSize(qMax(164, needed.width()), m_SizeHint.height());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    mTimerChangeTime = new QTimer(this);
    // The warning waits 10 ms so that the box's own event finishes before the message appears.
    // Starting the timer again before it fires restarts it, so a burst of refusals gives one
    // message.
    mTimerChangeTime->setSingleShot(true);
    mTimerChangeTime->setInterval(10);

    connect(mBoxHour, &UIBase::QZorSpinBox::sigUserAct, this, &TModifyPosWidget::mBoxHour_sigUserAct);
    connect(mBoxMinute, &UIBase::QZorSpinBox::sigUserAct, this, &TModifyPosWidget::mBoxMinute_sigUserAct);
    connect(mBoxSecond, &UIBase::QZorSpinBox::sigUserAct, this, &TModifyPosWidget::mBoxSecond_sigUserAct);
    connect(mBoxMiniSec, &UIBase::QZorSpinBox::sigUserAct, this, &TModifyPosWidget::mBoxMiniSec_sigUserAct);
    connect(mTimerChangeTime, &QTimer::timeout, this, &TModifyPosWidget::mTimerChangeTime_timeout);
    // All four boxes start at zero.
    SetTimeMs(0);
}

void TModifyPosWidget::SetTimeMs(int aMs)
{
    // The time splits by whole units, e.g. 3723004 ms gives 1 h, 2 min, 3 s and 4 ms. Hours do not
    // wrap at 24.
    m_TimeMs = aMs < 0 ? 0 : aMs;
    mBoxHour->setValue(m_TimeMs / kMsPerHour);
    mBoxMinute->setValue((m_TimeMs / kMsPerMinute) % 60);
    mBoxSecond->setValue((m_TimeMs / kMsPerSecond) % 60);
    mBoxMiniSec->setValue(m_TimeMs % kMsPerSecond);
}

int TModifyPosWidget::SetMaxMs(int aMs)
{
    // Only stored: a time already shown is not checked again until the user's next change.
    m_MaxMs = aMs;
    return 0;
}

int TModifyPosWidget::ShowErrorLater(EnModiPosErr aCode)
{
    // m_PrevTimeMs is the time before the user's latest change, as UserChanged saved it, so the
    // owner calls this in answer to that change's signal.
    SetTimeMs(m_PrevTimeMs);
    m_ErrCode = aCode;
    mTimerChangeTime->start();
    return 0;
}

QString TModifyPosWidget::ErrText(EnModiPosErr aCode)
{
    switch (aCode) {
    case kModiPosErr_EndExceedFile:
        return QCoreApplication::translate("TModifyPosWidget",
                                           "The end time of selected dialogue exceed the file length.\n");
    case kModiPosErr_BeginBelowZero:
        return QCoreApplication::translate("TModifyPosWidget", "The begin time of selected dialogue less than zero.\n");
    case kModiPosErr_ExceedFile:
    // Any code without its own text gets the general message.
    default:
        return QCoreApplication::translate("TModifyPosWidget", "Exceed the file length.\n");
    }
}

void TModifyPosWidget::mBoxHour_sigUserAct() { UserChanged(kField_Hour, mBoxHour->value()); }
void TModifyPosWidget::mBoxMinute_sigUserAct() { UserChanged(kField_Minute, mBoxMinute->value()); }
void TModifyPosWidget::mBoxSecond_sigUserAct() { UserChanged(kField_Second, mBoxSecond->value()); }
void TModifyPosWidget::mBoxMiniSec_sigUserAct() { UserChanged(kField_MiniSec, mBoxMiniSec->value()); }

void TModifyPosWidget::UserChanged(EnField aField, int aValue)
{
    // t is the last accepted time; the box already shows the new value by now.
    const int t = m_TimeMs;
    m_PrevTimeMs = t;

    int current = 0;
    int candidate = 0;
    bool normal = true;
    // The candidate keeps every other field of t and puts aValue in this one. For example, t =
    // 3723004 with minutes set to 60 gives 3600000 + 3600000 + 3004 = 7203004 ms, which is
    // 2:00:03,004.
    switch (aField) {
    case kField_Hour:
        current = t / kMsPerHour;
        candidate = aValue * kMsPerHour + t % kMsPerHour;
        break;
    case kField_Minute:
        current = (t / kMsPerMinute) % 60;
        candidate = (t / kMsPerHour) * kMsPerHour + aValue * kMsPerMinute + t % kMsPerMinute;
        normal = aValue >= 0 && aValue <= 59;
        break;
    case kField_Second:
        current = (t / kMsPerSecond) % 60;
        candidate = (t / kMsPerMinute) * kMsPerMinute + aValue * kMsPerSecond + t % kMsPerSecond;
        normal = aValue >= 0 && aValue <= 59;
        break;
    case kField_MiniSec:
        current = t % kMsPerSecond;
        candidate = (t / kMsPerSecond) * kMsPerSecond + aValue;
        normal = aValue >= 0 && aValue <= 999;
        break;
    }
    // An unchanged field value means nothing to do and no signal.
    if (aValue == current)
        return;

    // The bound is exclusive, so with a bound of 0 every change is refused.
    if (candidate >= m_MaxMs) {
        // Puts back the value the box was changed to.
        SetTimeMs(t);
        m_ErrCode = kModiPosErr_ExceedFile;
        mTimerChangeTime->start();
        return;
    }
    // In range, the boxes already show the right digits, so only the stored time changes.
    if (normal)
        m_TimeMs = candidate;
    else
        SetTimeMs(candidate); // carries into the larger units; below 0 becomes 0
    // The emitted time is the one stored after any clamping. For example, at 0 ms a minute step to
    // -1 gives -60000, which is shown and emitted as 0.
    emit sigTimeChanged(m_TimeMs);
}

void TModifyPosWidget::mTimerChangeTime_timeout()
{
    // The text is taken from the code held when the timer fires. The box is non-modal and deletes
    // itself once it is closed.
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("QtAppBase", "Error"),
                                ErrText(m_ErrCode), QMessageBox::Ok, this);
    box->setModal(false);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

} // namespace NmComm
} // namespace NmPlayMtrlModi
