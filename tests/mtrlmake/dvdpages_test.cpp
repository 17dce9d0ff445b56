// The DVD pages over the real ripper and a DVD-Video folder made by the authoring tools: the
// disc search (also without a disc and without the engine), the title tree with the longest
// angle chosen, a rip into the job's files, Stop, files in the way, and the conclusion page
// deleting only the rip's files. Over a stand-in ripper whose calls stall: the search and the
// title reading off the window's thread, what the pages show meanwhile, Back and Cancel.
#include "engines/api/EngineErrorCodes.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dll/DVDRipperCallback.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/dvd/DVDConclusionPage.h"
#include "mtrlmake/dvd/DVDInputPage.h"
#include "mtrlmake/dvd/DVDRippingPage.h"
#include "mtrlmake/dvd/DVDSelAnglePage.h"
#include "mtrlmake/dvd/DVDTreeItem.h"
#include "mtrlmake/dvd/DiscBusyLine.h"
#include "mtrlmake/grouping/1SubGrouping.h"
#include "support/BlockingRipper.h"
#include "support/DvdVideoFixture.h"
#include "support/MsgBoxWatcher.h"
#include "support/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWizard>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmDVD;
using namespace ParlaTest;
using NmDll::NmDVDRipper::CDVDRipperCallback;
using NmDll::NmDVDRipper::IDVDSubRipper;
using NmDll::NmVobSubDll::CVobSubLoaderDllWrapper;

namespace {

class DVDPages : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        const QString path = QString::fromUtf8(PARLA_PROGRAM_DIR "DiscCaption.so");
        CVobSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(path.utf16()));
        s_Disc = new QTemporaryDir;
        s_Error = MakeDvdVideo(s_Disc->path(), 1, false);
    }
    static void TearDownTestSuite()
    {
        CVobSubLoaderDllWrapper::UnloadDll();
        delete s_Disc;
        s_Disc = nullptr;
    }

    void SetUp() override
    {
        if (s_Error.rfind("missing ", 0) == 0)
            GTEST_SKIP() << s_Error;
        ASSERT_EQ("", s_Error);
        UseRoot(s_Disc->filePath(QStringLiteral("folder")));
        m_Callback = new CDVDRipperCallback;
        m_Ripper = CVobSubLoaderDllWrapper::CreateDVDRipper();
        ASSERT_NE(nullptr, m_Ripper);
        m_Ripper->SetCallback(m_Callback);
        m_Input = new TDVDInputPage;
        m_Angle = new TDVDSelAnglePage;
        m_Rip = new TDVDRippingPage;
        m_Conclusion = new TDVDConclusionPage(m_Rip);
        m_Input->SetRipper(m_Ripper);
        m_Angle->SetRipper(m_Ripper);
        m_Rip->SetRipper(m_Ripper);
        m_Rip->SetRipperCallback(m_Callback);
        m_Rip->SetGrouping(&m_Grouping);
        m_Wizard = new QWizard;
        for (QWizardPage* page : {static_cast<QWizardPage*>(m_Input), static_cast<QWizardPage*>(m_Angle),
                                  static_cast<QWizardPage*>(m_Rip), static_cast<QWizardPage*>(m_Conclusion)})
            m_Wizard->addPage(page);
    }
    void TearDown() override
    {
        if (m_Ripper)
            m_Ripper->StopRip();
        delete m_Wizard;
        if (m_Ripper)
            m_Ripper->Release(1);
        delete m_Callback;
        unsetenv("PARLA_DVD_SEARCH_ROOT");
    }
    static void UseRoot(const QString& aRoot)
    {
        setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(aRoot).constData(), 1);
    }
    // The search and the title reading report through the event loop.
    void WaitSearch()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_Input->IsSearching(); }, 60000));
    }
    void WaitListing()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_Angle->IsListing(); }, 60000));
    }
    // Up to the ripping page, ripping into the test's folder.
    void ToRippingPage()
    {
        m_Wizard->restart();
        WaitSearch();
        ASSERT_TRUE(m_Input->isComplete());
        m_Wizard->next();
        WaitListing();
        ASSERT_TRUE(m_Angle->isComplete());
        m_Wizard->next();
        ASSERT_EQ(m_Rip, m_Wizard->currentPage());
        m_Rip->SetRipDir(m_Out.path());
        ASSERT_TRUE(m_Rip->BttnStart()->isEnabled());
        m_Rip->EditRippingName()->setText(QStringLiteral("Lektion"));
    }
    // What the wizard's drain does, until the rip's end arrived.
    int WaitRipEnd()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            while (SCallbackInfo* info = m_Callback->PopInfo()) {
                const int kind = info->mKind;
                const int value = info->mValue;
                delete info;
                if (kind == kCallbackInfo_Value) {
                    m_Rip->OnRipFinished(value);
                    return value;
                }
            }
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ADD_FAILURE() << "no end of the rip";
        return -1;
    }
    QString Out(const char* aName) const { return m_Out.filePath(QString::fromUtf8(aName)); }

    static QTemporaryDir* s_Disc;
    static std::string s_Error;
    QTemporaryDir m_Out;
    CDVDRipperCallback* m_Callback = nullptr;
    IDVDSubRipper* m_Ripper = nullptr;
    NmCommon::C1SubGrouping m_Grouping;
    QWizard* m_Wizard = nullptr;
    TDVDInputPage* m_Input = nullptr;
    TDVDSelAnglePage* m_Angle = nullptr;
    TDVDRippingPage* m_Rip = nullptr;
    TDVDConclusionPage* m_Conclusion = nullptr;
};

