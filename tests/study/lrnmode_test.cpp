// The learning-mode frames driven as the main window drives them, on a material whose audio is
// spoken sentences at known times: the real audio engine writes what it plays through SDL's disk
// driver, compared with the ffmpeg command line's decode of the same ranges.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/app/DiffColor.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/setting/Setting.h"
#include "foundation/widgets/SoundVolume.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoCreate.h"
#include "study/lrnmode/LrnModeExtn.h"
#include "study/lrnmode/LrnModeListen.h"
#include "study/playbttn/PlayBttnBase.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playframe/PlayMtrlExtn.h"
#include "study/playframe/PlayMtrlListen.h"
#include "study/playframe/PlayState.h"
#include "study/script/DrawMtrlLrnDilg.h"
#include "study/script/DrawMtrlLrnTime.h"
#include "support/AudioFixtures.h"
#include "support/MsgBoxWatcher.h"
#include "support/PlayedPcm.h"
#include "support/Tools.h"

using namespace NmLrnMode;

namespace {

const int kRate = 44100;
const int kChannels = 2;
const int kSlotMs = 2500;
const int kLeadMs = 300;

const char* const kSentences[] = {"The cat sat.",   "It rained today.", "We went home.",
                                  "Birds can fly.", "Open the door.",   "Time to sleep."};
const int kDilgCount = 6;

// Six spoken dialogues, one every 2.5 s, in two paragraphs (0-2, 3-5), over faint noise so that
// nothing the engine plays is digital silence; the audio is Ogg Vorbis beside the material.
class CSpokenMtrl {
public:
    CSpokenMtrl()
    {
        const QString base = m_Dir.filePath(QStringLiteral("spoken"));
        m_Base8 = QFile::encodeName(base);
        QStringList pieces;
        for (int i = 0; i < kDilgCount; ++i) {
            const QString voice = m_Dir.filePath(QStringLiteral("v%1.wav").arg(i));
            const QString slot = m_Dir.filePath(QStringLiteral("slot%1.wav").arg(i));
            if (ParlaTest::RunTool("espeak-ng", {"-w", voice, QString::fromUtf8(kSentences[i])}).exitCode != 0)
                return;
            const double seconds = ParlaTest::RunTool("soxi", {"-D", voice}).out.trimmed().toDouble();
            const int lengthMs = std::min(int(seconds * 1000), kSlotMs - kLeadMs - 200);
            m_Dilgs.push_back({i * kSlotMs + kLeadMs, i * kSlotMs + kLeadMs + lengthMs});
            if (!ParlaTest::MakeWithSox(
                    slot, {voice, "-r", "44100", "-c", "2", "OUT", "pad", "0.3", "3", "trim", "0", "2.5"}))
                return;
            pieces << slot;
        }
        const QString speech = m_Dir.filePath(QStringLiteral("speech.wav"));
        const QString noise = m_Dir.filePath(QStringLiteral("noise.wav"));
        const QString track = m_Dir.filePath(QStringLiteral("track.wav"));
        m_Audio = base + QStringLiteral(".ogg");
        if (!ParlaTest::MakeWithSox(speech, QStringList(pieces) << "OUT") ||
            !ParlaTest::MakeWithSox(
                noise, {"-n", "-r", "44100", "-c", "2", "OUT", "synth", "15", "whitenoise", "vol", "0.02"}) ||
            !ParlaTest::MakeWithSox(track, {"-m", speech, noise, "-b", "16", "OUT", "trim", "0", "15"}) ||
            !ParlaTest::MakeWithFfmpeg(m_Audio, {"-v", "error", "-y", "-i", track, "-c:a", "libvorbis", "-q:a", "4"}))
            return;

        std::unique_ptr<NmMtrlInfo::IMtrlInfoCreate> create(NmMtrlInfo::CreateMtrlInfoCreate());
        if (create->CreateMtrl(base, m_Base8.constData(), 2, kDilgCount, QStringLiteral("ogg"), "hst", kDilgKind_Txt))
            return;
        NmMtrlInfo::IMtrlInfoCreateFixed* fixed = create->GetMtrlInfoCreateFixed();
        for (int i = 0; i < kDilgCount; ++i) {
            fixed->setDilgBeginMs(i, m_Dilgs[i].first);
            fixed->setDilgEndMs(i, m_Dilgs[i].second);
            fixed->setDilgOrigTxt(i, QString::fromUtf8(kSentences[i]));
            fixed->setDilgTranTxt(i, QStringLiteral("native %1").arg(i));
        }
        fixed->setPrgpTimeRange(0, 0, 3 * kSlotMs);
        fixed->setPrgpTimeRange(1, 3 * kSlotMs, 6 * kSlotMs);
        if (create->SaveToMtrlFile())
            return;
        m_Info.reset(NmMtrlInfo::CreateMtrlInfo());
        m_Info->SetHistFileExt("hst");
        m_Ok = Load() == 0;
        if (m_Ok)
            m_Info->GetMtrlInfoFixed()->setMtrlDurationMs(6 * kSlotMs);
    }

