// The slider that jumps to the click and its wrapper that reports only the user's changes.
#include "foundation/widgets/ZorSlider.h"

#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using UIBase::QZorSlider;
using UIBase::TZorSlider;

namespace {

class ZorSlider : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }

    // A shown window holding the wrapper at a known size; the inner slider fills it.
    void Show(Qt::Orientation o, int length, int min = 0, int max = 100)
    {
        m_Window = std::make_unique<QWidget>();
        m_pSlider = new TZorSlider(m_Window.get());
        m_pSlider->setOrientation(o);
        m_pSlider->setMinimum(min);
        m_pSlider->setMaximum(max);
        if (o == Qt::Horizontal)
            m_pSlider->setGeometry(0, 0, length, 30);
        else
            m_pSlider->setGeometry(0, 0, 30, length);
        m_Window->resize(length + 40, length + 40);
        m_Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Window.get()));
        m_pInner = m_pSlider->findChild<QZorSlider*>();
        ASSERT_NE(m_pInner, nullptr);
        ASSERT_EQ(o == Qt::Horizontal ? m_pInner->width() : m_pInner->height(), length);
    }

    // A point at aAlong pixels along the slider, in the middle across it.
    QPoint At(int aAlong) const
    {
        if (m_pInner->orientation() == Qt::Horizontal)
            return QPoint(aAlong, m_pInner->height() / 2);
        return QPoint(m_pInner->width() / 2, aAlong);
    }

    void Click(int aAlong, Qt::MouseButton aButton = Qt::LeftButton)
    {
        QTest::mouseClick(m_pInner, aButton, Qt::NoModifier, At(aAlong));
    }

    std::unique_ptr<QWidget> m_Window;
    TZorSlider* m_pSlider = nullptr;
    QZorSlider* m_pInner = nullptr;
};

TEST_F(ZorSlider, LeftClickJumpsToThePositionAndIsReported)
{
    const struct {
        Qt::Orientation orientation;
        int along; // pixels from the left or top edge; negative counts from the other end
        int expected;
    } cases[] = {
        {Qt::Horizontal, 5, 0},    {Qt::Horizontal, -5, 100}, {Qt::Horizontal, 1, 0}, // inside the end inset: clamped
        {Qt::Horizontal, -1, 100}, {Qt::Horizontal, 105, 50}, // the middle of the 200-pixel span
        {Qt::Vertical, 5, 100},                               // a vertical slider has its maximum on top
        {Qt::Vertical, -5, 0},     {Qt::Vertical, 105, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.orientation << " at " << c.along);
        Show(c.orientation, 210);
        m_pSlider->setValue(c.expected == 50 ? 0 : 100 - c.expected);
        QSignalSpy changed(m_pSlider, &TZorSlider::valueChanged);
        Click(c.along < 0 ? 210 + c.along : c.along);
        EXPECT_EQ(m_pSlider->value(), c.expected);
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed[0][0].toInt(), c.expected);
    }
}

TEST_F(ZorSlider, ClickMapsOntoAnOffsetRange)
{
    Show(Qt::Horizontal, 210, -50, 50);
    Click(5);
    EXPECT_EQ(m_pSlider->value(), -50);
    Click(105);
    EXPECT_EQ(m_pSlider->value(), 0);
    Click(205);
    EXPECT_EQ(m_pSlider->value(), 50);
}

TEST_F(ZorSlider, ClickOnASliderWithoutSpanGivesTheMinimum)
{
    for (int length : {10, 6}) {
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            SCOPED_TRACE(::testing::Message() << o << " " << length);
            Show(o, length, 20, 80);
            m_pSlider->setValue(60);
            QSignalSpy changed(m_pSlider, &TZorSlider::valueChanged);
            for (int along = 0; along < length; ++along)
                Click(along);
            EXPECT_EQ(m_pSlider->value(), 20);
            EXPECT_EQ(changed.size(), 1);
        }
    }
}

TEST_F(ZorSlider, EveryPressAsksForFocusButOnlyTheLeftButtonMoves)
{
    Show(Qt::Horizontal, 210);
    m_pSlider->setValue(30);
    QSignalSpy focus(m_pInner, &QZorSlider::sigSliderClickedGetFocus);
    QSignalSpy changed(m_pSlider, &TZorSlider::valueChanged);

    Click(200, Qt::RightButton);
    EXPECT_EQ(focus.size(), 1);
    EXPECT_EQ(m_pSlider->value(), 30);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(m_Window->focusWidget(), m_pSlider);

    Click(200, Qt::LeftButton);
    EXPECT_EQ(focus.size(), 2);
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(ZorSlider, OwnerValuesAreNeverReported)
{
    Show(Qt::Horizontal, 210);
    QSignalSpy changed(m_pSlider, &TZorSlider::valueChanged);
    const struct {
        int set;
        int shown;
    } owner[] = {
        {40, 40},   {40, 40}, // the same value again
        {250, 100},           // clamped
        {250, 100},           // clamped onto the value it already has
        {-3, 0},    {-3, 0},
    };
    for (const auto& o : owner) {
        SCOPED_TRACE(o.set);
        m_pSlider->setValue(o.set);
        EXPECT_EQ(m_pSlider->value(), o.shown);
        EXPECT_TRUE(changed.isEmpty());
        // The user's next change still comes through.
        Click(105);
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed.takeFirst()[0].toInt(), 50);
    }
}

TEST_F(ZorSlider, RangeChangesKeepTheRangeOrderedAndStayQuiet)
{
    Show(Qt::Horizontal, 210, 0, 100);
    m_pSlider->setValue(90);
    QSignalSpy changed(m_pSlider, &TZorSlider::valueChanged);

    m_pSlider->setMaximum(60); // clamps the value
    EXPECT_EQ(m_pSlider->value(), 60);
    m_pSlider->setMinimum(150); // above the maximum: the maximum follows
    EXPECT_EQ(m_pSlider->maximum(), 150);
    EXPECT_EQ(m_pInner->minimum(), 150);
    EXPECT_EQ(m_pSlider->value(), 150);
    m_pSlider->setMaximum(20); // below the minimum: the minimum follows
    EXPECT_EQ(m_pInner->minimum(), 20);
    EXPECT_EQ(m_pSlider->maximum(), 20);
    EXPECT_EQ(m_pSlider->value(), 20);
    EXPECT_TRUE(changed.isEmpty());

    m_pSlider->setMaximum(220);
    Click(205);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 220);
}

TEST_F(ZorSlider, DragReportsOnlyWhenReleased)
{
    Show(Qt::Horizontal, 210);
    QSignalSpy changed(m_pSlider, &TZorSlider::valueChanged);
    QTest::mousePress(m_pInner, Qt::LeftButton, Qt::NoModifier, At(5));
    ASSERT_EQ(changed.size(), 0); // already at the minimum: nothing changed yet
    QTest::mouseMove(m_pInner, At(60));
    QTest::mouseMove(m_pInner, At(150));
    EXPECT_TRUE(changed.isEmpty());
    QTest::mouseRelease(m_pInner, Qt::LeftButton, Qt::NoModifier, At(150));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_GT(changed[0][0].toInt(), 50);
    EXPECT_EQ(changed[0][0].toInt(), m_pSlider->value());
}

} // namespace
