// The log box of the wizard pages: caption, layout and red lines shown as plain text.
#include "foundation/widgets/DispLogsWidget.h"

#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using UIBase::TDispLogsWidget;

namespace {

// Each test gets a fresh log widget inside a shown top-level window, with pointers to the first
// text view and caption label found among its children.
class DispLogsWidget : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }

    void SetUp() override
    {
        m_pLogs = new TDispLogsWidget(&m_Window);
        // The widget is 300 px wide, so the side checks below work out to a view between x = 17
        // and x = 282, and wider than 150 px.
        m_pLogs->setGeometry(0, 0, 300, 200);
        m_Window.resize(320, 220);
        // The window is shown and exposed before any geometry is read, so the layout has placed
        // the caption and the view.
        m_Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Window));
        m_pView = m_pLogs->findChild<QTextEdit*>();
        m_pCaption = m_pLogs->findChild<QLabel*>();
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NE(m_pCaption, nullptr);
    }

    // Every character of the view is red.
    void ExpectAllRed() const
    {
        // Each block is walked fragment by fragment; an empty document has one block with no
        // fragments, so it passes without any check.
        for (QTextBlock b = m_pView->document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it)
                EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(Qt::red))
                    << it.fragment().text().toStdString();
        }
    }

    QWidget m_Window;
    TDispLogsWidget* m_pLogs = nullptr;
    QTextEdit* m_pView = nullptr;
    QLabel* m_pCaption = nullptr;
};

TEST_F(DispLogsWidget, CaptionAboveAReadOnlyViewSetInFromBothSides)
{
    EXPECT_EQ(m_pCaption->text(), QStringLiteral("error messages:"));
    EXPECT_TRUE(m_pView->isReadOnly());
    // Rows grow downward, so a caption bottom above the view top means the caption sits fully
    // above the view.
    EXPECT_LT(m_pCaption->geometry().bottom(), m_pView->geometry().top());
    // 2 px of margin and 15 px of spacing on either side of the view.
    EXPECT_GE(m_pView->x(), 2 + 15);
    EXPECT_LE(m_pView->geometry().right(), m_pLogs->width() - 1 - 2 - 15);
    EXPECT_GT(m_pView->width(), m_pLogs->width() / 2);
}

TEST_F(DispLogsWidget, EachMessageIsARedLineOfItsOwn)
{
    m_pLogs->AppendErrLog(QStringLiteral("first"));
    // Markup, an entity-like ampersand and an image tag must come out literally in the plain text,
    // and the third message holds an unclosed tag inside a path.
    m_pLogs->AppendErrLog(QStringLiteral("second <b>bold</b> & <img src=\"x.png\">"));
    m_pLogs->AppendErrLog(QStringLiteral("/m/a<b>.mkv"));
    EXPECT_EQ(m_pView->toPlainText(), QStringLiteral("first\nsecond <b>bold</b> & <img src=\"x.png\">\n/m/a<b>.mkv"));
    ExpectAllRed();

    // Appending after a clear must give "after" alone, with no empty first line left from the
    // earlier messages.
    m_pLogs->ClearLogs();
    EXPECT_TRUE(m_pView->toPlainText().isEmpty());
    m_pLogs->AppendErrLog(QStringLiteral("after"));
    EXPECT_EQ(m_pView->toPlainText(), QStringLiteral("after"));
    ExpectAllRed();
}

} // namespace