    int Load() { return m_Info->LoadFromMtrlFile(QFile::decodeName(m_Base8), m_Base8.constData()); }

    bool m_Ok = false;
    QTemporaryDir m_Dir;
    QByteArray m_Base8;
    QString m_Audio;
    std::vector<std::pair<int, int>> m_Dilgs;
    std::unique_ptr<NmMtrlInfo::IMtrlInfo> m_Info;
};

class LrnMode : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        ParlaTest::EnsureGuiApp();
        g_HotKeyTable.Init();
        InitDiffColors(6);
        s_Played = new QTemporaryDir();
        s_PlayedFile = s_Played->filePath(QStringLiteral("played.raw"));
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", QFile::encodeName(s_PlayedFile).constData(), 1);
        ASSERT_EQ(NmDll::NmAudioDll::CAudioDllWrapper::Initialize(PARLA_PROGRAM_DIR "AuralDeck.so"), 0);
    }
    static void TearDownTestSuite()
    {
        NmDll::NmAudioDll::CAudioDllWrapper::Uninitialize();
        delete s_Played;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Mtrl.m_Ok) << "fixture material (espeak-ng, sox, ffmpeg)";
        m_Setting.reset(NmSetting::CreateSetting());
        m_Setting->LoadFromSettingFile("/nonexistent/setting.xml");
        auto* listen = m_Setting->GetListen()->GetPlayCtrl();
        listen->SetCmpRltn(NmSetting::kCmpRltn_GE);
        listen->SetCmpNum(0);
        listen->SetRepeatTimes(1);
        listen->SetIntervalBtwnDilgs(0);
        listen->SetNxtDlgOper(NmSetting::kNxtDlgOper_NxtDilg);
        listen->SetPrgpMode(false);
        listen->SetPrgpRepeatTimes(1);
        listen->SetPrgpEndOper(NmSetting::kPrgpEndOper_Nxt);
        listen->SetMtrlEnd(NmSetting::kMtrlEnd_Stop);
        m_Setting->GetListen()->GetDrawDilg()->SetShowTarget(true);
        m_Setting->GetListen()->GetDrawDilg()->SetShowNative(true);
    }

    // What the main window does after constructing a frame.
    template <class T>
    std::unique_ptr<T> NewFrame()
    {
        auto frame = std::make_unique<T>();
        ILrnModeFrame* intf = qobject_cast<ILrnModeFrame*>(frame.get());
        EXPECT_EQ(intf, static_cast<ILrnModeFrame*>(frame.get()));
        intf->SetMtrl(m_Mtrl.m_Info.get());
        intf->SetSetting(m_Setting.get());
        frame->resize(1000, 700);
        return frame;
    }

    static bool Key(ILrnModeFrame* aFrame, int aQtKey, Qt::KeyboardModifiers aMods = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, aQtKey, aMods);
        return aFrame->KeyPress(&event);
    }

    CSpokenMtrl m_Mtrl;
    std::unique_ptr<NmSetting::ISetting> m_Setting;
    static QTemporaryDir* s_Played;
    static QString s_PlayedFile;
};

QTemporaryDir* LrnMode::s_Played = nullptr;
QString LrnMode::s_PlayedFile;

// Where each dialogue of the frame's material shows: the script's current dialogue and the strip.
struct SShown {
    int mPlay, mScript, mThumb;
    bool operator==(const SShown& o) const { return mPlay == o.mPlay && mScript == o.mScript && mThumb == o.mThumb; }
};
std::ostream& operator<<(std::ostream& os, const SShown& s)
{
    return os << "{play " << s.mPlay << ", script " << s.mScript << ", strip " << s.mThumb << "}";
}
SShown Shown(TLrnModeListen& aFrame)
{
    return {aFrame.GetPlayMtrl()->GetCurPos(), aFrame.GetDrawMtrl()->CurDilg(),
            aFrame.GetPlayMtrl()->GetThumbnail()->CurPos()};
}

