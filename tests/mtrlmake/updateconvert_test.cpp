// Converting a folder tree of version-1 materials into a library folder: dialogues, pictures
// and history marks carried over, broken and audio-less materials reported while the rest is
// converted, existing materials only replaced after the question, an old material inside the
// library folder left intact, and Stop between steps.
#include "foundation/widgets/DispLogsWidget.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlmake/update/UpdateConclusionPage.h"
#include "mtrlmake/update/UpdateConvertPage.h"
#include "mtrlmake/update/UpdateInputPage.h"
#include "mtrlmake/update/UpdateMtrlListing.h"
#include "mtrlmake/update/WizardUpdate.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/Mf2VobSubReader.h"
#include "support/MsgBoxWatcher.h"
#include "support/MtrlV1Samples.h"
#include "support/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWizard>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmUpdate;
using namespace ParlaTest;

namespace {

// The old materials of every test, written once: a text material with a history, a VobSub
// material one folder down, a truncated material and one without its audio file.
struct SOldTree {
    QTemporaryDir dir;
    QString root;
    QByteArray txtMtf, txtMha, vsMtf;
    SMha hist;
    SMtfVobSub vobSub;

    SOldTree()
    {
        root = dir.filePath(QStringLiteral("old"));
        QDir().mkpath(root + QStringLiteral("/sub"));
        const auto dilgs = SampleMtfTxtDilgs();
        hist = SampleMha(int(dilgs.size()));
        txtMtf = MtfTxtBytes(dilgs);
        txtMha = MhaBytes(hist);
        vobSub = SampleMtfVobSub();
        vsMtf = MtfVobSubBytes(vobSub);
        WriteAll(root + QStringLiteral("/a.mtf"), txtMtf);
        WriteAll(root + QStringLiteral("/a.mha"), txtMha);
        WriteAll(root + QStringLiteral("/a.ogg"), "audio of a");
        WriteAll(root + QStringLiteral("/sub/b.mtf"), vsMtf);
        WriteAll(root + QStringLiteral("/sub/b.OGG"), "audio of b");
        WriteAll(root + QStringLiteral("/sub/broken.mtf"), txtMtf.left(40));
        WriteAll(root + QStringLiteral("/sub/broken.ogg"), "audio of broken");
    }
};

SOldTree& OldTree()
{
    static SOldTree tree;
    return tree;
}

// Registers the two fields that the output page gives the converting page.
class TFieldsPage : public QWizardPage {
public:
    TFieldsPage(const QString& aLibDir)
    {
        auto* out2Lib = new QCheckBox(this);
        out2Lib->setChecked(true);
        registerField(QStringLiteral("bOut2Lib"), out2Lib);
        registerField(QStringLiteral("strSelLibDir"), new QLineEdit(aLibDir, this));
    }
};

// A wizard that holds the output choice as the output page does, and the converting page.
class CHost {
public:
    CUpdateMtrlListing listing;
    NmMtrlMgr::CMtrlMgr mgr;
    QWizard wizard;
    TUpdateConvertPage* page;
    TUpdateConclusionPage* conclusion;

    explicit CHost(const QString& aLibDir)
    {
        auto* fields = new TFieldsPage(aLibDir);
        page = new TUpdateConvertPage(&listing);
        conclusion = new TUpdateConclusionPage(page);
        wizard.addPage(fields);
        wizard.addPage(page);
        wizard.addPage(conclusion);
        mgr.SetMtrlExt(QStringLiteral("mf2"));
        mgr.AddLib(aLibDir);
        page->SetMtrlMgr(&mgr);
        wizard.restart();
        wizard.next();
    }

