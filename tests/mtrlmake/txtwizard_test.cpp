// The text wizards end to end on the real engines: a generated movie with speech and two SRT
// files made into a material of a temporary library through the pages, a group with a broken
// movie, Stop in the middle of a conversion, and the overwrite question for every combination of
// existing files.
#include "CreationWizardTest.h"
#include "foundation/widgets/DispLogsWidget.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlmake/convert/ConvertPageGroup.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/grouping/Group2SubsGrouping.h"
#include "mtrlmake/grouping/Single2SubsGrouping.h"
#include "mtrlmake/input/FileInputAudioWidget.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/pages/ConclusionPage.h"
#include "mtrlmake/pages/SelOutPage.h"
#include "mtrlmake/txtwizard/Group2SubsPages.h"
#include "mtrlmake/txtwizard/Group2SubsWizard.h"
#include "mtrlmake/txtwizard/Single2SubsPages.h"
#include "mtrlmake/txtwizard/Single2SubsWizard.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/AudioFixtures.h"
#include "support/MsgBoxWatcher.h"
#include "support/Tools.h"
#include "support/Unprivileged.h"
#include "support/WizardDriver.h"

#include <QComboBox>
#include <QImage>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <sys/stat.h>

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmCommon;

namespace {

struct SCue {
    int beginMs;
    int endMs;
    const char* text;
};

// Builds SubRip text with cues numbered from 1. The stamp lambda turns ms into hh:mm:ss,mmm, so
// 20000 becomes "00:00:20,000".
QByteArray Srt(const std::vector<SCue>& aCues)
{
    QByteArray srt;
    int n = 0;
    for (const SCue& cue : aCues) {
        auto stamp = [](int ms) {
            return QString::asprintf("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000)
                .toUtf8();
        };
        srt +=
            QByteArray::number(++n) + "\n" + stamp(cue.beginMs) + " --> " + stamp(cue.endMs) + "\n" + cue.text + "\n\n";
    }
    return srt;
}

// The German cues lie up to 100 ms off the English ones (7400 against 7500, 20100 against 20000,
// 42100 against 42000). The single-material test still expects each German line under its English
// cue, at the English times.
const std::vector<SCue> kEnglish = {{5000, 7500, "Good morning, how are you?"},
                                    {20000, 22500, "The train leaves at nine."},
                                    {40000, 42000, "See you soon."}};
const std::vector<SCue> kGerman = {{5000, 7400, "Guten Morgen, wie geht es dir?"},
                                   {20100, 22500, "Der Zug fährt um neun."},
                                   {40000, 42100, "Bis bald."}};

// Presses and releases the left mouse button on the widget through QTest, so the button reacts as
// it would to a user.
void Click(QAbstractButton* aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }

class TxtWizard : public ParlaTest::CreationWizardTest {
protected:
    // Builds the inputs shared by every test once, after the base class's setup. A fatal failure
    // there returns at once, before anything is built on a missing folder.
    static void SetUpTestSuite()
    {
        CreationWizardTest::SetUpTestSuite();
        if (HasFatalFailure())
            return;
        const QString d = s_Dir->path() + "/in/";
        QDir().mkpath(d);
        // 60 s of movie whose audio speaks the English lines at their cue times.
        const QString speech = d + "speech.wav";
        // espeak-ng writes the first English line as speech into a WAV file.
        ASSERT_EQ(ParlaTest::RunTool("espeak-ng", {"-w", speech, "Good morning, how are you?"}).exitCode, 0);
        s_Movie = d + "Lesson 3.mp4";
        // A 60 s gray video at 10 frames a second. The speech is delayed by 5000 ms, the first
        // English cue's start, and padded with silence to the full 60 s, then encoded as AAC at
        // 44100 Hz.
        ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(s_Movie, {"-f",
                                                        "lavfi",
                                                        "-i",
                                                        "color=c=gray:s=160x120:r=10:d=60",
                                                        "-i",
                                                        speech,
                                                        "-filter_complex",
                                                        "[1:a]adelay=5000:all=1,apad=whole_dur=60[a]",
                                                        "-map",
                                                        "0:v",
                                                        "-map",
                                                        "[a]",
                                                        "-t",
                                                        "60",
                                                        "-c:v",
                                                        "mpeg4",
                                                        "-c:a",
                                                        "aac",
                                                        "-ar",
                                                        "44100"}));
        ASSERT_TRUE(ParlaTest::WriteAll(d + "Lesson 3.en.srt", Srt(kEnglish)));
        ASSERT_TRUE(ParlaTest::WriteAll(d + "Lesson 3.de.srt", Srt(kGerman)));
        // Short movies for the group and an Ogg source that is copied, not converted.
        for (const char* name : {"g1", "g2", "g3"}) {
            // These group inputs hold a 3 s sine tone and no video stream. Both of their cues end
            // by 2500 ms, inside the tone.
            ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(d + name + ".mkv",
                                                  {"-f", "lavfi", "-i", "sine=f=500:d=3", "-c:a", "pcm_s16le"}));
            ASSERT_TRUE(ParlaTest::WriteAll(d + name + ".en.srt", Srt({{500, 1500, "One."}, {1600, 2500, "Two."}})));
        }
        // Vorbis in an Ogg container. The overwrite test expects a material's .ogg to be byte for
        // byte this file.
        s_Ogg = d + "clip.OGG";
        ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(
            s_Ogg, {"-f", "lavfi", "-i", "sine=f=300:d=2", "-c:a", "libvorbis", "-f", "ogg"}));
        ASSERT_TRUE(ParlaTest::WriteAll(d + "clip.en.srt", Srt({{200, 900, "Clip."}})));
        // Long enough to stop in the middle of its conversion.
        s_Long = d + "long.wav";
        // A 600 s stereo sweep at 44100 Hz written by sox, long enough for the Stop test to catch
        // the conversion midway.
        ASSERT_TRUE(
            ParlaTest::MakeWithSox(s_Long, {"-n", "-r", "44100", "-c", "2", "OUT", "synth", "600", "sine", "300-900"}));
    }

    // In is static because the input folder belongs to the suite's s_Dir. Out depends on the
    // per-test library folder m_Lib.
    static QString In(const QString& aName) { return s_Dir->path() + "/in/" + aName; }
    QString Out(const QString& aName) const { return m_Lib.path() + "/" + aName; }

    // Set once in SetUpTestSuite and then only read by the tests.
    static inline QString s_Movie, s_Ogg, s_Long;
};

