// The dialogue waveform editor on a screen of device pixel ratio 2: the picture has two device
// pixels per column and row, edges stay sharp, drags land on logical columns, and a drag step
// leaves the picture of a full redraw. A test binary of its own, since the ratio is fixed when
// the application starts.
#include "modify/waveedit/DrawAudioModiDilg.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "support/MsgBoxWatcher.h"
#include "support/ThumbMtrl.h"
#include "support/WaveDragSteps.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

TEST(WaveEditHiDpi, PictureHasDevicePixelsAndDragsLandOnColumns)
{
    qputenv("QT_SCALE_FACTOR", "2");
    ParlaTest::EnsureGuiApp();
    ParlaTest::CLoadedMtrl mtrl(ParlaTest::ThumbFixture({{1000, 2000}}, {}, 10000), 10000);
    ASSERT_TRUE(mtrl.Loaded());
    NmDisplayAudio::NmDilg::FDrawAudioModiDilg editor;
    editor.resize(400, 100);
    editor.SetMtrl(mtrl.Info(), mtrl.Info()->GetMtrlInfoModify(), mtrl.Info()->GetMtrlInfoFixed());
    editor.OpenMtrl();
    editor.show();
    editor.SetMsPerPixel(10);
    editor.ScrollTo(0);
    ASSERT_EQ(editor.devicePixelRatioF(), 2.0);
    const QImage& picture = editor.Picture();
    ASSERT_EQ(picture.size(), QSize(800, 200));
    // The begin edge at x 100 is a 2-pixel line: device columns 198..201 hold its colour and no
    // blend of it with the background.
    const QColor edge(73, 140, 211);
    int edgeColumns = 0;
    for (int dx = 194; dx < 206; ++dx) {
        const QColor c = picture.pixelColor(dx, 100);
        EXPECT_TRUE(c == edge || c == QColor(160, 160, 160) || c == QColor(200, 200, 200)) << dx;
        edgeColumns += c == edge;
    }
    EXPECT_GE(edgeColumns, 2);
    EXPECT_LE(edgeColumns, 4);

    auto send = [&](QEvent::Type aType, int aX) {
        const QPointF pos(aX + 0.5, 20);
        QMouseEvent e(aType, pos, pos, aType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&editor, &e);
    };
    send(QEvent::MouseButtonPress, 100);
    send(QEvent::MouseMove, 137);
    send(QEvent::MouseButtonRelease, 137);
    EXPECT_EQ(mtrl.Info()->GetMtrlInfoFixed()->getDilgBeginMs(0), 1370);
}

TEST(WaveEditHiDpi, DragStepsLeaveThePictureOfAFullRedraw)
{
    qputenv("QT_SCALE_FACTOR", "2");
    ParlaTest::EnsureGuiApp();
    ParlaTest::ExpectEditorDragStepsAsFullRedraw();
}

} // namespace