TEST_F(LrnMode, ListenKeysPlayExactlyTheRangesOfTheScopeAndTheHistoryKeepsTheSession)
{
    auto frame = NewFrame<TLrnModeListen>();
    ILrnModeFrame* f = frame.get();
    EXPECT_EQ(f->GetCurTimeMs(), 0) << "nothing built, nothing open";
    EXPECT_EQ(f->OpenMtrl(), -1) << "not built yet";
    ASSERT_EQ(f->Activate(), 0) << "the material is loaded: the frame opens it itself";
    frame->show();
    EXPECT_TRUE(frame->GetToolPanel()->isEnabled());
    EXPECT_TRUE(frame->GetCheckShowOrig()->isChecked());
    EXPECT_TRUE(frame->GetCheckShowTran()->isChecked());
    EXPECT_EQ(Shown(*frame), (SShown{0, 0, 0}));
    EXPECT_EQ(f->GetCurTimeMs(), (m_Mtrl.m_Dilgs[0].first + m_Mtrl.m_Dilgs[0].second) / 2);

    // While stopped the keys only move; difficulty keys mark the dialogue where it stands.
    struct SStep {
        int mKey;
        Qt::KeyboardModifiers mMods;
        SShown mAfter;
    };
    const SStep steps[] = {
        {Qt::Key_Right, Qt::NoModifier, {1, 1, 1}}, {Qt::Key_Up, Qt::NoModifier, {1, 1, 1}},
        {Qt::Key_Right, Qt::NoModifier, {2, 2, 2}}, {Qt::Key_Right, Qt::NoModifier, {3, 3, 3}},
        {Qt::Key_Up, Qt::NoModifier, {3, 3, 3}},    {Qt::Key_Right, Qt::NoModifier, {4, 4, 4}},
        {Qt::Key_Right, Qt::NoModifier, {5, 5, 5}}, {Qt::Key_Up, Qt::NoModifier, {5, 5, 5}},
        {Qt::Key_Up, Qt::NoModifier, {5, 5, 5}},    {Qt::Key_Up, Qt::NoModifier, {5, 5, 5}},
        {Qt::Key_Down, Qt::NoModifier, {5, 5, 5}},
    };
    for (const SStep& step : steps) {
        EXPECT_TRUE(Key(f, step.mKey, step.mMods)) << step.mKey;
        EXPECT_EQ(Shown(*frame), step.mAfter) << step.mKey;
    }
    NmMtrlInfo::IMtrlInfoHist* hist = m_Mtrl.m_Info->GetMtrlInfoHist();
    EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, 1), 1);
    EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, 5), 2);
    EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, 2), 0);
    EXPECT_FALSE(Key(f, Qt::Key_Escape)) << "nobody's key goes back to the window";
    EXPECT_EQ(frame->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Stopped);

    // Only dialogues marked 1 or more, each played twice; back to the previous paragraph's first.
    m_Setting->GetListen()->GetPlayCtrl()->SetCmpNum(1);
    m_Setting->GetListen()->GetPlayCtrl()->SetRepeatTimes(2);
    m_Setting->GetListen()->GetPlayCtrl()->SetPrgpMode(true);
    EXPECT_TRUE(Key(f, Qt::Key_Left, Qt::ControlModifier));
    EXPECT_EQ(Shown(*frame), (SShown{1, 1, 1}));
    QSignalSpy shownDilgs(frame->GetPlayMtrl(), &NmPlayMtrl::FPlayMtrlDilgBase::sigPlayDilgIndx);
    EXPECT_TRUE(Key(f, Qt::Key_X));
    EXPECT_EQ(frame->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Playing);
    // The end of the material asks whether to start again: no.
    const QList<ParlaTest::SeenMsgBox> boxes = ParlaTest::WatchMsgBoxes(
        [&] {
            (void)QTest::qWaitFor(
                [&] { return frame->GetPlayMtrl()->GetPlayState() != NmPlayMtrl::kPlayState_Playing; }, 60000);
        },
        [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("&No"); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Reach the end. Play from the beginning?"));
    ASSERT_EQ(frame->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Stopped);
    std::vector<int> followed;
    for (const QList<QVariant>& args : shownDilgs)
        followed.push_back(args[0].toInt());
    EXPECT_EQ(followed, (std::vector<int>{3, 5, 1})) << "the script and strip followed; the end went back to the first";
    EXPECT_EQ(Shown(*frame), (SShown{1, 1, 1}));

    // A click in the script's number column while stopped moves there.
    emit frame->GetDrawMtrl()->sigSynchSeek(3);
    EXPECT_EQ(frame->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Playing);
    QTest::qWait(400);
    f->CtrlStop();
    EXPECT_EQ(frame->GetDrawMtrl()->CurDilg(), 3);

    EXPECT_EQ(f->CloseMtrl(), 0) << "stops, stores the position and saves";
    EXPECT_FALSE(frame->GetToolPanel()->isEnabled());
    const int lastDilg = frame->GetPlayMtrl()->GetCurPos();
    EXPECT_EQ(f->DeActivate(), 0);

    // Closing the audio closed the device: the disk file holds everything played, in order.
    const std::vector<int16_t> ref = ParlaTest::FfmpegS16(m_Mtrl.m_Audio);
    ASSERT_GE(ref.size(), size_t(14 * kRate * kChannels));
    const std::vector<int16_t> pcm = ParlaTest::DropSilentRuns(ParlaTest::ReadS16(s_PlayedFile), kChannels);
    const std::vector<int> expected = {1, 1, 3, 3, 5, 5, 3};
    size_t at = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto range = m_Mtrl.m_Dilgs[size_t(expected[i])];
        const size_t begin = size_t(int64_t(range.first) * kRate / 1000);
        const size_t length = size_t(int64_t(range.second - range.first) * kRate / 1000);
        const size_t heard = ParlaTest::MatchingFrames(pcm, at, ref, begin, kChannels);
        // The last pass may be cut by the stop: only its begin must be right.
        if (i + 1 < expected.size()) {
            EXPECT_GE(heard, length - size_t(kRate / 100)) << "pass " << i << " heard dialogue " << expected[i];
            EXPECT_LE(heard, length + size_t(0.4 * kRate)) << "pass " << i;
        } else {
            EXPECT_GT(heard, size_t(kRate / 20)) << "the click played dialogue 3";
        }
        at += heard;
    }
    EXPECT_EQ(at, pcm.size() / kChannels) << "nothing else was played";

    // The history on disk: marks, this mode's last position and the studied time.
    ASSERT_EQ(m_Mtrl.Load(), 0);
    hist = m_Mtrl.m_Info->GetMtrlInfoHist();
    EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, 1), 1);
    EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, 3), 1);
    EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, 5), 2);
    int pos = -1;
    hist->getLrnModeLastPos(kLrnMode_Listen, &pos);
    EXPECT_EQ(pos, lastDilg);
    EXPECT_GE(hist->getLrnModeTotalDur(kLrnMode_Listen), 4) << "about 7 s were played";
}

