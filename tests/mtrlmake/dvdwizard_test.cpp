// The DVD wizard end to end on the real engines: a disc authored at test time, as a folder and as
// an image, whose second program chain is the longest, found, ripped, converted and made into a
// VobSub material of a temporary library; Stop in the middle of a rip; closing while ripping; a
// wizard whose engine is missing; and Back, Cancel and closing while the disc search or the
// title reading stalls (over a stand-in ripper).
#include "CreationWizardTest.h"
#include "foundation/app/ErrorProcessing.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "foundation/widgets/DispLogsWidget.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/convert/ConvertPageSingle.h"
#include "mtrlmake/dvd/DVDConclusionPage.h"
#include "mtrlmake/dvd/DVDInputPage.h"
#include "mtrlmake/dvd/DVDRippingPage.h"
#include "mtrlmake/dvd/DVDSelAnglePage.h"
#include "mtrlmake/dvd/DVDTreeItem.h"
#include "mtrlmake/dvd/DVDWizard.h"
#include "mtrlmake/dvd/DVDWizardStage.h"
#include "mtrlmake/pages/ChangeMtrlNamePage.h"
#include "mtrlmake/vobsub/SelVobSubLangIndx.h"
#include "mtrlmake/vobsub/VobSubSelLangIndxPage.h"
#include "mtrlmgr/MtrlMgr.h"
#include "support/BlockingRipper.h"
#include "support/ChildProcess.h"
#include "support/DvdVideoFixture.h"
#include "support/Mf2VobSubReader.h"
#include "support/MsgBoxWatcher.h"
#include "support/StallFs.h"
#include "support/Tools.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

using namespace NmMtrlMake;
using namespace NmMtrlMake::NmDVD;
using NmDll::NmVobSubDll::CVobSubLoaderDllWrapper;

namespace {

void Click(QAbstractButton* aButton) { QTest::mouseClick(aButton, Qt::LeftButton); }

// The search and the title reading report through the event loop.
bool WaitDiscCalls(TDVDWizard& aWizard)
{
    return QTest::qWaitFor([&] { return !aWizard.InputPage()->IsSearching() && !aWizard.AnglePage()->IsListing(); },
                           60000);
}

const char* const kRipExts[] = {".vob", ".idx", ".sub"};

class DVDWizard : public ParlaTest::CreationWizardTest {
protected:
    static void SetUpTestSuite()
    {
        CreationWizardTest::SetUpTestSuite();
        if (HasFatalFailure())
            return;
        // The second program chain plays the clip twice: the longest angle is not the first one.
        s_Error = ParlaTest::MakeDvdVideoChains(s_Dir->path(), {1, 2}, true);
    }

    void SetUp() override
    {
        if (s_Error.rfind("missing ", 0) == 0)
            GTEST_SKIP() << s_Error;
        ASSERT_EQ("", s_Error);
        UseRoot(s_Dir->filePath("folder"));
        CreationWizardTest::SetUp();
    }
    void TearDown() override { unsetenv("PARLA_DVD_SEARCH_ROOT"); }

