/*
 * Paints the dialogue band of the thumbnail strips and keeps the per-column tables behind them.
 * SetMtrl keeps the material's interfaces, and LoadDilgs copies every dialogue's times into
 * m_Dilgs and bumps a generation counter. The tabled painters then need SetColCount and CalcCols
 * at a scale before GetColEntry or Draw read the table, while the learning time and paragraph
 * painters mark their columns afresh on each Draw. Every band is one filled rectangle per run of
 * adjacent columns. FollowDilg patches the editor table for one retimed dialogue, and ClassifyGaps
 * then names each column outside a dialogue.
 */
#include "study/thumbnail/ThumbDrawDilg.h"

#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <QPainter>

#include <algorithm>

namespace NmPlay {
namespace NmThumbnail {

namespace {

const QColor kDilgColor(173, 207, 232);
const QColor kGapColor(192, 192, 192);
const QColor kModiDilgColor(73, 40, 111);

} // namespace

void ThumbFillCols(QPainter& aPainter, int aX, int aCount, int aY1, int aY2)
{
    // Fills with the painter's current brush, so callers set the brush first; a zero or negative
    // count or height draws nothing.
    if (aCount > 0 && aY2 > aY1)
        aPainter.fillRect(QRect(aX, aY1, aCount, aY2 - aY1), aPainter.brush());
}

// ---- CThumbDrawDilgBase

CThumbDrawDilgBase::~CThumbDrawDilgBase() = default;

int CThumbDrawDilgBase::SetColCount(int) { return 0; }

int CThumbDrawDilgBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    // A null material leaves both parts null, and LoadDilgs then yields an empty list.
    m_pMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    return 0;
}

int CThumbDrawDilgBase::LoadDilgs()
{
    // The generation moves on even when nothing is loaded, so an editor table computed earlier no
    // longer passes HasCols. Entry i holds dialogue i, which CalcCols and FollowDilg rely on when
    // they index m_Dilgs by a dialogue index.
    ++m_DilgsGen;
    m_Dilgs.clear();
    if (!m_pMtrlInfoFixed)
        return 0;
    const int count = m_pMtrlInfoFixed->getDilgCount();
    if (count > 0)
        m_Dilgs.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        m_Dilgs.push_back({i, m_pMtrlInfoFixed->getDilgBeginMs(i), m_pMtrlInfoFixed->getDilgEndMs(i)});
    return 0;
}

bool CThumbDrawDilgBase::ReloadDilg(int aDilgIndx)
{
    // A differing dialogue count means dialogues were added or deleted; the list is then left as
    // it is.
    if (!m_pMtrlInfoFixed || m_pMtrlInfoFixed->getDilgCount() != int(m_Dilgs.size()) || aDilgIndx < 0 ||
        aDilgIndx >= int(m_Dilgs.size()))
        return false;
    ++m_DilgsGen;
    m_Dilgs[size_t(aDilgIndx)] = {aDilgIndx, m_pMtrlInfoFixed->getDilgBeginMs(aDilgIndx),
                                  m_pMtrlInfoFixed->getDilgEndMs(aDilgIndx)};
    return true;
}

bool CThumbDrawDilgBase::IsMtrlLoaded() const { return m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded(); }

// ---- CThumbDrawDilgLrnDilg

int CThumbDrawDilgLrnDilg::SetColCount(int aCount)
{
    if (aCount != m_ColCount) {
        // A negative count gives an empty table but is stored as it is; CalcCols and Draw treat a
        // count of 0 or below as no columns.
        m_Cols.assign(size_t(std::max(aCount, 0)), SThumbDilgCol{kDilgPos_Unset, -1});
        m_ColCount = aCount;
    }
    return 0;
}

int CThumbDrawDilgLrnDilg::CalcCols(double aScale)
{
    const int count = m_ColCount;
    if (count <= 0)
        return 0;
    // Every column starts as a gap, then each dialogue claims its columns; where dialogues
    // overlap, the later index wins.
    std::fill(m_Cols.begin(), m_Cols.end(), SThumbDilgCol{kDilgPos_Unset, -1});
    for (const SThumbDilg& d : m_Dilgs) {
        // At 0.01 px per ms, a dialogue from 1000 to 2540 ms gives trunc(10.5) = 10 and
        // trunc(25.9) = 25, so it claims columns 10 to 24. A dialogue whose begin and end round to
        // the same column claims none.
        const int c0 = ThumbClampCol(ThumbMsToColRnd(d.mBeginMs, aScale), count);
        const int c1 = ThumbClampCol(ThumbMsToColRnd(d.mEndMs, aScale), count);
        for (int c = c0; c < c1; ++c)
            m_Cols[size_t(c)] = {kDilgPos_InDilg, d.mDilgIndx};
    }
    return 0;
}

int CThumbDrawDilgLrnDilg::GetColEntry(int aCol, SThumbDilgCol* aEntry) const
{
    *aEntry = m_Cols[size_t(aCol)];
    return 0;
}

// The two-colour band of the learning strips from a per-column flag, one rectangle per run.
template <typename IsDilg>
static void DrawLrnBand(QPainter& aPainter, int aWidth, int aHeight, IsDilg aIsDilg)
{
    const int y1 = 4;
    const int y2 = aHeight / 2;
    aPainter.save();
    aPainter.setPen(Qt::NoPen);
    // Pass 0 paints the dialogue runs and pass 1 the gaps. The brush is set only twice, and
    // adjacent columns merge into one rectangle.
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantDilg = pass == 0;
        aPainter.setBrush(wantDilg ? kDilgColor : kGapColor);
        int c = 0;
        while (c < aWidth) {
            if (aIsDilg(c) != wantDilg) {
                ++c;
                continue;
            }
            int end = c + 1;
            while (end < aWidth && aIsDilg(end) == wantDilg)
                ++end;
            ThumbFillCols(aPainter, c, end - c, y1, y2);
            c = end;
        }
    }
    aPainter.restore();
}