// Extensive listening in paragraph mode goes on to the next paragraph at each paragraph's end: the
// audio runs on without a sample of the next paragraph played twice (the range ends at its last
// sample, not when a poll notices it has passed). At the material's end "Yes" plays it again from
// the beginning.
TEST_F(LrnMode, ExtnParagraphEndsAreExactAndYesPlaysTheMaterialAgain)
{
    auto* ctrl = m_Setting->GetExtn()->GetPlayCtrl();
    ctrl->SetPrgpMode(true);
    ctrl->SetPrgpRepeatTimes(1);
    ctrl->SetPrgpEndOper(NmSetting::kPrgpEndOper_Nxt);
    ctrl->SetMtrlEnd(NmSetting::kMtrlEnd_Dilg);
    auto frame = NewFrame<TLrnModeExtn>();
    ILrnModeFrame* f = frame.get();
    ASSERT_EQ(f->Activate(), 0);
    frame->show();
    ASSERT_TRUE(Key(f, Qt::Key_X));
    ASSERT_EQ(frame->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Playing);
    const QList<ParlaTest::SeenMsgBox> boxes = ParlaTest::WatchMsgBoxes(
        [&] {
            // Both paragraphs, then the question; then half a second of the new start.
            (void)QTest::qWaitFor([&] { return f->GetCurTimeMs() > 14000; }, 30000);
            (void)QTest::qWaitFor([&] { return f->GetCurTimeMs() > 300 && f->GetCurTimeMs() < 5000; }, 10000);
        },
        [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("&Yes"); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Reach the end. Play from the beginning?"));
    EXPECT_EQ(frame->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Playing);
    f->CtrlStop();
    EXPECT_EQ(f->CloseMtrl(), 0);
    EXPECT_EQ(f->DeActivate(), 0);

    const std::vector<int16_t> ref = ParlaTest::FfmpegS16(m_Mtrl.m_Audio);
    const std::vector<int16_t> pcm = ParlaTest::DropSilentRuns(ParlaTest::ReadS16(s_PlayedFile), kChannels);
    const size_t material = ref.size() / kChannels;
    ASSERT_GE(material, size_t(14 * kRate));
    // The whole material in one piece: the second paragraph starts where the first ended.
    const size_t whole = ParlaTest::MatchingFrames(pcm, 0, ref, 0, kChannels);
    EXPECT_GE(whole, material - size_t(kRate / 200)) << "stopped or jumped at " << whole * 1000 / kRate << " ms";
    // Then the beginning again, and nothing else.
    const size_t again = ParlaTest::MatchingFrames(pcm, whole, ref, 0, kChannels);
    EXPECT_GT(again, size_t(kRate / 5));
    EXPECT_EQ(whole + again, pcm.size() / kChannels) << "nothing else was played";
}

// What the material's end does besides stopping, heard through the disk driver: a step of the
// learner past the last dialogue restarts at once with "Single" and "Lib" and asks with "Dilg";
// playback running into the end always asks, and "Yes" plays again from the very beginning, in
// both modes. Each case hears the last piece (cut by the step, or whole), then the beginning.
TEST_F(LrnMode, TheMaterialsEndRestartsAsSetOrOnYes)
{
    struct SCase {
        const char* mName;
        bool mExtn;
        NmSetting::EnMtrlEnd mEnd;
        bool mByStep;
        bool mAsks;
    } const cases[] = {
        {"listen, Dilg, step", false, NmSetting::kMtrlEnd_Dilg, true, true},
        {"listen, Single, step", false, NmSetting::kMtrlEnd_Single, true, false},
        {"listen, Lib, step", false, NmSetting::kMtrlEnd_Lib, true, false},
        {"listen, Single, played to the end", false, NmSetting::kMtrlEnd_Single, false, true},
        {"extensive, Lib, played to the end", true, NmSetting::kMtrlEnd_Lib, false, true},
    };
    const std::vector<int16_t> ref = ParlaTest::FfmpegS16(m_Mtrl.m_Audio);
    ASSERT_GE(ref.size(), size_t(14 * kRate * kChannels));
    const int kExtnFromMs = 13500;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mName);
        m_Setting->GetListen()->GetPlayCtrl()->SetMtrlEnd(c.mEnd);
        m_Setting->GetExtn()->GetPlayCtrl()->SetMtrlEnd(c.mEnd);
        m_Setting->GetExtn()->GetPlayCtrl()->SetPrgpMode(false);
        std::unique_ptr<QWidget> frame;
        if (c.mExtn)
            frame = NewFrame<TLrnModeExtn>();
        else
            frame = NewFrame<TLrnModeListen>();
        ILrnModeFrame* f = qobject_cast<ILrnModeFrame*>(frame.get());
        ASSERT_EQ(f->Activate(), 0);
        // The play frame is built by the first activation.
        NmPlayMtrl::IPlayMtrlBase* play = nullptr;
        if (c.mExtn)
            play = static_cast<TLrnModeExtn*>(frame.get())->GetPlayMtrl();
        else
            play = static_cast<TLrnModeListen*>(frame.get())->GetPlayMtrl();
        frame->show();
        const auto last = m_Mtrl.m_Dilgs[kDilgCount - 1];
        ASSERT_EQ(play->SeekTo(c.mExtn ? kExtnFromMs : kDilgCount - 1, true), 0);
        ASSERT_EQ(play->GetPlayState(), NmPlayMtrl::kPlayState_Playing);
        const QList<ParlaTest::SeenMsgBox> boxes = ParlaTest::WatchMsgBoxes(
            [&] {
                if (c.mByStep) {
                    QTest::qWait(400);
                    EXPECT_TRUE(Key(f, Qt::Key_Right));
                }
                // The beginning plays again: the first dialogue, or the first seconds.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        return play->GetPlayState() == NmPlayMtrl::kPlayState_Playing &&
                               (c.mExtn ? f->GetCurTimeMs() < kExtnFromMs : play->GetCurPos() == 0);
                    },
                    10000));
                QTest::qWait(600);
            },
            [](const ParlaTest::SeenMsgBox&) { return QStringLiteral("&Yes"); });
        ASSERT_EQ(boxes.size(), c.mAsks ? 1 : 0);
        if (c.mAsks) {
            EXPECT_EQ(boxes[0].text, QStringLiteral("Reach the end. Play from the beginning?"));
        }
        EXPECT_EQ(play->GetPlayState(), NmPlayMtrl::kPlayState_Playing);
        f->CtrlStop();
        EXPECT_EQ(f->CloseMtrl(), 0);
        EXPECT_EQ(f->DeActivate(), 0);
        frame.reset();

        const std::vector<int16_t> pcm = ParlaTest::DropSilentRuns(ParlaTest::ReadS16(s_PlayedFile), kChannels);
        size_t fromFrame = size_t(int64_t(c.mExtn ? kExtnFromMs : last.first) * kRate / 1000);
        if (c.mExtn) {
            // A free seek may start a few milliseconds early; what matters here is where it ends.
            for (size_t at = fromFrame - kRate / 20; at < fromFrame + kRate / 20; ++at) {
                if (ParlaTest::MatchingFrames(pcm, 0, ref, at, kChannels) > size_t(kRate / 10)) {
                    fromFrame = at;
                    break;
                }
            }
        }
        const size_t endFrame = size_t(int64_t(c.mExtn ? 6 * kSlotMs : last.second) * kRate / 1000);
        const size_t toEnd = endFrame - fromFrame;
        const size_t heard = ParlaTest::MatchingFrames(pcm, 0, ref, fromFrame, kChannels);
        if (c.mByStep) {
            EXPECT_GT(heard, size_t(kRate / 5)) << "the last dialogue played until the step";
            EXPECT_LT(heard, toEnd);
        } else {
            // After a free seek the extensive player runs about 10 ms early throughout.
            const size_t slack = size_t(c.mExtn ? kRate * 15 / 1000 : kRate / 100);
            EXPECT_GE(heard, toEnd - slack) << "played to the end: " << heard * 1000 / kRate << " ms";
            EXPECT_LE(heard, toEnd + size_t(0.4 * kRate));
        }
        const size_t startFrame = c.mExtn ? 0 : size_t(int64_t(m_Mtrl.m_Dilgs[0].first) * kRate / 1000);
        const size_t again = ParlaTest::MatchingFrames(pcm, heard, ref, startFrame, kChannels);
        EXPECT_GT(again, size_t(kRate / 4)) << "then the beginning";
        EXPECT_EQ(heard + again, pcm.size() / kChannels) << "nothing else was played";
    }
}

