/*
 * Keeps the view's waveform as full pictures in colour variants at device resolution, finds the
 * material's dialogues that touch the view, and paints their edges and labels; subclasses pick,
 * per column, which variant to copy. SetSize sizes the buffers and lets a subclass resize its own
 * tables through OnResize. SetMtrl opens the audio and CalcImages renders every variant for a
 * view. A subclass's calculation then calls FindDilgsInView before composing or drawing, and areas
 * turn into device columns only when pixels are copied.
 */
#include "modify/waveform/DrawDilgAreaBase.h"

#include "foundation/files/StrConv.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NmPlay {
namespace NmDrawAudio {

namespace {
struct SVariantColors {
    uint32_t mBack;
    uint32_t mWave;
};
// CalcImages indexes this by variant, so a painter is built with at most 3 variants.
const SVariantColors kVariants[3] = {
    {0xFFA0A0A0u, 0xFF366733u}, // gap
    {0xFFC8C8C8u, 0xFF57A652u}, // dialogue
    {0xFFE8E8E8u, 0xFF62BA5Cu}, // active
};
const QColor kBeginEdge(73, 140, 211);
const QColor kEndEdge(255, 0, 0);
const QColor kSharedEdge(164, 70, 105);
} // namespace

// The painter owns aWave from here on and deletes it in its destructor.
CDrawDilgAreaBase::CDrawDilgAreaBase(int aVariantCount, NmDisplayAudio::NmComm::CAudioDrawWaveform* aWave)
    : m_pWave(aWave), m_Variants(aVariantCount)
{}

CDrawDilgAreaBase::~CDrawDilgAreaBase() { delete m_pWave; }

int CDrawDilgAreaBase::SetSize(int aWidth, int aHeight, double aDpr)
{
    aDpr = aDpr > 0 ? aDpr : 1.0;
    const bool widthChanged = aWidth != m_Width || aDpr != m_Dpr;
    // E.g. 300 logical columns at a ratio of 1.5 give 450 device columns.
    const int devWidth = std::max(int(std::lround(std::max(aWidth, 0) * aDpr)), 0);
    const int devHeight = std::max(int(std::lround(std::max(aHeight, 0) * aDpr)), 0);
    // Buffers are reallocated, opaque black, only when the device size changes or on first use;
    // CalcImages must run again before they show a waveform.
    if (devWidth != m_DevWidth || devHeight != m_DevHeight || m_Variants[0].empty())
        for (auto& v : m_Variants)
            v.assign(size_t(devWidth) * devHeight, 0xFF000000u);
    m_pWave->SetColumnCount(devWidth);
    m_Width = aWidth;
    m_Height = aHeight;
    m_Dpr = aDpr;
    m_DevWidth = devWidth;
    m_DevHeight = devHeight;
    // Called after every member holds the new size, so the subclass can size its tables from
    // m_Width.
    OnResize(widthChanged);
    return 0;
}

int CDrawDilgAreaBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    if (!aMtrlInfo)
        return -1;
    const QString path = aMtrlInfo->GetAudioFilePath();
    return m_pWave->OpenAudio(WStr2Str(reinterpret_cast<const char16_t*>(path.utf16())).c_str());
}

int CDrawDilgAreaBase::CalcImages(int aBeginMs, int aMsPerPixel)
{
    m_BeginMs = aBeginMs;
    m_MsPerPixel = std::max(aMsPerPixel, 1);
    // The waveform works in device columns: 20 ms per pixel at ratio 2 gives 10 ms per device
    // column.
    m_pWave->CalcWaveform(aBeginMs, double(m_MsPerPixel) / m_Dpr, m_DevHeight);
    for (size_t v = 0; v < m_Variants.size(); ++v)
        m_pWave->DrawWaveImage(m_Variants[v].data(), m_DevHeight, kVariants[v].mBack, kVariants[v].mWave);
    return 0;
}

int CDrawDilgAreaBase::CloseMtrl()
{
    m_Areas.clear();
    m_pWave->CloseAudio();
    return 0;
}

// Truncates toward zero: with the view at 1000 ms and 20 ms per pixel, 1450 ms gives 22, and 990
// ms gives 0 like the view's begin.
int CDrawDilgAreaBase::PixelX(int aMs) const { return int((int64_t(aMs) - m_BeginMs) / m_MsPerPixel); }

