/*
 * Supplies the shared thumbnail material and loads it before each strip test.
 */
#include "support/ThumbStripFixture.h"

#include "support/MsgBoxWatcher.h"

namespace ParlaTest {
namespace ThumbStripTest {

SMf2Fixture Shape()
{
    return ThumbFixture({{0, 40}, {57, 80}, {98, 120}, {110, 140}, {200, 240}, {260, 300}, {380, 500}, {420, 480}},
                        {160, 320}, kDurationMs);
}

void CThumbStripFixture::SetUp()
{
    // The GUI application must exist before any strip widget is made; a failed load stops the test
    // here.
    EnsureGuiApp();
    m_pMtrl.reset(new CLoadedMtrl(Shape(), kDurationMs));
    ASSERT_TRUE(m_pMtrl->Loaded());
}

} // namespace ThumbStripTest
} // namespace ParlaTest