// At a device pixel ratio of 2 on a 1280x720 screen a mode frame gets about 640x300 logical
// pixels: every control of the tool panel can still be reached, scrolled into view if need be,
// and is then wholly shown.
TEST_F(LrnMode, EveryToolPanelControlIsReachableOnASmallScreen)
{
    auto listen = NewFrame<TLrnModeListen>();
    auto extn = NewFrame<TLrnModeExtn>();
    for (QWidget* frame : {static_cast<QWidget*>(listen.get()), static_cast<QWidget*>(extn.get())}) {
        ILrnModeFrame* f = qobject_cast<ILrnModeFrame*>(frame);
        ASSERT_EQ(f->Activate(), 0);
        frame->resize(640, 300);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        QTest::qWait(20);
        ASSERT_EQ(frame->size(), QSize(640, 300)) << "the frame takes what the screen leaves it";
        QFrame* panel = frame == listen.get() ? listen->GetToolPanel() : extn->GetToolPanel();
        const QList<QAbstractButton*> controls = panel->findChildren<QAbstractButton*>();
        ASSERT_FALSE(controls.isEmpty());
        for (QAbstractButton* control : controls) {
            if (!control->isVisibleTo(panel))
                continue;
            for (QWidget* w = control->parentWidget(); w != nullptr; w = w->parentWidget()) {
                if (auto* scroll = qobject_cast<QScrollArea*>(w))
                    scroll->ensureWidgetVisible(control, 0, 0);
            }
            // The scroll areas follow their content's layout through posted events, which a slow
            // (instrumented) build may not have run yet.
            (void)QTest::qWaitFor(
                [control] { return control->visibleRegion().boundingRect().size() == control->size(); }, 2000);
            const QRect shown = control->visibleRegion().boundingRect();
            EXPECT_EQ(shown.size(), control->size()) << control->text().toStdString() << " is cut or hidden";
            EXPECT_TRUE(frame->rect().contains(QRect(control->mapTo(frame, QPoint(0, 0)), control->size())))
                << control->text().toStdString();
        }
        EXPECT_EQ(f->DeActivate(), 0);
        frame->hide();
    }
}

