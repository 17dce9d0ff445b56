#pragma once
// The time field of the modification editors: hours, minutes, seconds and milliseconds in four
// small spin boxes. It keeps the time below its owner's bound (the material's length), carries
// over-running fields into the next unit and reports each accepted change of the user. A
// refused value, its own or its owner's, is put back and explained a moment later, once the
// spin box has finished its own event.
#include <QWidget>

class QTimer;

namespace UIBase {
class QZorSpinBox;
}

namespace NmPlayMtrlModi {
namespace NmComm {

enum EnModiPosErr {
    kModiPosErr_ExceedFile = 0,
    kModiPosErr_EndExceedFile = 1,
    kModiPosErr_BeginBelowZero = 2,
};

class TModifyPosWidget : public QWidget {
    Q_OBJECT
public:
    explicit TModifyPosWidget(QWidget* aParent = nullptr);

    // Shows aMs (0 for a negative time); emits nothing.
    void SetTimeMs(int aMs);
    int GetTimeMs() const { return m_TimeMs; }
    // The exclusive upper bound of the time.
    int SetMaxMs(int aMs);
    // For an owner that refuses the time just emitted: the time before the user's change comes
    // back and the code's message follows.
    int ShowErrorLater(EnModiPosErr aCode);

    static QString ErrText(EnModiPosErr aCode);

    QSize sizeHint() const override { return m_SizeHint; }

signals:
    void sigTimeChanged(int aTimeMs);

private slots:
    void mBoxHour_sigUserAct();
    void mBoxMinute_sigUserAct();
    void mBoxSecond_sigUserAct();
    void mBoxMiniSec_sigUserAct();
    void mTimerChangeTime_timeout();

private:
    enum EnField { kField_Hour, kField_Minute, kField_Second, kField_MiniSec };
    void UserChanged(EnField aField, int aValue);

    UIBase::QZorSpinBox* mBoxHour;
    UIBase::QZorSpinBox* mBoxMinute;
    UIBase::QZorSpinBox* mBoxSecond;
    UIBase::QZorSpinBox* mBoxMiniSec;
    QTimer* mTimerChangeTime;
    int m_PrevTimeMs;
    EnModiPosErr m_ErrCode;
    int m_MaxMs;
    int m_TimeMs;
    QSize m_SizeHint;
};

} // namespace NmComm
} // namespace NmPlayMtrlModi
