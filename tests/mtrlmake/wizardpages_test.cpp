// The shared wizard pages on the real engines: the output page's free-space check, the name
// page's rule, the media-file inputs, and the audio-track page passed over for one stream and
// kept for two, forward and back.
#include "CreationWizardTest.h"
#include "engines/api/EngineErrorCodes.h"
#include "foundation/app/AppDirs.h"
#include "foundation/setting/SettingCache.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/grouping/Single2SubsGrouping.h"
#include "mtrlmake/input/ConvertErrText.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/pages/SelAudioStreamPage.h"
#include "mtrlmake/pages/SelAudioStreamWidget.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/input/FilesInputWidget.h"
#include "mtrlmake/txtwizard/Group2SubsPages.h"
#include "mtrlmake/txtwizard/Group2SubsWizard.h"
#include "mtrlmake/txtwizard/Single2SubsPages.h"
#include "mtrlmake/txtwizard/Single2SubsWizard.h"
#include "mtrlmake/update/WizardUpdate.h"
#include "mtrlmake/vobsub/VobSubWizard.h"
#include "mtrlmake/wizard/WizardSingleBase.h"
#include "mtrlmgr/ListLibWidget.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/AudioFixtures.h"
#include "support/LibraryTreeWriter.h"
#include "support/MsgBoxWatcher.h"
#include "support/Tools.h"
#include "support/WizardDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include <unistd.h>

using namespace NmMtrlMake::NmCommon;

namespace {

struct SMedia {
    QString one;    // one audio stream
    QString two;    // a movie with two audio streams
    QString silent; // a movie without audio
    QString broken; // not a media file
};

class WizardPages : public ParlaTest::CreationEnginesTest {
protected:
    static void SetUpTestSuite()
    {
        CreationEnginesTest::SetUpTestSuite();
        if (HasFatalFailure())
            return;
        const QString d = s_Dir->path() + "/media/";
        QDir().mkpath(d);
        s_Media.one = d + "one.mkv";
        s_Media.two = d + "two.mkv";
        s_Media.silent = d + "silent.mkv";
        s_Media.broken = d + "broken.mkv";
        ASSERT_TRUE(
            ParlaTest::MakeWithFfmpeg(s_Media.one, {"-f", "lavfi", "-i", "sine=f=440:d=3", "-c:a", "pcm_s16le"}));
        ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(s_Media.two, {"-f",   "lavfi",    "-i",   "color=c=blue:s=64x48:d=3",
                                                            "-f",   "lavfi",    "-i",   "sine=f=440:d=3",
                                                            "-f",   "lavfi",    "-i",   "sine=f=1000:d=3",
                                                            "-map", "0:v",      "-map", "1:a",
                                                            "-map", "2:a",      "-c:v", "mpeg4",
                                                            "-c:a", "pcm_s16le"}));
        ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(s_Media.silent,
                                              {"-f", "lavfi", "-i", "color=c=red:s=64x48:d=1", "-c:v", "mpeg4"}));
        ASSERT_TRUE(ParlaTest::WriteAll(s_Media.broken, "not a movie\n"));
    }
    static inline SMedia s_Media;
};

// ---- output page ------------------------------------------------------------------------------

struct SOutWizard {
    QWizard wizard;
    TSelOutPage* page = new TSelOutPage();
    NmMtrlMgr::CMtrlMgr mgr;
    explicit SOutWizard(const QString& aLib)
    {
        mgr.SetMtrlExt("mf2");
        mgr.AddLib(aLib);
        page->SetMtrlMgr(&mgr);
        wizard.addPage(page);
        wizard.show();
    }
};

TEST_F(WizardPages, OutputPageTakesALibraryFolderWithRoomAndRegistersItsFields)
{
    const QString lib = s_Dir->path() + "/lib";
    ASSERT_TRUE(ParlaTest::WriteLibraryTree(lib, {"a/", "a/x.mf2", "b/"}));
    SOutWizard w(lib);
    EXPECT_TRUE(w.page->isComplete());
    EXPECT_TRUE(w.page->ErrLine()->text().isEmpty());
    EXPECT_TRUE(w.wizard.field("bOut2Lib").toBool());
    // Nothing chosen: the manager's last library.
    EXPECT_EQ(w.wizard.field("strSelLibDir").toString(), lib);
    w.page->LibList()->setSelLibDir(lib + "/b");
    EXPECT_EQ(w.wizard.field("strSelLibDir").toString(), lib + "/b");
}