QTemporaryDir* DVDPages::s_Disc = nullptr;
std::string DVDPages::s_Error;

TEST_F(DVDPages, SearchFindsTheDiscOrSaysWhyNot)
{
    QTemporaryDir empty;
    UseRoot(empty.path());
    m_Wizard->restart();
    WaitSearch();
    EXPECT_FALSE(m_Input->isComplete());
    EXPECT_TRUE(m_Input->EditVtsPath()->text().isEmpty());
    EXPECT_FALSE(m_Input->LabelDiscFound()->isEnabled());
    EXPECT_FALSE(m_Input->ErrLine()->text().isEmpty());

    UseRoot(s_Disc->filePath(QStringLiteral("folder")));
    m_Input->BttnSearchDVD()->click();
    WaitSearch();
    EXPECT_TRUE(m_Input->isComplete());
    EXPECT_TRUE(m_Input->EditVtsPath()->text().endsWith(QLatin1String("VIDEO_TS")));
    EXPECT_EQ(QStringLiteral("LESSON01"), m_Input->EditDiscName()->text());
    EXPECT_TRUE(m_Input->ErrLine()->text().isEmpty());

    // Without the engine's ripper the page says so and the wizard cannot go on.
    TDVDInputPage orphan;
    orphan.BttnSearchDVD()->click();
    EXPECT_FALSE(orphan.IsSearching());
    EXPECT_FALSE(orphan.isComplete());
    EXPECT_FALSE(orphan.ErrLine()->text().isEmpty());
}

TEST_F(DVDPages, AngleTreeChoosesTheLongestAngleAndListsItsStreams)
{
    m_Wizard->restart();
    WaitSearch();
    m_Wizard->next();
    ASSERT_EQ(m_Angle, m_Wizard->currentPage());
    WaitListing();
    ASSERT_EQ(1, m_Angle->DVDTree()->topLevelItemCount());
    QTreeWidgetItem* vts = m_Angle->DVDTree()->topLevelItem(0);
    EXPECT_EQ(QStringLiteral("VTS 0"), vts->text(0));
    ASSERT_NE(nullptr, m_Angle->CurAngleItem());
    EXPECT_EQ(QStringLiteral("Angle 0"), m_Angle->CurAngleItem()->text(0));
    EXPECT_TRUE(m_Angle->CurAngleItem()->isSelected());
    EXPECT_TRUE(m_Angle->CurAngleItem()->parent()->isExpanded());
    EXPECT_TRUE(m_Angle->LabelSelLength()->text().startsWith(QLatin1String("Selected length: 0:0:")));
    ASSERT_EQ(2, m_Angle->StreamTree()->topLevelItemCount());
    EXPECT_EQ(1, m_Angle->StreamTree()->topLevelItem(0)->childCount());
    EXPECT_EQ(2, m_Angle->StreamTree()->topLevelItem(1)->childCount());
    EXPECT_TRUE(m_Angle->isComplete());

    // A title set is no angle: it is deselected and nothing is chosen.
    m_Angle->DVDTree()->setCurrentItem(vts); // as a click does
    EXPECT_FALSE(vts->isSelected());
    EXPECT_EQ(nullptr, m_Angle->CurAngleItem());
    EXPECT_TRUE(m_Angle->LabelSelLength()->text().isEmpty());
    EXPECT_FALSE(m_Angle->isComplete());

    EXPECT_EQ(QStringLiteral("Selected length: 1:2:5  5120MByte"), TDVDSelAnglePage::LengthText(3725, 5242880));

    // A disc that cannot be read any more leaves nothing to choose.
    QTemporaryDir empty;
    UseRoot(empty.path());
    m_Ripper->SearchDVD();
    m_Angle->initializePage();
    WaitListing();
    EXPECT_EQ(0, m_Angle->DVDTree()->topLevelItemCount());
    EXPECT_EQ(nullptr, m_Angle->CurAngleItem());
    EXPECT_FALSE(m_Angle->isComplete());
}

