// The font preload of the start: it ends whether or not the application came, and Qt's font
// database filled beside the main thread still serves the main thread's text.
#include "shell/main/FontPreload.h"

#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

namespace {

TEST(FontPreload, EndsWhenTheApplicationNeverCame)
{
    {
        UIMain::CFontPreload fonts;
    }
    UIMain::CFontPreload fonts;
    fonts.WaitConfig();
    fonts.Finish();
    fonts.Finish();
}

TEST(FontPreload, TheMainThreadLaysOutTextWhileTheDatabaseIsFilled)
{
    UIMain::CFontPreload fonts;
    ParlaTest::EnsureGuiApp();
    fonts.AppStarted();
    fonts.WaitConfig();
    EXPECT_GT(QFontMetrics(QGuiApplication::font()).horizontalAdvance(QStringLiteral("Parlavista")), 0);
    fonts.Finish();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

} // namespace
