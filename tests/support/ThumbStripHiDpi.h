#pragma once
// The fixture the thumbnail strip tests at device pixel ratio 2 share (each a test binary of its
// own, since the ratio is fixed when the application starts): the application started at scale
// factor 2, a two-dialogue material, and mouse input at a logical column.
#include "support/ThumbMtrl.h"

#include <gtest/gtest.h>

class QWidget;

namespace ParlaTest {
namespace ThumbStripHiDpi {

class CHiDpiFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

// 100 columns for 400 ms: dialogue 0 in columns 0-9, dialogue 1 in 14-19; a delimiter at 40.
SMf2Fixture Shape();

// A left-button press and a move without buttons at the middle of column aX, on row 10.
void Press(QWidget* aWidget, int aX);
void Move(QWidget* aWidget, int aX);

} // namespace ThumbStripHiDpi
} // namespace ParlaTest
