/*
 * Places a material's paragraph delimiters on a waveform's pixel columns, paints them, and answers
 * which delimiter lies under a column. SetSize sizes a per-column hit table and SetMtrl gives the
 * material. Calc, through CalcPrgpDlmt or CalcPrgpDlmtView, rebuilds the delimiter list and that
 * table for one view. HitTest and DrawPrgpDlmt then only read what the last Calc left, with a
 * proposed new delimiter kept in the same list after the existing ones.
 */
#include "modify/waveform/DrawAudioPrgpDlmt.h"

#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace NmPlay {
namespace NmDrawAudio {

using namespace NmGlblDef::NmModiPrgp;

namespace {
const QColor kNormal(73, 140, 211);
const QColor kActive(255, 0, 255);
const QColor kLabel(255, 0, 0);
const int kHitZone = 5;
} // namespace

int CDrawAudioPrgpDlmt::SetSize(int aWidth, int aHeight)
{
    // The table is rebuilt, all None, only when the width changes or on first use; Calc fills it.
    if (aWidth != m_Width || m_Hits.empty())
        m_Hits.assign(size_t(std::max(aWidth, 0)), {kActvPrgpDlmt_None, false, 0, 0});
    m_Width = aWidth;
    m_Height = aHeight;
    return 0;
}

int CDrawAudioPrgpDlmt::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    return 0;
}

int CDrawAudioPrgpDlmt::CalcPrgpDlmt(int aViewBeginMs, int aMsPerPixel, SActvPrgpDlmt aActv, bool aHasNew, int aNewMs)
{
    return Calc(aViewBeginMs, aMsPerPixel, &aActv, aHasNew, aNewMs);
}

int CDrawAudioPrgpDlmt::CalcPrgpDlmtView(int aViewBeginMs, int aMsPerPixel)
{
    return Calc(aViewBeginMs, aMsPerPixel, nullptr, false, 0);
}

int CDrawAudioPrgpDlmt::Calc(int aViewBeginMs, int aMsPerPixel, const SActvPrgpDlmt* aActv, bool aHasNew, int aNewMs)
{
    m_BeginMs = aViewBeginMs;
    // At least 1 ms per pixel, so the column divisions below never divide by zero.
    m_MsPerPixel = std::max(aMsPerPixel, 1);
    // With no width, the earlier delimiters and hits stay as they were.
    if (m_Width < 1)
        return -1;
    m_Dlmts.clear();
    auto xOf = [&](int ms) {
        // Far outside the view a proposal still lands on an int column.
        const int64_t x = (int64_t(ms) - m_BeginMs) / m_MsPerPixel;
        return int(std::clamp<int64_t>(x, -1000000, 1000000));
    };
    if (m_pFixed && m_pModify) {
        const int64_t viewEnd = int64_t(m_BeginMs) + int64_t(m_MsPerPixel) * m_Width;
        const int count = m_pFixed->getPrgpCount();
        // Only count - 1 delimiters are read, as delimiter i ends paragraph i and the last
        // paragraph has none; an end whose time can't be read is skipped.
        for (int i = 0; i + 1 < count; ++i) {
            int ms = 0;
            if (m_pModify->getPrgpEndMs(i, &ms) != 0)
                continue;
            // Strictly inside the view: at 1000 ms, 20 ms per pixel and 500 columns, only ends
            // between 1000 and 11000 ms, both excluded, are kept.
            if (ms > m_BeginMs && ms < viewEnd)
                m_Dlmts.push_back({kActvPrgpDlmt_Exist, i, ms, xOf(ms),
                                   aActv && aActv->mType == kActvPrgpDlmt_Exist && aActv->mDlmtIndx == i});
        }
    }
    // The proposal is kept wherever it lies; xOf keeps its column within an int.
    if (aHasNew)
        m_Dlmts.push_back({kActvPrgpDlmt_New, -1, aNewMs, xOf(aNewMs), aActv && aActv->mType == kActvPrgpDlmt_New});

    // Each delimiter claims its column and 5 on either side, clamped into the row; a later one
    // overwrites an earlier one where zones meet, so the proposal wins over existing delimiters.
    std::fill(m_Hits.begin(), m_Hits.end(), SPrgpDlmtHit{kActvPrgpDlmt_None, false, 0, 0});
    for (const SDlmt& d : m_Dlmts) {
        const int from = std::clamp(d.mX - kHitZone, 0, m_Width - 1);
        const int to = std::clamp(d.mX + kHitZone, 0, m_Width - 1);
        for (int x = from; x <= to; ++x)
            m_Hits[x] = {d.mType, d.mbActive, d.mMs, d.mDlmtIndx};
    }
    return 0;
}