TEST_F(DVDPages, RipFillsTheJobAndTheConclusionDeletesOnlyItsFiles)
{
    ToRippingPage();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    WriteAll(Out("Lektion.mkv"), "not the rip's");
    m_Rip->BttnStart()->click();
    EXPECT_FALSE(m_Rip->BttnStart()->isEnabled());
    EXPECT_TRUE(m_Rip->EditRippingName()->isReadOnly());
    ASSERT_EQ(0, WaitRipEnd());
    EXPECT_TRUE(m_Rip->isComplete());
    QString media, idx;
    int t, n;
    m_Grouping.GetMediaFile(0, media);
    m_Grouping.GetVobSubFile(0, idx, t, n);
    EXPECT_EQ(Out("Lektion.vob"), media);
    EXPECT_EQ(Out("Lektion.idx"), idx);
    for (const char* f : {"Lektion.vob", "Lektion.idx", "Lektion.sub"})
        EXPECT_TRUE(QFile::exists(Out(f))) << f;

    m_Wizard->next();
    ASSERT_EQ(m_Conclusion, m_Wizard->currentPage());
    m_Conclusion->BttnDelTmpFiles()->click();
    for (const char* f : {"Lektion.vob", "Lektion.idx", "Lektion.sub"})
        EXPECT_FALSE(QFile::exists(Out(f))) << f;
    EXPECT_TRUE(QFile::exists(Out("Lektion.mkv")));
}

// The conclusion reports what the converting run did: success only when the material was made.
TEST_F(DVDPages, ConclusionReportsMadeKeptAndFailed)
{
    const struct {
        NmCommon::SConvertTally tally;
        const char* says;
    } cases[] = {{{1, 0, 0}, "finished successfully"},
                 {{0, 1, 0}, "0 made, 1 kept unchanged, 0 failed"},
                 {{0, 0, 1}, "0 made, 0 kept unchanged, 1 failed"}};
    for (const auto& c : cases) {
        m_Conclusion->SetTallySource([&c] { return c.tally; });
        m_Wizard->setStartId(m_Wizard->pageIds().back());
        m_Wizard->restart();
        ASSERT_EQ(m_Conclusion, m_Wizard->currentPage());
        const QString text = m_Conclusion->LabelFinished()->text();
        EXPECT_TRUE(text.contains(QLatin1String(c.says))) << text.toStdString();
        EXPECT_EQ(text.contains(QLatin1String("successfully")), c.tally.mMade == 1) << text.toStdString();
    }
}

// A rip folder that does not exist yet is checked for space on its nearest existing parent and
// made for the rip.
TEST_F(DVDPages, ARipFolderNotMadeYetIsCheckedOnItsParentAndMade)
{
    ToRippingPage();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    m_Rip->SetRipDir(Out("not/made/yet"));
    EXPECT_TRUE(m_Rip->ErrLine()->text().isEmpty()) << m_Rip->ErrLine()->text().toStdString();
    ASSERT_TRUE(m_Rip->BttnStart()->isEnabled());
    m_Rip->BttnStart()->click();
    ASSERT_EQ(0, WaitRipEnd());
    EXPECT_TRUE(QFile::exists(Out("not/made/yet/Lektion.sub")));
}

