// The two waveform editors and their composites as offscreen widgets of fixed size on a small
// material without audio: drags, sweeps and clicks sent as mouse events, what they write into
// the material (and how they undo), the zoom formula, and the scrolling through ruler and strip.
#include "foundation/widgets/ZorSlider.h"
#include "modify/waveedit/DisplayAudioModiDilg.h"
#include "modify/waveedit/DisplayAudioModiPrgp.h"
#include "modify/waveedit/DisplayAudioZoom.h"
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "modify/waveedit/DrawAudioModiPrgp.h"
#include "modify/waveform/AudioTimeScale.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "modify/thumbnail/ThumbnailModiDilg.h"
#include "support/MsgBoxWatcher.h"
#include "support/ThumbMtrl.h"
#include "support/WaveDragSteps.h"

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace NmGlblDef::NmModiDilg;
using namespace NmGlblDef::NmModiPrgp;
using NmDisplayAudio::NmDilg::FDrawAudioModiDilg;
using NmDisplayAudio::NmPrgp::FDrawAudioModiPrgp;

namespace {

const int kDurationMs = 10000;

void Mouse(QWidget* aWidget, QEvent::Type aType, int aX, Qt::MouseButton aButton = Qt::LeftButton)
{
    const Qt::MouseButtons held = aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(aButton);
    QMouseEvent e(aType, QPointF(aX + 0.5, 20), QPointF(aX + 0.5, 20),
                  aType == QEvent::MouseMove ? Qt::NoButton : aButton, aType == QEvent::MouseMove ? held : held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(aWidget, &e);
}

void Drag(QWidget* aWidget, int aFrom, std::initializer_list<int> aMoves, int aTo)
{
    Mouse(aWidget, QEvent::MouseButtonPress, aFrom);
    for (int x : aMoves)
        Mouse(aWidget, QEvent::MouseMove, x);
    Mouse(aWidget, QEvent::MouseButtonRelease, aTo);
}

// Dialogues 0: 1000..2000, 1: 2500..3000, 2: 5000..6000; delimiters at 4000 and 7000.
class Editors : public ::testing::Test {
protected:
    void SetUp() override
    {
        ParlaTest::EnsureGuiApp();
        m_pMtrl = std::make_unique<ParlaTest::CLoadedMtrl>(
            ParlaTest::ThumbFixture({{1000, 2000}, {2500, 3000}, {5000, 6000}}, {4000, 7000}, kDurationMs),
            kDurationMs);
        ASSERT_TRUE(m_pMtrl->Loaded());
    }
    NmMtrlInfo::IMtrlInfo* Info() { return m_pMtrl->Info(); }
    NmMtrlInfo::IMtrlInfoFixed* Fixed() { return Info()->GetMtrlInfoFixed(); }
    NmMtrlInfo::IMtrlInfoModify* Modify() { return Info()->GetMtrlInfoModify(); }

    // A dialogue editor 400 x 100 at 10 ms per pixel showing 0..4000.
    std::unique_ptr<FDrawAudioModiDilg> DilgEditor()
    {
        auto e = std::make_unique<FDrawAudioModiDilg>();
        e->resize(400, 100);
        e->SetMtrl(Info(), Modify(), Fixed());
        e->OpenMtrl();
        e->show();
        e->SetMsPerPixel(10);
        e->ScrollTo(0);
        return e;
    }
    std::unique_ptr<FDrawAudioModiPrgp> PrgpEditor()
    {
        auto e = std::make_unique<FDrawAudioModiPrgp>();
        e->SeedPlacement(7);
        e->resize(400, 100);
        e->SetMtrl(Info(), Modify(), Fixed());
        const int start = 0;
        e->OpenMtrl(&start);
        e->show();
        e->SetMsPerPixel(10);
        return e;
    }

    std::unique_ptr<ParlaTest::CLoadedMtrl> m_pMtrl;
};

TEST_F(Editors, EdgeDragsWriteEveryStepAndUndoAsOne)
{
    auto editor = DilgEditor();
    ASSERT_EQ(editor->BeginMs(), 0);
    QSignalSpy times(editor.get(), &FDrawAudioModiDilg::sigDrawDilgTimeChanged);

    struct SCase {
        const char* mName;
        int mDilg, mFrom;
        std::vector<int> mMoves;
        int mBegin, mEnd; // after the drag
    };
    const SCase cases[] = {
        {"begin edge right", 0, 100, {110, 120}, 1200, 2000},
        // Past its end: the dialogue runs from its old end to the pointer.
        {"begin edge across the end", 0, 100, {150, 210, 230}, 2000, 2300},
        {"end edge left", 1, 300, {290}, 2500, 2900},
        // Wherever the grabbed pointer goes, the times stay inside the material.
        {"begin edge before the material", 0, 100, {-300, -5000}, 0, 2000},
        {"end edge past the material", 1, 300, {5000, 100000}, 2500, kDurationMs},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const int oldBegin = Fixed()->getDilgBeginMs(c.mDilg), oldEnd = Fixed()->getDilgEndMs(c.mDilg);
        times.clear();
        Mouse(editor.get(), QEvent::MouseButtonPress, c.mFrom);
        int last = c.mFrom;
        for (int x : c.mMoves) {
            Mouse(editor.get(), QEvent::MouseMove, x);
            last = x;
        }
        Mouse(editor.get(), QEvent::MouseButtonRelease, last);
        EXPECT_EQ(Fixed()->getDilgBeginMs(c.mDilg), c.mBegin);
        EXPECT_EQ(Fixed()->getDilgEndMs(c.mDilg), c.mEnd);
        // One signal per step, the release included, each carrying the times the material holds.
        ASSERT_EQ(times.count(), int(c.mMoves.size()) + 1);
        const auto pos = times.last()[0].value<SActvModiDilgPos>();
        EXPECT_EQ(pos.mDilgIndx, c.mDilg);
        EXPECT_EQ(pos.mBeginMs, c.mBegin);
        EXPECT_EQ(pos.mEndMs, c.mEnd);
        // The whole drag is one undo step.
        bool more = false;
        int ms = -1;
        ASSERT_EQ(Modify()->Undo(&more, &ms), 0);
        EXPECT_EQ(Fixed()->getDilgBeginMs(c.mDilg), oldBegin);
        EXPECT_EQ(Fixed()->getDilgEndMs(c.mDilg), oldEnd);
        EXPECT_FALSE(more);
        // The page redraws the editor after an undo.
        editor->RefreshMtrl(nullptr);
    }
}

TEST_F(Editors, SweepsAndClicksOnEmptyWaveform)
{
    auto editor = DilgEditor();
    QSignalSpy actv(editor.get(), &FDrawAudioModiDilg::sigDrawActvPosChanged);
    // Right to left: the selection begins at the earlier time.
    Drag(editor.get(), 380, {360, 340}, 330);
    int type = -1, indx = -1, begin = -1, end = -1;
    EXPECT_EQ(editor->GetActvPos(&type, &indx, &begin, &end), 0);
    EXPECT_EQ(type, kActvModiDilgPos_NewSel);
    EXPECT_EQ(begin, 3300);
    EXPECT_EQ(end, 3800);
    ASSERT_EQ(actv.count(), 1);
    EXPECT_EQ(actv[0][0].value<SActvModiDilgPos>().mType, kActvModiDilgPos_NewSel);
    // The sweep moved no dialogue.
    EXPECT_EQ(Fixed()->getDilgEndMs(1), 3000);

    // A plain click: a new selection on press, then the point on release.
    actv.clear();
    Drag(editor.get(), 230, {}, 230);
    ASSERT_EQ(actv.count(), 2);
    EXPECT_EQ(actv[0][0].value<SActvModiDilgPos>().mType, kActvModiDilgPos_NewSel);
    const auto point = actv[1][0].value<SActvModiDilgPos>();
    EXPECT_EQ(point.mType, kActvModiDilgPos_None);
    EXPECT_EQ(point.mBeginMs, 2300);
    EXPECT_EQ(editor->GetActvPos(&type, &indx, &begin, &end), -1);

    // A click on a dialogue's body selects it without scrolling (it lies between the margins).
    actv.clear();
    Drag(editor.get(), 150, {}, 150);
    ASSERT_EQ(actv.count(), 1);
    EXPECT_EQ(actv[0][0].value<SActvModiDilgPos>().mType, kActvModiDilgPos_Exist);
    EXPECT_EQ(actv[0][0].value<SActvModiDilgPos>().mDilgIndx, 0);
    EXPECT_EQ(editor->BeginMs(), 0);
}

TEST_F(Editors, ShowingAndPlayingMoveTheViewOnlyWhenNeeded)
{
    auto editor = DilgEditor();
    QSignalSpy begins(editor.get(), &FDrawAudioModiDilg::sigBeginTimeChanged);
    // Dialogue 2 lies outside the view: placed a third of the free width from the left.
    editor->SetActvPos({kActvModiDilgPos_Exist, 2, 5000, 6000});
    EXPECT_EQ(editor->BeginMs(), 5000 - 10 * 100);
    ASSERT_EQ(begins.count(), 1);
    // Back to dialogue 0, now left of the view: the view would begin before 0 and stops there.
    editor->SetActvPos({kActvModiDilgPos_Exist, 0, 1000, 2000});
    EXPECT_EQ(editor->BeginMs(), 0);
    // Scrolling is clamped to the material.
    editor->ScrollTo(-500);
    EXPECT_EQ(editor->BeginMs(), 0);
    editor->ScrollTo(9000);
    EXPECT_EQ(editor->BeginMs(), kDurationMs - 4000);
    // A play position past the view makes the view begin there (clamped).
    editor->ScrollTo(0);
    editor->PlayTo(0, 0);
    editor->PlayTo(2, 5000);
    EXPECT_EQ(editor->BeginMs(), 5000);
    editor->PlayTo(2, 5100);
    EXPECT_EQ(editor->BeginMs(), 5000);
    editor->PlayTo(1, 0);
}

TEST_F(Editors, FirstShowOfAPositionInViewGivesTheViewABegin)
{
    FDrawAudioModiDilg editor;
    editor.resize(400, 100);
    editor.SetMtrl(Info(), Modify(), Fixed());
    editor.show();
    editor.OpenMtrl();
    editor.SetMsPerPixel(10);
    QSignalSpy begins(&editor, &FDrawAudioModiDilg::sigBeginTimeChanged);
    // Dialogue 0 lies between the margins of a view at -1: the view still needs a begin.
    editor.SetActvPos({kActvModiDilgPos_Exist, 0, 1000, 2000});
    EXPECT_EQ(editor.BeginMs(), 0);
    ASSERT_EQ(begins.count(), 1);
    EXPECT_EQ(begins[0][0].toInt(), 0);
}

TEST_F(Editors, EditorPaintsAtTheDevicePixelRatio)
{
    auto editor = DilgEditor();
    const QImage& picture = editor->Picture();
    EXPECT_EQ(picture.width(), qRound(400 * editor->devicePixelRatioF()));
    EXPECT_EQ(picture.devicePixelRatio(), editor->devicePixelRatioF());
    // Dialogue 0's body, and the gap before it.
    EXPECT_EQ(picture.pixelColor(int(150 * picture.devicePixelRatio()), 50), QColor(200, 200, 200));
    EXPECT_EQ(picture.pixelColor(int(50 * picture.devicePixelRatio()), 50), QColor(160, 160, 160));
}

TEST_F(Editors, ParagraphEditorProposesAndDragsDelimitersBetweenNeighbours)
{
    auto editor = PrgpEditor();
    ASSERT_EQ(editor->BeginMs(), 0);
    QSignalSpy actv(editor.get(), &FDrawAudioModiPrgp::sigDrawActiveDlmtChanged);
    QSignalSpy times(editor.get(), &FDrawAudioModiPrgp::sigDrawPrgpDlmtTimeChanged);

    // A click on empty waveform proposes a delimiter there.
    Drag(editor.get(), 123, {}, 123);
    ASSERT_EQ(actv.count(), 1);
    auto d = actv[0][0].value<SActvPrgpDlmt>();
    EXPECT_EQ(d.mType, kActvPrgpDlmt_New);
    EXPECT_EQ(d.mMs, 1230);
    EXPECT_EQ(times.count(), 0);

    // Delimiter 0 at 4000 stands at x 300 of the view 1000..5000.
    editor->ScrollTo(1000);
    SActvPrgpDlmt dlmt0{kActvPrgpDlmt_Exist, 0, 4000};
    editor->SetActvDlmt(&dlmt0);
    const int x0 = (4000 - editor->BeginMs()) / 10;
    ASSERT_GT(x0, 0);
    ASSERT_LT(x0, 400);
    actv.clear();
    times.clear();
    // Pressing the active delimiter drags it without a new selection signal; every move and the
    // release write it.
    Mouse(editor.get(), QEvent::MouseButtonPress, x0);
    Mouse(editor.get(), QEvent::MouseMove, x0 - 20);
    Mouse(editor.get(), QEvent::MouseMove, x0 - 30);
    Mouse(editor.get(), QEvent::MouseButtonRelease, x0 - 30);
    EXPECT_EQ(actv.count(), 0);
    EXPECT_EQ(times.count(), 3);
    int ms = 0;
    Modify()->getPrgpEndMs(0, &ms);
    EXPECT_EQ(ms, 3700);
    bool more = false;
    int where = 0;
    ASSERT_EQ(Modify()->Undo(&more, &where), 0);
    Modify()->getPrgpEndMs(0, &ms);
    EXPECT_EQ(ms, 4000);

    // Dragged past its neighbours it stops strictly between them (0 and delimiter 1 at 7000).
    editor->SetActvDlmt(&dlmt0);
    const int x = (4000 - editor->BeginMs()) / 10;
    Drag(editor.get(), x, {x - 5000}, x - 5000);
    Modify()->getPrgpEndMs(0, &ms);
    EXPECT_EQ(ms, 1);
    SActvPrgpDlmt moved{kActvPrgpDlmt_Exist, 0, 1};
    editor->SetActvDlmt(&moved);
    const int x2 = (1 - editor->BeginMs()) / 10;
    Drag(editor.get(), x2, {x2 + 5000}, x2 + 5000);
    Modify()->getPrgpEndMs(0, &ms);
    EXPECT_EQ(ms, 6999);
}

TEST_F(Editors, ParagraphViewLandsBetweenAQuarterAndAHalf)
{
    auto editor = PrgpEditor();
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        editor->SeedPlacement(seed);
        editor->ScrollTo(0);
        SActvPrgpDlmt dlmt{kActvPrgpDlmt_Exist, 1, 7000};
        editor->SetActvDlmt(&dlmt);
        const int x = (7000 - editor->BeginMs()) / 10;
        EXPECT_GE(x, 100) << seed;
        EXPECT_LE(x, 200) << seed;
    }
    // Changing the zoom at view begin 0 keeps the view at 0.
    editor->ScrollTo(0);
    editor->SetMsPerPixel(20);
    EXPECT_EQ(editor->BeginMs(), 0);
}

// ---- composites ---------------------------------------------------------------------------

TEST(Zoom, SliderValuesGiveMillisecondsPerPixel)
{
    const int longMtrl = 7200000;
    const std::pair<int, int> values[] = {{20, 5},  {30, 5},  {40, 7},  {50, 10}, {60, 14},
                                          {70, 20}, {80, 27}, {90, 37}, {100, 50}};
    for (const auto& v : values)
        EXPECT_EQ(NmDisplayAudio::NmComm::ZoomMsPerPixel(v.first, 600, longMtrl), v.second) << v.first;
    // 3 s shown 600 px wide: 5 until the view would run past the end, then 6.
    for (int v : {20, 30})
        EXPECT_EQ(NmDisplayAudio::NmComm::ZoomMsPerPixel(v, 600, 3000), 5) << v;
    for (int v : {40, 50, 70, 100})
        EXPECT_EQ(NmDisplayAudio::NmComm::ZoomMsPerPixel(v, 600, 3000), 6) << v;
}

TEST_F(Editors, DragStepsLeaveThePictureOfAFullRedraw) { ParlaTest::ExpectEditorDragStepsAsFullRedraw(); }

// Delimiter 150 between paragraphs 151 and 152: both labels are whole, the one before the
// delimiter reaching further left than the usual 24 columns of its box.
TEST(EditorLabels, ThreeDigitParagraphNumbersAreNotCut)
{
    ParlaTest::EnsureGuiApp();
    std::vector<int> dlmts;
    for (int i = 1; i <= 150; ++i)
        dlmts.push_back(i * 10);
    dlmts.push_back(15000);
    ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture({}, dlmts, 20000), 20000);
    ASSERT_TRUE(mtrl.Loaded());
    FDrawAudioModiDilg editor;
    editor.resize(400, 100);
    editor.SetMtrl(mtrl.Info(), mtrl.Info()->GetMtrlInfoModify(), mtrl.Info()->GetMtrlInfoFixed());
    editor.OpenMtrl();
    editor.show();
    editor.SetMsPerPixel(10);
    editor.ScrollTo(14000); // the delimiter at column 100
    const QImage& picture = editor.Picture();
    auto labelColumns = [&](int aFrom, int aTo) {
        int found = 0;
        for (int x = aFrom; x < aTo; ++x)
            for (int y = 100 - 18; y < 100 - 6; ++y) {
                const QColor c = picture.pixelColor(x, y);
                found += c.red() > 150 && c.green() < 120 && c.blue() < 120;
            }
        return found;
    };
    EXPECT_GT(labelColumns(40, 70), 0) << "\"No.151\" runs on left of its box";
    EXPECT_GT(labelColumns(130, 160), 0) << "\"No.152\" runs on right of its box";
}

