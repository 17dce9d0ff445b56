// The paragraphing play frame on a material of four paragraphs over 20 s of noise: 500 ms steps
// that stop before a neighbour, adding only a new delimiter inside the material, deleting,
// merging in the list, automatic paragraphing undone in one step, and the ranges the play
// buttons play, written by the real audio engine through SDL's disk driver.
#include "foundation/app/HotKeyTable.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "modify/prgp/ModiPrgpInfo.h"
#include "modify/prgp/PlayMtrlModiPrgp.h"
#include "modify/prgp/PlayMtrlModiPrgpAutoPrgp.h"
#include "modify/prgp/PlayMtrlModiPrgpBttns.h"
#include "modify/waveedit/DisplayAudioModiPrgp.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/playframe/PlayState.h"
#include "support/AudioFixtures.h"
#include "support/MsgBoxWatcher.h"
#include "support/PlayedPcm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
using namespace NmPlayMtrlModi::NmChpt;

namespace {

// Sample rate and channel count of the generated noise, used to turn seconds into frames when the
// played PCM is compared, e.g. 8 s is 8 * 44100 = 352800 frames.
const int kRate = 44100;
const int kChannels = 2;

// The suite builds one material under a shared temporary directory; each test copies it into its
// own m_Dir, so edits and history written by one case never reach the next.
class PrgpFrame : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        g_HotKeyTable.Init();
        s_Dir = new QTemporaryDir();
        s_PlayedFile = s_Dir->filePath(QStringLiteral("played.raw"));
        // Both variables are set before the audio library is initialised, so the engine opens
        // SDL's disk driver and everything it plays lands in played.raw.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", QFile::encodeName(s_PlayedFile).constData(), 1);
        ASSERT_EQ(NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so"), 0);
        const QString tmpl = s_Dir->filePath(QStringLiteral("tmpl"));
        ASSERT_TRUE(QDir().mkpath(tmpl));
        const QString base = tmpl + QStringLiteral("/noise");
        const QString wav = s_Dir->filePath(QStringLiteral("noise.wav"));
        // Twenty seconds of stereo 16-bit white noise, then encoded to the Ogg file the material
        // points at.
        ASSERT_TRUE(ParlaTest::MakeWithSox(
            wav, {"-n", "-r", "44100", "-c", "2", "-b", "16", "OUT", "synth", "20", "whitenoise", "vol", "0.3"}));
        ASSERT_TRUE(ParlaTest::MakeWithFfmpeg(base + QStringLiteral(".ogg"),
                                              {"-v", "error", "-y", "-i", wav, "-c:a", "libvorbis", "-q:a", "4"}));
        const QByteArray base8 = QFile::encodeName(base);
        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        // The loops below fill ten dialogue ranges and four paragraph ranges for this material,
        // all before it is saved into the template directory.
        ASSERT_EQ(0, create->CreateMtrl(base, base8.constData(), 4, 10, QStringLiteral("ogg"), "hst", kDilgKind_Txt));
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < 10; ++i) {
            // Dialogue i runs from 2000i + 200 to 2000i + 1500, e.g. i = 3 gives 6200..7500, one
            // dialogue in each 2 s slot.
            fixed->setDilgBeginMs(i, 2000 * i + 200);
            fixed->setDilgEndMs(i, 2000 * i + 1500);
        }
        for (int k = 0; k < 4; ++k)
            fixed->setPrgpTimeRange(k, 5000 * k, 5000 * k + 5000);
        ASSERT_EQ(0, create->SaveToMtrlFile());
    }
    static void TearDownTestSuite()
    {
        // The engine is shut down before its output directory is deleted.
        NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
        delete s_Dir;
    }