TEST_F(DVDPages, StopLeavesNoFileOfTheRip)
{
    ToRippingPage();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    m_Rip->BttnStart()->click();
    const auto boxes = WatchMsgBoxes([&] { m_Rip->BttnStop()->click(); });
    ASSERT_EQ(1, boxes.size());
    EXPECT_EQ(QStringLiteral("Stop ripping. Delete unfinished files?"), boxes[0].text);
    for (const char* f : {"Lektion.vob", "Lektion.idx", "Lektion.sub"})
        EXPECT_FALSE(QFile::exists(Out(f))) << f;
    // The stopped rip's end was taken out of the queue and marks nothing done.
    EXPECT_EQ(nullptr, m_Callback->PopInfo());
    EXPECT_FALSE(m_Rip->isComplete());
    EXPECT_TRUE(m_Rip->BttnStart()->isEnabled());
    EXPECT_FALSE(m_Rip->EditRippingName()->isReadOnly());
}

TEST_F(DVDPages, FilesInTheWayAreOnlyReplacedAfterYes)
{
    ToRippingPage();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    WriteAll(Out("Lektion.sub"), "kept");
    const auto boxes = WatchMsgBoxes([&] { m_Rip->BttnStart()->click(); }, [](const SeenMsgBox&) { return "&No"; });
    ASSERT_EQ(1, boxes.size());
    EXPECT_TRUE(boxes[0].text.contains(Out("Lektion.sub")));
    EXPECT_EQ(QMessageBox::No, boxes[0].defaultButton);
    EXPECT_TRUE(m_Rip->BttnStart()->isEnabled());
    EXPECT_FALSE(m_Rip->BttnStop()->isEnabled());
    EXPECT_EQ(QByteArray("kept"), ReadAll(Out("Lektion.sub")));
    EXPECT_FALSE(QFile::exists(Out("Lektion.vob")));

    // A name that is no file name is refused.
    m_Rip->EditRippingName()->setText(QStringLiteral("../elsewhere"));
    m_Rip->BttnStart()->click();
    EXPECT_FALSE(m_Rip->BttnStop()->isEnabled());
    EXPECT_FALSE(m_Rip->ErrLine()->text().isEmpty());
}

// The search and the title reading over a ripper whose calls stall until they are cancelled or
// answered, on a wizard of a first page, the search page, the angle page and a last page.
class DVDPageWaits : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    void SetUp() override
    {
        m_Input = new TDVDInputPage;
        m_Angle = new TDVDSelAnglePage;
        m_Input->SetRipper(&m_Ripper);
        m_Angle->SetRipper(&m_Ripper);
        m_Wizard = std::make_unique<QWizard>();
        for (QWizardPage* page :
             {new QWizardPage, static_cast<QWizardPage*>(m_Input), static_cast<QWizardPage*>(m_Angle), new QWizardPage})
            m_Wizard->addPage(page);
        QObject::connect(m_Input, &TDVDInputPage::sigChangeWizardStage, [this](int aStage) { m_Stage = aStage; });
        QObject::connect(m_Angle, &TDVDSelAnglePage::sigChangeWizardStage, [this](int aStage) { m_Stage = aStage; });
    }
    void TearDown() override { m_Wizard.reset(); }

    // From the first page onto the search page, whose search then stalls.
    void StartSearch()
    {
        m_Wizard->restart();
        m_Wizard->next();
        ASSERT_TRUE(m_Ripper.WaitBlocked(5000)) << "the search did not start, or ran on the window's thread";
    }
    // On to the angle page over a disc found, whose reading then stalls.
    void StartListing()
    {
        StartSearch();
        ASSERT_FALSE(HasFatalFailure());
        m_Ripper.Answer(0);
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_Input->isComplete(); }, 5000));
        m_Wizard->next();
        ASSERT_TRUE(m_Ripper.WaitBlocked(5000)) << "the reading did not start, or ran on the window's thread";
    }
    Qt::CursorShape WizardCursor() const { return m_Wizard->cursor().shape(); }

    CBlockingRipper m_Ripper;
    std::unique_ptr<QWizard> m_Wizard;
    TDVDInputPage* m_Input = nullptr;
    TDVDSelAnglePage* m_Angle = nullptr;
    int m_Stage = -1;
};

