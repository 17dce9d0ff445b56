// A file's translator object: its texts are looked up in its context, and a count fills the
// plural form's %n.
#include "foundation/app/Translate.h"

#include "support/TaggingTranslator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

constexpr NmApp::CTr kTr("TConvertPage");

} // namespace

TEST(Translate, LooksUpInItsContextAndFillsTheCount)
{
    int argc = 1;
    char name[] = "translate_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ParlaTest::TaggingTranslator tagger;
    QCoreApplication::installTranslator(&tagger);

    const struct {
        const char* text;
        int count; // -1: called without a count
        const char* expected;
    } cases[] = {
        {"Stop", -1, "TConvertPage|Stop"},
        {"%n file(s) skipped", 3, "TConvertPage|3 file(s) skipped"},
        {"%n file(s) skipped", 0, "TConvertPage|0 file(s) skipped"},
        {"%n of \"%1\"", 1, "TConvertPage|1 of \"%1\""},
        // Without a count, %n is no placeholder of the translator's.
        {"%n file(s) skipped", -1, "TConvertPage|%n file(s) skipped"},
    };
    for (const auto& c : cases) {
        const QString text = c.count < 0 ? kTr(c.text) : kTr(c.text, c.count);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text << " " << c.count;
    }
    QCoreApplication::removeTranslator(&tagger);
}