// The play row at the widths a mode frame gets: a large window, and the explorer open on a
// 1920x1080 screen at a device pixel ratio of 2 (960 logical pixels less the explorer), down to
// the narrowest the frame lays its content out at (a narrower frame scrolls it). The buttons and
// the volume stay wholly inside the frame, and the strip keeps a width a click can aim in: in the
// row while it fits there, in a row of its own below the buttons otherwise.
TEST_F(LrnMode, ThePlayRowKeepsEveryControlAndAUsableStripWhenNarrow)
{
    auto listen = NewFrame<TLrnModeListen>();
    auto extn = NewFrame<TLrnModeExtn>();
    // The play frames are built by the first activation.
    ASSERT_EQ(static_cast<ILrnModeFrame*>(listen.get())->Activate(), 0);
    ASSERT_EQ(static_cast<ILrnModeFrame*>(extn.get())->Activate(), 0);
    struct SFrame {
        QWidget* frame;
        NmPlayMtrl::FPlayMtrlBase* play;
        QWidget* strip;
    } const frames[] = {
        {listen.get(), listen->GetPlayMtrl(), listen->GetPlayMtrl()->GetThumbnail()},
        {extn.get(), extn->GetPlayMtrl(), extn->GetPlayMtrl()->GetThumbnail()},
    };
    for (const SFrame& s : frames) {
        ILrnModeFrame* f = qobject_cast<ILrnModeFrame*>(s.frame);
        s.frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.frame));
        auto* content = s.frame->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(content, nullptr);
        for (const int width : {1200, 900, 720, content->widget()->minimumSizeHint().width()}) {
            SCOPED_TRACE(width);
            s.frame->resize(width, 360);
            QApplication::processEvents();
            const QRect frameRect = s.frame->rect();
            EXPECT_EQ(frameRect.width(), width) << "the frame would not shrink to the screen";
            auto inFrame = [&](QWidget* aWidget) {
                return QRect(aWidget->mapTo(s.frame, QPoint(0, 0)), aWidget->size());
            };
            const QRect bar = inFrame(s.play->GetPlayBttn());
            const QRect volume = inFrame(s.play->GetSoundVolume());
            const QRect strip = inFrame(s.strip);
            EXPECT_TRUE(frameRect.contains(bar)) << "buttons";
            EXPECT_TRUE(frameRect.contains(volume)) << "volume";
            EXPECT_TRUE(frameRect.contains(strip)) << "strip";
            EXPECT_GE(strip.width(), std::min(240, width - 8));
            EXPECT_GE(strip.height(), 16);
            EXPECT_FALSE(strip.intersects(bar) || strip.intersects(volume)) << "the strip lies over a control";
            EXPECT_GE(bar.width(), s.play->GetPlayBttn()->minimumSizeHint().width()) << "buttons squeezed";
            // A separator line stands between two things, never at the end of a row.
            auto somethingRightOf = [&](QWidget* aLine) {
                const QRect at = inFrame(aLine);
                for (QWidget* w : s.play->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    const QRect r = inFrame(w);
                    if (w != aLine && w->isVisibleTo(s.play) && r.left() > at.right() && r.top() < at.bottom() &&
                        r.bottom() > at.top())
                        return true;
                }
                return false;
            };
            for (QFrame* line : s.play->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (line->frameShape() == QFrame::VLine && line->isVisibleTo(s.play)) {
                    EXPECT_TRUE(somethingRightOf(line)) << "a line ends the row at x " << inFrame(line).x();
                }
            }
        }
        EXPECT_EQ(f->DeActivate(), 0);
        s.frame->hide();
    }
}