TEST_F(WizardPages, OutputPageRefusesADiskWithTooLittleRoom)
{
    if (!ParlaTest::HaveTool("mount") || geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    struct SCase {
        const char* size;
        bool complete;
    } cases[] = {{"150m", false}, {"199m", false}, {"200m", true}};
    for (const SCase& c : cases) {
        QTemporaryDir mountPoint;
        ASSERT_TRUE(mountPoint.isValid());
        if (ParlaTest::RunTool("mount", {"-t", "tmpfs", "-o", QString("size=") + c.size, "tmpfs", mountPoint.path()})
                .exitCode != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        {
            const QString lib = mountPoint.path() + "/lib";
            ASSERT_TRUE(ParlaTest::WriteLibraryTree(lib, {"a/"}));
            SOutWizard w(lib);
            EXPECT_EQ(w.page->isComplete(), c.complete) << c.size;
            EXPECT_EQ(w.page->ErrLine()->text().contains("Disk space less than 200M"), !c.complete) << c.size;
            EXPECT_EQ(w.wizard.button(QWizard::FinishButton)->isEnabled(), c.complete) << c.size;
            if (!c.complete) {
                // A library folder that does not exist yet is checked on the disk it will be made on.
                EXPECT_LT(TSelOutPage::FreeMbOf(lib + "/not/yet"), 200);
            }
        }
        ParlaTest::RunTool("umount", {mountPoint.path()});
    }
}

// ---- name page --------------------------------------------------------------------------------

TEST_F(WizardPages, NamePageKeepsNextOffUntilTheNameIsOneValidFileName)
{
    CSingle2SubsGrouping grouping;
    grouping.SetTargetSubFile("/m/Lesson 3.en.srt");
    grouping.SetMediaFile("/m/Lesson 3.mp4");
    grouping.MakeMtrlName();
    QWizard wizard;
    auto* page = new TChangeMtrlNamePage();
    page->SetGrouping(&grouping);
    wizard.addPage(page);
    wizard.show();
    EXPECT_EQ(page->EditName()->text(), "Lesson 3");
    EXPECT_TRUE(page->isComplete());

    struct SCase {
        QString name;
        bool valid;
        const char* message; // part of the error line's text
    } cases[] = {
        {"Lesson 4", true, ""},
        {"", false, "cannot be empty"},
        {"a/b", false, "one file name"},
        {"a\\b", false, "one file name"},
        {".", false, "one file name"},
        {"..", false, "one file name"},
        {"x\ty", false, "one file name"},
        {QString(100, QChar(0xe9)), true, ""},            // 200 bytes
        {QString(67, QChar(0x20ac)), false, "200 bytes"}, // 201 bytes
        {"..hidden", true, ""},
    };
    for (const SCase& c : cases) {
        grouping.SetMtrlName(0, "Lesson 3");
        page->EditName()->setText(c.name);
        page->MtrlNameChanged(c.name);
        QString stored;
        grouping.GetMtrlName(0, stored);
        EXPECT_EQ(page->isComplete(), c.valid) << c.name.toStdString();
        EXPECT_EQ(wizard.button(QWizard::FinishButton)->isEnabled() || wizard.button(QWizard::NextButton)->isEnabled(),
                  c.valid)
            << c.name.toStdString();
        EXPECT_EQ(stored, c.valid ? c.name : QString("Lesson 3")) << c.name.toStdString();
        EXPECT_TRUE(page->ErrLine()->text().contains(c.message)) << page->ErrLine()->text().toStdString();
        EXPECT_EQ(page->ErrLine()->text().isEmpty(), c.valid);
    }
    // Typed by the user: the edit's own signal reaches the grouping.
    page->EditName()->clear();
    QTest::keyClicks(page->EditName(), "Typed");
    QString stored;
    grouping.GetMtrlName(0, stored);
    EXPECT_EQ(stored, "Typed");
}

// ---- media-file inputs ------------------------------------------------------------------------

TEST_F(WizardPages, MediaListTakesOnlyFilesWithAudioAndSaysWhyOnePerLine)
{
    TFilesInputAudioWidget widget;
    QSignalSpy contain(&widget, &TFilesInputAudioWidget::sigContainChanged);
    QSignalSpy dir(&widget, &TFilesInputAudioWidget::ChangeDialogDefDir);
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({s_Media.two, s_Media.silent, s_Media.one, s_Media.broken},
                                            [&] { widget.BttnAdd()->click(); }));
    EXPECT_EQ(widget.GetFileNames(), QStringList({s_Media.one, s_Media.two}));
    // One line per refused file, in the dialog's order, naming the file.
    const QString errors = widget.ErrLine()->text();
    EXPECT_EQ(errors, "Donot have decodable audio track in this file! \"" + s_Media.silent +
                          "\"\nOpen multimedia file error! \"" + s_Media.broken + "\"\n");
    EXPECT_EQ(contain.count(), 1);
    ASSERT_EQ(dir.count(), 1);
    EXPECT_EQ(dir.at(0).at(0).toString(), s_Dir->path() + "/media");
    EXPECT_EQ(QString::fromUtf8(g_pSettingMtrlMake->GetRawStffDir()), s_Dir->path() + "/media");

    // A list where every file is refused still reports the pick.
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({s_Media.silent}, [&] { widget.BttnAdd()->click(); }));
    EXPECT_EQ(widget.GetFileNames().size(), 2);
    EXPECT_EQ(contain.count(), 2);
    // The same file again is a second entry.
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({s_Media.one}, [&] { widget.BttnAdd()->click(); }));
    EXPECT_EQ(widget.GetFileNames(), QStringList({s_Media.one, s_Media.one, s_Media.two}));
    widget.SetFilters({"x (*.x)"});
    EXPECT_FALSE(widget.BttnRemove()->isEnabled());
}