    // Start, then let the timer run until the state satisfies aUntil (or the run ends).
    QList<SeenMsgBox> Run(const std::function<bool()>& aUntil = {}, const QString& aAnswer = QString())
    // aAnswer: "Yes" or "No", the button of the question
    {
        return WatchMsgBoxes(
            [&] {
                page->BttnStart()->click();
                QElapsedTimer t;
                t.start();
                while (t.elapsed() < 20000) {
                    if (aUntil && aUntil())
                        return;
                    const bool ended = page->State() == kUpdState_AllDone || page->State() == kUpdState_Idle;
                    if (!aUntil && ended && !page->BttnStop()->isEnabled())
                        return;
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                }
                ADD_FAILURE() << "the run did not end";
            },
            [&](const SeenMsgBox&) { return aAnswer.isEmpty() ? aAnswer : QStringLiteral("&") + aAnswer; });
    }
    // Let the pending tick run (after a Stop).
    void Settle()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QString Logs() const { return page->DispLogs()->findChild<QTextEdit*>()->toPlainText(); }
};

class UpdateConvert : public ::testing::Test {
protected:
    QTemporaryDir m_Tmp;
    QString m_Lib;
    void SetUp() override
    {
        EnsureGuiApp();
        OldTree();
        m_Lib = m_Tmp.filePath(QStringLiteral("lib"));
        ASSERT_TRUE(QDir().mkpath(m_Lib));
    }
    QString Lib(const char* aRel) const { return m_Lib + QLatin1Char('/') + QLatin1String(aRel); }
};

TEST_F(UpdateConvert, FolderTreeIsRebuiltInTheLibraryAndTheBrokenFileReported)
{
    CHost host(m_Lib);
    int added = 0;
    host.listing.AddMtrlDir(OldTree().root, &added);
    ASSERT_EQ(3, added);
    host.page->initializePage();
    EXPECT_EQ(QStringLiteral("0 finished, 3 in total"), host.page->LabelProgress()->text());

    QSignalSpy status(host.page, &TUpdateConvertPage::sigConvertingStateChanged);
    QSignalSpy changed(host.page, &TUpdateConvertPage::mtrlMgrChanged);
    const auto boxes = host.Run();
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_EQ(kUpdState_AllDone, host.page->State());

    // The page says it converts while it does, so that the wizard keeps its buttons off.
    ASSERT_EQ(2, status.count());
    EXPECT_EQ(kConvertStatus_Converting, status.at(0).at(0).value<EuConvertStatus>());
    EXPECT_EQ(kConvertStatus_Finished, status.at(1).at(0).value<EuConvertStatus>());
    EXPECT_EQ(1, changed.count());
    EXPECT_EQ(QStringLiteral("3 finished, 3 in total"), host.page->LabelProgress()->text());
    EXPECT_EQ(100, host.page->ProgressBar()->value());

    // The text material with its history marks.
    EXPECT_EQ(QByteArray("audio of a"), ReadAll(Lib("a.ogg")));
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> info(NmMtrlInfo::CreateMtrlInfo());
    info->SetHistFileExt("mha");
    ASSERT_EQ(0, info->LoadFromMtrlFile(Lib("a"), QFile::encodeName(Lib("a")).constData()));
    const auto dilgs = SampleMtfTxtDilgs();
    ASSERT_EQ(int(dilgs.size()), info->GetMtrlInfoFixed()->getDilgCount());
    EXPECT_EQ(dilgs[1].orig, info->GetMtrlInfoFixed()->getDilgOrigTxt(1));
    for (int i = 0; i < int(dilgs.size()); ++i)
        EXPECT_EQ(OldTree().hist.records[i].marks[kDilgMark_Ls - 1],
                  info->GetMtrlInfoHist()->getDilgMark(kDilgMark_Ls, i));

    // The VobSub material one folder down, its audio found whatever the case of its extension.
    EXPECT_EQ(QByteArray("audio of b"), ReadAll(Lib("sub/b.ogg")));
    SMf2VobSub vs;
    ASSERT_TRUE(ReadMf2VobSub(ReadAll(Lib("sub/b.mf2")), vs));
    EXPECT_EQ(1, vs.dilgKind);
    EXPECT_EQ(OldTree().vobSub.origName, vs.origName);

    // The broken one leaves nothing behind and is named in the log and on the last page.
    EXPECT_FALSE(QFile::exists(Lib("sub/broken.mf2")));
    EXPECT_FALSE(QFile::exists(Lib("sub/broken.ogg")));
    EXPECT_EQ(QStringList{Lib("sub/broken")}, host.page->FailedMtrls());
    EXPECT_TRUE(host.Logs().contains(QStringLiteral("1 of 3 materials failed")));
    host.wizard.next();
    EXPECT_TRUE(host.conclusion->LabelFinished()->text().contains(Lib("sub/broken")));
    EXPECT_FALSE(host.conclusion->LabelFinished()->text().contains(QStringLiteral("successfully")));

    // Only the converted materials join the library; the old files stay as they were.
    EXPECT_NE(nullptr, host.mgr.FindItem(Lib("a")));
    EXPECT_NE(nullptr, host.mgr.FindItem(Lib("sub/b")));
    EXPECT_EQ(nullptr, host.mgr.FindItem(Lib("sub/broken")));
    EXPECT_EQ(OldTree().txtMha, ReadAll(OldTree().root + QStringLiteral("/a.mha")));
    EXPECT_EQ(OldTree().vsMtf, ReadAll(OldTree().root + QStringLiteral("/sub/b.mtf")));
}

TEST_F(UpdateConvert, SuccessfulRunEndsWithTheCongratulation)
{
    CHost host(m_Lib);
    host.listing.AddMtrlFile(OldTree().root + QStringLiteral("/a.mtf"));
    host.Run();
    ASSERT_EQ(kUpdState_AllDone, host.page->State());
    EXPECT_TRUE(host.page->FailedMtrls().isEmpty());
    host.wizard.next();
    QString finish = host.wizard.buttonText(QWizard::FinishButton);
    finish.remove(QLatin1Char('&'));
    EXPECT_TRUE(host.conclusion->LabelFinished()->text().contains(QStringLiteral("successfully")));
    EXPECT_TRUE(host.conclusion->LabelFinished()->text().endsWith(QStringLiteral("Click %1 to exit.").arg(finish)));
}

TEST_F(UpdateConvert, MissingAudioFailsTheMaterial)
{
    const QString dir = m_Tmp.filePath(QStringLiteral("noaudio"));
    QDir().mkpath(dir);
    WriteAll(dir + QStringLiteral("/c.mtf"), OldTree().txtMtf);
    CHost host(m_Lib);
    host.listing.AddMtrlFile(dir + QStringLiteral("/c.mtf"));
    host.Run();
    ASSERT_EQ(kUpdState_AllDone, host.page->State());
    EXPECT_EQ(QStringList{Lib("c")}, host.page->FailedMtrls());
    EXPECT_FALSE(QFile::exists(Lib("c.mf2")));
    EXPECT_TRUE(host.Logs().contains(dir + QStringLiteral("/c.ogg")));
}

// What lies in the library under the converted name, and the answer to the question.
struct SExisting {
    const char* name;
    bool ogg;
    bool mf2;
    const char* answer; // "Yes" / "No"
    bool heldOpen;      // whoever has the material open keeps it (a learner with unsaved edits)
};

class UpdateConvertExisting : public UpdateConvert, public ::testing::WithParamInterface<SExisting> {};

TEST_P(UpdateConvertExisting, IsOnlyReplacedAfterYes)
{
    const SExisting& p = GetParam();
    if (p.ogg)
        WriteAll(Lib("a.ogg"), "older audio");
    if (p.mf2)
        WriteAll(Lib("a.mf2"), "older material");
    CHost host(m_Lib);
    host.listing.AddMtrlFile(OldTree().root + QStringLiteral("/a.mtf"));
    QStringList replacing;
    QObject::connect(host.page, &TUpdateConvertPage::sigReplacingMtrl, [&](const QString& aBase, bool* aKeep) {
        replacing << aBase;
        *aKeep = p.heldOpen;
    });
    const auto boxes = host.Run({}, QString::fromLatin1(p.answer));
    ASSERT_EQ(1, boxes.size());
    EXPECT_EQ(QStringLiteral("Material exist!"), boxes[0].title);
    EXPECT_EQ(QStringLiteral("This material %1 exist. Overwrite?").arg(Lib("a")), boxes[0].text);
    EXPECT_EQ(QMessageBox::Yes, boxes[0].defaultButton);
    ASSERT_EQ(kUpdState_AllDone, host.page->State());
    const bool yes = QByteArray(p.answer) == "Yes";
    EXPECT_EQ(yes ? QStringList{Lib("a")} : QStringList(), replacing);
    if (yes && !p.heldOpen) {
        EXPECT_EQ(QByteArray("audio of a"), ReadAll(Lib("a.ogg")));
        EXPECT_NE(QByteArray("older material"), ReadAll(Lib("a.mf2")));
        EXPECT_TRUE(QFile::exists(Lib("a.mha")));
    } else {
        EXPECT_EQ(p.ogg, QFile::exists(Lib("a.ogg")));
        if (p.ogg) {
            EXPECT_EQ(QByteArray("older audio"), ReadAll(Lib("a.ogg")));
        }
        if (p.mf2) {
            EXPECT_EQ(QByteArray("older material"), ReadAll(Lib("a.mf2")));
        }
        EXPECT_FALSE(QFile::exists(Lib("a.mha")));
    }
}

INSTANTIATE_TEST_SUITE_P(, UpdateConvertExisting,
                         ::testing::Values(SExisting{"BothYes", true, true, "Yes", false},
                                           SExisting{"BothNo", true, true, "No", false},
                                           SExisting{"AudioOnlyNo", true, false, "No", false},
                                           SExisting{"MaterialOnlyNo", false, true, "No", false},
                                           SExisting{"MaterialOnlyYes", false, true, "Yes", false},
                                           SExisting{"BothYesButHeldOpen", true, true, "Yes", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateConvert, OldMaterialInsideTheLibraryFolderKeepsItsFiles)
{
    // The old material lies where its converted form would go: its audio is source and target,
    // and its history would be overwritten, so it fails without a question and loses nothing.
    WriteAll(Lib("d.mtf"), OldTree().txtMtf);
    WriteAll(Lib("d.mha"), OldTree().txtMha);
    WriteAll(Lib("d.ogg"), "audio of d");
    CHost host(m_Lib);
    int added = 0;
    host.listing.AddMtrlDir(m_Lib, &added);
    ASSERT_EQ(1, added);
    const auto boxes = host.Run({}, QStringLiteral("Yes"));
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_EQ(kUpdState_AllDone, host.page->State());
    EXPECT_EQ(QStringList{Lib("d")}, host.page->FailedMtrls());
    EXPECT_EQ(QByteArray("audio of d"), ReadAll(Lib("d.ogg")));
    EXPECT_EQ(OldTree().txtMtf, ReadAll(Lib("d.mtf")));
    EXPECT_EQ(OldTree().txtMha, ReadAll(Lib("d.mha")));
    EXPECT_FALSE(QFile::exists(Lib("d.mf2")));

    // With a converted material of that name already there, Yes removes only that one.
    WriteAll(Lib("d.mf2"), "older material");
    CHost again(m_Lib);
    again.listing.AddMtrlFile(Lib("d.mtf"));
    EXPECT_EQ(1, again.Run({}, QStringLiteral("Yes")).size());
    EXPECT_FALSE(QFile::exists(Lib("d.mf2")));
    EXPECT_EQ(QByteArray("audio of d"), ReadAll(Lib("d.ogg")));
    EXPECT_EQ(OldTree().txtMha, ReadAll(Lib("d.mha")));
}

// Where in the second material Stop is pressed, and what of it may be left.
struct SStopPoint {
    const char* name;
    EnUpdateState state;
};

class UpdateConvertStop : public UpdateConvert, public ::testing::WithParamInterface<SStopPoint> {};

TEST_P(UpdateConvertStop, LeavesTheFinishedMaterialAndNothingOfTheNext)
{
    CHost host(m_Lib);
    host.listing.AddMtrlFile(OldTree().root + QStringLiteral("/a.mtf"));
    host.listing.AddMtrlFile(OldTree().root + QStringLiteral("/sub/b.mtf"));
    QSignalSpy status(host.page, &TUpdateConvertPage::sigConvertingStateChanged);
    host.Run([&] {
        return host.page->LabelProgress()->text().startsWith(QLatin1String("1 finished")) &&
               host.page->State() == GetParam().state;
    });
    ASSERT_EQ(GetParam().state, host.page->State());
    host.page->BttnStop()->click();
    host.Settle();

    EXPECT_EQ(kUpdState_Idle, host.page->State());
    ASSERT_EQ(2, status.count());
    EXPECT_EQ(kConvertStatus_Stopped, status.at(1).at(0).value<EuConvertStatus>());
    EXPECT_TRUE(host.page->BttnStart()->isEnabled());
    EXPECT_FALSE(host.page->BttnStop()->isEnabled());
    EXPECT_TRUE(QFile::exists(Lib("a.mf2")));
    EXPECT_NE(nullptr, host.mgr.FindItem(Lib("a")));
    EXPECT_FALSE(QFile::exists(Lib("b.mf2")));
    EXPECT_FALSE(QFile::exists(Lib("b.ogg")));

    // Start again begins with the first material, which now exists.
    const auto boxes = host.Run({}, QStringLiteral("No"));
    ASSERT_EQ(1, boxes.size());
    EXPECT_TRUE(boxes[0].text.contains(Lib("a")));
    EXPECT_EQ(kUpdState_AllDone, host.page->State());
    EXPECT_TRUE(QFile::exists(Lib("b.mf2")));
}

INSTANTIATE_TEST_SUITE_P(, UpdateConvertStop,
                         ::testing::Values(SStopPoint{"BeforeTheNextMaterial", kUpdState_StartMtrl},
                                           SStopPoint{"AfterItsAudioWasCopied", kUpdState_UpdateMtrl}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stop pressed after the last material, before the tick that would end the run: the stop wins,
// the page is idle and the wizard stays on it; what was made stays.
TEST_F(UpdateConvert, StopOnTheLastTickEndsIdle)
{
    CHost host(m_Lib);
    host.listing.AddMtrlFile(OldTree().root + QStringLiteral("/a.mtf"));
    QSignalSpy status(host.page, &TUpdateConvertPage::sigConvertingStateChanged);
    host.Run([&] { return host.page->State() == kUpdState_AllDone && host.page->BttnStop()->isEnabled(); });
    ASSERT_EQ(kUpdState_AllDone, host.page->State());
    host.page->BttnStop()->click();
    host.Settle();

    EXPECT_EQ(kUpdState_Idle, host.page->State());
    ASSERT_EQ(2, status.count());
    EXPECT_EQ(kConvertStatus_Stopped, status.at(1).at(0).value<EuConvertStatus>());
    EXPECT_FALSE(host.page->isComplete());
    EXPECT_EQ(host.wizard.currentPage(), host.page);
    EXPECT_TRUE(host.page->BttnStart()->isEnabled());
    EXPECT_TRUE(QFile::exists(Lib("a.mf2")));
}

TEST(UpdateListing, EntriesBecomeRecordsRelativeToTheirFolder)
{
    EnsureGuiApp();
    CUpdateMtrlListing listing;
    listing.AddMtrlFile(OldTree().root + QStringLiteral("/a.mtf"));
    int added = 0;
    // A trailing separator or a "\" typed by the user changes nothing.
    listing.AddMtrlDir(OldTree().root + QStringLiteral("\\"), &added);
    EXPECT_EQ(3, added);
    ASSERT_EQ(4, listing.Count());
    EXPECT_EQ(OldTree().root + QStringLiteral("/"), listing.Item(0).mRootDir);
    EXPECT_EQ(QString(), listing.Item(0).mRelDir);
    EXPECT_EQ(QStringLiteral("a"), listing.Item(0).mName);
    QStringList rest;
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(OldTree().root + QStringLiteral("/"), listing.Item(i).mRootDir);
        rest << listing.Item(i).mRelDir + listing.Item(i).mName;
    }
    rest.sort();
    EXPECT_EQ((QStringList{QStringLiteral("a"), QStringLiteral("sub/b"), QStringLiteral("sub/broken")}), rest);
}

TEST(UpdateInput, EntriesAndNext)
{
    EnsureGuiApp();
    QTemporaryDir empty;
    CUpdateMtrlListing listing;
    QWizard wizard;
    auto* page = new TUpdateInputPage(&listing);
    wizard.addPage(page);
    EXPECT_FALSE(page->BttnRemove()->isEnabled());
    EXPECT_FALSE(page->validatePage());

    // A folder without old materials is not taken; the files are kept sorted.
    EXPECT_FALSE(page->AddMtrlDir(empty.path()));
    EXPECT_TRUE(page->AddMtrlDir(OldTree().root + QStringLiteral("/sub")));
    page->AddMtrlFiles({OldTree().root + QStringLiteral("/z.MTF"), OldTree().root + QStringLiteral("/a.mtf")});
    ASSERT_EQ(3, page->List()->count());
    EXPECT_TRUE(page->List()->item(0)->text().endsWith(QLatin1String("/a.mtf")));

    // An extension in capitals counts as a file, an entry without one as a folder.
    ASSERT_TRUE(page->validatePage());
    EXPECT_EQ(4, listing.Count());

    page->List()->item(0)->setSelected(true);
    EXPECT_TRUE(page->BttnRemove()->isEnabled());
    page->BttnRemove()->click();
    EXPECT_EQ(2, page->List()->count());
    EXPECT_FALSE(page->BttnRemove()->isEnabled());
}

TEST_F(UpdateConvert, WizardRunsIntoTheChosenLibraryAndCannotCloseWhileConverting)
{
    NmMtrlMgr::CMtrlMgr mgr;
    mgr.SetMtrlExt(QStringLiteral("mf2"));
    mgr.AddLib(m_Lib);
    TWizardUpdate wizard;
    wizard.SetMtrlMgr(&mgr);
    QSignalSpy libChanged(&wizard, &TWizardUpdate::sigMtrlLibChanged);
    wizard.show();
    QAbstractButton* next = wizard.button(QWizard::NextButton);
    next->click();
    ASSERT_EQ(wizard.InputPage(), wizard.currentPage());
    next->click(); // nothing to convert yet
    ASSERT_EQ(wizard.InputPage(), wizard.currentPage());
    ASSERT_TRUE(wizard.InputPage()->AddMtrlDir(OldTree().root));
    next->click();
    ASSERT_EQ(3, wizard.Listing()->Count());
    next->click(); // the output page, on the manager's library
    ASSERT_EQ(wizard.ConvertPage(), wizard.currentPage());
    EXPECT_TRUE(wizard.ConvertPage()->LabelInfo()->text().contains(m_Lib));

    const auto boxes = WatchMsgBoxes([&] {
        wizard.ConvertPage()->BttnStart()->click();
        EXPECT_TRUE(wizard.IsConverting());
        EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
        EXPECT_FALSE(next->isEnabled());
        wizard.reject();
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return wizard.currentPage() == wizard.ConclusionPage(); }, 20000));
    });
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(QStringLiteral("First stop converting"), boxes[0].text);
    EXPECT_FALSE(wizard.IsConverting());
    EXPECT_EQ(1, libChanged.count());
    EXPECT_TRUE(QFile::exists(Lib("a.mf2")));
    EXPECT_TRUE(QFile::exists(Lib("sub/b.mf2")));
    EXPECT_TRUE(wizard.ConclusionPage()->LabelFinished()->text().contains(Lib("sub/broken")));
}

} // namespace