    static void UseRoot(const QString& aRoot)
    {
        setenv("PARLA_DVD_SEARCH_ROOT", QFile::encodeName(aRoot).constData(), 1);
    }
    QString Rip(const char* aExt) const { return m_Work.filePath(QStringLiteral("LESSON01") + aExt); }
    // Waits for the rip's ".vob" without running the event loop, so that the wizard's drain
    // cannot take the rip's end meanwhile.
    bool WaitVobWithoutEvents() const
    {
        for (int i = 0; i < 1000 && !QFile::exists(Rip(".vob")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return QFile::exists(Rip(".vob"));
    }
    bool AnyRipFile() const
    {
        for (const char* ext : kRipExts)
            if (QFile::exists(Rip(ext)))
                return true;
        return false;
    }

    // From the intro page to the ripping page, ripping into m_Work.
    void ToRippingPage(TDVDWizard& aWizard)
    {
        aWizard.SetMtrlMgr(&m_Mgr);
        aWizard.show();
        QAbstractButton* next = aWizard.button(QWizard::NextButton);
        Click(next);
        ASSERT_EQ(aWizard.currentPage(), aWizard.InputPage());
        ASSERT_TRUE(WaitDiscCalls(aWizard));
        ASSERT_TRUE(aWizard.InputPage()->isComplete()) << aWizard.InputPage()->ErrLine()->text().toStdString();
        Click(next);
        ASSERT_EQ(aWizard.currentPage(), aWizard.AnglePage());
        ASSERT_TRUE(WaitDiscCalls(aWizard));
        ASSERT_TRUE(next->isEnabled()) << aWizard.AnglePage()->ErrLine()->text().toStdString();
        Click(next);
        ASSERT_EQ(aWizard.currentPage(), aWizard.RippingPage());
        aWizard.RippingPage()->SetRipDir(m_Work.path());
        ASSERT_TRUE(aWizard.RippingPage()->BttnStart()->isEnabled());
    }

    static inline std::string s_Error;
    QTemporaryDir m_Work;
};

TEST_F(DVDWizard, RipsTheLongestAngleAndMakesAVobSubMaterial)
{
    const struct {
        const char* name;
        const char* root;
        const char* vtsEnd;
    } sources[] = {{"folder", "folder", "VIDEO_TS"}, {"image", "image", "lesson.iso"}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        QTemporaryDir lib, work;
        NmMtrlMgr::CMtrlMgr mgr;
        mgr.SetMtrlExt("mf2");
        mgr.AddLib(lib.path());
        UseRoot(s_Dir->filePath(source.root));
        {
            TDVDWizard wizard;
            wizard.SetMtrlMgr(&mgr);
            wizard.show();
            QAbstractButton* next = wizard.button(QWizard::NextButton);
            EXPECT_FALSE(wizard.IsDrainingRipper());

            Click(next);
            ASSERT_EQ(wizard.currentPage(), wizard.InputPage());
            EXPECT_EQ(wizard.Stage(), kDVDStage_SearchDisc);
            EXPECT_TRUE(wizard.IsDrainingRipper());
            ASSERT_TRUE(WaitDiscCalls(wizard));
            EXPECT_TRUE(wizard.InputPage()->EditVtsPath()->text().endsWith(source.vtsEnd));
            EXPECT_EQ(wizard.InputPage()->EditDiscName()->text(), "LESSON01");

            Click(next);
            ASSERT_EQ(wizard.currentPage(), wizard.AnglePage());
            EXPECT_EQ(wizard.Stage(), kDVDStage_SelAngle);
            ASSERT_TRUE(WaitDiscCalls(wizard));
            const TDVDTreeItem* angle = wizard.AnglePage()->CurAngleItem();
            ASSERT_NE(angle, nullptr) << wizard.AnglePage()->ErrLine()->text().toStdString();
            EXPECT_EQ(angle->m_pParentItem->text(0), "PGC 1");
            EXPECT_TRUE(angle->m_pParentItem->isExpanded());
            EXPECT_TRUE(angle->isSelected());
            EXPECT_EQ(wizard.AnglePage()->LabelSelLength()->text().left(22), "Selected length: 0:0:1");

            Click(next);
            ASSERT_EQ(wizard.currentPage(), wizard.RippingPage());
            EXPECT_EQ(wizard.Stage(), kDVDStage_Rip);
            EXPECT_TRUE(wizard.IsDrainingRipper());
            TDVDRippingPage* rip = wizard.RippingPage();
            EXPECT_EQ(rip->EditRippingName()->text(), "LESSON01");
            rip->SetRipDir(work.path());
            Click(rip->BttnStart());
            EXPECT_TRUE(wizard.IsRipping());
            EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
            // The end comes only through the wizard's drain of the ripper's reports.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.IsRipping(); }, 60000));
            EXPECT_TRUE(rip->isComplete()) << rip->ErrLine()->text().toStdString();
            EXPECT_TRUE(next->isEnabled());
            EXPECT_TRUE(wizard.button(QWizard::BackButton)->isEnabled());
            const QString base = work.filePath("LESSON01");
            for (const char* ext : kRipExts)
                EXPECT_TRUE(QFile::exists(base + ext)) << ext;

            // One audio stream: the audio page passes by itself to the language page.
            Click(next);
            ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentId() == wizard.LangIndxPageId(); }, 10000));
            QComboBox* native = wizard.LangPage()->Native()->Combo();
            ASSERT_EQ(native->count(), 3); // two streams and "None"
            native->setCurrentIndex(1);
            Click(next);
            ASSERT_EQ(wizard.currentPage(), wizard.ChangeMtrlNamePage());
            EXPECT_EQ(wizard.ChangeMtrlNamePage()->EditName()->text(), "LESSON01");
            Click(next);
            Click(next);
            ASSERT_EQ(wizard.currentPage(), wizard.ConvertPageSingle());
            Click(wizard.ConvertPageSingle()->BttnStart());
            ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.currentPage() == wizard.DVDConclusionPage(); }, 60000))
                << wizard.ConvertPageSingle()->DispLogs()->findChild<QTextEdit*>()->toPlainText().toStdString();
            EXPECT_TRUE(wizard.DVDConclusionPage()->LabelFinished()->text().contains("finished successfully"));

            // The English pictures of both plays of the clip, each with the German one it overlaps.
            ParlaTest::SMf2VobSub mtrl;
            ASSERT_TRUE(ParlaTest::ReadMf2VobSub(ParlaTest::ReadAll(lib.filePath("LESSON01.mf2")), mtrl));
            EXPECT_EQ(mtrl.dilgKind, 1);
            ASSERT_EQ(mtrl.dilgs.size(), 4u);
            for (int play = 0; play < 2; ++play) {
                for (int i = 0; i < 2; ++i) {
                    const auto& dilg = mtrl.dilgs[size_t(play * 2 + i)];
                    EXPECT_NEAR(dilg.beginMs, play * 6000 + ParlaTest::kDvdSubStarts[0][i], 100) << play << i;
                    EXPECT_NEAR(dilg.endMs, play * 6000 + ParlaTest::kDvdSubEnds[0][i], 100) << play << i;
                    EXPECT_GE(dilg.origPicture, 0);
                    EXPECT_GE(dilg.tranPicture, 0);
                }
            }
            EXPECT_TRUE(QFile::exists(lib.filePath("LESSON01.ogg")));
            for (const char* ext : kRipExts)
                EXPECT_TRUE(QFile::exists(base + ext)) << ext;
        }
        // "Delete temp files" was left checked: the rip's files go with the wizard.
        for (const char* ext : kRipExts)
            EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("LESSON01") + ext))) << ext;
    }
}