// Qt would open a wizard at two thirds of the screen at most, at the size its first page asks
// for, and scroll the next pages on a 1280x720 screen: where the screen has the room, the wizard
// takes the size each page asks for.
TEST_F(WizardPages, EveryWizardOpensWithTheRoomItsPagesAskForWhereTheScreenHasIt)
{
    const std::pair<const char*, std::function<QWizard*()>> wizards[] = {
        {"text single", [] { return new NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard; }},
        {"text group", [] { return new NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard; }},
        {"VobSub", [] { return new NmMtrlMake::NmVobSub::TVobSubWizard; }},
        {"update", [] { return new NmMtrlMake::NmUpdate::TWizardUpdate; }},
    };
    for (const auto& [name, make] : wizards) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWizard> wizard(make());
        wizard->show();
        for (const int page : {0, 1}) {
            SCOPED_TRACE(page);
            if (page == 1)
                wizard->next();
            const QSize needs = wizard->sizeHint();
            const QSize room = wizard->screen()->availableGeometry().size();
            ASSERT_TRUE(needs.width() <= room.width() && needs.height() <= room.height()) << "the screen has room";
            EXPECT_GE(wizard->width(), needs.width());
            EXPECT_GE(wizard->height(), needs.height());
        }
    }
}

// The group input page with refused media files, at the sizes a window manager gives the wizard:
// the one it opens at on a 1280x720 screen and the smallest it allows. Every list keeps four rows
// in view, and the red lines get room of their own below the media list.
TEST_F(WizardPages, GroupInputPageKeepsFourRowsAndRoomForTheRefusals)
{
    NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard wizard;
    wizard.show();
    wizard.next();
    auto* input = wizard.InputPage();
    ASSERT_EQ(wizard.currentPage(), input);
    const QSize opened = wizard.size();
    ASSERT_TRUE(opened.width() <= 1280 && opened.height() <= 680) << "fits a 1280x720 screen";
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({s_Media.silent, s_Media.broken, s_Media.one},
                                            [&] { input->InputMedia()->BttnAdd()->click(); }));
    auto* errLine = input->InputMedia()->ErrLine();
    ASSERT_EQ(errLine->text().count('\n'), 2);
    const std::initializer_list<TFilesInputWidget*> inputs = {input->InputTargets(), input->InputNatives(),
                                                              input->InputMedia()};
    for (TFilesInputWidget* files : inputs) {
        QListWidget* list = files->List();
        while (list->count() < 4)
            list->addItem(QString("row %1").arg(list->count()));
    }
    for (const QSize size : {wizard.minimumSize(), opened}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        wizard.resize(size);
        // The page's scroll area follows its content's new minimum one pass later.
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(wizard.size(), size);
        for (TFilesInputWidget* files : inputs) {
            QListWidget* list = files->List();
            EXPECT_LE(list->visualItemRect(list->item(3)).bottom(), list->viewport()->height());
        }
        QListWidget* media = input->InputMedia()->List();
        const QRect mediaRect(media->mapToGlobal(QPoint(0, 0)), media->size());
        const QRect errRect(errLine->mapToGlobal(QPoint(0, 0)), errLine->size());
        EXPECT_FALSE(mediaRect.intersects(errRect));
        EXPECT_GE(errLine->height(), errLine->heightForWidth(errLine->width()));
    }
}

