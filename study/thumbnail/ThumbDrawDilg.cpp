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
    if (aCount > 0 && aY2 > aY1)
        aPainter.fillRect(QRect(aX, aY1, aCount, aY2 - aY1), aPainter.brush());
}

// ---- CThumbDrawDilgBase

CThumbDrawDilgBase::~CThumbDrawDilgBase() = default;

int CThumbDrawDilgBase::SetColCount(int) { return 0; }

int CThumbDrawDilgBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    return 0;
}

int CThumbDrawDilgBase::LoadDilgs()
{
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
    if (!m_pMtrlInfoFixed || m_pMtrlInfoFixed->getDilgCount() != int(m_Dilgs.size()) || aDilgIndx < 0 ||
        aDilgIndx >= int(m_Dilgs.size()))
        return false;
    m_Dilgs[size_t(aDilgIndx)] = {aDilgIndx, m_pMtrlInfoFixed->getDilgBeginMs(aDilgIndx),
                                  m_pMtrlInfoFixed->getDilgEndMs(aDilgIndx)};
    return true;
}

bool CThumbDrawDilgBase::IsMtrlLoaded() const { return m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded(); }

// ---- CThumbDrawDilgLrnDilg

int CThumbDrawDilgLrnDilg::SetColCount(int aCount)
{
    if (aCount != m_ColCount) {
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
    std::fill(m_Cols.begin(), m_Cols.end(), SThumbDilgCol{kDilgPos_Unset, -1});
    for (const SThumbDilg& d : m_Dilgs) {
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
        m_ColCount = aCount;
    }
    return 0;
}

int CThumbDrawDilgModi::CalcCols(double aScale)
{
    const int count = m_ColCount;
    if (count <= 0)
        return 0;
    for (int c = 0; c < count; ++c)
        m_Cols[size_t(c)] = {kDilgPos_Unset, -1, ThumbColToMs(c, aScale)};
    for (const SThumbDilg& d : m_Dilgs) {
        const int c0 = ThumbClampCol(ThumbMsToColTrunc(d.mBeginMs, aScale), count);
        const int c1 = ThumbClampCol(ThumbMsToColRnd(d.mEndMs, aScale), count);
        for (int c = c0; c < c1; ++c)
            m_Cols[size_t(c)] = {kDilgPos_InDilg, d.mDilgIndx, d.mBeginMs};
    }

    const int dilgCount = m_pMtrlInfoFixed ? m_pMtrlInfoFixed->getDilgCount() : 0;
    if (dilgCount <= 0) {
        for (int c = 0; c < count; ++c)
            m_Cols[size_t(c)] = {kDilgPos_BeforeFirst, 0, ThumbColToMs(c, aScale)};
        return 0;
    }

    int first = 0;
    for (int c = 0; c < count; ++c) {
        if (m_Cols[size_t(c)].mKind == kDilgPos_InDilg) {
            first = c;
            break;
        }
        m_Cols[size_t(c)] = {kDilgPos_BeforeFirst, 0, m_Cols[size_t(c)].mMs};
    }
    int last = 0;
    for (int c = count - 1; c >= 1; --c) {
        if (m_Cols[size_t(c)].mKind == kDilgPos_InDilg) {
            last = c;
            break;
        }
        m_Cols[size_t(c)] = {kDilgPos_AfterLast, dilgCount - 1, m_Cols[size_t(c)].mMs};
    }
    int running = m_Cols[size_t(first)].mDilgIndx;
    for (int c = first; c < last; ++c) {
        SThumbDilgColModi& e = m_Cols[size_t(c)];
        if (e.mKind == kDilgPos_InDilg)
            running = e.mDilgIndx;
        else
            e = {kDilgPos_BetweenDilgs, running, e.mMs};
    }
    return 0;
}

int CThumbDrawDilgModi::GetColEntry(int aCol, SThumbDilgColModi* aEntry) const
{
    *aEntry = m_Cols[size_t(aCol)];
    return 0;
}

int CThumbDrawDilgModi::Draw(QPainter& aPainter, int aWidth, int aHeight)
{
    if (!IsMtrlLoaded())
        return -1;
    const int width = std::min(aWidth, std::max(m_ColCount, 0));
    aPainter.save();
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(kModiDilgColor);
    int c = 0;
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
