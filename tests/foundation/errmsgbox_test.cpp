// The message boxes that show engine and material status codes.
#include "foundation/widgets/ErrMsgBox.h"

#include "support/MsgBoxWatcher.h"
#include "support/TaggingTranslator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace {

// Selects which of the four show functions Show calls, so one case table can cover every family.
enum Box { kMtrlBox, kAudioBox, kTxtSubBox, kVobSubBox };

// Each show function takes the same code, file name and parent, so the dispatch passes them on
// unchanged.
void Show(Box b, int code, const QString& name, QWidget* parent)
{
    switch (b) {
    case kMtrlBox:
        ShowMtrlErrMsgBox(code, name, parent);
        break;
    case kAudioBox:
        ShowAudioErrMsgBox(code, name, parent);
        break;
    case kTxtSubBox:
        ShowTxtSubErrMsgBox(code, name, parent);
        break;
    case kVobSubBox:
        ShowVobSubErrMsgBox(code, name, parent);
        break;
    }
}

// Only the GUI application is prepared, once for the whole suite; each test makes its own parent
// or passes null.
class ErrMsgBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }
};

// Each family shows a box only for its own codes: codes one past its texted range, codes of
// another family and zero show nothing.
TEST_F(ErrMsgBox, ShowsTheCodesOfItsFamilyOnly)
{
    QWidget parent;
    const struct {
        Box box;
        int code;
        const char* text; // null: no box
    } cases[] = {
        {kMtrlBox, 0x10000004, "\"/m/Movie.mf2\" donot exist!"},
        {kMtrlBox, 0x10000018, "Writing the history file of \"/m/Movie\" error!"},
        {kMtrlBox, 0x10000019,
         "The material \"/m/Movie\" was changed on disk since it was opened: the edits and the study progress of "
         "this opening are not saved."},
        {kMtrlBox, 0x1000001a, nullptr},
        {kMtrlBox, 0x0fffffff, nullptr},
        {kMtrlBox, 0, nullptr},
        {kAudioBox, 0x20000000, "Unknown error!"},
        {kAudioBox, 0x20000005, "Cannot support this type of audio file:\n  \"/m/Movie\"!"},
        {kAudioBox, 0x20000007, "Cannot open the default wave out device!"},
        {kAudioBox, 0x20000008, nullptr},
        {kAudioBox, 0x1fffffff, nullptr},
        {kAudioBox, 0x10000004, nullptr},
        // The subtitle engines' texts do not name their file: the box adds it.
        {kTxtSubBox, 0x40000, "Unknown error! \"/m/Movie\""},
        {kTxtSubBox, 0x40001, "Have no input file! \"/m/Movie\""},
        {kTxtSubBox, 0x40002, "Parsing subtitle file error! \"/m/Movie\""},
        {kTxtSubBox, 0x40004, nullptr},
        {kTxtSubBox, 0x3ffff, nullptr},
        {kVobSubBox, 0x40000, "Unknown error. \"/m/Movie\""},
        {kVobSubBox, 0x40001, "Internal dll error. \"/m/Movie\""},
        {kVobSubBox, 0x40004, "Open .sub file error. \"/m/Movie\""},
        {kVobSubBox, 0x4000a, "Cannot process .rar file. \"/m/Movie\""},
        {kVobSubBox, 0x4000b, nullptr},
        {kVobSubBox, 0, nullptr},
    };
    // The box kind and the code in hex are traced, so a failing row can be found in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.box << " 0x" << std::hex << c.code);
        // The boxes seen while the lambda runs are collected and then compared; the same parent is
        // passed for every case.
        const auto boxes = ParlaTest::WatchMsgBoxes([&] { Show(c.box, c.code, QStringLiteral("/m/Movie"), &parent); });
        // A null text in the table means the call must show no box at all.
        if (c.text == nullptr) {
            EXPECT_TRUE(boxes.isEmpty());
            continue;
        }
        // A code with a text shows exactly one box, and it is checked in full: text, title, icon,
        // buttons, default button, parent and modality.
        ASSERT_EQ(boxes.size(), 1);
        const ParlaTest::SeenMsgBox& b = boxes.front();
        EXPECT_EQ(b.text, QString::fromUtf8(c.text));
        EXPECT_EQ(b.title, QStringLiteral("Error"));
        EXPECT_EQ(b.icon, QMessageBox::Critical);
        EXPECT_EQ(b.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(b.defaultButton, QMessageBox::Ok);
        EXPECT_EQ(b.parent, &parent);
        EXPECT_TRUE(b.modal);
    }
}

// A code inside a family's range with no text of its own still shows a box, with the code in
// lowercase hex; the subtitle box adds the file name, the material box does not.
TEST_F(ErrMsgBox, CodeInRangeWithoutTextShowsTheCode)
{
    const struct {
        Box box;
        int code;
        const char* text;
    } cases[] = {
        {kTxtSubBox, 0x40003, "Unknown error (code 0x40003)! \"/m/Movie\""},
        {kMtrlBox, 0x10000000, "Unknown error (code 0x10000000)!"},
        {kMtrlBox, 0x10000001, "Unknown error (code 0x10000001)!"},
        {kMtrlBox, 0x10000008, "Unknown error (code 0x10000008)!"},
        {kMtrlBox, 0x1000000d, "Unknown error (code 0x1000000d)!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A null parent is passed here and must come through as the box's parent unchanged.
        const auto boxes = ParlaTest::WatchMsgBoxes([&] { Show(c.box, c.code, QStringLiteral("/m/Movie"), nullptr); });
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.front().text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.front().icon, QMessageBox::Critical);
        EXPECT_EQ(boxes.front().parent, nullptr);
    }
}

// The translator tags each text with its context, so the expected strings show which context each
// part is looked up in, with the file name put in after translation.
TEST_F(ErrMsgBox, TitleAndTextsAreTranslated)
{
    ParlaTest::TaggingTranslator tagger;
    QCoreApplication::installTranslator(&tagger);
    const auto boxes = ParlaTest::WatchMsgBoxes([] {
        ShowVobSubErrMsgBox(0x40002, QStringLiteral("/m/a"), nullptr);
        ShowMtrlErrMsgBox(0x10000007, QStringLiteral("/m/a"), nullptr);
        ShowTxtSubErrMsgBox(0x40003, QStringLiteral("/m/a"), nullptr);
    });
    // The translator is removed before the asserts, so an assert that fails and returns cannot
    // leave it installed for later tests.
    QCoreApplication::removeTranslator(&tagger);
    ASSERT_EQ(boxes.size(), 3);
    for (const auto& b : boxes)
        EXPECT_EQ(b.title, QStringLiteral("QtAppBase|Error"));
    // Here the name follows the tagged text, so it is appended after translation rather than
    // passed to it; the material text below has its name inside.
    EXPECT_EQ(boxes[0].text, QStringLiteral("TVobSubLoader|Have no input file. \"/m/a\""));
    EXPECT_EQ(boxes[1].text, QStringLiteral("CErrorProcessing|Cannot open \"/m/a.mf2\"!"));
    // The fallback text for a code with no text of its own is translated in QtAppBase, not in the
    // family's context.
    EXPECT_EQ(boxes[2].text, QStringLiteral("QtAppBase|Unknown error (code 0x40003)! \"/m/a\""));
}

} // namespace