TEST_F(TxtWizard, MakesAMaterialFromAMovieAndTwoSubtitleFiles)
{
    NmSingle2Subs::TSingle2SubsWizard wizard;
    wizard.SetMtrlMgr(&m_Mgr);
    QSignalSpy libChanged(&wizard, &TWizardBase::sigMtrlLibChanged);
    wizard.show();
    QAbstractButton* next = wizard.button(QWizard::NextButton);
    // From the first page to the input page, id 1.
    Click(next);
    ASSERT_EQ(wizard.currentId(), 1);
    auto* input = wizard.InputPage();
    // Target subtitle, native subtitle and media file, each chosen through its real browse button,
    // with AnswerFileDialog answering the dialog the button opens.
    ASSERT_TRUE(
        ParlaTest::AnswerFileDialog({In("Lesson 3.en.srt")}, [&] { Click(input->InputTarget()->BttnBrowse()); }));
    ASSERT_TRUE(
        ParlaTest::AnswerFileDialog({In("Lesson 3.de.srt")}, [&] { Click(input->InputNative()->BttnBrowse()); }));
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({s_Movie}, [&] { Click(input->InputMedia()->BttnBrowse()); }));
    Click(next);
    // One audio stream: the audio page passes by itself to the name page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 3; }, 5000));
    // The proposed material name is the movie's base name.
    EXPECT_EQ(wizard.ChangeMtrlNamePage()->EditName()->text(), "Lesson 3");
    Click(next);
    // Id 4 is the output page. Next being enabled there means the library folder was accepted.
    ASSERT_EQ(wizard.currentId(), 4);
    ASSERT_TRUE(next->isEnabled());
    Click(next);
    ASSERT_EQ(wizard.currentId(), 5);
    auto* convert = wizard.ConvertPageSingle();
    EXPECT_TRUE(convert->LabelSummary()->text().contains(m_Lib.path()));
    // Preset index 3. The ffprobe check below expects it to give 22050 Hz.
    convert->BoxAudioQuality()->setCurrentIndex(3);
    int lastProgress = -1, progressMoves = 0;
    QTimer progressWatch;
    // Polls the progress bar every 20 ms and counts each new value. The first reading always
    // counts against -1, so two or more moves mean the bar changed at least once during the run.
    QObject::connect(&progressWatch, &QTimer::timeout, [&] {
        if (convert->ProgressBar()->value() != lastProgress) {
            lastProgress = convert->ProgressBar()->value();
            ++progressMoves;
        }
    });
    progressWatch.start(20);
    Click(convert->BttnStart());
    // While the conversion runs, the wizard reports itself busy and Cancel is off.
    EXPECT_TRUE(wizard.IsConverting());
    EXPECT_FALSE(wizard.button(QWizard::CancelButton)->isEnabled());
    // Allows 60 s for the conversion and the move to the conclusion page. On timeout the
    // converting page's log is printed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 6; }, 60000))
        << convert->DispLogs()->findChild<QTextEdit*>()->toPlainText().toStdString();
    EXPECT_FALSE(wizard.IsConverting());
    EXPECT_TRUE(wizard.ConclusionPage()->Label()->text().contains("finished successfully"));
    // Exactly one library-change signal for the one material.
    EXPECT_EQ(libChanged.count(), 1);
    EXPECT_GE(progressMoves, 2);

    // The audio: Ogg Vorbis of the whole minute at the chosen preset's rate.
    const auto probe = ParlaTest::RunTool("ffprobe", {"-v", "error", "-show_entries",
                                                      "stream=codec_name,sample_rate,channels:format=duration", "-of",
                                                      "default=nw=1", Out("Lesson 3.ogg")});
    ASSERT_EQ(probe.exitCode, 0);
    EXPECT_TRUE(probe.out.contains("codec_name=vorbis")) << probe.out.toStdString();
    EXPECT_TRUE(probe.out.contains("sample_rate=22050")) << probe.out.toStdString();
    const double duration = probe.out.mid(probe.out.indexOf("duration=") + 9).trimmed().toDouble();
    EXPECT_NEAR(duration, 60.0, 0.2);

    // The material: each English cue with its German line, at the cue's times.
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    const QString base = Out("Lesson 3");
    ASSERT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
    NmMtrlInfo::IMtrlInfoFixed* fixed = info->GetMtrlInfoFixed();
    // Three dialogues, each at its English cue's times within 1 ms, with the English text as
    // original and the German as translation.
    ASSERT_EQ(fixed->getDilgCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(fixed->getDilgBeginMs(i), kEnglish[size_t(i)].beginMs, 1);
        EXPECT_NEAR(fixed->getDilgEndMs(i), kEnglish[size_t(i)].endMs, 1);
        EXPECT_EQ(fixed->getDilgOrigTxt(i), QString::fromUtf8(kEnglish[size_t(i)].text));
        EXPECT_EQ(fixed->getDilgTranTxt(i), QString::fromUtf8(kGerman[size_t(i)].text));
    }
    // Once opened with its audio's duration (as the main window does), the paragraphs cover the
    // dialogues in order.
    fixed->setMtrlDurationMs(int(duration * 1000));
    std::string ranges;
    int nextDilg = 0;
    // nextDilg moves on only when a paragraph starts exactly at the next uncovered dialogue. For
    // example, ranges 0-1 then 2-2 take it from 0 to 2 to 3. A gap, an overlap or a paragraph out
    // of order leaves it below 3, and the collected "result:first-last" list is printed.
    for (int p = 0; p < fixed->getPrgpCount(); ++p) {
        int first = -1, last = -1;
        const int r = fixed->getPrgpDilgRange(p, &first, &last);
        ranges += std::to_string(r) + ":" + std::to_string(first) + "-" + std::to_string(last) + " ";
        if (first == nextDilg && last >= first)
            nextDilg = last + 1;
    }
    EXPECT_GE(fixed->getPrgpCount(), 1);
    EXPECT_EQ(nextDilg, 3) << ranges;
    // The new material is registered in the manager under its base path.
    EXPECT_NE(m_Mgr.FindItem(base), nullptr);
}

