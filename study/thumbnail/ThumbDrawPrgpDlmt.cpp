/*
 * Loads paragraph delimiters from a material's modification part and paints them as full-height
 * ticks on a strip's picture. The base class holds the material interfaces and the delimiter list
 * that LoadDlmts rebuilds. The learning painter draws straight from that list. The editor painter
 * first builds, in CalcCols, a tick list that can include a proposed new delimiter, plus a table
 * with one entry per pixel column that GetColEntry reads for hit tests. SetColCount must size that
 * table before CalcCols fills it. Every tick goes through a CThumbTickStamp.
 */
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"

#include "mtrlinfo/common/ActvPrgpDlmt.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

#include <QPainter>
#include <QPoint>

#include <algorithm>

using namespace NmGlblDef::NmModiPrgp;

namespace NmPlay {
namespace NmThumbnail {

namespace {

const QColor kDlmtColor(73, 140, 211);
const QColor kSelectedDlmtColor(255, 0, 255);
// How far to either side of its column a delimiter answers a click.
const int kDlmtZone = 5;

} // namespace

void ThumbDrawDlmtTick(QPainter& aPainter, int aCol, int aHeight, const QColor& aColor)
{
    const int c = aCol;
    const int h = aHeight;
    aPainter.setPen(QPen(aColor, 2, Qt::SolidLine));
    aPainter.setBrush(QBrush(aColor, Qt::SolidPattern));
    aPainter.drawLine(c, 0, c, h);
    const QPoint triangles[4][3] = {
        {{c, 0}, {c + 2, 0}, {c, 5}},
        {{c, h - 1}, {c + 2, h - 1}, {c, h - 6}},
        {{c - 1, 0}, {c - 3, 0}, {c - 1, 5}},
        {{c - 1, h - 1}, {c - 3, h - 1}, {c - 1, h - 6}},
    };
    for (const auto& t : triangles)
        aPainter.drawPolygon(t, 3, Qt::WindingFill);
}

// ---- CThumbDrawPrgpDlmtBase

CThumbDrawPrgpDlmtBase::~CThumbDrawPrgpDlmtBase() = default;

// The base keeps no per-column table, so the count is ignored and nothing changes.
int CThumbDrawPrgpDlmtBase::SetColCount(int) { return 0; }

int CThumbDrawPrgpDlmtBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    // A null material leaves both parts null, which LoadDlmts treats as having no delimiters.
    m_pMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    return 0;
}

int CThumbDrawPrgpDlmtBase::LoadDlmts()
{
    m_Dlmts.clear();
    if (!m_pMtrlInfoFixed || !m_pMtrlInfoModify)
        return 0;
    // n paragraphs have n - 1 delimiters between them. With zero or one paragraph the count is -1
    // or 0, the loop adds nothing, and reserve is skipped so a negative size never reaches it.
    const int count = m_pMtrlInfoFixed->getPrgpCount() - 1;
    if (count > 0)
        m_Dlmts.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // ms starts at 0, so a call that writes nothing puts the delimiter at 0 ms; the call's
        // result is not checked.
        int ms = 0;
        m_pMtrlInfoModify->getPrgpEndMs(i, &ms);
        m_Dlmts.push_back({i, ms});
    }
    return 0;
}

// ---- CThumbDrawPrgpDlmt

int CThumbDrawPrgpDlmt::Draw(QPainter& aPainter, int aWidth, int aHeight, double aScale)
{
    aPainter.save();
    int drawnCol = -1;
    for (const SThumbDlmt& d : m_Dlmts) {
        // Rounded, not truncated, so a delimiter lands on the nearest column to its time.
        const int col = ThumbMsToColRnd(d.mMs, aScale);
        // A long material has several delimiters in a column: the same tick again right after
        // itself changes no pixel.
        if (col >= 0 && col < aWidth && col != drawnCol)
            m_Tick.Draw(aPainter, col, aHeight, kDlmtColor);
        // Updated for every delimiter, even off-strip ones, so only a run of consecutive equal
        // columns is drawn once.
        drawnCol = col;
    }
    aPainter.restore();
    return 0;
}