protected:
    // Also called again by a test that runs several cases: each starts on a fresh copy.
    void SetUp() override
    {
        // A looped test calls SetUp again, so any previous frame is deactivated and released
        // before its files are replaced.
        TearDown();
        // Files left by the previous case are removed first, so each case starts from the bare
        // template.
        for (const QString& name : QDir(m_Dir.path()).entryList(QDir::Files))
            QFile::remove(m_Dir.filePath(name));
        const QString tmpl = s_Dir->filePath(QStringLiteral("tmpl"));
        for (const QString& name : QDir(tmpl).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(tmpl + QLatin1Char('/') + name, m_Dir.filePath(name)));
        const QString base = m_Dir.filePath(QStringLiteral("noise"));
        m_Info.reset(NmMtrlInfo::CreateMtrlInfo());
        m_Info->SetHistFileExt("hst");
        ASSERT_EQ(0, m_Info->LoadFromMtrlFile(base, QFile::encodeName(base).constData()));
        // The material length is fixed at 20000 ms, which the last paragraph's end and the refused
        // add at 20000 rely on.
        m_Info->GetMtrlInfoFixed()->setMtrlDurationMs(20000);
        m_Frame = std::make_unique<FPlayMtrlModiPrgp>();
        m_Frame->resize(1000, 500);
        m_Frame->SetMtrl(m_Info.get());
        // The frame is activated before the material is opened, and must start stopped.
        m_Frame->iActivate();
        ASSERT_EQ(0, m_Frame->iOpenMtrl());
        ASSERT_EQ(NmPlayMtrl::kPlayState_Stopped, m_Frame->PlayState());
    }
    void TearDown() override
    {
        if (m_Frame)
            m_Frame->iDeActivate();
        m_Frame.reset();
    }

    // The delimiters' times.
    std::vector<int> Dlmts()
    {
        // A delimiter is the end of every paragraph but the last: four paragraphs give {5000,
        // 10000, 15000}, one paragraph gives an empty list.
        std::vector<int> times;
        NmMtrlInfo::IMtrlInfoFixed* fixed = m_Info->GetMtrlInfoFixed();
        for (int k = 0; k + 1 < fixed->getPrgpCount(); ++k) {
            int b = 0, e = 0;
            fixed->getPrgpTimeRange(k, &b, &e);
            times.push_back(e);
        }
        return times;
    }

    // Each row is rendered as "begin-end" from columns 1 and 2, e.g. "0-5000".
    QStringList ListRows()
    {
        QStringList rows;
        QStandardItemModel* model = m_Frame->ModiPrgpInfo()->Model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->item(r, 1)->text() + QLatin1Char('-') + model->item(r, 2)->text();
        return rows;
    }

    // A proposal picked on the waveform.
    void Propose(int aMs)
    {
        // The display receives a new-delimiter proposal, is read back so the frame gets the
        // position as the display kept it, and the frame's handler is then called as the display's
        // signal would call it.
        SActvPrgpDlmt pos = {NmGlblDef::NmModiPrgp::kActvPrgpDlmt_New, 0, aMs};
        m_Frame->AudioDisplay()->SetActvDlmt(&pos);
        m_Frame->AudioDisplay()->GetActvDlmt(&pos);
        m_Frame->mAudioDisplay_sigDisplayActiveDlmtChanged(pos);
    }

    void Click(int aBttn) { m_Frame->PrgpBttns()->Bttn(aBttn)->click(); }

    static QTemporaryDir* s_Dir;
    static QString s_PlayedFile;
    QTemporaryDir m_Dir;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Info;
    std::unique_ptr<FPlayMtrlModiPrgp> m_Frame;
};

// Out-of-class definitions of the fixture's static members.
QTemporaryDir* PrgpFrame::s_Dir = nullptr;
QString PrgpFrame::s_PlayedFile;