TEST_F(LrnMode, DifficultyStepsStayInsideTheLevels)
{
    auto frame = NewFrame<TLrnModeListen>();
    ILrnModeFrame* f = frame.get();
    ASSERT_EQ(f->Activate(), 0);
    NmMtrlInfo::IMtrlInfoHist* hist = m_Mtrl.m_Info->GetMtrlInfoHist();
    struct SCase {
        int mStored;
        int mKey;
        int mAfter;
    } const cases[] = {
        {5, Qt::Key_Up, 5}, {255, Qt::Key_Up, 5}, {0, Qt::Key_Down, 0}, {3, Qt::Key_Down, 2}, {0, Qt::Key_Up, 1},
    };
    for (const SCase& c : cases) {
        hist->setDilgMark(kDilgMark_Ls, 0, c.mStored);
        EXPECT_TRUE(Key(f, c.mKey));
        EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, 0), c.mAfter) << c.mStored;
    }
    // The buttons do the same.
    hist->setDilgMark(kDilgMark_Ls, 0, 2);
    frame->findChild<QWidget*>()->setFocus();
    for (QAbstractButton* b : frame->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("Diff-"))
            b->click();
    EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, 0), 1);
    f->DeActivate();
}

TEST_F(LrnMode, WithoutMaterialTheFrameBuildsAndStaysInert)
{
    m_Mtrl.m_Info->CloseMtrl();
    auto listen = NewFrame<TLrnModeListen>();
    auto extn = NewFrame<TLrnModeExtn>();
    for (ILrnModeFrame* f : {static_cast<ILrnModeFrame*>(listen.get()), static_cast<ILrnModeFrame*>(extn.get())}) {
        EXPECT_FALSE(Key(f, Qt::Key_X)) << "not built: no key is taken";
        EXPECT_EQ(f->Activate(), 0);
        EXPECT_EQ(f->OpenMtrl(), -1);
        EXPECT_EQ(f->CloseMtrl(), -1);
        EXPECT_EQ(f->GetCurTimeMs(), 0);
        EXPECT_EQ(f->CtrlStop(), 0);
        EXPECT_TRUE(Key(f, Qt::Key_X)) << "a play key is the play frame's even when it does nothing";
        EXPECT_FALSE(Key(f, Qt::Key_Escape));
    }
    EXPECT_FALSE(listen->GetToolPanel()->isEnabled());
    EXPECT_FALSE(extn->GetToolPanel()->isEnabled());
    EXPECT_EQ(listen->GetBttnExportMp3()->geometry(), QRect(10, 400, 75, 26));
    // A script click with no audio open does nothing.
    emit listen->GetDrawMtrl()->sigSynchSeek(2);
    EXPECT_EQ(listen->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_NoMtrl);
}