// While a call stalls, the page says what it waits for, nothing of it can be chosen, and the
// window's events go on; its answer then fills the page.
TEST_F(DVDPageWaits, ADiscCallRunsOffTheWindowThreadAndItsAnswerFillsThePage)
{
    const struct {
        const char* name;
        std::function<void()> start;
        std::function<TDiscBusyLine*()> line;
        const char* text;
        int stage;
        std::function<void()> expectWhile;
        std::function<void()> expectAfter;
    } cases[] = {
        {"search", [this] { StartSearch(); }, [this] { return m_Input->BusyLine(); }, "Searching for a DVD disc...", 1,
         [this] {
             EXPECT_TRUE(m_Input->IsSearching());
             EXPECT_FALSE(m_Input->BttnSearchDVD()->isEnabled());
             EXPECT_TRUE(m_Input->EditVtsPath()->text().isEmpty());
             EXPECT_TRUE(m_Input->EditDiscName()->text().isEmpty());
             EXPECT_FALSE(m_Input->LabelDiscFound()->isEnabled());
         },
         [this] {
             EXPECT_TRUE(m_Input->BttnSearchDVD()->isEnabled());
             EXPECT_EQ(QString::fromUtf8(CBlockingRipper::kVtsPath), m_Input->EditVtsPath()->text());
             EXPECT_EQ(QStringLiteral("LESSON02"), m_Input->EditDiscName()->text());
             EXPECT_TRUE(m_Input->LabelDiscFound()->isEnabled());
             EXPECT_TRUE(m_Input->isComplete());
         }},
        {"listing", [this] { StartListing(); }, [this] { return m_Angle->BusyLine(); },
         "Reading the titles of the disc...", 2,
         [this] {
             EXPECT_TRUE(m_Angle->IsListing());
             EXPECT_EQ(0, m_Angle->DVDTree()->topLevelItemCount());
             EXPECT_EQ(nullptr, m_Angle->CurAngleItem());
         },
         [this] {
             ASSERT_NE(nullptr, m_Angle->CurAngleItem());
             EXPECT_TRUE(m_Angle->CurAngleItem()->isSelected());
             EXPECT_EQ(QStringLiteral("Selected length: 1:2:5  5120MByte"), m_Angle->LabelSelLength()->text());
             EXPECT_TRUE(m_Angle->isComplete());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(std::this_thread::get_id(), m_Ripper.CallThread());
        EXPECT_EQ(c.stage, m_Stage);
        TDiscBusyLine* line = c.line();
        EXPECT_TRUE(line->isVisibleTo(m_Wizard.get()));
        EXPECT_EQ(QString::fromUtf8(c.text), line->Label()->text());
        EXPECT_EQ(0, line->Bar()->maximum()); // a bar that only moves
        EXPECT_FALSE(m_Wizard->button(QWizard::NextButton)->isEnabled());
        EXPECT_EQ(Qt::BusyCursor, WizardCursor());
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
        c.expectWhile();

        bool fired = false;
        QTimer::singleShot(10, [&] { fired = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000));
        EXPECT_TRUE(m_Ripper.IsBlocked());

        m_Ripper.Answer(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !line->IsBusy(); }, 5000));
        EXPECT_FALSE(line->isVisibleTo(m_Wizard.get()));
        EXPECT_EQ(Qt::ArrowCursor, WizardCursor());
        EXPECT_TRUE(m_Wizard->button(QWizard::NextButton)->isEnabled());
        c.expectAfter();
        EXPECT_FALSE(m_Ripper.GaveUp());
        EXPECT_EQ(0, m_Ripper.CallsDuringWait());
    }

    // Entered again, the angle page lets go of the items of the last reading, which the reading
    // frees, before it starts; an error leaves nothing to choose.
    m_Wizard->back();
    m_Wizard->next();
    ASSERT_TRUE(m_Ripper.WaitBlocked(5000));
    EXPECT_EQ(0, m_Angle->DVDTree()->topLevelItemCount());
    EXPECT_EQ(0, m_Angle->StreamTree()->topLevelItemCount());
    EXPECT_EQ(nullptr, m_Angle->CurAngleItem());
    m_Ripper.Answer(kDVDRipErr_OpenIfo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_Angle->IsListing(); }, 5000));
    EXPECT_EQ(CErrorProcessing::GetDVDRipErrText(kDVDRipErr_OpenIfo), m_Angle->ErrLine()->text());
    EXPECT_EQ(0, m_Angle->DVDTree()->topLevelItemCount());
    EXPECT_FALSE(m_Angle->isComplete());

    // The button searches anew, and the page shows the engine's text for what it answers.
    m_Wizard->back();
    ASSERT_EQ(m_Input, m_Wizard->currentPage());
    m_Input->BttnSearchDVD()->click();
    ASSERT_TRUE(m_Ripper.WaitBlocked(5000));
    EXPECT_FALSE(m_Input->isComplete());
    EXPECT_TRUE(m_Input->EditVtsPath()->text().isEmpty());
    m_Ripper.Answer(kDVDRipErr_NoDisc);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_Input->IsSearching(); }, 5000));
    EXPECT_EQ(CErrorProcessing::GetDVDRipErrText(kDVDRipErr_NoDisc), m_Input->ErrLine()->text());
    EXPECT_FALSE(m_Input->isComplete());
}