TEST_F(TxtWizard, AGroupWithABrokenMovieMakesTheOthersAndCountsTheFailure)
{
    // A private copy of the group inputs, so breaking g2.mkv later leaves the suite's files intact
    // for the other tests.
    QTemporaryDir work;
    for (const char* name : {"g1", "g2", "g3"}) {
        QFile::copy(In(QString(name) + ".mkv"), work.path() + "/" + name + ".mkv");
        QFile::copy(In(QString(name) + ".en.srt"), work.path() + "/" + name + ".en.srt");
    }
    auto at = [&](const char* aName) { return work.path() + "/" + aName; };
    NmGroup2Subs::TGroup2SubsWizard wizard;
    wizard.SetMtrlMgr(&m_Mgr);
    wizard.show();
    QAbstractButton* next = wizard.button(QWizard::NextButton);
    Click(next);
    auto* input = wizard.InputPage();
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({at("g1.en.srt"), at("g2.en.srt"), at("g3.en.srt")},
                                            [&] { Click(input->InputTargets()->BttnAdd()); }));
    // The movies are picked in another order than the subtitles. The grouping page still shows
    // three materials.
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({at("g3.mkv"), at("g1.mkv"), at("g2.mkv")},
                                            [&] { Click(input->InputMedia()->BttnAdd()); }));
    Click(next);
    ASSERT_EQ(wizard.currentId(), 2);
    ASSERT_EQ(wizard.GroupingPage()->ListMtrl()->count(), 3);
    // The one-subtitle label shows because these materials have a target subtitle only.
    EXPECT_TRUE(wizard.GroupingPage()->LabelOneSub()->isVisibleTo(wizard.GroupingPage()));

    // Two materials of one name: Next stays off until they differ.
    auto* grouping = wizard.GroupingPage();
    // Renaming the third material to "g1" clashes with the first. The list item follows the edit
    // at once, and Next stays off until the name becomes "third".
    grouping->ListMtrl()->setCurrentRow(2);
    grouping->EditMtrlName()->selectAll();
    QTest::keyClicks(grouping->EditMtrlName(), "g1");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(grouping->ListMtrl()->item(2)->text(), "g1");
    grouping->EditMtrlName()->selectAll();
    QTest::keyClicks(grouping->EditMtrlName(), "third");
    EXPECT_TRUE(next->isEnabled());
    // Two clicks: from the grouping page past the output page to the converting page, id 4.
    Click(next);
    Click(next);
    ASSERT_EQ(wizard.currentId(), 4);

    // The second movie breaks after it was picked.
    ASSERT_TRUE(ParlaTest::WriteAll(at("g2.mkv"), "broken"));
    auto* convert = wizard.ConvertPageGroup();
    Click(convert->BttnStart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 5; }, 30000));
    // "Finished" counts every material handled, the failed one included.
    EXPECT_EQ(convert->LabelFinished()->text(), "3 finished, 3 in total");
    EXPECT_EQ(convert->LabelInfo()->text(), "1 of 3 materials failed: see the error messages below.");
    EXPECT_FALSE(convert->DispLogs()->findChild<QTextEdit*>()->toPlainText().isEmpty());
    const QString conclusion = wizard.ConclusionPage()->Label()->text();
    EXPECT_FALSE(conclusion.contains("successfully")) << conclusion.toStdString();
    EXPECT_TRUE(conclusion.contains("2 made, 0 kept unchanged, 1 failed")) << conclusion.toStdString();
    EXPECT_TRUE(QFile::exists(Out("g1.mf2")));
    EXPECT_TRUE(QFile::exists(Out("third.mf2")));
    EXPECT_FALSE(QFile::exists(Out("g2.mf2")));
    // The failed material leaves neither its audio nor a library entry behind.
    EXPECT_FALSE(QFile::exists(Out("g2.ogg")));
    EXPECT_NE(m_Mgr.FindItem(Out("third")), nullptr);
    EXPECT_EQ(m_Mgr.FindItem(Out("g2")), nullptr);
}

