// The one-line message label of the wizard pages.
#include "foundation/widgets/DispSingleErrorWidget.h"

#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

using UIBase::TDispSingleErrorWidget;

namespace {

// Each step applies one of these to the same label, so the text and colour a step checks are what
// the steps before it left behind.
enum Op { kSet, kAppend, kClear };

// The label's text is painted with the WindowText role, so this colour for a given group is the
// colour the text shows in that group.
QColor TextColor(const QWidget& w, QPalette::ColorGroup group)
{
    return w.palette().color(group, QPalette::WindowText);
}

TEST(DispSingleErrorWidget, ShowsAppendsAndClearsInTheRightColour)
{
    ParlaTest::EnsureGuiApp();
    QWidget parent;
    // The parent owns the label and deletes it when the parent goes out of scope at the end of the
    // test, so the raw pointer needs no delete.
    auto* label = new TDispSingleErrorWidget(&parent);
    // All three groups are checked so that the label has the same colour whether its window is
    // focused, unfocused or disabled.
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

    const struct {
        Op op;
        const char* arg;
        const char* shown;
        QColor color;
    } steps[] = {
        {kSet, "Cannot open the file!", "Cannot open the file!", Qt::red},
        {kAppend, " Try again.", "Cannot open the file! Try again.", Qt::red},
        {kAppend, "x", "Cannot open the file! Try again.x", Qt::red},
        {kClear, nullptr, "", Qt::black},
        {kAppend, "late", "late", Qt::red},
        {kSet, "fresh", "fresh", Qt::red},
        {kClear, nullptr, "", Qt::black},
    };
    // An append after a clear starts from the empty text ("late", not a leftover text), and a set
    // replaces an appended text whole.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.shown);
        switch (s.op) {
        case kSet:
            label->SetErrText(QString::fromUtf8(s.arg));
            break;
        case kAppend:
            label->AppendErrText(QString::fromUtf8(s.arg));
            break;
        case kClear:
            label->ClearErrText();
            break;
        }
        EXPECT_EQ(label->text(), QString::fromUtf8(s.shown));
        for (QPalette::ColorGroup g : groups)
            EXPECT_EQ(TextColor(*label, g), s.color) << g;
    }
}

} // namespace