int CThumbDrawDilgLrnDilg::Draw(QPainter& aPainter, int aWidth, int aHeight)
{
    if (!IsMtrlLoaded())
        return -1;
    // Bounding the walk by the table keeps the lambda inside it; before the first SetColCount the
    // count is -1 and nothing is drawn.
    const int width = std::min(aWidth, std::max(m_ColCount, 0));
    DrawLrnBand(aPainter, width, aHeight, [this](int c) { return m_Cols[size_t(c)].mKind == kDilgPos_InDilg; });
    return 0;
}

// ---- CThumbDrawDilgLrnTime

int CThumbDrawDilgLrnTime::Draw(QPainter& aPainter, int aWidth, int aHeight, double aScale)
{
    if (!IsMtrlLoaded())
        return -1;
    if (aWidth <= 0)
        return 0;
    // The flags are rebuilt from m_Dilgs at aScale on every draw, with the same rounding as the
    // learning dialogue strip's CalcCols.
    m_InDilg.assign(size_t(aWidth), 0);
    for (const SThumbDilg& d : m_Dilgs) {
        const int c0 = ThumbClampCol(ThumbMsToColRnd(d.mBeginMs, aScale), aWidth);
        const int c1 = ThumbClampCol(ThumbMsToColRnd(d.mEndMs, aScale), aWidth);
        for (int c = c0; c < c1; ++c)
            m_InDilg[size_t(c)] = 1;
    }
    DrawLrnBand(aPainter, aWidth, aHeight, [this](int c) { return m_InDilg[size_t(c)] != 0; });
    return 0;
}

// ---- CThumbDrawDilgModi

int CThumbDrawDilgModi::SetColCount(int aCount)
{
    if (aCount != m_ColCount) {
        m_Cols.assign(size_t(std::max(aCount, 0)), SThumbDilgColModi{kDilgPos_Unset, -1, 0});
        m_Cover.assign(size_t(std::max(aCount, 0)), {});
        m_ColCount = aCount;
        // A zero scale makes HasCols false until CalcCols fills the new table.
        m_ColsScale = 0;
    }
    return 0;
}

std::pair<int, int> CThumbDrawDilgModi::Span(const SThumbDilg& aDilg, double aScale) const
{
    // The begin is truncated and the end rounded. At 0.01 px per ms a begin of 1090 ms gives
    // column 10, not the rounded 11, so a dialogue also owns the column it starts in past that
    // column's middle.
    return {ThumbClampCol(ThumbMsToColTrunc(aDilg.mBeginMs, aScale), m_ColCount),
            ThumbClampCol(ThumbMsToColRnd(aDilg.mEndMs, aScale), m_ColCount)};
}

