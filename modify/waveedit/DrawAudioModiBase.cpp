/*
 * Holds the shared state of a waveform editor: the material, the view and three images. A subclass
 * composes m_Image, which is taken as the displayed m_Picture; m_CleanPicture keeps that picture
 * without cursor lines. DrawImages redraws in levels: 0 runs DrawAll, 1 runs DrawSel, 2 only moves
 * the play and hover lines. A lower level always runs every higher one after it. A line is wiped
 * by copying its columns back from the clean copy. paintEvent only blits m_Picture.
 */
#include "modify/waveedit/DrawAudioModiBase.h"

#include "foundation/dbglog/DbgLog.h"
#include "modify/waveform/AudioTimeScale.h"
#include "mtrlinfo/facade/IMtrlInfo.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace NmDisplayAudio {

namespace {
// The grey shown where there is no material or no picture yet.
const QColor kEmpty(128, 128, 128);
// Names the DrawImages levels for the debug log only.
const char* LevelName(int aLevel)
{
    switch (aLevel) {
    case 0:
        return "All";
    case 1:
        return "Sel";
    case 2:
        return "Cur";
    default:
        return "None";
    }
}
} // namespace

FDrawAudioModiBase::FDrawAudioModiBase(QWidget* aParent, const char* aClassName, bool aCursorOnce, bool aScrollPastEnd)
    : QWidget(aParent), m_ClassName(aClassName), m_bCursorOnce(aCursorOnce), m_bScrollPastEnd(aScrollPastEnd)
{
    // Tracking makes move events arrive without a pressed button, which the hover line needs.
    setMouseTracking(true);
    // Since the widget is marked opaque, paintEvent must cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int FDrawAudioModiBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo, NmMtrlInfo::IMtrlInfoModify* aModify,
                                NmMtrlInfo::IMtrlInfoFixed* aFixed)
{
    m_pMtrlInfo = aMtrlInfo;
    m_pModify = aModify;
    m_pFixed = aFixed;
    return 0;
}

int FDrawAudioModiBase::SetSize(int aWidth, int aHeight)
{
    // A logical 800 x 100 at ratio 1.5 becomes a 1200 x 150 device image, at least 1 x 1. Any
    // change in size or ratio resets m_bAllDrawn, so the next draw is promoted to level 0.
    // SizePainters runs even when nothing changed.
    const double dpr = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    if (aWidth != m_Width || aHeight != m_Height || dpr != m_Dpr || m_Image.isNull()) {
        const int dw = std::max(int(std::lround(std::max(aWidth, 0) * dpr)), 1);
        const int dh = std::max(int(std::lround(std::max(aHeight, 0) * dpr)), 1);
        m_Image = QImage(dw, dh, QImage::Format_ARGB32_Premultiplied);
        m_Image.setDevicePixelRatio(dpr);
        m_Image.fill(kEmpty);
        // The displayed picture gets its own pixels, and the clean copy starts out sharing them.
        m_Picture = m_Image.copy();
        m_CleanPicture = m_Picture;
        m_Width = aWidth;
        m_Height = aHeight;
        m_Dpr = dpr;
        m_bAllDrawn = false;
    }
    SizePainters();
    return 0;
}

uint32_t* FDrawAudioModiBase::Pixels()
{
    // The clean copy may share the image's pixels (TakeImage): writing them would copy it first.
    m_CleanPicture = QImage();
    // From here until TakeImage, RestoreColumn finds no clean copy of matching size and wipes
    // nothing.
    return reinterpret_cast<uint32_t*>(m_Image.bits());
}

void FDrawAudioModiBase::CopyPixels(const QImage& aFrom, QImage& aTo)
{
    // Into the buffer already there: a new one of this size each drag step costs more than the
    // copy.
    if (aTo.size() != aFrom.size() || aTo.format() != aFrom.format() || aTo.isNull()) {
        aTo = aFrom.copy();
        return;
    }
    std::memcpy(aTo.bits(), aFrom.constBits(), size_t(aFrom.sizeInBytes()));
    aTo.setDevicePixelRatio(aFrom.devicePixelRatio());
}

int FDrawAudioModiBase::DrawImages(int aLevel)
{
    // A closed material or an unsized widget draws nothing and still returns 0.
    if (!m_bOpen || m_Width < 1 || m_Height < 1)
        return 0;
    // Built only when the level is on: this runs on every draw.
    const auto func = [this] { return std::string("NmDisplayAudio::") + m_ClassName + "::DrawImages"; };
    DBG_LOG_AS(func().c_str(), NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, 1, "%s ++\n", LevelName(aLevel));
    // The cheaper levels draw over a picture that level 0 must have made first.
    if (aLevel > 0 && !m_bAllDrawn)
        aLevel = 0;
    if (aLevel == 0) {
        DrawAll();
        m_bAllDrawn = true;
    }
    if (aLevel <= 1)
        DrawSel();
    if (aLevel <= 2)
        DrawCursorLines();
    update();
    DBG_LOG_AS(func().c_str(), NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, 1, "--\n");
    return 0;
}