// Back, and what the wizard's Cancel calls, end a stalled call at once; an answer already on its
// way when they come is not taken; the page waits anew when it is entered or asked again.
TEST_F(DVDPageWaits, BackAndCancelEndTheWaitAndALateAnswerIsDropped)
{
    const struct {
        const char* name;
        std::function<void()> start;
        std::function<void()> end;
        std::function<bool()> waiting;
        std::function<bool()> shows; // anything of a disc
        std::function<void()> again;
    } cases[] = {
        {"search, Back", [this] { StartSearch(); }, [this] { m_Wizard->back(); },
         [this] { return m_Input->IsSearching(); },
         [this] { return m_Input->isComplete() || !m_Input->EditVtsPath()->text().isEmpty(); },
         [this] { m_Wizard->next(); }},
        {"search, Cancel", [this] { StartSearch(); }, [this] { m_Input->CancelSearch(); },
         [this] { return m_Input->IsSearching(); },
         [this] { return m_Input->isComplete() || !m_Input->EditVtsPath()->text().isEmpty(); },
         [this] { m_Input->BttnSearchDVD()->click(); }},
        {"listing, Back", [this] { StartListing(); }, [this] { m_Wizard->back(); },
         [this] { return m_Angle->IsListing(); },
         [this] { return m_Angle->DVDTree()->topLevelItemCount() > 0 || m_Angle->isComplete(); },
         [this] { m_Wizard->next(); }},
        {"listing, Cancel", [this] { StartListing(); }, [this] { m_Angle->CancelListing(); },
         [this] { return m_Angle->IsListing(); },
         [this] { return m_Angle->DVDTree()->topLevelItemCount() > 0 || m_Angle->isComplete(); },
         [this] { m_Angle->initializePage(); }},
    };
    for (const auto& c : cases) {
        for (const bool late : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (late ? ", answered before" : ", stalled"));
            c.start();
            ASSERT_FALSE(HasFatalFailure());
            const int returned = m_Ripper.Returned();
            if (late) {
                m_Ripper.Answer(0);
                ASSERT_TRUE(m_Ripper.WaitReturned(returned + 1, 5000));
            }
            c.end();
            // Ended within the call, without the event loop.
            EXPECT_FALSE(c.waiting());
            EXPECT_FALSE(m_Ripper.IsBlocked());
            EXPECT_EQ(returned + 1, m_Ripper.Returned());
            EXPECT_EQ(late ? 0 : kDVDRipErr_Stopped, m_Ripper.LastCode());
            EXPECT_EQ(Qt::ArrowCursor, WizardCursor());
            QCoreApplication::processEvents();
            QTest::qWait(20);
            EXPECT_FALSE(c.shows());
            EXPECT_FALSE(m_Input->BusyLine()->IsBusy());
            EXPECT_FALSE(m_Angle->BusyLine()->IsBusy());
            EXPECT_EQ(0, m_Ripper.CallsDuringWait());

            // The ripper was left cancelled: the next call must wait again.
            c.again();
            EXPECT_TRUE(m_Ripper.WaitBlocked(5000));
            m_Ripper.Answer(kDVDRipErr_NoDisc);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !c.waiting(); }, 5000));
            EXPECT_EQ(kDVDRipErr_NoDisc, m_Ripper.LastCode());
            EXPECT_FALSE(m_Ripper.GaveUp());
        }
    }
}

} // namespace