// ---- CThumbDrawPrgpDlmtModi

int CThumbDrawPrgpDlmtModi::SetColCount(int aCount)
{
    if (aCount != m_ColCount) {
        // The table is rebuilt only when the count changes. A negative count gives an empty table
        // but is still stored, so CalcCols fills nothing.
        m_Cols.assign(size_t(std::max(aCount, 0)), SThumbDlmtCol{kActvPrgpDlmt_None, -1, 0, 0});
        m_ColCount = aCount;
    }
    return 0;
}

int CThumbDrawPrgpDlmtModi::CalcCols(int aActvKind, int aActvIndx, int aActvMs, double aScale)
{
    m_Ticks.clear();
    for (const SThumbDlmt& d : m_Dlmts) {
        // A delimiter is marked selected only when the active kind is an existing delimiter with
        // the same index.
        m_Ticks.push_back({kActvPrgpDlmt_Exist, d.mMs, d.mDlmtIndx, ThumbMsToColRnd(d.mMs, aScale),
                           aActvKind == kActvPrgpDlmt_Exist && aActvIndx == d.mDlmtIndx});
    }
    // The proposed new delimiter goes last, so in the column table it overwrites any existing
    // delimiter whose zone overlaps it.
    if (aActvKind == kActvPrgpDlmt_New)
        m_Ticks.push_back({kActvPrgpDlmt_New, aActvMs, aActvIndx, ThumbMsToColRnd(aActvMs, aScale), true});

    const int count = m_ColCount;
    if (count <= 0)
        return 0;
    // Each column first gets its own time and no delimiter, so a click between zones still reports
    // a time.
    for (int c = 0; c < count; ++c)
        m_Cols[size_t(c)] = {kActvPrgpDlmt_None, -1, ThumbColToMs(c, aScale), 0};
    for (const SThumbDlmtTick& t : m_Ticks) {
        if (t.mKind == kActvPrgpDlmt_None || t.mCol < 0 || t.mCol >= count)
            continue;
        // The zone runs from col - 5 to col + 5, clamped to the strip, so a tick at column 40
        // claims columns 35 to 45.
        const int c0 = ThumbClampCol(t.mCol - kDlmtZone, count);
        const int c1 = ThumbClampCol(t.mCol + kDlmtZone, count);
        for (int c = c0; c <= c1; ++c)
            m_Cols[size_t(c)] = {t.mKind, t.mDlmtIndx, t.mMs, t.mSelected ? 1 : 0};
    }
    return 0;
}

// There is no range check: aCol must lie in 0 .. ColCount() - 1, and SetColCount must have sized
// the table.
int CThumbDrawPrgpDlmtModi::GetColEntry(int aCol, SThumbDlmtCol* aEntry) const
{
    *aEntry = m_Cols[size_t(aCol)];
    return 0;
}

// Draws the ticks from the last CalcCols, bounded by m_ColCount rather than the unused width
// argument.
int CThumbDrawPrgpDlmtModi::Draw(QPainter& aPainter, int, int aHeight)
{
    aPainter.save();
    // A long material has several delimiters in a column: the same tick again right after
    // itself changes no pixel.
    const SThumbDlmtTick* drawn = nullptr;
    for (const SThumbDlmtTick& t : m_Ticks) {
        // A tick is skipped only when the one before it had the same column and the same
        // selection, so a selected tick is never hidden by a plain one.
        const bool again = drawn && drawn->mCol == t.mCol && drawn->mSelected == t.mSelected;
        if (t.mCol >= 0 && t.mCol < m_ColCount && !again) {
            if (t.mSelected)
                m_SelectedTick.Draw(aPainter, t.mCol, aHeight, kSelectedDlmtColor);
            else
                m_Tick.Draw(aPainter, t.mCol, aHeight, kDlmtColor);
        }
        drawn = &t;
    }
    aPainter.restore();
    return 0;
}

} // namespace NmThumbnail
} // namespace NmPlay