// The output, converting and conclusion pages over a grouping filled by the test.
class TConvertWizard : public TWizardSingleBase {
public:
    // Pages added in this order get ids 0, 1 and 2: output, converting and conclusion. The
    // grouping goes straight to the converting page, skipping the input and naming pages, with
    // text subtitles as the source.
    TConvertWizard(NmMtrlMgr::IMtrlMgr* aMgr, CSingle2SubsGrouping* aGrouping) : TWizardSingleBase(nullptr)
    {
        addPage(mSelOutPage);
        addPage(mConvertPageSingle);
        addPage(mConclusionPage);
        mConvertPageSingle->SetGrouping(aGrouping);
        mConvertPageSingle->SetSubSrcType(kSubSrc_Txt);
        SetMtrlMgr(aMgr);
    }
};

// Damaged subtitles still make a material, but never pass as good: no control character, no cue
// number or timing line and no 0-length cue becomes a dialogue, a text over the material's limit
// is cut at it, never saved empty; the converting page says what happened in red and the
// conclusion says the material was made with warnings.
TEST_F(TxtWizard, DamagedSubtitlesMakeAMaterialWithWarnings)
{
    // 20000 characters, above the 16383 to which the second case expects the text to be cut.
    const QByteArray longLine(20000, 'w');
    // In "damaged", the second cue has no timing line, the third a broken one, the fourth control
    // characters, the sixth zero length, and the seventh is only a number. That makes 5 cues
    // skipped or repaired, leaving 3 dialogues: the first, the fourth and the fifth.
    const struct {
        const char* name;
        QByteArray target;
        int dilgs;
        const char* warning;
    } cases[] = {
        {"damaged",
         "1\n00:00:01,000 --> 00:00:02,000\nFirst subtitle.\n\n2\nThe second lost its timing.\n\n"
         "3\n00:x0:\xc3\xbf"
         "6,770 --> 00:00:07,000\nBroken timing.\n\n"
         "4\n00:00:08,000 --> 00:00:09,000\nBin\x01\x02\x1b\x7f"
         "ary.\n\n"
         "5\n00:00:10,000 --> 00:00:11,000\nLast good one.\n\n"
         "6\n00:00:12,000 --> 00:00:12,000\nNo length.\n\n7\n",
         3, "5 damaged subtitle(s) skipped or repaired in"},
        {"longline", "1\n00:00:01,000 --> 00:00:02,000\n" + longLine + "\n", 1,
         "1 subtitle text(s) longer than 16383 characters cut at that length."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = In(QString(c.name) + ".en.srt");
        ASSERT_TRUE(ParlaTest::WriteAll(target, c.target));
        // A grouping built in code with the case's target, the Ogg source and an explicit name, so
        // the material is "<case>.mf2" in the library.
        CSingle2SubsGrouping grouping;
        grouping.SetTargetSubFile(target);
        grouping.SetMediaFile(s_Ogg);
        grouping.MakeMtrlName();
        grouping.SetMtrlName(0, c.name);
        TConvertWizard wizard(&m_Mgr, &grouping);
        wizard.show();
        // From the output page to the converting page, id 1.
        wizard.next();
        auto* convert = wizard.ConvertPageSingle();
        // Warnings go only to the log: no message box may appear during the run.
        const auto boxes = ParlaTest::WatchMsgBoxes([&] {
            Click(convert->BttnStart());
            ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 2; }, 20000));
        });
        EXPECT_TRUE(boxes.isEmpty());
        const QString logs = convert->DispLogs()->findChild<QTextEdit*>()->toPlainText();
        EXPECT_TRUE(logs.contains(c.warning)) << logs.toStdString();
        EXPECT_EQ(convert->LabelInfo()->text(), "Converting finished with warnings: see the messages below.");
        const QString conclusion = wizard.ConclusionPage()->Label()->text();
        EXPECT_FALSE(conclusion.contains("successfully")) << conclusion.toStdString();
        EXPECT_TRUE(conclusion.contains("1 made with warnings")) << conclusion.toStdString();

        std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
        const QString base = Out(c.name);
        ASSERT_EQ(0, info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        NmMtrlInfo::IMtrlInfoFixed* fixed = info->GetMtrlInfoFixed();
        ASSERT_EQ(fixed->getDilgCount(), c.dilgs);
        for (int i = 0; i < fixed->getDilgCount(); ++i) {
            const QString text = fixed->getDilgOrigTxt(i);
            // Every dialogue keeps a positive length and non-empty text, with no timing arrow and
            // no control character except the newline.
            EXPECT_GT(fixed->getDilgEndMs(i), fixed->getDilgBeginMs(i)) << i;
            EXPECT_FALSE(text.isEmpty()) << i;
            EXPECT_FALSE(text.contains("-->")) << text.toStdString();
            for (const QChar ch : text)
                EXPECT_TRUE(ch == u'\n' || (ch.unicode() >= 0x20 && ch.unicode() != 0x7f)) << i << ": " << ch.unicode();
        }
        if (QString(c.name) == "damaged") {
            EXPECT_EQ(fixed->getDilgOrigTxt(0), "First subtitle.");
            // The fourth cue's control characters are dropped, leaving "Binary.".
            EXPECT_EQ(fixed->getDilgOrigTxt(1), "Binary.");
            EXPECT_EQ(fixed->getDilgOrigTxt(2), "Last good one.");
        } else {
            // The long line is cut to exactly 16383 characters, not dropped.
            EXPECT_EQ(fixed->getDilgOrigTxt(0), QString(16383, u'w'));
        }
    }
}