// Steps of 500 ms on delimiter 0 (between 0 and 10000) and delimiter 2 (between 10000 and
// 20000): a step that would reach a neighbour is refused, so no paragraph becomes empty.
TEST_F(PrgpFrame, StepsStayStrictlyBetweenTheNeighbours)
{
    // Each case names the delimiter made active, the button, the click count and the expected
    // delimiters. Twelve decrements from 5000 would pass 0 but stop at 500, and ten decrements of
    // delimiter 1 from 10000 stop at 5500 instead of reaching 5000.
    const struct {
        int dlmt;
        int bttn;
        int clicks;
        std::vector<int> dlmts;
    } cases[] = {
        {0, kModiPrgpBttn_DlmtDecr, 3, {3500, 10000, 15000}},  {0, kModiPrgpBttn_DlmtDecr, 12, {500, 10000, 15000}},
        {0, kModiPrgpBttn_DlmtIncr, 12, {9500, 10000, 15000}}, {2, kModiPrgpBttn_DlmtIncr, 12, {5000, 10000, 19500}},
        {1, kModiPrgpBttn_DlmtDecr, 10, {5000, 5500, 15000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dlmt);
        // Each case runs on a fresh copy of the material and a new frame.
        SetUp();
        // Makes delimiter c.dlmt the active one, so the step buttons move it.
        m_Frame->aSeekToActvPos({NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist, c.dlmt, 0});
        QSignalSpy moved(m_Frame.get(), &FPlayMtrlModiPrgp::sigDlmtTimeChanged);
        for (int i = 0; i < c.clicks; ++i)
            Click(c.bttn);
        EXPECT_EQ(c.dlmts, Dlmts());
        // The list shows the delimiter in both rows it bounds.
        const int t = c.dlmts[size_t(c.dlmt)];
        EXPECT_EQ(QString::number(t), ListRows()[c.dlmt].section(QLatin1Char('-'), 1));
        EXPECT_EQ(QString::number(t), ListRows()[c.dlmt + 1].section(QLatin1Char('-'), 0, 0));
        EXPECT_EQ(t, m_Frame->ActvPrgpDlmt().mMs);
        EXPECT_GT(moved.count(), 0);
        TearDown();
    }
}

// A proposal becomes a delimiter only strictly inside the material and not on one that exists;
// deleting a delimiter merges its two paragraphs and leaves a plain position there.
TEST_F(PrgpFrame, AddOnlyInsideAndDeleteMerges)
{
    // 7300 falls inside and is inserted in order; 5000 already exists; 0 and 20000 are the
    // material's ends; 25000 lies past them.
    const struct {
        int ms;
        std::vector<int> dlmts;
    } cases[] = {
        {7300, {5000, 7300, 10000, 15000}}, {5000, {5000, 10000, 15000}},  {0, {5000, 10000, 15000}},
        {20000, {5000, 10000, 15000}},      {25000, {5000, 10000, 15000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        SetUp();
        QSignalSpy changed(m_Frame.get(), &FPlayMtrlModiPrgp::sigMtrlChangedModiPrgp);
        Propose(c.ms);
        Click(kModiPrgpBttn_AddDlmt);
        EXPECT_EQ(c.dlmts, Dlmts());
        // Only the accepted add, the one case with four delimiters, tells the page once.
        EXPECT_EQ(c.dlmts.size() == 4 ? 1 : 0, changed.count());
        TearDown();
    }

    SetUp();
    // Deleting delimiter 1 at 10000 joins paragraphs 5000-10000 and 10000-15000.
    m_Frame->aSeekToActvPos({NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist, 1, 0});
    EXPECT_TRUE(m_Frame->PrgpBttns()->Bttn(kModiPrgpBttn_DelDlmt)->isEnabled());
    Click(kModiPrgpBttn_DelDlmt);
    EXPECT_EQ((std::vector<int>{5000, 15000}), Dlmts());
    EXPECT_EQ(QStringList({"0-5000", "5000-15000", "15000-20000"}), ListRows());
    // The active position stays at 10000 but no longer names a delimiter, so Delete is disabled.
    EXPECT_EQ(NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, m_Frame->ActvPrgpDlmt().mType);
    EXPECT_EQ(10000, m_Frame->ActvPrgpDlmt().mMs);
    EXPECT_FALSE(m_Frame->PrgpBttns()->Bttn(kModiPrgpBttn_DelDlmt)->isEnabled());
}

// A merge of rows 1..3 in the list rebuilds it and tells the page.
TEST_F(PrgpFrame, MergeInTheList)
{
    QSignalSpy changed(m_Frame.get(), &FPlayMtrlModiPrgp::sigMtrlChangedModiPrgp);
    QItemSelectionModel* sel = m_Frame->ModiPrgpInfo()->PrgpView()->selectionModel();
    sel->clearSelection();
    // Whole rows 1, 2 and 3 are selected: 5000-10000, 10000-15000 and 15000-20000.
    for (int r : {1, 2, 3})
        sel->select(m_Frame->ModiPrgpInfo()->Model()->index(r, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_Frame->ModiPrgpInfo()->BttnMerge()->click();
    EXPECT_EQ(QStringList({"0-5000", "5000-20000"}), ListRows());
    EXPECT_EQ(1, changed.count());
}

// Automatic paragraphing replaces the paragraphs (after the warning, which No leaves alone)
// and one undo brings them back.
TEST_F(PrgpFrame, AutomaticParagraphingIsOneUndoStep)
{
    // No runs first, then Yes, on the same frame, so the Yes round starts from the untouched
    // paragraphs.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        bool dialogSeen = false;
        // Click returns only after the modal dialogs close, so a timer firing inside their event
        // loops answers the warning and starts the automatic dialog.
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            else if (auto* dialog = qobject_cast<FPlayMtrlModiPrgpAutoPrgp*>(modal)) {
                dialogSeen = true;
                dialog->mBttnStart_clicked();
            }
        });
        answer.start();
        Click(kModiPrgpBttn_AutoPrgp);
        answer.stop();
        EXPECT_EQ(yes, dialogSeen);
        // Ten dialogues are fewer than twice any paragraph size: one paragraph remains.
        EXPECT_EQ(yes ? std::vector<int>{} : (std::vector<int>{5000, 10000, 15000}), Dlmts());
    }
    // more starts true so the check proves Undo cleared it: one undo restores all three delimiters
    // and leaves nothing to undo, while the No round recorded nothing.
    bool more = true;
    int ms = 0;
    m_Info->GetMtrlInfoModify()->Undo(&more, &ms);
    EXPECT_FALSE(more);
    EXPECT_EQ((std::vector<int>{5000, 10000, 15000}), Dlmts());
}

// Around delimiter 1 (10 s): ]2[ plays 8..12 s. The disk driver's file holds what was played.
TEST_F(PrgpFrame, PlayButtonsPlayAroundTheDelimiter)
{
    // Delimiter 1, at 10000 ms, becomes the active one for the play buttons.
    m_Frame->aSeekToActvPos({NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist, 1, 0});
    QToolButton* stop = m_Frame->PrgpBttns()->Bttn(kModiPrgpBttn_Stop);
    QToolButton* pause = m_Frame->PrgpBttns()->Bttn(kModiPrgpBttn_Pause);
    // Stop and Pause are disabled while stopped and enabled once playback starts.
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(pause->isEnabled());
    Click(kModiPrgpBttn_Play2s);
    ASSERT_EQ(NmPlayMtrl::kPlayState_Playing, m_Frame->PlayState());
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_TRUE(pause->isEnabled());
    // Playback of the range stops by itself; the wait allows up to 15 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_Frame->PlayState() == NmPlayMtrl::kPlayState_Stopped; }, 15000));
    // The frame is released before the played file is read.
    m_Frame->iDeActivate();
    m_Frame.reset();

    const std::vector<int16_t> ref = ParlaTest::FfmpegS16(m_Dir.filePath(QStringLiteral("noise.ogg")));
    // Silent runs are dropped so the played audio begins at its first sound.
    const std::vector<int16_t> pcm = ParlaTest::DropSilentRuns(ParlaTest::ReadS16(s_PlayedFile), kChannels);
    // Counts played frames matching the decoded reference from 8 s onward.
    const size_t heard = ParlaTest::MatchingFrames(pcm, 0, ref, size_t(8 * kRate), kChannels);
    // A 4 s range is 176400 frames, accepted from 441 frames (10 ms) short to 17640 frames (0.4 s)
    // over.
    EXPECT_GE(heard, size_t(4 * kRate - kRate / 100));
    EXPECT_LE(heard, size_t(4 * kRate + kRate * 4 / 10));
}

} // namespace