void FDrawAudioModiBase::TakeImage()
{
    // The picture is overwritten in place, so any cursor lines in it are gone and are drawn again
    // by DrawCursorLines.
    CopyPixels(m_Image, m_Picture);
    // The image stays as it is until the next compose, which lets go of the clean copy first.
    m_CleanPicture = m_Image;
}

void FDrawAudioModiBase::TakeImageCols(int aFrom, int aTo)
{
    // A picture of another size or format cannot take single columns, so it takes the whole image.
    if (m_Picture.size() != m_Image.size() || m_Picture.format() != m_Image.format()) {
        TakeImage();
        return;
    }
    const int from = std::clamp(aFrom, 0, m_Image.width());
    const int to = std::clamp(aTo, from, m_Image.width());
    for (int r = 0; r < m_Image.height(); ++r)
        std::memcpy(m_Picture.scanLine(r) + size_t(from) * 4, m_Image.constScanLine(r) + size_t(from) * 4,
                    size_t(to - from) * 4);
    m_CleanPicture = m_Image;
}

void FDrawAudioModiBase::ClipToDeviceCols(QPainter& aPainter, int aFrom, int aTo) const
{
    // A clip in device pixels, so that it takes exactly the columns composed.
    aPainter.setWorldTransform(QTransform::fromScale(1 / m_Dpr, 1 / m_Dpr));
    aPainter.setClipRect(QRect(aFrom, 0, aTo - aFrom, m_Image.height()));
    aPainter.setWorldTransform(QTransform());
}

void FDrawAudioModiBase::DrawGrid(QPainter& aPainter) const
{
    std::vector<NmComm::STimeTick> ticks;
    // Only major ticks become grid lines, drawn dash-dot-dot with a cosmetic pen the full height.
    NmComm::CalcTimeTicks(m_MsPerPixel, m_BeginMs, m_Width, ticks);
    QPen pen(Qt::black, 0, Qt::DashDotDotLine);
    aPainter.setPen(pen);
    for (const NmComm::STimeTick& t : ticks)
        if (t.mType == NmComm::kTimeTick_Major)
            aPainter.drawLine(t.mX, 0, t.mX, m_Height);
}

void FDrawAudioModiBase::RestoreColumn(int aX)
{
    // Out-of-view columns are skipped, and so is a clean copy of another size, as between Pixels
    // and TakeImage.
    if (aX < 0 || aX >= m_Width || m_CleanPicture.size() != m_Picture.size())
        return;
    // The logical column and one device pixel on each side, wherever the line was rasterised.
    const int dw = m_Picture.width();
    // At ratio 1.5 column 10 restores device columns 14 to 17: floor(15) - 1 up to ceil(16.5) + 1,
    // exclusive.
    const int from = std::max(int(std::floor(aX * m_Dpr)) - 1, 0);
    const int to = std::min(int(std::ceil((aX + 1) * m_Dpr)) + 1, dw);
    for (int r = 0; r < m_Picture.height(); ++r) {
        auto* dst = reinterpret_cast<uint32_t*>(m_Picture.scanLine(r));
        const auto* src = reinterpret_cast<const uint32_t*>(m_CleanPicture.constScanLine(r));
        std::memcpy(dst + from, src + from, size_t(to - from) * sizeof(uint32_t));
    }
}

void FDrawAudioModiBase::DrawCursorLines()
{
    // A line is wiped before any is drawn, so the new one survives even on the old column. Without
    // cursor-once a line left in the same place is not wiped and is simply drawn again.
    if (m_PlayLastX >= 0 && m_PlayLastX < m_Width && (m_bCursorOnce || m_PlayLastX != m_PlayX)) {
        RestoreColumn(m_PlayLastX);
        m_PlayLastX = -1;
    }
    if (m_HoverLastX >= 0 && m_HoverLastX < m_Width && (m_bCursorOnce || m_HoverLastX != m_HoverX)) {
        RestoreColumn(m_HoverLastX);
        m_HoverLastX = -1;
    }
    QPainter painter(&m_Picture);
    if (m_bPlaying && m_PlayX >= 0 && m_PlayX < m_Width) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.drawLine(m_PlayX, 0, m_PlayX, m_Height);
        m_PlayLastX = m_PlayX;
        // With cursor-once the position is used up, so a later draw shows the line only if a new
        // position has arrived.
        if (m_bCursorOnce)
            m_PlayX = -1;
    }
    if (m_bHoverShown && m_HoverX >= 0 && m_HoverX < m_Width) {
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.drawLine(m_HoverX, 0, m_HoverX, m_Height);
        m_HoverLastX = m_HoverX;
        if (m_bCursorOnce)
            m_HoverX = -1;
    }
}