TEST_F(Editors, DialogueCompositeZoomsScrollsAndRelays)
{
    NmDisplayAudio::NmDilg::WDisplayAudioModiDilg display;
    display.resize(500, 150);
    display.SetMtrl(Info());
    display.OpenMtrl();
    display.show();
    EXPECT_EQ(display.MsPerPixel(), 10);
    display.SetActvPos({kActvModiDilgPos_Exist, 0, 1000, 2000});
    auto* editor = display.Editor();
    const int begin = editor->BeginMs();
    EXPECT_EQ(display.Ruler()->BeginMs(), begin);

    // Dragging the ruler 10 px to the left scrolls the editor 100 ms later; the ruler follows.
    auto* ruler = display.Ruler();
    Mouse(ruler, QEvent::MouseButtonPress, 100);
    Mouse(ruler, QEvent::MouseMove, 90);
    Mouse(ruler, QEvent::MouseButtonRelease, 90);
    EXPECT_EQ(editor->BeginMs(), begin + 100);
    EXPECT_EQ(ruler->BeginMs(), begin + 100);

    // The slider's value reaches the editor and the ruler; the same value again changes nothing.
    display.mSliderTimeScale_valueChanged(70);
    EXPECT_EQ(display.MsPerPixel(), 20);
    EXPECT_EQ(editor->MsPerPixel(), 20);
    EXPECT_EQ(ruler->MsPerPixel(), 20);

    // A drag step relays kind and index; a thumbnail click selects in the editor.
    QSignalSpy times(&display, &NmDisplayAudio::NmDilg::WDisplayAudioModiDilg::sigDisplayDilgTimeChanged);
    QSignalSpy actv(&display, &NmDisplayAudio::NmDilg::WDisplayAudioModiDilg::sigDisplayActvPosChanged);
    const int x = (1000 - editor->BeginMs()) / editor->MsPerPixel();
    Drag(editor, x, {x + 5}, x + 5);
    ASSERT_EQ(times.count(), 2);
    EXPECT_EQ(times[0][1].toInt(), 0);
    // The strip followed the dragged dialogue: it shows what a reload of every dialogue shows.
    const QImage followed = display.Thumbnail()->Picture().copy();
    display.Thumbnail()->RefreshMtrl(nullptr);
    EXPECT_EQ(followed, display.Thumbnail()->Picture());
    emit display.Thumbnail()->sigThumbnailModiDilgClicked({kActvModiDilgPos_Exist, 2, 5000, 6000});
    ASSERT_EQ(actv.count(), 1);
    int type = -1, indx = -1;
    display.GetActvPos(&type, &indx, nullptr, nullptr);
    EXPECT_EQ(indx, 2);
    display.CloseMtrl();
}

TEST_F(Editors, ParagraphCompositeOpensAtItsStartTime)
{
    NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp display;
    display.Editor()->SeedPlacement(3);
    display.resize(500, 150);
    display.SetMtrl(Info());
    display.show();
    EXPECT_EQ(display.MsPerPixel(), 23);
    const int start = 7000;
    display.OpenMtrl(&start);
    SActvPrgpDlmt d{};
    display.GetActvDlmt(&d);
    EXPECT_EQ(d.mType, kActvPrgpDlmt_Exist);
    EXPECT_EQ(d.mDlmtIndx, 1);
    EXPECT_EQ(display.Ruler()->BeginMs(), display.Editor()->BeginMs());
    QSignalSpy actv(&display, &NmDisplayAudio::NmPrgp::WDisplayAudioModiPrgp::sigDisplayActiveDlmtChanged);
    Drag(display.Editor(), 10, {}, 10);
    ASSERT_EQ(actv.count(), 1);
    EXPECT_EQ(actv[0][0].value<SActvPrgpDlmt>().mType, kActvPrgpDlmt_New);
    display.CloseMtrl();
}

} // namespace