TEST_F(DVDWizard, StopMidRipLeavesNoFileAndNothingDone)
{
    TDVDWizard wizard;
    ToRippingPage(wizard);
    ASSERT_FALSE(HasFatalFailure());
    TDVDRippingPage* rip = wizard.RippingPage();
    const auto yes = [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("&Yes"); };
    const auto no = [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("&No"); };

    // The rip has written its files (and may have ended in the engine) before Stop comes.
    Click(rip->BttnStart());
    ASSERT_TRUE(wizard.IsRipping());
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
    ASSERT_TRUE(WaitVobWithoutEvents());
    auto boxes = ParlaTest::WatchMsgBoxes([&] { Click(rip->BttnStop()); }, yes);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Stop ripping. Delete unfinished files?");
    EXPECT_FALSE(AnyRipFile());
    EXPECT_FALSE(wizard.IsRipping());
    EXPECT_TRUE(wizard.button(QWizard::BackButton)->isEnabled());
    // A few drains later the stopped rip has marked nothing done.
    QTest::qWait(500);
    EXPECT_FALSE(rip->isComplete());
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isEnabled());
    EXPECT_EQ(rip->mProgressRipping->value(), 0);
    EXPECT_TRUE(rip->BttnStart()->isEnabled());

    // Stop with No keeps what was written.
    Click(rip->BttnStart());
    ASSERT_TRUE(WaitVobWithoutEvents());
    boxes = ParlaTest::WatchMsgBoxes([&] { Click(rip->BttnStop()); }, no);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(QFile::exists(Rip(".vob")));

    // Starting again over those files asks first; the window's close button is refused while the
    // rip runs, which then goes on to its end.
    boxes = ParlaTest::WatchMsgBoxes([&] { Click(rip->BttnStart()); }, yes);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(Rip(".vob")));
    ASSERT_TRUE(wizard.IsRipping());
    boxes = ParlaTest::WatchMsgBoxes([&] { wizard.close(); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "First stop ripping");
    EXPECT_EQ(boxes[0].title, "Warning");
    EXPECT_EQ(boxes[0].buttons, QMessageBox::Yes);
    EXPECT_TRUE(wizard.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.IsRipping(); }, 60000));
    EXPECT_TRUE(rip->isComplete()) << rip->ErrLine()->text().toStdString();
    EXPECT_EQ(rip->mProgressRipping->value(), 100);
}