TEST_F(LrnMode, SwitchingModesRestoresEachModesOwnPosition)
{
    auto listen = NewFrame<TLrnModeListen>();
    auto extn = NewFrame<TLrnModeExtn>();
    ILrnModeFrame* l = listen.get();
    ILrnModeFrame* e = extn.get();

    ASSERT_EQ(l->Activate(), 0);
    EXPECT_TRUE(Key(l, Qt::Key_Right));
    EXPECT_TRUE(Key(l, Qt::Key_Right));
    EXPECT_TRUE(Key(l, Qt::Key_Right));
    EXPECT_EQ(listen->GetPlayMtrl()->GetCurPos(), 3);
    const int listenMs = l->GetCurTimeMs();
    EXPECT_EQ(listenMs, (m_Mtrl.m_Dilgs[3].first + m_Mtrl.m_Dilgs[3].second) / 2);
    EXPECT_EQ(l->DeActivate(), 0);

    ASSERT_EQ(e->Activate(), 0);
    EXPECT_TRUE(extn->GetToolPanel()->isEnabled());
    EXPECT_EQ(e->GetCurTimeMs(), 0) << "extensive listening has its own position";
    // A click on dialogue 4 in the script seeks there and plays.
    emit extn->GetDrawMtrl()->sigSynchSeek(4);
    EXPECT_EQ(extn->GetPlayMtrl()->GetPlayState(), NmPlayMtrl::kPlayState_Playing);
    EXPECT_EQ(extn->GetDrawMtrl()->CurDilg(), 4);
    e->CtrlStop();
    const int extnMs = e->GetCurTimeMs();
    EXPECT_GE(extnMs, m_Mtrl.m_Dilgs[4].first);
    EXPECT_EQ(e->DeActivate(), 0);

    ASSERT_EQ(l->Activate(), 0);
    EXPECT_EQ(listen->GetPlayMtrl()->GetCurPos(), 3);
    EXPECT_EQ(listen->GetDrawMtrl()->CurDilg(), 3);
    EXPECT_EQ(l->DeActivate(), 0);
    ASSERT_EQ(e->Activate(), 0);
    EXPECT_EQ(e->GetCurTimeMs(), extnMs);
    EXPECT_EQ(e->DeActivate(), 0);
}

TEST_F(LrnMode, ShowBoxesWriteTheModesDrawSetting)
{
    auto extn = NewFrame<TLrnModeExtn>();
    ILrnModeFrame* e = extn.get();
    m_Setting->GetExtn()->GetDrawDilg()->SetShowTarget(true);
    m_Setting->GetExtn()->GetDrawDilg()->SetShowNative(false);
    ASSERT_EQ(e->Activate(), 0);
    EXPECT_TRUE(extn->GetCheckShowOrig()->isChecked());
    EXPECT_FALSE(extn->GetCheckShowTran()->isChecked());
    extn->GetCheckShowTran()->click();
    EXPECT_TRUE(m_Setting->GetExtn()->GetDrawDilg()->GetShowNative());
    EXPECT_TRUE(extn->GetDrawMtrl()->ShowNative());
    extn->GetCheckShowOrig()->click();
    EXPECT_FALSE(m_Setting->GetExtn()->GetDrawDilg()->GetShowTarget());
    EXPECT_FALSE(m_Setting->GetListen()->GetDrawDilg()->GetShowTarget() == false) << "the other mode's setting stays";
    e->DeActivate();
}

} // namespace
