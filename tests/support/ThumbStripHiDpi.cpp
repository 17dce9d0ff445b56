/*
 * Starts the application at scale factor 2 and provides the small material and mouse helpers of
 * the ratio-2 tests.
 */
#include "support/ThumbStripHiDpi.h"

#include "support/MsgBoxWatcher.h"
#include "support/ThumbStripProbe.h"

namespace ParlaTest {
namespace ThumbStripHiDpi {

void CHiDpiFixture::SetUpTestSuite()
{
    // Set before EnsureGuiApp, since Qt reads it when the application starts.
    qputenv("QT_SCALE_FACTOR", "2");
    EnsureGuiApp();
}

SMf2Fixture Shape() { return ThumbFixture({{0, 40}, {57, 80}}, {160}, 400); }

void Press(QWidget* aWidget, int aX) { ThumbStripTest::MouseAt(aWidget, QEvent::MouseButtonPress, aX, 10); }
void Move(QWidget* aWidget, int aX) { ThumbStripTest::MouseAt(aWidget, QEvent::MouseMove, aX, 10); }

} // namespace ThumbStripHiDpi
} // namespace ParlaTest