TEST_F(WizardPages, SingleMediaInputShowsAFileWithoutAudioButDoesNotTakeIt)
{
    TFileInputAudioWidget widget;
    QSignalSpy contain(&widget, &TFileInputAudioWidget::sigContainChanged);
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({s_Media.one}, [&] { widget.BttnBrowse()->click(); }));
    EXPECT_EQ(widget.GetFileName(), s_Media.one);
    EXPECT_EQ(contain.count(), 1);
    // Cannot be opened: the previous path stays.
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({s_Media.broken}, [&] { widget.BttnBrowse()->click(); }));
    EXPECT_EQ(widget.GetFileName(), s_Media.one);
    EXPECT_EQ(widget.ErrLine()->text(), "Open multimedia file error! \"" + s_Media.broken + "\"");
    // No audio: shown in red, not reported.
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({s_Media.silent}, [&] { widget.BttnBrowse()->click(); }));
    EXPECT_EQ(widget.GetFileName(), s_Media.silent);
    EXPECT_EQ(widget.ErrLine()->text(), "Donot have decodable audio track in this file! \"" + s_Media.silent + "\"");
    EXPECT_EQ(contain.count(), 1);
}

TEST_F(WizardPages, EveryInputOfAPageOpensItsDialogInTheFolderOfTheLastPick)
{
    const QString other = s_Dir->path() + "/subs";
    QDir().mkpath(other);
    ASSERT_TRUE(ParlaTest::WriteAll(other + "/a.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n\n"));
    NmMtrlMake::NmSingle2Subs::TSingle2SubsInputPage page;
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({other + "/a.srt"}, [&] { page.InputTarget()->BttnBrowse()->click(); }));
    QString openedIn;
    ASSERT_TRUE(ParlaTest::AnswerFileDialog(
        {}, [&] { page.InputMedia()->BttnBrowse()->click(); }, &openedIn));
    EXPECT_EQ(openedIn, other);
    // A new page starts where the last run picked.
    NmMtrlMake::NmSingle2Subs::TSingle2SubsInputPage next;
    ASSERT_TRUE(ParlaTest::AnswerFileDialog(
        {}, [&] { next.InputNative()->BttnBrowse()->click(); }, &openedIn));
    EXPECT_EQ(openedIn, other);
}

// ---- audio-track page -------------------------------------------------------------------------

// Page 0, the audio page, then the name page.
class TAudioFlowWizard : public TWizardSingleBase {
public:
    explicit TAudioFlowWizard(CSingle2SubsGrouping* aGrouping) : TWizardSingleBase(nullptr)
    {
        addPage(new QWizardPage());
        m_AudioPageId = addPage(mSelAudioStreamPage);
        addPage(mChangeMtrlNamePage);
        mSelAudioStreamPage->SetGrouping(aGrouping);
        mChangeMtrlNamePage->SetGrouping(aGrouping);
    }
};

void SetJob(CSingle2SubsGrouping& aGrouping, const QString& aMedia)
{
    aGrouping.Reset();
    aGrouping.SetTargetSubFile("/m/x.srt");
    aGrouping.SetMediaFile(aMedia);
    aGrouping.MakeMtrlName();
}

TEST_F(WizardPages, AudioPageIsPassedOverForOneStreamAndKeptForTwo)
{
    CSingle2SubsGrouping grouping;
    SetJob(grouping, s_Media.one);
    TAudioFlowWizard wizard(&grouping);
    wizard.show();
    auto* page = wizard.SelAudioStreamPage();

    // One stream: Next lands on the name page by itself, Back on the page before.
    wizard.next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 2; }, 3000));
    EXPECT_EQ(page->StreamCountState(), 1);
    EXPECT_FALSE(page->SelAudio()->IsOpened());
    EXPECT_EQ(grouping.GetAudioStreamIndx(0), 0);
    wizard.back();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 0; }, 3000));

    // Forward again with a two-stream movie: the page stays and lists both streams.
    SetJob(grouping, s_Media.two);
    wizard.next();
    QTest::qWait(300);
    ASSERT_EQ(wizard.currentId(), 1);
    EXPECT_EQ(page->StreamCountState(), 0);
    ASSERT_EQ(page->SelAudio()->BoxAudioIndx()->count(), 2);
    EXPECT_EQ(page->SelAudio()->BoxAudioIndx()->itemText(1), "1");
    EXPECT_TRUE(page->isComplete());
    page->SelAudio()->BoxAudioIndx()->setCurrentIndex(1);
    wizard.next();
    ASSERT_EQ(wizard.currentId(), 2);
    EXPECT_EQ(grouping.GetAudioStreamIndx(0), 1);
    EXPECT_FALSE(page->SelAudio()->IsOpened());
    // Back from the name page stops on the audio page.
    wizard.back();
    QTest::qWait(300);
    EXPECT_EQ(wizard.currentId(), 1);
    EXPECT_TRUE(page->SelAudio()->IsOpened());

    // Back from the audio page closes the movie; forward with a one-stream file passes over.
    wizard.back();
    EXPECT_EQ(wizard.currentId(), 0);
    EXPECT_FALSE(page->SelAudio()->IsOpened());
    SetJob(grouping, s_Media.one);
    wizard.next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 2; }, 3000));
    EXPECT_EQ(page->StreamCountState(), 1);
    EXPECT_EQ(grouping.GetAudioStreamIndx(0), 0) << "not the stream chosen for the movie before";
}