void FDrawAudioModiBase::ClosePicture()
{
    // The cursor memories go too, so no later draw restores columns from a picture that no longer
    // matches.
    m_Picture.fill(kEmpty);
    m_CleanPicture = m_Picture;
    m_PlayLastX = m_HoverLastX = -1;
    m_bAllDrawn = false;
    update();
}

int FDrawAudioModiBase::ScrollTo(int aMs)
{
    // The scrolling status brackets the move even when the clamped begin equals the current one
    // and nothing is drawn.
    emit sigScrollingStts(true);
    const int begin = ClampBeginMs(std::max(aMs, 0), m_bScrollPastEnd);
    if (begin != m_BeginMs)
        ShowFrom(begin, 0);
    emit sigScrollingStts(false);
    return 0;
}

void FDrawAudioModiBase::ShowFrom(int aBeginMs, int aLevel)
{
    // The same begin redraws at the level asked; a new one always redraws from level 0 before
    // telling listeners.
    if (aBeginMs == m_BeginMs) {
        DrawImages(aLevel);
        return;
    }
    m_BeginMs = aBeginMs;
    DrawImages(0);
    emit sigBeginTimeChanged(m_BeginMs);
}

int FDrawAudioModiBase::PlayTo(int aState, int aMs)
{
    static const char* const kNames[] = {"Start", "Stop", "Pos"};
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, -1, "%s ++\n",
            aState >= 0 && aState <= 2 ? kNames[aState] : "Pos");
    if (aState == 0) {
        m_bPlaying = true;
    } else if (aState == 1) {
        // Stopping clears the position and draws while m_bPlaying is still set, so the old line is
        // wiped and no new one is drawn.
        m_PlayX = -1;
        DrawImages(2);
        m_bPlaying = false;
    } else if (m_bPlaying && m_MsPerPixel > 0) {
        // With begin 10000, 20 ms per pixel and 800 columns, the view reaches 26000. 12000 gives
        // column 100 and a level-2 draw, while 30000 moves the view to begin at the clamped 30000.
        m_PlayX = (aMs - m_BeginMs) / m_MsPerPixel;
        if (aMs >= m_BeginMs && int64_t(aMs) <= int64_t(m_BeginMs) + int64_t(m_MsPerPixel) * m_Width)
            DrawImages(2);
        else
            ShowFrom(ClampBeginMs(aMs, m_bScrollPastEnd), 2);
    }
    DBG_LOG(NmDbg::kDbgLvl_Detail, NmDbg::kDbgCat_DisplayAudio, -1, "++\n");
    return 0;
}

void FDrawAudioModiBase::ShowHover(int aX)
{
    m_bHoverShown = true;
    m_HoverX = aX;
    DrawImages(2);
}

void FDrawAudioModiBase::HideHover()
{
    if (!m_bHoverShown)
        return;
    m_HoverX = -1;
    DrawImages(2);
}

int FDrawAudioModiBase::ClampBeginMs(int aBeginMs, bool aPastEndShowsLastSecond) const
{
    if (!m_bOpen)
        return aBeginMs;
    int64_t b = aBeginMs;
    // In past-end mode only a begin beyond the duration is pulled back, to one second before the
    // end; anything up to the duration stays. Otherwise the view's last column stops at the end:
    // 60000 ms, 800 columns and 20 ms per pixel allow at most 44000.
    if (aPastEndShowsLastSecond && b > m_DurationMs)
        b = int64_t(m_DurationMs) - 1000;
    else
        b = std::min<int64_t>(b, int64_t(m_DurationMs) - int64_t(std::max(m_Width, 0)) * m_MsPerPixel);
    // A view never begins before the material, however short it is.
    return int(std::max<int64_t>(b, 0));
}

int FDrawAudioModiBase::XOfEvent(const QMouseEvent* aEvent) const { return int(std::floor(aEvent->position().x())); }

int FDrawAudioModiBase::MsOfX(int aX) const
{
    // Computed in 64 bits and clamped to the int range, so a large column times scale cannot
    // overflow.
    return int(std::clamp<int64_t>(int64_t(m_MsPerPixel) * aX + m_BeginMs, INT32_MIN, INT32_MAX));
}

void FDrawAudioModiBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without a picture the widget is filled grey, as the opaque attribute requires.
    if (m_Picture.isNull())
        painter.fillRect(rect(), kEmpty);
    else
        painter.drawImage(QPointF(0, 0), m_Picture);
}

} // namespace NmDisplayAudio