int CThumbDrawDilgModi::CalcCols(double aScale)
{
    const int count = m_ColCount;
    m_ColsScale = 0;
    if (count <= 0)
        return 0;
    for (std::vector<int>& cover : m_Cover)
        cover.clear();
    for (const SThumbDilg& d : m_Dilgs) {
        const std::pair<int, int> span = Span(d, aScale);
        // Dialogues are visited in index order, so each cover list comes out ascending, as
        // FollowDilg's lower_bound searches require.
        for (int c = span.first; c < span.second; ++c)
            m_Cover[size_t(c)].push_back(d.mDilgIndx);
    }
    for (int c = 0; c < count; ++c) {
        const std::vector<int>& cover = m_Cover[size_t(c)];
        // A covered column belongs to its highest covering index and takes that dialogue's begin;
        // an uncovered one takes its own time.
        m_Cols[size_t(c)] =
            cover.empty() ? SThumbDilgColModi{kDilgPos_Unset, -1, ThumbColToMs(c, aScale)}
                          : SThumbDilgColModi{kDilgPos_InDilg, cover.back(), m_Dilgs[size_t(cover.back())].mBeginMs};
    }
    ClassifyGaps(m_pMtrlInfoFixed ? m_pMtrlInfoFixed->getDilgCount() : 0, aScale);
    m_ColsScale = aScale;
    m_ColsGen = m_DilgsGen;
    return 0;
}

bool CThumbDrawDilgModi::HasCols(double aScale) const
{
    return m_ColCount > 0 && m_ColsScale > 0 && m_ColsScale == aScale && m_ColsGen == m_DilgsGen;
}

bool CThumbDrawDilgModi::FollowDilg(int aDilgIndx, double aScale, int* aFromCol, int* aToCol)
{
    if (!HasCols(aScale) || aDilgIndx < 0 || aDilgIndx >= int(m_Dilgs.size()))
        return false;
    // The old span must be taken before ReloadDilg overwrites the times.
    const std::pair<int, int> before = Span(m_Dilgs[size_t(aDilgIndx)], aScale);
    if (!ReloadDilg(aDilgIndx))
        return false;
    m_ColsGen = m_DilgsGen;
    const std::pair<int, int> after = Span(m_Dilgs[size_t(aDilgIndx)], aScale);
    // The index is removed from the columns it covered and inserted in order into those it covers
    // now, so every list stays ascending.
    for (int c = before.first; c < before.second; ++c) {
        std::vector<int>& cover = m_Cover[size_t(c)];
        const auto at = std::lower_bound(cover.begin(), cover.end(), aDilgIndx);
        if (at != cover.end() && *at == aDilgIndx)
            cover.erase(at);
    }
    for (int c = after.first; c < after.second; ++c) {
        std::vector<int>& cover = m_Cover[size_t(c)];
        cover.insert(std::lower_bound(cover.begin(), cover.end(), aDilgIndx), aDilgIndx);
    }
    // The columns it left and the columns it covers now; its own begin time is in the latter.
    int from = m_ColCount;
    int to = 0;
    // The result is the union of the non-empty spans, including any columns between them: before
    // [10, 25) and after [30, 40) give [10, 40). If both spans are empty, from stays above to and
    // 0, 0 is reported.
    for (const std::pair<int, int>& span : {before, after}) {
        if (span.first < span.second) {
            from = std::min(from, span.first);
            to = std::max(to, span.second);
        }
    }
    // Uncovered columns that were a dialogue's become unset with their own time; other gap columns
    // keep their entries until ClassifyGaps renames them.
    for (int c = from; c < to; ++c) {
        const std::vector<int>& cover = m_Cover[size_t(c)];
        if (!cover.empty())
            m_Cols[size_t(c)] = {kDilgPos_InDilg, cover.back(), m_Dilgs[size_t(cover.back())].mBeginMs};
        else if (m_Cols[size_t(c)].mKind == kDilgPos_InDilg)
            m_Cols[size_t(c)] = {kDilgPos_Unset, -1, ThumbColToMs(c, aScale)};
    }
    // A gap is named after the dialogue before it, which may lie far to the left of the move.
    ClassifyGaps(int(m_Dilgs.size()), aScale);
    *aFromCol = from < to ? from : 0;
    *aToCol = from < to ? to : 0;
    return true;
}

