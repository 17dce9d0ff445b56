/*
 * Builds per-column colour runs and per-column hit lists from the dialogues in view, the new
 * selection and the active position. CalcDilgArea fills both after SetSize and CalcImages.
 * ComposeImage copies the runs' variants into a picture, and HitTest picks one entry from a
 * column's list. CDrawAudioDilg does a plain two-colour version without hit lists.
 */
#include "modify/waveform/DrawDilgAreaModiDilg.h"

#include <algorithm>
#include <cstdlib>

namespace NmPlay {
namespace NmDrawAudio {

using namespace NmGlblDef::NmModiDilg;

namespace {
const int kEdgeZone = 5;
}

CDrawDilgAreaModiDilg::CDrawDilgAreaModiDilg() : CDrawDilgAreaModiDilg(new NmDisplayAudio::NmComm::CAudioDrawWaveform)
{}

CDrawDilgAreaModiDilg::CDrawDilgAreaModiDilg(NmDisplayAudio::NmComm::CAudioDrawWaveform* aWave)
    : CDrawDilgAreaBase(3, aWave)
{}

void CDrawDilgAreaModiDilg::OnResize(bool aWidthChanged)
{
    // Rebuilt on a change of width or ratio, or when their count differs from the width.
    if (aWidthChanged || int(m_HitLists.size()) != std::max(m_Width, 0))
        m_HitLists.assign(size_t(std::max(m_Width, 0)), {});
}

int CDrawDilgAreaModiDilg::CalcDilgArea(SActvModiDilgPos aActvPos, bool aHasNewSel, int aNewBeginMs, int aNewEndMs)
{
    m_Areas.clear();
    m_Segments.clear();
    for (auto& list : m_HitLists)
        list.clear();
    if (m_Width < 1)
        return -1;
    FindDilgsInView();
    for (SDilgArea& a : m_Areas)
        a.mbActive = aActvPos.mType == kActvModiDilgPos_Exist && aActvPos.mDilgIndx == a.mDilgIndx;
    // The new selection has no dialogue index, -1, and is active only when the active position is
    // the new selection.
    if (aHasNewSel)
        m_Areas.push_back({PixelX(aNewBeginMs), PixelX(aNewEndMs), -1, kActvModiDilgPos_NewSel,
                           aActvPos.mType == kActvModiDilgPos_NewSel});

    // Column colours are 0 gap, 1 any area and 2 an active area; active areas are painted in a
    // second pass so they win where areas overlap. An area covers [begin, end), clamped, and a
    // reversed one covers nothing.
    std::vector<int> colour(size_t(m_Width), 0);
    auto paint = [&](const SDilgArea& a, int c) {
        const int from = std::clamp(a.mBeginX, 0, m_Width), to = std::clamp(a.mEndX, 0, m_Width);
        std::fill(colour.begin() + from, colour.begin() + std::max(from, to), c);
    };
    for (const SDilgArea& a : m_Areas)
        paint(a, 1);
    for (const SDilgArea& a : m_Areas)
        if (a.mbActive)
            paint(a, 2);
    int first = 0;
    // Runs of equal colour become segments: width 10 with one area over 2..5 gives gap 0-2,
    // dialogue 2-5, gap 5-10.
    for (int x = 1; x <= m_Width; ++x)
        if (x == m_Width || colour[x] != colour[first]) {
            m_Segments.push_back({colour[first], first, x});
            first = x;
        }

    for (const SDilgArea& a : m_Areas) {
        auto zone = [&](int from, int to, int hitType) {
            from = std::clamp(from, 0, m_Width);
            to = std::clamp(to, 0, m_Width);
            for (int x = from; x < to; ++x)
                m_HitLists[x].push_back({hitType, a.mType, a.mbActive, a.mBeginX, a.mEndX, a.mDilgIndx});
        };
        // Each edge owns [x - 5, x + 5), and the body is what lies between; the body is empty for
        // an area under 10 columns wide. Entries keep area order.
        zone(a.mBeginX - kEdgeZone, a.mBeginX + kEdgeZone, kDilgAreaHit_BeginEdge);
        zone(a.mEndX - kEdgeZone, a.mEndX + kEdgeZone, kDilgAreaHit_EndEdge);
        zone(a.mBeginX + kEdgeZone, a.mEndX - kEdgeZone, kDilgAreaHit_Body);
    }
    return 0;
}

int CDrawDilgAreaModiDilg::ComposeImage(uint32_t* aPixels, int aFromX, int aToX) const
{
    if (!aPixels)
        return -1;
    // Only columns in [aFromX, aToX) are written; CopyColumns skips empty ranges.
    for (const SSegment& s : m_Segments)
        CopyColumns(aPixels, s.mColor, std::max(s.mFirst, aFromX), std::min(s.mEnd, aToX));
    return 0;
}

int CDrawDilgAreaModiDilg::HitTest(int aX, SDilgAreaHit* aHit) const
{
    SDilgAreaHit none{kDilgAreaHit_None, kActvModiDilgPos_None, false, -1};
    if (aHit)
        *aHit = none;
    if (aX < 0 || aX >= m_Width || aX >= int(m_HitLists.size()))
        return -1;
    const auto& list = m_HitLists[aX];
    // No entry, or no place for the answer, still returns success.
    if (list.empty() || !aHit)
        return 0;
    auto answer = [&](const SHitEntry& e) { *aHit = {e.mHitType, e.mType, e.mbActive, e.mDilgIndx}; };
    if (list.size() == 1) {
        answer(list.front());
        return 0;
    }
    const SHitEntry* best = nullptr;
    int bestScore = 0;
    const SHitEntry* activeEdge = nullptr;
    const SHitEntry* lastBody = nullptr;
    int edges = 0;
    // Edges win over bodies. The first active edge wins outright; otherwise the lowest score wins,
    // which is the distance from aX to the edge plus 10 when aX lies outside that area, with the
    // earlier entry on ties. At aX 100, with neither area active, A over 40-99 scores 1 + 10 = 11
    // for its end edge and B over 97-160 scores 3 for its begin edge, so B's edge is chosen.
    for (const SHitEntry& e : list) {
        if (e.mHitType == kDilgAreaHit_Body) {
            lastBody = &e;
            continue;
        }
        ++edges;
        if (e.mbActive && !activeEdge)
            activeEdge = &e;
        const int edgeX = e.mHitType == kDilgAreaHit_BeginEdge ? e.mBeginX : e.mEndX;
        int score = std::abs(aX - edgeX);
        if (aX < e.mBeginX || aX > e.mEndX)
            score += 10;
        if (!best || score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    // With bodies only, the last body in the list is the answer.
    if (edges > 0)
        answer(activeEdge ? *activeEdge : *best);
    else if (lastBody)
        answer(*lastBody);
    return 0;
}

int CDrawDilgAreaModiDilg::CloseMtrl()
{
    m_Segments.clear();
    for (auto& list : m_HitLists)
        list.clear();
    return CDrawDilgAreaBase::CloseMtrl();
}

CDrawAudioDilg::CDrawAudioDilg() : CDrawAudioDilg(new NmDisplayAudio::NmComm::CAudioDrawWaveform) {}

CDrawAudioDilg::CDrawAudioDilg(NmDisplayAudio::NmComm::CAudioDrawWaveform* aWave) : CDrawDilgAreaBase(2, aWave) {}

int CDrawAudioDilg::CalcDilgArea()
{
    m_Areas.clear();
    if (m_Width < 1)
        return -1;
    FindDilgsInView();
    return 0;
}

int CDrawAudioDilg::ComposeImage(uint32_t* aPixels) const
{
    if (!aPixels)
        return -1;
    int gapFrom = 0;
    // Fills the gap before each area, then the area: width 100 with areas 10-30 and 50-70 copies
    // gap 0-10, dialogue 10-30, gap 30-50, dialogue 50-70 and gap 70-100.
    for (const SDilgArea& a : m_Areas) {
        CopyColumns(aPixels, 0, std::max(gapFrom, 0), std::min(a.mBeginX, m_Width));
        CopyColumns(aPixels, 1, std::max(a.mBeginX, 0), std::min(a.mEndX, m_Width));
        gapFrom = a.mEndX;
    }
    CopyColumns(aPixels, 0, std::max(gapFrom, 0), m_Width);
    return 0;
}

} // namespace NmDrawAudio
} // namespace NmPlay
