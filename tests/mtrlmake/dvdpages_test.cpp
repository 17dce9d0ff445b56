// The DVD pages over the real ripper and a DVD-Video folder made by the authoring tools: the
// disc search (also without a disc and without the engine), the title tree with the longest
// angle chosen, a rip into the job's files, Stop, files in the way, and the conclusion page
// deleting only the rip's files.
#include "foundation/dll/DVDRipperCallback.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/dvd/DVDConclusionPage.h"
#include "mtrlmake/dvd/DVDInputPage.h"
#include "mtrlmake/dvd/DVDRippingPage.h"
#include "mtrlmake/dvd/DVDSelAnglePage.h"
#include "mtrlmake/dvd/DVDTreeItem.h"
#include "mtrlmake/grouping/1SubGrouping.h"
#include "support/DvdVideoFixture.h"
#include "support/MsgBoxWatcher.h"
#include "support/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWizard>

#include <gtest/gtest.h>

#include <cstdlib>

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
    // Up to the ripping page, ripping into the test's folder.
    void ToRippingPage()
    {
        m_Wizard->restart();
        ASSERT_TRUE(m_Input->isComplete());
        m_Wizard->next();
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
    EXPECT_FALSE(m_Input->isComplete());
    EXPECT_TRUE(m_Input->EditVtsPath()->text().isEmpty());
    EXPECT_FALSE(m_Input->LabelDiscFound()->isEnabled());
    EXPECT_FALSE(m_Input->ErrLine()->text().isEmpty());

    UseRoot(s_Disc->filePath(QStringLiteral("folder")));
    m_Input->BttnSearchDVD()->click();
    EXPECT_TRUE(m_Input->isComplete());
    EXPECT_TRUE(m_Input->EditVtsPath()->text().endsWith(QLatin1String("VIDEO_TS")));
    EXPECT_EQ(QStringLiteral("LESSON01"), m_Input->EditDiscName()->text());
    EXPECT_TRUE(m_Input->ErrLine()->text().isEmpty());

    // Without the engine's ripper the page says so and the wizard cannot go on.
    TDVDInputPage orphan;
    orphan.BttnSearchDVD()->click();
    EXPECT_FALSE(orphan.isComplete());
    EXPECT_FALSE(orphan.ErrLine()->text().isEmpty());
}

TEST_F(DVDPages, AngleTreeChoosesTheLongestAngleAndListsItsStreams)
{
    m_Wizard->restart();
    m_Wizard->next();
    ASSERT_EQ(m_Angle, m_Wizard->currentPage());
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

} // namespace
