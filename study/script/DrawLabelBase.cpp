/*
 * Base of the narrow label columns that sit beside the script columns. The pane clears the rows
 * with BeginRows or ClearRows, then reports each row it lays out through AddDilgRow or AddDlmtRow.
 * The base keeps them as SLabelRow entries, moved down by the frame offset. The lookups find a row
 * by a y position, and GetRowTimes gives the times of a row from the material interfaces stored by
 * SetMtrl. PaintIndexes and PaintDlmtSign hold the drawing that the subclasses share.
 */
#include "study/script/DrawLabelBase.h"

#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "study/script/HairlineAlign.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace UIDrawMtrl {
namespace UiDrawLabel {

namespace {
// Lines the rows up with the sunken frame of the script columns.
const int kFrameOffset = 2;
} // namespace

WDrawLabelBase::WDrawLabelBase(QWidget* aParent)
    : QWidget(aParent), m_pMtrlInfo(nullptr), m_pMtrlInfoFixed(nullptr), m_pMtrlInfoHist(nullptr)
{
    // Without mouse tracking, mouseMoveEvent would only arrive while a button is held, and the
    // cursor would not change on hover.
    setMouseTracking(true);
}

int WDrawLabelBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    // A null aMtrlInfo resets all three pointers, so later lookups see no material rather than an
    // old one.
    m_pMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pMtrlInfoHist = aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr;
    return 0;
}

int WDrawLabelBase::ClearRows()
{
    m_Rows.clear();
    update();
    return 0;
}

int WDrawLabelBase::BeginRows() { return ClearRows(); }

int WDrawLabelBase::Refresh()
{
    update();
    return 0;
}

bool WDrawLabelBase::AddDilgRow(int aDilgIndx, int aTop, int aBottom)
{
    m_Rows.append(SLabelRow{0, aDilgIndx, aTop + kFrameOffset, aBottom + kFrameOffset});
    // The test uses aBottom as the pane passed it, before the frame offset is added. A true result
    // tells the pane that this row already reaches below the column.
    return aBottom > height();
}

bool WDrawLabelBase::AddDlmtRow(int aDlmtIndx, int aTop, int aBottom)
{
    m_Rows.append(SLabelRow{1, aDlmtIndx, aTop + kFrameOffset, aBottom + kFrameOffset});
    return aBottom > height();
}

// Example: index -1 gives 0. Index 3 gives the end time of paragraph 3, or -1 when the call fails.
// Without the modify interface, ms keeps its -1.
int WDrawLabelBase::DlmtMs(int aDlmtIndx) const
{
    if (aDlmtIndx < 0)
        return 0;
    int ms = -1;
    NmMtrlInfo::IMtrlInfoModify* modify = m_pMtrlInfo ? m_pMtrlInfo->GetMtrlInfoModify() : nullptr;
    if (modify && modify->getPrgpEndMs(aDlmtIndx, &ms) != 0)
        return -1;
    return ms;
}

void WDrawLabelBase::GetRowTimes(const SLabelRow& aRow, int* aBeginMs, int* aEndMs) const
{
    *aBeginMs = -1;
    *aEndMs = -1;
    // A dialogue row needs the fixed interface, otherwise both times stay -1. A delimiter has one
    // instant, so it is given as both begin and end.
    if (aRow.mKind == 0 && m_pMtrlInfoFixed) {
        *aBeginMs = m_pMtrlInfoFixed->getDilgBeginMs(aRow.mIndx);
        *aEndMs = m_pMtrlInfoFixed->getDilgEndMs(aRow.mIndx);
    } else if (aRow.mKind == 1) {
        *aBeginMs = *aEndMs = DlmtMs(aRow.mIndx);
    }
}

const SLabelRow* WDrawLabelBase::RowAt(int aY) const
{
    // The test is strict: a y that lies exactly on a row's top or bottom belongs to no row. The
    // first row in list order wins.
    for (const SLabelRow& row : m_Rows)
        if (row.mTop < aY && aY < row.mBottom)
            return &row;
    return nullptr;
}

const SLabelRow* WDrawLabelBase::DilgRowAt(int aY) const
{
    for (const SLabelRow& row : m_Rows)
        if (row.mKind == 0 && row.mTop < aY && aY < row.mBottom)
            return &row;
    return nullptr;
}

void WDrawLabelBase::PaintDlmtSign(QPainter& aPainter, const SLabelRow& aRow) const
{
    // Example: in a row from 10 to 30 in a column 40 wide, the middle is at 20. A full-width line
    // is drawn there, with lines from 10 to 30 at y 15 and 25.
    const int w = width();
    const int m = (aRow.mTop + aRow.mBottom) / 2;
    aPainter.save();
    AlignHairlines(aPainter);
    aPainter.drawLine(0, m, w, m);
    aPainter.drawLine(w / 4, m - 5, 3 * w / 4, m - 5);
    aPainter.drawLine(w / 4, m + 5, 3 * w / 4, m + 5);
    aPainter.restore();
}

namespace {
namespace FILE_LOCAL {

QFont IndexFont()
{
    QFont font(QStringLiteral("Times"));
    font.setPointSize(14);
    return font;
}

} // namespace FILE_LOCAL
} // namespace

// Measures with the same font that PaintIndexes draws with, so the widest index fits. Example: for
// 123 the result is the advance of "123" plus 8.
int WDrawLabelBase::IndexWidth(int aLargest)
{
    return QFontMetrics(FILE_LOCAL::IndexFont()).horizontalAdvance(QString::number(aLargest)) + 8;
}

void WDrawLabelBase::PaintIndexes(QPainter& aPainter, bool aMarker, int aMarkerTop, int aMarkerBottom) const
{
    const int w = width();
    // The marker is painted first, so the indexes and signs appear on top of it.
    if (aMarker) {
        const QPen pen = aPainter.pen();
        const QColor marker = QColor(Qt::blue).lighter(140);
        // The opacity and brush are set outside save and restore, so they stay in force for the
        // text and signs painted after the marker.
        aPainter.setOpacity(0.8);
        aPainter.setBrush(marker);
        aPainter.setPen(marker);
        aPainter.save();
        AlignHairlines(aPainter);
        aPainter.drawRect(0, aMarkerTop, w, aMarkerBottom - aMarkerTop);
        aPainter.restore();
        aPainter.setPen(pen);
    }
    aPainter.setFont(FILE_LOCAL::IndexFont());
    aPainter.setPen(Qt::black);
    // Each dialogue row shows its index centred in the row's full band.
    for (const SLabelRow& row : m_Rows)
        if (row.mKind == 0)
            aPainter.drawText(QRect(0, row.mTop, w, row.mBottom - row.mTop), Qt::AlignCenter,
                              QString::asprintf("%d", row.mIndx));
    aPainter.setPen(Qt::black);
    for (const SLabelRow& row : m_Rows)
        if (row.mKind == 1)
            PaintDlmtSign(aPainter, row);
}

void WDrawLabelBase::mouseMoveEvent(QMouseEvent* aEvent)
{
    // The hand cursor shows only over dialogue rows, because only those respond to a click.
    setCursor(DilgRowAt(int(aEvent->position().y())) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(aEvent);
}

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