// A group run goes on past files the engines cannot read: no box stops it, and each failure names
// its file, without the engine's own name.
TEST_F(TxtWizard, AGroupRunListsEachFailureWithItsFileAndGoesOn)
{
    QTemporaryDir work;
    auto at = [&](const char* aName) { return work.path() + "/" + aName; };
    for (const char* name : {"g1", "g2", "g3"}) {
        QFile::copy(In(QString(name) + ".mkv"), at(name) + QString(".mkv"));
        QFile::copy(In(QString(name) + ".en.srt"), at(name) + QString(".en.srt"));
    }
    NmGroup2Subs::TGroup2SubsWizard wizard;
    wizard.SetMtrlMgr(&m_Mgr);
    wizard.show();
    QAbstractButton* next = wizard.button(QWizard::NextButton);
    Click(next);
    auto* input = wizard.InputPage();
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({at("g1.en.srt"), at("g2.en.srt"), at("g3.en.srt")},
                                            [&] { Click(input->InputTargets()->BttnAdd()); }));
    ASSERT_TRUE(ParlaTest::AnswerFileDialog({at("g1.mkv"), at("g2.mkv"), at("g3.mkv")},
                                            [&] { Click(input->InputMedia()->BttnAdd()); }));
    // Three clicks: input to grouping, grouping to output, output to converting page, id 4.
    Click(next);
    Click(next);
    Click(next);
    ASSERT_EQ(wizard.currentId(), 4);
    // After they were picked: the second movie breaks, the third subtitle file is no subtitle file.
    ASSERT_TRUE(ParlaTest::WriteAll(at("g2.mkv"), "broken"));
    // Text with no cue in it, so the engine cannot parse it.
    ASSERT_TRUE(ParlaTest::WriteAll(at("g3.en.srt"), "no subtitles here\n"));
    auto* convert = wizard.ConvertPageGroup();
    // The group run must finish to the conclusion without any message box.
    const auto boxes = ParlaTest::WatchMsgBoxes([&] {
        Click(convert->BttnStart());
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 5; }, 30000));
    });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    const QString logs = convert->DispLogs()->findChild<QTextEdit*>()->toPlainText();
    // The movie failure names the movie by its quoted path.
    EXPECT_TRUE(logs.contains("\"" + at("g2.mkv") + "\"")) << logs.toStdString();
    EXPECT_TRUE(logs.contains("Parsing subtitle file error! \"" + at("g3.en.srt") + "\"")) << logs.toStdString();
    // The engine's own name never reaches the log.
    EXPECT_FALSE(logs.contains("TranscodeKit")) << logs.toStdString();
    const QString conclusion = wizard.ConclusionPage()->Label()->text();
    EXPECT_TRUE(conclusion.contains("1 made, 0 kept unchanged, 2 failed")) << conclusion.toStdString();
    // The conclusion's picture carries no check mark (its green) beside the failures.
    const QImage picture = wizard.ConclusionPage()->pixmap(QWizard::WatermarkPixmap).toImage();
    ASSERT_FALSE(picture.isNull());
    int green = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor px = picture.pixelColor(x, y);
            // A pixel counts as check-mark green when green is above 150, red below 80 and blue
            // below 130. One such pixel fails the test.
            green += px.green() > 150 && px.red() < 80 && px.blue() < 130;
        }
    EXPECT_EQ(green, 0);
    // The one readable pair is still made.
    EXPECT_TRUE(QFile::exists(Out("g1.mf2")));
}