void CThumbDrawDilgModi::ClassifyGaps(int aDilgCount, double aScale)
{
    const int count = m_ColCount;
    if (aDilgCount <= 0) {
        for (int c = 0; c < count; ++c)
            m_Cols[size_t(c)] = {kDilgPos_BeforeFirst, 0, ThumbColToMs(c, aScale)};
        return;
    }
    // Columns outside the dialogues keep their own time whatever they are named.
    for (int c = 0; c < count; ++c) {
        SThumbDilgColModi& e = m_Cols[size_t(c)];
        if (e.mKind != kDilgPos_InDilg)
            e = {kDilgPos_Unset, -1, e.mMs};
    }

    // Columns before the first dialogue column are named before the first, with index 0. When no
    // column is covered, first stays 0, this loop names every column, and the next loop renames
    // all but column 0 as after the last.
    int first = 0;
    for (int c = 0; c < count; ++c) {
        if (m_Cols[size_t(c)].mKind == kDilgPos_InDilg) {
            first = c;
            break;
        }
        m_Cols[size_t(c)] = {kDilgPos_BeforeFirst, 0, m_Cols[size_t(c)].mMs};
    }
    int last = 0;
    // The scan stops at column 1, so column 0 is never named after the last; columns right of the
    // last dialogue column take the last dialogue's index.
    for (int c = count - 1; c >= 1; --c) {
        if (m_Cols[size_t(c)].mKind == kDilgPos_InDilg) {
            last = c;
            break;
        }
        m_Cols[size_t(c)] = {kDilgPos_AfterLast, aDilgCount - 1, m_Cols[size_t(c)].mMs};
    }
    // Each gap between first and last takes the index of the nearest dialogue column to its left.
    // With dialogue 3 on columns 10 to 14 and dialogue 4 from column 18, columns 15 to 17 become
    // between dialogues with index 3.
    int running = m_Cols[size_t(first)].mDilgIndx;
    for (int c = first; c < last; ++c) {
        SThumbDilgColModi& e = m_Cols[size_t(c)];
        if (e.mKind == kDilgPos_InDilg)
            running = e.mDilgIndx;
        else
            e = {kDilgPos_BetweenDilgs, running, e.mMs};
    }
}

int CThumbDrawDilgModi::GetColEntry(int aCol, SThumbDilgColModi* aEntry) const
{
    *aEntry = m_Cols[size_t(aCol)];
    return 0;
}

int CThumbDrawDilgModi::Draw(QPainter& aPainter, int aWidth, int aHeight)
{
    return DrawCols(aPainter, 0, aWidth, aHeight);
}

int CThumbDrawDilgModi::DrawCols(QPainter& aPainter, int aFromCol, int aToCol, int aHeight)
{
    if (!IsMtrlLoaded())
        return -1;
    // aToCol is bounded by the table and aFromCol below by 0, so only existing entries are read.
    const int width = std::min(aToCol, std::max(m_ColCount, 0));
    aPainter.save();
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(kModiDilgColor);
    int c = std::max(aFromCol, 0);
    while (c < width) {
        if (m_Cols[size_t(c)].mKind != kDilgPos_InDilg) {
            ++c;
            continue;
        }
        int end = c + 1;
        while (end < width && m_Cols[size_t(end)].mKind == kDilgPos_InDilg)
            ++end;
        ThumbFillCols(aPainter, c, end - c, aHeight / 4, 3 * aHeight / 4);
        c = end;
    }
    aPainter.restore();
    return 0;
}

// ---- CThumbDrawDilgModiPrgp

int CThumbDrawDilgModiPrgp::Draw(QPainter& aPainter, int aWidth, int aHeight, double aScale)
{
    if (!IsMtrlLoaded())
        return -1;
    if (aWidth <= 0)
        return 0;
    // Tens of dialogues share a column of a long material: one rectangle per run of columns.
    m_InDilg.assign(size_t(aWidth), 0);
    for (const SThumbDilg& d : m_Dilgs) {
        const int c0 = ThumbClampCol(ThumbMsToColRnd(d.mBeginMs, aScale), aWidth);
        const int c1 = ThumbClampCol(ThumbMsToColRnd(d.mEndMs, aScale), aWidth);
        for (int c = c0; c < c1; ++c)
            m_InDilg[size_t(c)] = 1;
    }
    aPainter.save();
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(kModiDilgColor);
    int c = 0;
    while (c < aWidth) {
        if (!m_InDilg[size_t(c)]) {
            ++c;
            continue;
        }
        int end = c + 1;
        while (end < aWidth && m_InDilg[size_t(end)])
            ++end;
        ThumbFillCols(aPainter, c, end - c, aHeight / 4, 3 * aHeight / 4);
        c = end;
    }
    aPainter.restore();
    return 0;
}

} // namespace NmThumbnail
} // namespace NmPlay
