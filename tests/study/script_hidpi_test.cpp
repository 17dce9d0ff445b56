// The script columns and their side columns on a screen of device pixel ratio 2: picture rows
// are made for the device pixels and take the place they take at ratio 1, 1-px lines and
// outlines cover the device pixels of the pixels they cover at ratio 1. A test binary of its
// own, since the ratio is fixed when the application starts.
#include "foundation/app/DiffColor.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"
#include "study/script/DilgPixmapItemDiff.h"
#include "study/script/DilgPixmapItemTime.h"
#include "study/script/DrawLabelDilgIndx.h"
#include "study/script/DrawLabelLrnPos.h"
#include "study/script/DrawScriptLrnDilg.h"
#include "study/script/DrawScriptLrnTime.h"
#include "support/DlmtRowCheck.h"
#include "support/MsgBoxWatcher.h"
#include "support/ScriptMtrl.h"
#include "support/SideColumnScan.h"

#include <QGraphicsScene>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace UIDrawMtrl::UiDrawScriptLrn;
using namespace UIDrawMtrl::UiDrawScriptLrn::UiDrawDilgItemLrn;
using namespace UIDrawMtrl::UiDrawLabel;
using NmMtrlInfoCommon::CVobSubImageFastStretch;

namespace {

class ScriptHiDpi : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("QT_SCALE_FACTOR", "2");
        ParlaTest::EnsureGuiApp();
        InitDiffColors(5);
    }
};

const int kColumnWidth = 380;
const int kColumnHeight = 200;
const int kRowTop = 10;

// The material's own picture of dialogue 0 in the target language for aDispWidth, copied.
QImage ModelPicture(NmMtrlInfo::IMtrlInfo* aInfo, int aDispWidth, uint32_t aColor)
{
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    if (aInfo->GetMtrlInfoFixed()->getDilgOrigBitmapColor(0, aDispWidth, &aColor, &pixels, &width, &height) != 0)
        return QImage();
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4,
                  CVobSubImageFastStretch::kImageFormat)
        .copy();
}

// Lays out dialogue 0 alone in aColumn and checks its picture row against the material's
// pictures for the logical and the device width.
template <class TItem, class TColumn>
void ExpectSharpPictureRow(TColumn& aColumn, NmMtrlInfo::IMtrlInfo* aInfo, uint32_t aColor)
{
    aColumn.SetMtrl(aInfo);
    aColumn.SetLanguage(1);
    aColumn.MtrlOpened();
    aColumn.resize(kColumnWidth, kColumnHeight);
    ASSERT_EQ(2.0, aColumn.devicePixelRatioF());
    aColumn.BeginLayout(0);
    int bottom = 0;
    aColumn.AddDilgRow(0, kRowTop, &bottom);
    TItem* row = nullptr;
    for (QGraphicsItem* item : aColumn.Scene()->items())
        if (auto* found = dynamic_cast<TItem*>(item))
            row = found;
    ASSERT_TRUE(row);

    const int dispWidth = kColumnWidth - 20;
    const QImage logical = ModelPicture(aInfo, dispWidth, aColor);
    const QImage device = ModelPicture(aInfo, 2 * dispWidth, aColor);
    ASSERT_FALSE(logical.isNull());
    ASSERT_EQ(2 * logical.width(), device.width()) << "the fixture's picture scales to even sizes";
    ASSERT_EQ(2 * logical.height(), device.height());

    // The row holds the picture of the device width and takes the place of the logical one.
    EXPECT_EQ(2.0, row->pixmap().devicePixelRatio());
    EXPECT_EQ(device.width(), row->pixmap().width());
    EXPECT_EQ(device.height(), row->pixmap().height());
    EXPECT_EQ(logical.width(), row->PictureWidth());
    EXPECT_EQ(logical.height(), row->PictureHeight());
    EXPECT_EQ(logical.width(), row->boundingRect().width());
    EXPECT_EQ(logical.height(), row->boundingRect().height());
    EXPECT_EQ(kRowTop + std::max(logical.height(), 25), bottom);
    // Clicks find the row on its picture only, not in the device-sized area beyond it.
    const QRectF shape = row->shape().boundingRect();
    EXPECT_GT(shape.height(), 0);
    EXPECT_LE(shape.right(), logical.width());
    EXPECT_LE(shape.bottom(), logical.height());

    // Painted at ratio 2, every device pixel of the row is the material's own: nothing stretched.
    QImage painted(2 * QSize(kColumnWidth, kColumnHeight), CVobSubImageFastStretch::kImageFormat);
    painted.setDevicePixelRatio(2);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        aColumn.Scene()->render(&painter, QRectF(0, 0, kColumnWidth, kColumnHeight),
                                QRectF(0, 0, kColumnWidth, kColumnHeight));
    }
    int differing = 0;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x)
            differing += device.pixel(x, y) != painted.pixel(x, 2 * kRowTop + y) ? 1 : 0;
    EXPECT_EQ(0, differing);
}