// A single run stops at a target subtitle the engine cannot read, with a box and a red line that
// both name that file (and not the native one).
TEST_F(TxtWizard, ASingleRunNamesTheSubtitleItCannotRead)
{
    // A JPEG's bytes written as a .srt, and an empty .srt. The engine cannot read either as a
    // subtitle.
    const QString jpeg = In("still.jpg");
    ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(jpeg, {"-f", "lavfi", "-i", "color=c=blue:s=64x48", "-frames:v", "1"}));
    const QString native = In("clip.en.srt");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"photo.srt", ParlaTest::ReadAll(jpeg)}, {"empty.srt", QByteArray()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = In(c.name);
        ASSERT_TRUE(ParlaTest::WriteAll(target, c.bytes));
        CSingle2SubsGrouping grouping;
        grouping.SetTargetSubFile(target);
        // The native subtitle is readable, so the message must name the target.
        grouping.SetNativeSubFile(native);
        grouping.SetMediaFile(s_Ogg);
        grouping.MakeMtrlName();
        TConvertWizard wizard(&m_Mgr, &grouping);
        wizard.show();
        wizard.next();
        auto* convert = wizard.ConvertPageSingle();
        const auto boxes = ParlaTest::WatchMsgBoxes([&] {
            Click(convert->BttnStart());
            // Waits for the conversion to end rather than for a page, because a failed run stays
            // on the converting page.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.IsConverting(); }, 20000));
        });
        const QString expected = "Parsing subtitle file error! \"" + target + "\"";
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, expected);
        // The log holds exactly this one line, the same text as the box.
        EXPECT_EQ(convert->DispLogs()->findChild<QTextEdit*>()->toPlainText(), expected);
        EXPECT_EQ(convert->ConvState(), kConvState_MtrlError);
    }
}

// The library turned read-only after the output page: the red line blames the Ogg file that
// cannot be written, in the program's words, not the movie in the engine's.
TEST_F(TxtWizard, ASingleRunNamesTheAudioFileItCannotWrite)
{
    // Lets the unprivileged child read the inputs and enter the library folder.
    ParlaTest::OpenFolderToEverybody(QFile::encodeName(s_Dir->path() + "/in").toStdString());
    ParlaTest::OpenFolderToEverybody(QFile::encodeName(m_Lib.path()).toStdString());
    CSingle2SubsGrouping grouping;
    grouping.SetTargetSubFile(In("g1.en.srt"));
    grouping.SetMediaFile(In("g1.mkv"));
    grouping.MakeMtrlName();
    TConvertWizard wizard(&m_Mgr, &grouping);
    wizard.show();
    wizard.next();
    // Mode 0555 takes write permission off the library after the output page has accepted it.
    ASSERT_EQ(0, chmod(QFile::encodeName(m_Lib.path()).constData(), 0555));
    // The engines are loaded in this process, before the child starts.
    ASSERT_TRUE(ParlaTest::LoadCreationEngines());
    // Qt paints large areas on threads of its own, which a forked child does not have: the
    // child runs the page unseen.
    wizard.hide();
    // The child returns which check failed: 1 for no end or a box, 2 for the wrong state, 3 for
    // the missing line, 4 for the engine's name or the movie path in the log. It writes boxes and
    // log to stderr. Running unprivileged matters because permission bits do not stop root.
    const int rc = ParlaTest::RunUnprivileged([&] {
        auto* convert = wizard.ConvertPageSingle();
        bool ended = false;
        const auto boxes = ParlaTest::WatchMsgBoxes([&] {
            convert->BttnStart()->click();
            ended = QTest::qWaitFor([&] { return !wizard.IsConverting(); }, 30000);
        });
        for (const auto& box : boxes)
            std::fprintf(stderr, "box: %s\n", box.text.toUtf8().constData());
        if (!ended || !boxes.isEmpty())
            return 1;
        const QString logs = convert->DispLogs()->findChild<QTextEdit*>()->toPlainText();
        std::fprintf(stderr, "%s\n", logs.toUtf8().constData());
        if (convert->ConvState() != kConvState_MtrlError)
            return 2;
        const QStringList lines = logs.split(u'\n', Qt::SkipEmptyParts);
        if (!lines.contains("Cannot create audio file. \"" + Out("g1.ogg") + "\""))
            return 3;
        return lines.filter("TranscodeKit").isEmpty() && lines.filter(In("g1.mkv")).isEmpty() ? 0 : 4;
    });
    // Write permission is restored so the temporary library can be removed afterwards.
    chmod(QFile::encodeName(m_Lib.path()).constData(), 0755);
    EXPECT_EQ(rc, 0);
}