int CDrawDilgAreaBase::DeviceX(int aX) const
{
    const int x = std::clamp(aX, 0, std::max(m_Width, 0));
    // The width maps to the full device width so a run ending there covers the last rounded
    // column; otherwise column 3 at ratio 1.5 rounds 4.5 up to device column 5.
    return x == m_Width ? m_DevWidth : std::min(int(std::lround(x * m_Dpr)), m_DevWidth);
}

void CDrawDilgAreaBase::CopyColumns(uint32_t* aPixels, int aVariant, int aFrom, int aTo) const
{
    const int from = DeviceX(aFrom);
    const int to = DeviceX(aTo);
    if (to <= from)
        return;
    const uint32_t* src = m_Variants[aVariant].data();
    // Both buffers are row-major with DevWidth values per row, so one offset addresses the same
    // pixel in each; aPixels must hold DevWidth x DevHeight values.
    for (int r = 0; r < m_DevHeight; ++r) {
        const size_t at = size_t(r) * m_DevWidth + from;
        std::memcpy(aPixels + at, src + at, size_t(to - from) * sizeof(uint32_t));
    }
}

void CDrawDilgAreaBase::FindDilgsInView()
{
    if (!m_pFixed || m_Width < 1)
        return;
    const int64_t viewBegin = m_BeginMs;
    // Both ends count as in view, so a dialogue touching the view's last ms is kept.
    const int64_t viewEnd = int64_t(m_Width) * m_MsPerPixel + m_BeginMs;
    auto inView = [&](int64_t ms) { return ms >= viewBegin && ms <= viewEnd; };
    auto touches = [&](int i) {
        const int64_t b = m_pFixed->getDilgBeginMs(i), e = m_pFixed->getDilgEndMs(i);
        return inView(b) || inView(e) || (b <= viewBegin && e >= viewEnd);
    };
    const int count = m_pFixed->getDilgCount();
    if (count <= 0)
        return;
    int lo = 0, hi = count, m = count / 2, anchor = -1;
    // A halving search for any dialogue that touches the view; it steers by begin times, so it
    // relies on begins rising with the index. With 10 dialogues it probes 5, and if dialogue 5
    // begins after the view's begin it probes 2 next.
    for (int probe = 0; probe < 30; ++probe) {
        if (m < 0 || m >= count)
            break;
        if (touches(m)) {
            anchor = m;
            break;
        }
        if (m_pFixed->getDilgBeginMs(m) > viewBegin) {
            hi = m;
            m = (m + lo) / 2;
        } else {
            lo = m;
            m = (m + hi) / 2;
        }
        if (lo == m && m == hi)
            break;
    }
    if (anchor < 0)
        return;
    auto edgeIn = [&](int i) { return inView(m_pFixed->getDilgBeginMs(i)) || inView(m_pFixed->getDilgEndMs(i)); };
    int first = anchor, last = anchor;
    // An anchor that covers the whole view stands alone.
    if (edgeIn(anchor)) {
        // Spreads out from the anchor while a neighbour has an edge in view; the first neighbour
        // without one ends the walk on that side.
        while (first - 1 >= 0 && edgeIn(first - 1))
            --first;
        while (last + 1 < count && edgeIn(last + 1))
            ++last;
    }
    // Appended, not replaced: the subclasses' calculations clear m_Areas first and mark active
    // areas afterwards.
    for (int i = first; i <= last; ++i)
        m_Areas.push_back({PixelX(m_pFixed->getDilgBeginMs(i)), PixelX(m_pFixed->getDilgEndMs(i)), i,
                           NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist, false});
}