TEST_F(WizardPages, AudioPageSaysWhyAFileCannotBeUsed)
{
    CSingle2SubsGrouping grouping;
    TAudioFlowWizard wizard(&grouping);
    wizard.show();
    auto* page = wizard.SelAudioStreamPage();
    struct SCase {
        QString media;
        const char* message;
    } cases[] = {{s_Media.broken, "Open multimedia file error!"},
                 {s_Media.silent, "Donot have decodable audio track in this file!"}};
    for (const SCase& c : cases) {
        SetJob(grouping, c.media);
        wizard.next();
        QTest::qWait(200);
        EXPECT_EQ(wizard.currentId(), 1);
        EXPECT_EQ(page->ErrLine()->text(), c.message);
        EXPECT_FALSE(page->isComplete());
        EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
        wizard.back();
    }
}

// What the audio-track page and the converting page show of a conversion code: its text,
// without the name the engine signs its log lines with.
TEST(ConvertErrText, EveryCodeHasATextWithoutTheEngineName)
{
    for (int code = kConvertErr_Internal; code <= kConvertErr_Decoding; ++code) {
        const QString text = ConvertErrText(code);
        EXPECT_FALSE(text.isEmpty()) << std::hex << code;
        EXPECT_FALSE(text.contains(QLatin1String("TranscodeKit"))) << text.toStdString();
    }
}

// The wizards draw the banner above the pages that have a title (the default style on this
// platform leaves it out).
TEST_F(WizardPages, TheBannerShowsAboveThePages)
{
    // The banner is read from the program folder's pictures.
    const QString appDir = g_AppDir;
    g_AppDir = QStringLiteral(PARLA_PROGRAM_DIR);
    NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard wizard;
    g_AppDir = appDir;
    wizard.setStartId(1); // the input page, which has a title
    wizard.restart();
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    const QImage shown = wizard.grab().toImage();
    // The banner's left end, drawn from the wizard's top left corner.
    const QColor corner = shown.pixelColor(8, 8);
    EXPECT_NEAR(corner.red(), 0xd4, 12);
    EXPECT_NEAR(corner.green(), 0xeb, 12);
    EXPECT_NEAR(corner.blue(), 0xf9, 12);
}

TEST_F(WizardPages, ClosingAskedTwiceAndRefusedWhileConverting)
{
    CSingle2SubsGrouping grouping;
    TAudioFlowWizard wizard(&grouping);
    wizard.show();
    // No keeps it open, from Cancel and from the window's close button alike.
    auto boxes = ParlaTest::WatchMsgBoxes([&] { wizard.reject(); }, [](const auto&) { return QString("&No"); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Do you really want to close this wizard?");
    EXPECT_EQ(boxes[0].defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(wizard.isVisible());
    boxes = ParlaTest::WatchMsgBoxes([&] { wizard.close(); }, [](const auto&) { return QString("&No"); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(wizard.isVisible());

    wizard.mConvertPage_sigConvertingStateChanged(NmMtrlMake::kConvertStatus_Converting);
    EXPECT_FALSE(wizard.button(QWizard::CancelButton)->isEnabled());
    boxes = ParlaTest::WatchMsgBoxes([&] { wizard.close(); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "First stop converting");
    EXPECT_TRUE(wizard.isVisible());
    wizard.mConvertPage_sigConvertingStateChanged(NmMtrlMake::kConvertStatus_FinishedWithError);
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    EXPECT_TRUE(wizard.button(QWizard::CancelButton)->isEnabled());
    boxes = ParlaTest::WatchMsgBoxes([&] { wizard.close(); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

} // namespace