TEST_F(TxtWizard, StopRemovesOnlyTheNewFilesAndTheNextRunTakesItsOwnPreset)
{
    CSingle2SubsGrouping grouping;
    grouping.SetTargetSubFile(In("clip.en.srt"));
    grouping.SetMediaFile(s_Long);
    grouping.MakeMtrlName();
    // A foreign file in the library that Stop must leave alone.
    ASSERT_TRUE(ParlaTest::WriteAll(Out("unrelated.ogg"), "mine"));
    TConvertWizard wizard(&m_Mgr, &grouping);
    wizard.show();
    wizard.next();
    auto* convert = wizard.ConvertPageSingle();
    // Low-rate preset for the first run. The second run below checks that this rate does not carry
    // over.
    convert->BoxAudioQuality()->setCurrentIndex(6); // 8000 Hz
    const auto boxes = ParlaTest::WatchMsgBoxes([&] {
        Click(convert->BttnStart());
        // Progress of 2 or more means the audio file has been created and is still being written.
        ASSERT_TRUE(QTest::qWaitFor([&] { return convert->ProgressBar()->value() >= 2; }, 20000));
        EXPECT_TRUE(QFile::exists(Out("long.ogg")));
        // Stop brings up the question counted below. After it, both new files are gone.
        Click(convert->BttnStop());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !wizard.IsConverting(); }, 5000));
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Stop Convertin. Delete unfinished files?");
    EXPECT_FALSE(QFile::exists(Out("long.ogg")));
    EXPECT_FALSE(QFile::exists(Out("long.mf2")));
    EXPECT_EQ(ParlaTest::ReadAll(Out("unrelated.ogg")), "mine");
    // After Stop, Start and Back are usable again for another run.
    EXPECT_TRUE(convert->BttnStart()->isEnabled());
    EXPECT_TRUE(wizard.button(QWizard::BackButton)->isEnabled());

    // A preset without a rate keeps the source's, even after a run at 8000 Hz.
    grouping.SetMediaFile(In("g1.mkv"));
    grouping.MakeMtrlName();
    convert->BoxAudioQuality()->setCurrentIndex(0);
    Click(convert->BttnStart());
    // This time the run ends on the conclusion page, id 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 2; }, 20000));
    const auto probe = ParlaTest::RunTool(
        "ffprobe", {"-v", "error", "-show_entries", "stream=sample_rate", "-of", "default=nw=1", Out("g1.ogg")});
    EXPECT_TRUE(probe.out.contains("sample_rate=44100")) << probe.out.toStdString();
}

TEST_F(TxtWizard, AFailedCopyEndsTheRunAsAnErrorWithoutALibraryEntry)
{
    // An Ogg source that went away after it was picked.
    const QString gone = s_Dir->path() + "/in/gone.ogg";
    // The source is copied, named while it exists, then removed, so the grouping holds a path that
    // is gone when the run starts.
    QFile::copy(s_Ogg, gone);
    CSingle2SubsGrouping grouping;
    grouping.SetTargetSubFile(In("clip.en.srt"));
    grouping.SetMediaFile(gone);
    grouping.MakeMtrlName();
    QFile::remove(gone);
    TConvertWizard wizard(&m_Mgr, &grouping);
    QSignalSpy libChanged(&wizard, &TWizardBase::sigMtrlLibChanged);
    wizard.show();
    wizard.next();
    auto* convert = wizard.ConvertPageSingle();
    Click(convert->BttnStart());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return convert->ConvState() == kConvState_MtrlError && !wizard.IsConverting(); }, 10000));
    // A further 200 ms gives the wizard time to move to the conclusion page, had it been going to.
    QTest::qWait(200);
    EXPECT_EQ(wizard.currentId(), 1) << "no conclusion without a made material";
    EXPECT_EQ(convert->LabelInfo()->text(), "Converting finished, but with error!");
    EXPECT_TRUE(convert->DispLogs()->findChild<QTextEdit*>()->toPlainText().contains("Cannot copy"));
    // Next stays off, while Back and Start allow another attempt.
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    EXPECT_TRUE(wizard.button(QWizard::BackButton)->isEnabled());
    EXPECT_TRUE(convert->BttnStart()->isEnabled());
    EXPECT_FALSE(QFile::exists(Out("gone.ogg")));
    EXPECT_FALSE(QFile::exists(Out("gone.mf2")));
    EXPECT_EQ(m_Mgr.FindItem(Out("gone")), nullptr);
    // No library signal, since no material was made.
    EXPECT_EQ(libChanged.count(), 0);
}