int CDrawDilgAreaBase::DrawDilgEdges(QPainter* aPainter, int aFromX, int aToX)
{
    if (!aPainter || m_Width < 1)
        return 0;
    const int64_t from = aFromX;
    const int64_t to = aToX;
    // In 64 bits, as the default bounds are INT_MIN and INT_MAX and a reach is added to a column.
    auto reaches = [&](int64_t aLeft, int64_t aRight) { return aRight >= from && aLeft < to; };
    const int h = m_Height;
    QPen pen = aPainter->pen();
    pen.setWidth(2);
    pen.setStyle(Qt::SolidLine);
    pen.setColor(kBeginEdge);
    aPainter->setPen(pen);
    aPainter->setBrush(QBrush(kBeginEdge, Qt::SolidPattern));
    std::vector<int> begins, ends;
    for (const SDilgArea& a : m_Areas) {
        const int x = a.mBeginX;
        if (x < 0 || x >= m_Width)
            continue;
        // Every begin column in the row is recorded, drawn or not, so the shared edges found below
        // do not depend on the clip range.
        begins.push_back(x);
        if (!reaches(int64_t(x) - kEdgeReach, int64_t(x) + kEdgeReach))
            continue;
        // The lambda draws the line and the right-pointing top and bottom triangles at column aAt
        // on the painter the stamp hands it, so it sets that painter's pen and brush itself.
        m_BeginEdge.Draw(*aPainter, x, h, kBeginEdge.rgba(), [&](QPainter& aOn, int aAt) {
            aOn.setPen(pen);
            aOn.setBrush(QBrush(kBeginEdge, Qt::SolidPattern));
            aOn.drawLine(aAt, 0, aAt, h);
            aOn.drawPolygon(QPolygon({QPoint(aAt, 0), QPoint(aAt + 10, 0), QPoint(aAt, 10)}));
            aOn.drawPolygon(QPolygon({QPoint(aAt, h - 1), QPoint(aAt + 10, h - 1), QPoint(aAt, h - 11)}));
        });
    }
    pen.setColor(kEndEdge);
    aPainter->setPen(pen);
    aPainter->setBrush(QBrush(kEndEdge, Qt::SolidPattern));
    for (const SDilgArea& a : m_Areas) {
        const int x = a.mEndX;
        if (x < 0 || x >= m_Width)
            continue;
        ends.push_back(x);
        if (!reaches(int64_t(x) - kEdgeReach, int64_t(x) + kEdgeReach))
            continue;
        // End edges mirror the begin edges, with left-pointing triangles one pixel larger.
        m_EndEdge.Draw(*aPainter, x, h, kEndEdge.rgba(), [&](QPainter& aOn, int aAt) {
            aOn.setPen(pen);
            aOn.setBrush(QBrush(kEndEdge, Qt::SolidPattern));
            aOn.drawLine(aAt, 0, aAt, h);
            aOn.drawPolygon(QPolygon({QPoint(aAt, 0), QPoint(aAt - 11, 0), QPoint(aAt, 11)}));
            aOn.drawPolygon(QPolygon({QPoint(aAt, h - 1), QPoint(aAt - 11, h - 1), QPoint(aAt, h - 12)}));
        });
    }
    pen.setColor(kBeginEdge);
    aPainter->setPen(pen);
    QFont font = aPainter->font();
    // The painter keeps this 8-point font after the call.
    font.setPointSize(8);
    aPainter->setFont(font);
    for (const SDilgArea& a : m_Areas) {
        if (a.mBeginX < 0 || a.mBeginX >= m_Width ||
            !reaches(int64_t(a.mBeginX) - kEdgeReach, int64_t(a.mBeginX) + kLabelReach))
            continue;
        const QString label = a.mType == NmGlblDef::NmModiDilg::kActvModiDilgPos_NewSel
                                  ? QStringLiteral("New")
                                  : QStringLiteral("No.%1").arg(a.mDilgIndx);
        // Labels start 6 columns right of the begin edge, with their baseline 12 pixels down.
        aPainter->drawText(QPointF(a.mBeginX + 6, 12.0), label);
    }
    std::vector<int> shared;
    // A begin and an end on the same column or on neighbouring columns mark a shared boundary: end
    // 120 and begin 121 give columns 120 and 121. A column may be listed more than once.
    for (int b : begins)
        for (int e : ends) {
            if (b == e) {
                shared.push_back(b);
            } else if (std::abs(b - e) == 1) {
                shared.push_back(b);
                shared.push_back(e);
            }
        }
    pen.setColor(kSharedEdge);
    aPainter->setPen(pen);
    // Drawn last, over the begin and end lines there; the triangles keep their own colours.
    for (int x : shared)
        if (reaches(int64_t(x) - kEdgeReach, int64_t(x) + kEdgeReach))
            aPainter->drawLine(x, 0, x, h);
    return 0;
}

} // namespace NmDrawAudio
} // namespace NmPlay
