/*
 * Checks that each step of a mouse drag on an edge of the dialogue waveform editor paints the same
 * picture as a full redraw. The editor gets a fixture material and a fixed scale of 10 ms per
 * pixel from the left, so a press at x grabs the edge at 10·x ms. After every move the stepped
 * picture is snapshotted, a full redraw is forced, and the two are compared.
 */
#include "support/WaveDragSteps.h"

#include "modify/waveedit/DrawAudioModiDilg.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "support/ThumbMtrl.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <vector>

namespace ParlaTest {

namespace {

void Mouse(QWidget* aWidget, QEvent::Type aType, int aX)
{
    // Half a pixel in puts the event in the middle of column aX; y 20 is an arbitrary height
    // inside the 100-pixel editor.
    const QPointF pos(aX + 0.5, 20);
    // A press and the moves report the left button as held; the release reports no buttons held,
    // as a real mouse does.
    QMouseEvent e(aType, pos, pos, aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(aWidget, &e);
}

} // namespace

void ExpectEditorDragStepsAsFullRedraw()
{
    // At 10 ms a column from 0: edges at 30, 90 | 100, 115 | 116, 140 | 140, 200 | 250, 300 |
    // 305, 360; delimiters at 220 and 400, labels on both sides of them.
    const int durationMs = 10000;
    CLoadedMtrl mtrl(ThumbFixture({{300, 900}, {1000, 1150}, {1160, 1400}, {1400, 2000}, {2500, 3000}, {3050, 3600}},
                                  {2200, 4000}, durationMs),
                     durationMs);
    ASSERT_TRUE(mtrl.Loaded());
    NmDisplayAudio::NmDilg::FDrawAudioModiDilg editor;
    editor.resize(500, 100);
    editor.SetMtrl(mtrl.Info(), mtrl.Info()->GetMtrlInfoModify(), mtrl.Info()->GetMtrlInfoFixed());
    editor.OpenMtrl();
    editor.show();
    // The scale and scroll are fixed here so the pixel positions in drags map to the edges listed
    // above.
    editor.SetMsPerPixel(10);
    editor.ScrollTo(0);
    ASSERT_EQ(0, editor.BeginMs());

    struct SDrag {
        const char* what;
        int pressX;
        std::vector<int> moves;
    };
    // pressX sits on an edge: 115 is the end at 1150 ms, 30 the begin at 300 ms. The moves cross
    // neighbouring edges, labels and the delimiters at 220 and 400.
    const SDrag drags[] = {
        {"an end over the next begin and its label", 115, {116, 121, 130, 160, 118}},
        {"a begin back over a delimiter and its labels", 250, {240, 221, 219, 205, 180, 235}},
        {"an end shared with the next begin, over that dialogue", 200, {201, 230, 260, 301, 330}},
        {"a begin out of the view and past its end", 30, {10, 0, 95, 120}},
        {"a last end to the right edge", 360, {420, 470, 499}},
    };
    for (const SDrag& d : drags) {
        SCOPED_TRACE(d.what);
        Mouse(&editor, QEvent::MouseButtonPress, d.pressX);
        for (int x : d.moves) {
            Mouse(&editor, QEvent::MouseMove, x);
            // copy() detaches the stepped image before DrawImages repaints, so the comparison is
            // not made against the redrawn picture itself.
            const QImage stepped = editor.Picture().copy();
            editor.DrawImages(1);
            EXPECT_TRUE(stepped == editor.Picture()) << "after the move to " << x;
        }
        // Releasing where the last move ended leaves the edge there, so each later drag starts
        // from the result of the one before it.
        Mouse(&editor, QEvent::MouseButtonRelease, d.moves.back());
    }
}

} // namespace ParlaTest