TEST_F(TxtWizard, OverwriteQuestionForEveryCombinationOfExistingFiles)
{
    // Which of the material's .ogg, .mf2 and .mha exist beforehand, the button pressed, whether
    // the question must come up, and whether the files end up replaced.
    struct SCase {
        bool ogg, mf2, mha;
        const char* answer;
        bool asked;
        bool replaced;
    } cases[] = {
        {false, false, false, "", false, true},   {true, false, false, "&Yes", true, true},
        {false, true, false, "&Yes", true, true}, {true, true, true, "&Yes", true, true},
        {true, false, false, "&No", true, false}, {false, true, true, "&No", true, false},
        {true, true, false, "&No", true, false},
    };
    for (const SCase& c : cases) {
        // The name encodes the flags as 0 or 1, for example only .ogg existing and "&No" give
        // "clip1001". Each case thus has files of its own that no other case touches.
        const QString name = QString("clip%1%2%3%4").arg(c.ogg).arg(c.mf2).arg(c.mha).arg(QString(c.answer) == "&No");
        const QString old = "old";
        // Each file that exists beforehand holds the 3 bytes "old".
        if (c.ogg)
            ParlaTest::WriteAll(Out(name + ".ogg"), old.toUtf8());
        if (c.mf2)
            ParlaTest::WriteAll(Out(name + ".mf2"), old.toUtf8());
        if (c.mha)
            ParlaTest::WriteAll(Out(name + ".mha"), old.toUtf8());
        CSingle2SubsGrouping grouping;
        grouping.SetTargetSubFile(In("clip.en.srt"));
        grouping.SetMediaFile(s_Ogg);
        grouping.MakeMtrlName();
        grouping.SetMtrlName(0, name);
        TConvertWizard wizard(&m_Mgr, &grouping);
        wizard.show();
        wizard.next();
        const auto boxes = ParlaTest::WatchMsgBoxes(
            [&] {
                Click(wizard.ConvertPageSingle()->BttnStart());
                EXPECT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == 2; }, 10000));
            },
            [&](const ParlaTest::SeenMsgBox&) { return QString(c.answer); });
        ASSERT_EQ(wizard.currentId(), 2) << name.toStdString();
        ASSERT_EQ(boxes.size(), c.asked ? 1 : 0) << name.toStdString();
        if (c.asked) {
            EXPECT_EQ(boxes[0].title, "This material exist");
            EXPECT_EQ(boxes[0].text, "This material exist. Overwrite?");
            // Yes is the default button of the question.
            EXPECT_EQ(boxes[0].defaultButton, QMessageBox::Yes);
        }
        const QByteArray ogg = ParlaTest::ReadAll(Out(name + ".ogg"));
        const QByteArray mf2 = ParlaTest::ReadAll(Out(name + ".mf2"));
        // When replaced, the .ogg is a byte copy of the source, the .mf2 is longer than the 3 old
        // bytes, and the .mha is deleted.
        if (c.replaced) {
            EXPECT_EQ(ogg, ParlaTest::ReadAll(s_Ogg)) << name.toStdString();
            EXPECT_TRUE(mf2.size() > 3) << name.toStdString();
            EXPECT_FALSE(QFile::exists(Out(name + ".mha"))) << name.toStdString();
            EXPECT_TRUE(wizard.ConclusionPage()->Label()->text().contains("successfully"));
        } else {
            // When kept, each file is exactly as before: "old" where it existed and absent
            // otherwise, which ReadAll reads as empty.
            EXPECT_EQ(ogg, c.ogg ? old.toUtf8() : QByteArray()) << name.toStdString();
            EXPECT_EQ(mf2, c.mf2 ? old.toUtf8() : QByteArray()) << name.toStdString();
            EXPECT_EQ(QFile::exists(Out(name + ".mha")), c.mha);
            EXPECT_TRUE(wizard.ConclusionPage()->Label()->text().contains("1 kept unchanged"));
        }
    }
}

} // namespace