TEST_F(DVDWizard, AFinishedRipCountsOnlyForTheAngleItWasMadeOf)
{
    TDVDWizard wizard;
    ToRippingPage(wizard);
    ASSERT_FALSE(HasFatalFailure());
    TDVDRippingPage* rip = wizard.RippingPage();
    QAbstractButton* next = wizard.button(QWizard::NextButton);
    QAbstractButton* back = wizard.button(QWizard::BackButton);
    const TDVDTreeItem* ripped = wizard.AnglePage()->CurAngleItem();
    ASSERT_NE(ripped, nullptr);
    Click(rip->BttnStart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard.IsRipping(); }, 60000));
    ASSERT_TRUE(rip->isComplete()) << rip->ErrLine()->text().toStdString();

    // Back and forward on the same angle: the rip still stands.
    Click(back);
    ASSERT_EQ(wizard.currentPage(), wizard.AnglePage());
    Click(next);
    ASSERT_EQ(wizard.currentPage(), rip);
    EXPECT_TRUE(rip->isComplete());
    EXPECT_TRUE(next->isEnabled());

    // Another program chain's angle: the files on disk are not what was chosen now.
    Click(back);
    QTreeWidgetItem* other = nullptr;
    for (QTreeWidgetItemIterator it(wizard.AnglePage()->DVDTree()); *it && !other; ++it)
        if ((*it)->parent() && (*it)->parent() != ripped->m_pParentItem && (*it)->parent()->text(0).startsWith("PGC"))
            other = *it;
    ASSERT_NE(other, nullptr);
    wizard.AnglePage()->DVDTree()->setCurrentItem(other);
    ASSERT_NE(wizard.AnglePage()->CurAngleItem(), ripped);
    Click(next);
    ASSERT_EQ(wizard.currentPage(), rip);
    EXPECT_FALSE(rip->isComplete());
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(rip->mProgressRipping->value(), 0);
    rip->SetRipDir(m_Work.path());
    EXPECT_TRUE(rip->BttnStart()->isEnabled());
}