TEST_F(ScriptHiDpi, PictureRowsAreMadeForTheDevicePixels)
{
    ParlaTest::SMtrlShape shape = ParlaTest::Dilgs(2);
    shape.kind = kDilgKind_VobSub;
    shape.marks = {2};
    ParlaTest::CTestMtrl mtrl(shape);
    {
        SCOPED_TRACE("extensive listening");
        WDrawScriptLrnTime column;
        ExpectSharpPictureRow<WDilgPixmapItemTime>(column, mtrl.Info(), kRowColorNormal);
    }
    {
        SCOPED_TRACE("dialogue modes");
        WDrawScriptLrnDilg column;
        column.SetScope(kDilgMark_Ls);
        ExpectSharpPictureRow<WDilgPixmapItemDiff>(column, mtrl.Info(), GetDiffColor(2).rgba());
    }
}

TEST_F(ScriptHiDpi, DelimiterLineRunsBetweenItsLabels)
{
    ParlaTest::CTestMtrl mtrl(ParlaTest::Dilgs(20, 2));
    for (const ParlaTest::SDlmtRowCase& c : ParlaTest::DlmtRowCases()) {
        SCOPED_TRACE(c.what);
        WDrawScriptLrnTime column;
        column.SetMtrl(mtrl.Info());
        column.SetLanguage(1);
        column.MtrlOpened();
        column.resize(c.columnWidth, ParlaTest::kDlmtColumnHeight);
        ASSERT_EQ(2.0, column.devicePixelRatioF());
        column.BeginLayout(0);
        int bottom = 0;
        const int full = column.AddDlmtRow(c.dlmt, ParlaTest::kDlmtRowTop, &bottom);
        EXPECT_EQ(bottom + 20 > ParlaTest::kDlmtColumnHeight ? 1 : 0, full);
        for (const std::string& overlap : ParlaTest::DlmtRowOverlaps(*column.Scene(), bottom + ParlaTest::kDlmtRowGap))
            ADD_FAILURE() << overlap;
    }
}

std::unique_ptr<WDrawLabelPosBase> SideColumn(bool aPositionColumn)
{
    std::unique_ptr<WDrawLabelPosBase> column;
    if (aPositionColumn)
        column = std::make_unique<WDrawLabelLrnPos>();
    else
        column = std::make_unique<WDrawLabelDilgIndx>();
    column->resize(ParlaTest::kSideColumnWidth, ParlaTest::kSideColumnHeight);
    for (const ParlaTest::SSideRow& row : ParlaTest::SideColumnRows())
        row.dlmt ? column->AddDlmtRow(row.indx, row.top, row.bottom)
                 : column->AddDilgRow(row.indx, row.top, row.bottom);
    column->SetPos(kDilgPos_InDilg, 1, 0);
    return column;
}

TEST_F(ScriptHiDpi, SideColumnLinesCoverTheDevicePixelsOfTheirPixels)
{
    for (const ParlaTest::SSideScan& scan : ParlaTest::SideColumnScans()) {
        SCOPED_TRACE(scan.what);
        auto column = SideColumn(scan.positionColumn);
        ASSERT_EQ(2.0, column->devicePixelRatioF());
        const QImage image = ParlaTest::PaintWithoutBackground(*column);
        for (int sub = 0; sub < 2; ++sub)
            EXPECT_EQ(ParlaTest::ExpectedAlong(scan, 2), ParlaTest::PaintedAlong(image, scan, sub))
                << "device line " << sub;
    }
}

} // namespace
