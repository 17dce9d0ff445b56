// The spin box that reports the user's steps, digits and Up/Down keys and leaves every other
// key to its parent.
#include "foundation/widgets/ZorSpinBox.h"

#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>

using UIBase::QZorSpinBox;

namespace {

// Records the keys that reach it from its child.
class KeyParent : public QWidget {
public:
    // Key codes in the order they arrived; each case clears the list first, so the tests compare
    // it against an empty list or a single key.
    QList<int> m_Keys;

protected:
    // Accepting the event stops it from travelling further up, so each key that reaches this
    // widget is recorded exactly once.
    void keyPressEvent(QKeyEvent* e) override
    {
        m_Keys.append(e->key());
        e->accept();
    }
};

class ZorSpinBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }

    // Every test gets a spin box with range 0..999 at a fixed size inside a shown KeyParent,
    // holding 40 when the test body starts.
    void SetUp() override
    {
        m_pSpin = new QZorSpinBox(&m_Parent);
        m_pSpin->setRange(0, 999);
        m_pSpin->setGeometry(0, 0, 120, 30);
        m_Parent.resize(200, 60);
        m_Parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Parent));
        m_pSpin->setValue(40);
    }

    KeyParent m_Parent;
    QZorSpinBox* m_pSpin = nullptr;
};

TEST_F(ZorSpinBox, ValueSetInCodeIsNotAUserAct)
{
    // Both values lie inside 0..999 and differ from the current one, so the value really changes,
    // yet sigUserAct must stay silent.
    QSignalSpy acts(m_pSpin, &QZorSpinBox::sigUserAct);
    m_pSpin->setValue(7);
    m_pSpin->setValue(700);
    EXPECT_TRUE(acts.isEmpty());
}

TEST_F(ZorSpinBox, KeysThatEditReportAndStayHere)
{
    const struct {
        Qt::Key key;
        int value; // afterwards
        int acts;
    } cases[] = {
        {Qt::Key_Up, 41, 2}, // once for the step, once for the key
        {Qt::Key_Down, 39, 2},
        {Qt::Key_3, 3, 1}, // replaces the selected text
        {Qt::Key_0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        m_pSpin->setValue(40);
        // With all text selected, a digit key replaces "40" by that single digit (3 or 0); Up and
        // Down step from 40 whatever is selected.
        m_pSpin->selectAll();
        m_Parent.m_Keys.clear();
        QSignalSpy acts(m_pSpin, &QZorSpinBox::sigUserAct);
        QTest::keyClick(m_pSpin, c.key);
        EXPECT_EQ(m_pSpin->value(), c.value);
        EXPECT_EQ(acts.size(), c.acts);
        // An editing key is consumed by the spin box and never arrives at KeyParent.
        EXPECT_TRUE(m_Parent.m_Keys.isEmpty());
    }
}

TEST_F(ZorSpinBox, OtherKeysDoNothingAndReachTheParent)
{
    const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Delete,
                            Qt::Key_Return, Qt::Key_Enter, Qt::Key_Minus,     Qt::Key_A,
                            Qt::Key_PageUp, Qt::Key_Home,  Qt::Key_Space};
    // The inner line edit is needed to place and read the text cursor.
    auto* edit = m_pSpin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    for (Qt::Key key : keys) {
        SCOPED_TRACE(key);
        m_pSpin->setValue(40);
        // The cursor sits between "4" and "0", so Left, Right, Home, Backspace or Delete would
        // move it or change the text if handled; an unchanged text and cursor show the key was
        // ignored.
        edit->setCursorPosition(1);
        m_Parent.m_Keys.clear();
        QSignalSpy acts(m_pSpin, &QZorSpinBox::sigUserAct);
        QTest::keyClick(m_pSpin, key);
        EXPECT_EQ(m_pSpin->text(), QStringLiteral("40"));
        EXPECT_EQ(edit->cursorPosition(), 1);
        EXPECT_TRUE(acts.isEmpty());
        EXPECT_EQ(m_Parent.m_Keys, QList<int>{key});
    }
}

TEST_F(ZorSpinBox, ArrowButtonsAndWheelReportEachStep)
{
    // The option is built the way the style expects, so the arrow rectangles are found for
    // whatever style is active and the clicks land on them.
    QStyleOptionSpinBox opt;
    opt.initFrom(m_pSpin);
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    opt.frame = true;
    const QRect up = m_pSpin->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, m_pSpin);
    const QRect down = m_pSpin->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, m_pSpin);
    ASSERT_FALSE(up.isEmpty());

    QSignalSpy acts(m_pSpin, &QZorSpinBox::sigUserAct);
    // One click up gives 41 and one act; two clicks down give 39 and three acts in all, one per
    // step.
    QTest::mouseClick(m_pSpin, Qt::LeftButton, Qt::NoModifier, up.center());
    EXPECT_EQ(m_pSpin->value(), 41);
    EXPECT_EQ(acts.size(), 1);
    QTest::mouseClick(m_pSpin, Qt::LeftButton, Qt::NoModifier, down.center());
    QTest::mouseClick(m_pSpin, Qt::LeftButton, Qt::NoModifier, down.center());
    EXPECT_EQ(m_pSpin->value(), 39);
    EXPECT_EQ(acts.size(), 3);

    const QPointF at = m_pSpin->rect().center();
    // An angle delta of 120 on the vertical axis is one upward wheel notch, which steps 39 back to
    // 40 and counts as the fourth act.
    QWheelEvent wheel(at, m_pSpin->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_pSpin, &wheel);
    EXPECT_EQ(m_pSpin->value(), 40);
    EXPECT_EQ(acts.size(), 4);
}

} // namespace
