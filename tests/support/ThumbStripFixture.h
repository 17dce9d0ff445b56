#pragma once
// The fixture the thumbnail strip tests share: a small material at 0.25 pixels per ms (100
// columns for 400 ms, one column per 4 ms, so every rounding is exact), the strips' colours,
// and a strip opened on the material.
#include "support/ThumbMtrl.h"

#include <QColor>
#include <gtest/gtest.h>

#include <memory>

namespace ParlaTest {
namespace ThumbStripTest {

constexpr int kWidth = 100;
constexpr int kHeight = 40;
constexpr int kDurationMs = 400;
constexpr double kScale = 0.25;

const QColor kDilgBlue(173, 207, 232);
const QColor kGapGrey(192, 192, 192);
const QColor kLrnBack(236, 233, 216);
const QColor kDlmtBlue(73, 140, 211);
const QColor kMagenta(255, 0, 255);
const QColor kPurple(73, 40, 111);

// Columns (at 0.25 px/ms): d0 0-9; d1 14-19 (57 ms rounds down to 14); d2 25-27 (98 ms rounds
// half up to 25) under d3 28-34 where they share columns; gap 20-24; d4 50-59; gap 60-64;
// d5 65-74; d6 ends past the material: 95-98; d7 lies wholly past the end. Delimiters at
// 160 ms (column 40) and 320 ms (column 80).
SMf2Fixture Shape();

// The material of Shape(), loaded before each test.
class CThumbStripFixture : public ::testing::Test {
protected:
    void SetUp() override;
    NmMtrlInfo::IMtrlInfo* Info() { return m_pMtrl->Info(); }

    std::unique_ptr<CLoadedMtrl> m_pMtrl;
};

// A strip of kWidth x kHeight with the material opened.
template <typename W>
std::unique_ptr<W> OpenedStrip(NmMtrlInfo::IMtrlInfo* aInfo)
{
    std::unique_ptr<W> strip(new W);
    strip->resize(kWidth, kHeight);
    strip->SetMtrl(aInfo);
    EXPECT_EQ(0, strip->MtrlOpened());
    return strip;
}

} // namespace ThumbStripTest
} // namespace ParlaTest