int CDrawAudioPrgpDlmt::HitTest(int aX, SPrgpDlmtHit* aHit) const
{
    if (aHit)
        *aHit = {kActvPrgpDlmt_None, false, 0, 0};
    if (aX < 0 || aX >= m_Width || aX >= int(m_Hits.size()))
        return -1;
    if (aHit)
        *aHit = m_Hits[aX];
    return 0;
}

int CDrawAudioPrgpDlmt::DrawPrgpDlmt(QPainter* aPainter, int aFromX, int aToX) const
{
    if (!aPainter)
        return 0;
    // The lines reach 5 columns to either side of a delimiter; the labels stand in 24 columns on
    // either side, but a long number runs on past them.
    auto reaches = [&](int aX, int aReach) {
        // In 64 bits, as the default INT_MIN and INT_MAX bounds plus or minus a reach would
        // overflow an int.
        return int64_t(aX) + aReach >= int64_t(aFromX) && int64_t(aX) - aReach < int64_t(aToX);
    };
    const int h = m_Height;
    QPen pen = aPainter->pen();
    pen.setStyle(Qt::SolidLine);
    QBrush brush = aPainter->brush();
    brush.setStyle(Qt::SolidPattern);
    for (const SDlmt& d : m_Dlmts) {
        // A reach of 8 covers the outer thin lines at x - 5 and x + 4 and the 2-wide centre line.
        if (d.mX < 0 || d.mX >= m_Width || !reaches(d.mX, 8))
            continue;
        const QColor c = d.mbActive ? kActive : kNormal;
        const int x = d.mX;
        pen.setColor(c);
        brush.setColor(c);
        pen.setWidth(2);
        aPainter->setPen(pen);
        aPainter->setBrush(brush);
        aPainter->drawLine(x, 0, x, h);
        pen.setWidth(1);
        aPainter->setPen(pen);
        // Thin side lines: at x - 3 and x + 2 over the top and bottom quarter, at x - 5 and x + 4
        // over the top and bottom eighth; with h 80 those are 20 and 10 pixels long.
        aPainter->drawLine(x - 3, 0, x - 3, h / 4);
        aPainter->drawLine(x + 2, 0, x + 2, h / 4);
        aPainter->drawLine(x - 3, 3 * h / 4, x - 3, h);
        aPainter->drawLine(x + 2, 3 * h / 4, x + 2, h);
        aPainter->drawLine(x - 5, 0, x - 5, h / 8);
        aPainter->drawLine(x + 4, 0, x + 4, h / 8);
        aPainter->drawLine(x - 5, 7 * h / 8, x - 5, h);
        aPainter->drawLine(x + 4, 7 * h / 8, x + 4, h);
    }
    // Labels go in a second pass so no later delimiter's lines cross them.
    pen.setColor(kLabel);
    aPainter->setPen(pen);
    for (const SDlmt& d : m_Dlmts) {
        if (d.mX < 0 || d.mX >= m_Width || !reaches(d.mX, 80))
            continue;
        // With paragraphs counted from 1, the text left of delimiter i names paragraph i + 1 and
        // the text right of it i + 2.
        if (d.mType == kActvPrgpDlmt_Exist) {
            // The labels' boxes are 24 wide, unless the paragraph's number needs more: a
            // number is not cut.
            const QString after = QStringLiteral("No.%1").arg(d.mDlmtIndx + 2);
            const QString before = QStringLiteral("No.%1").arg(d.mDlmtIndx + 1);
            const int afterWidth = std::max(24, aPainter->fontMetrics().horizontalAdvance(after) + 1);
            const int beforeWidth = std::max(24, aPainter->fontMetrics().horizontalAdvance(before) + 1);
            aPainter->drawText(QRect(d.mX + 6, h - 18, afterWidth, 12), Qt::AlignLeft, after);
            // The left box ends 6 columns left of the line and its text is right-aligned,
            // mirroring the right box that begins 6 columns right.
            aPainter->drawText(QRect(d.mX - 6 - beforeWidth, h - 18, beforeWidth, 12), Qt::AlignRight, before);
        } else {
            // A proposal has no paragraph numbers yet: one centred "New", 24 columns wide.
            aPainter->drawText(QRect(d.mX - 12, h - 18, 24, 16), Qt::AlignCenter, QStringLiteral("New"));
        }
    }
    return 0;
}

} // namespace NmDrawAudio
} // namespace NmPlay