TEST_F(DVDWizard, CancelWhileRippingIsRefused)
{
    TDVDWizard wizard;
    ToRippingPage(wizard);
    ASSERT_FALSE(HasFatalFailure());
    // The page's report alone decides; no rip has to outlast the message box.
    emit wizard.RippingPage()->sigIsRippingChanged(true);
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isEnabled());
    for (const auto& cancel : {std::function<void()>([&] { wizard.reject(); }),
                               std::function<void()>([&] { QTest::keyClick(&wizard, Qt::Key_Escape); })}) {
        const auto boxes = ParlaTest::WatchMsgBoxes(cancel);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, "First stop ripping");
        EXPECT_TRUE(wizard.isVisible());
    }
    emit wizard.RippingPage()->sigIsRippingChanged(false);
    EXPECT_TRUE(wizard.button(QWizard::BackButton)->isEnabled());
    const auto boxes = ParlaTest::WatchMsgBoxes([&] { wizard.reject(); },
                                                [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("&No"); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Do you really want to close this wizard?");
}

TEST_F(DVDWizard, WithoutTheEngineTheSearchPageSaysSoAndStays)
{
    QTemporaryDir empty;
    const QString missing = empty.filePath("DiscCaption.so");
    CVobSubLoaderDllWrapper::UnloadDll();
    CVobSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(missing.utf16()));
    std::unique_ptr<TDVDWizard> wizard;
    auto boxes = ParlaTest::WatchMsgBoxes([&] { wizard = std::make_unique<TDVDWizard>(); });
    const QString real = QString::fromUtf8(PARLA_PROGRAM_DIR "DiscCaption.so");
    CVobSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(real.utf16()));
    // The wrapper reports the failed load itself.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(missing)) << boxes[0].text.toStdString();

    wizard->show();
    QAbstractButton* next = wizard->button(QWizard::NextButton);
    Click(next);
    ASSERT_EQ(wizard->currentPage(), wizard->InputPage());
    EXPECT_TRUE(wizard->InputPage()->ErrLine()->text().contains("DiscCaption.so"))
        << wizard->InputPage()->ErrLine()->text().toStdString();
    EXPECT_FALSE(next->isEnabled());
    Click(wizard->InputPage()->BttnSearchDVD());
    Click(next);
    EXPECT_EQ(wizard->currentPage(), wizard->InputPage());
    EXPECT_FALSE(wizard->InputPage()->isComplete());
    // Closing asks as usual and deletes nothing it does not have.
    boxes = ParlaTest::WatchMsgBoxes([&] { wizard->reject(); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Do you really want to close this wizard?");
    wizard.reset();
}

// A disc call that stalls never holds the wizard: the window's events go on, and Back, Cancel,
// Escape, the close button and the wizard's end stop the call at once, before anything else, so
// that the question to close comes over a wizard no longer waiting.
TEST_F(DVDWizard, BackCancelAndClosingEndAStalledSearchOrReadingFirst)
{
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<TDVDWizard>&)> end;
        bool asks;   // the question to close
        bool closes; // the wizard is gone or hidden after Yes
    } ends[] = {
        {"Back", [](std::unique_ptr<TDVDWizard>& w) { Click(w->button(QWizard::BackButton)); }, false, false},
        {"Cancel", [](std::unique_ptr<TDVDWizard>& w) { Click(w->button(QWizard::CancelButton)); }, true, true},
        {"Escape", [](std::unique_ptr<TDVDWizard>& w) { QTest::keyClick(w.get(), Qt::Key_Escape); }, true, true},
        {"close button", [](std::unique_ptr<TDVDWizard>& w) { w->close(); }, true, true},
        {"deleted", [](std::unique_ptr<TDVDWizard>& w) { w.reset(); }, false, true},
    };
    for (const bool listing : {false, true}) {
        for (const auto& e : ends) {
            SCOPED_TRACE(testing::Message() << (listing ? "reading, " : "search, ") << e.name);
            ParlaTest::CBlockingRipper stalled;
            auto wizard = std::make_unique<TDVDWizard>();
            wizard->InputPage()->SetRipper(&stalled);
            wizard->AnglePage()->SetRipper(&stalled);
            wizard->SetMtrlMgr(&m_Mgr);
            wizard->show();
            Click(wizard->button(QWizard::NextButton));
            ASSERT_TRUE(stalled.WaitBlocked(5000));
            if (listing) {
                stalled.Answer(0);
                ASSERT_TRUE(WaitDiscCalls(*wizard));
                Click(wizard->button(QWizard::NextButton));
                ASSERT_EQ(wizard->currentPage(), wizard->AnglePage());
                ASSERT_TRUE(stalled.WaitBlocked(5000));
            }
            EXPECT_EQ(wizard->cursor().shape(), Qt::BusyCursor);
            bool fired = false;
            QTimer::singleShot(10, [&] { fired = true; });
            EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000));
            ASSERT_TRUE(stalled.IsBlocked());

            const int returned = stalled.Returned();
            bool endedBeforeAsking = false;
            const auto boxes = ParlaTest::WatchMsgBoxes([&] { e.end(wizard); },
                                                        [&](const ParlaTest::SeenMsgBox&) {
                                                            endedBeforeAsking = !stalled.IsBlocked();
                                                            return QStringLiteral("&Yes");
                                                        });
            EXPECT_EQ(stalled.Returned(), returned + 1);
            EXPECT_EQ(stalled.LastCode(), kDVDRipErr_Stopped);
            EXPECT_FALSE(stalled.GaveUp());
            if (e.asks) {
                ASSERT_EQ(boxes.size(), 1);
                EXPECT_EQ(boxes[0].text, "Do you really want to close this wizard?");
                EXPECT_TRUE(endedBeforeAsking);
            } else {
                EXPECT_TRUE(boxes.isEmpty());
            }
            if (wizard) {
                EXPECT_EQ(wizard->isVisible(), !e.closes);
                EXPECT_EQ(wizard->cursor().shape(), Qt::ArrowCursor);
                EXPECT_FALSE(wizard->InputPage()->IsSearching());
                EXPECT_FALSE(wizard->AnglePage()->IsListing());
                // Back leaves the page as usual.
                if (!e.closes) {
                    QWizardPage* before = listing ? wizard->InputPage() : wizard->page(wizard->startId());
                    EXPECT_EQ(wizard->currentPage(), before);
                }
            }
            wizard.reset();
            EXPECT_EQ(stalled.CallsDuringWait(), 0);
        }
    }
}

// The real engine on a disc whose mount stops answering (a FUSE file system whose calls never
// answer, as on a hung network mount): the window's events go on while the search or the title
// reading waits, the search passes the stalled disc over and finds the sound one, the reading gives
// up on it, Cancel and Back end either wait at once, and once the wizard is closed no process of
// its search is left.
TEST_F(DVDWizard, AMountThatStopsAnsweringNeitherFreezesTheWizardNorOutlivesIt)
{
    using ParlaTest::EnStallCall;
    // The engine's time for a disc to answer, and the window's timer that must keep firing.
    constexpr int kDiscAnswerMs = 8000, kTickMs = 20;
    enum class EnWait { kSearch, kReading };
    enum class EnEnd { kAnswer, kCancel, kBack };
    const struct {
        const char* name;
        EnWait wait;
        EnEnd end;
    } cases[] = {
        {"search passes the stalled disc over", EnWait::kSearch, EnEnd::kAnswer},
        {"Cancel during the search", EnWait::kSearch, EnEnd::kCancel},
        {"reading of a disc that stopped answering", EnWait::kReading, EnEnd::kAnswer},
        {"Back during the reading", EnWait::kReading, EnEnd::kBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stalled disc first in name order, the sound one after it.
        QTemporaryDir root, backing;
        const QDir disc(s_Dir->filePath("folder/LESSON01/VIDEO_TS"));
        ASSERT_TRUE(QDir().mkpath(backing.filePath("VIDEO_TS")));
        for (const QString& name : disc.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(disc.filePath(name), backing.filePath("VIDEO_TS/" + name)));
        ASSERT_TRUE(QFile::link(s_Dir->filePath("folder/LESSON01"), root.filePath("B_SOUND")));
        ParlaTest::CStallFs fs(backing.path(), root.filePath("A_STALLED"));
        if (fs.NoFuseDevice())
            GTEST_SKIP() << fs.Error().toStdString();
        ASSERT_EQ("", fs.Error().toStdString());
        UseRoot(root.path());

        auto wizard = std::make_unique<TDVDWizard>();
        wizard->SetMtrlMgr(&m_Mgr);
        wizard->show();
        QAbstractButton* next = wizard->button(QWizard::NextButton);
        if (c.wait == EnWait::kReading) {
            // The disc answers the search, then stops answering.
            Click(next);
            ASSERT_TRUE(WaitDiscCalls(*wizard));
            ASSERT_TRUE(wizard->InputPage()->EditVtsPath()->text().endsWith("/A_STALLED/VIDEO_TS"));
        }
        ASSERT_TRUE(fs.Stall(EnStallCall::Open, "/VIDEO_TS/VIDEO_TS.IFO"));
        // From the click that starts the wait on, the window's timer keeps firing.
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(kTickMs);
        QElapsedTimer waited;
        waited.start();
        Click(next);
        ASSERT_EQ(wizard->currentPage(),
                  c.wait == EnWait::kSearch ? static_cast<QWizardPage*>(wizard->InputPage()) : wizard->AnglePage());
        const auto waiting = [&] { return wizard->InputPage()->IsSearching() || wizard->AnglePage()->IsListing(); };
        ASSERT_TRUE(waiting());

        if (c.end == EnEnd::kAnswer) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !waiting(); }, 3 * kDiscAnswerMs));
            EXPECT_LT(waited.elapsed(), 2 * kDiscAnswerMs);
            if (c.wait == EnWait::kSearch) {
                EXPECT_TRUE(wizard->InputPage()->EditVtsPath()->text().endsWith("/B_SOUND/VIDEO_TS"))
                    << wizard->InputPage()->EditVtsPath()->text().toStdString();
                EXPECT_TRUE(next->isEnabled());
            } else {
                EXPECT_EQ(wizard->AnglePage()->ErrLine()->text(),
                          CErrorProcessing::GetDVDRipErrText(kDVDRipErr_OpenIfo));
                EXPECT_EQ(wizard->AnglePage()->DVDTree()->topLevelItemCount(), 0);
                EXPECT_FALSE(next->isEnabled());
            }
        } else {
            QTest::qWait(1000);
            ASSERT_TRUE(waiting());
            QElapsedTimer ended;
            ended.start();
            bool endedBeforeAsking = false;
            const auto boxes = ParlaTest::WatchMsgBoxes(
                [&] { Click(wizard->button(c.end == EnEnd::kBack ? QWizard::BackButton : QWizard::CancelButton)); },
                [&](const ParlaTest::SeenMsgBox&) {
                    endedBeforeAsking = !waiting() && ended.elapsed() < 1000;
                    return QStringLiteral("&No");
                });
            EXPECT_FALSE(waiting());
            EXPECT_EQ(boxes.size(), c.end == EnEnd::kCancel ? 1 : 0);
            if (c.end == EnEnd::kCancel) {
                EXPECT_TRUE(endedBeforeAsking);
            } else {
                EXPECT_LT(ended.elapsed(), 1000);
            }
        }
        // The window went on all the while.
        EXPECT_GE(ticks, waited.elapsed() / kTickMs / 4) << waited.elapsed() << " ms";

        ParlaTest::WatchMsgBoxes([&] { wizard->reject(); }, [](const ParlaTest::SeenMsgBox&) { return "&Yes"; });
        EXPECT_FALSE(wizard->isVisible());
        wizard.reset();
        std::vector<pid_t> left = ParlaTest::ChildrenOf(::getpid());
        left.erase(std::remove(left.begin(), left.end(), fs.DaemonPid()), left.end());
        EXPECT_EQ(std::vector<pid_t>(), left);
        unsetenv("PARLA_DVD_SEARCH_ROOT");
    }
}

} // namespace
