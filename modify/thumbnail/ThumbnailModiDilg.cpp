/*
 * Draws the dialogue-timing strip with caching. Background, dialogue band and delimiter ticks go
 * into one image, and the ticks also go into a separate transparent layer; each is rebuilt only
 * when its key or stale flag says so. Redraw levels run from full reload (0) through recompose (1)
 * to hover only (2). A single retimed dialogue is repainted column by column through the image,
 * the picture and the clean copy.
 */
#include "modify/thumbnail/ThumbnailModiDilg.h"

#include "mtrlinfo/common/DilgPos.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/thumbnail/ThumbCursor.h"
#include "study/thumbnail/ThumbDrawDilg.h"
#include "study/thumbnail/ThumbDrawMousePos.h"
#include "study/thumbnail/ThumbDrawPrgpDlmt.h"
#include "study/thumbnail/ThumbImage.h"
#include "modify/thumbnail/ThumbDrawWaveBlck.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace NmGlblDef::NmModiDilg;

namespace NmPlay {
namespace NmThumbnail {

WThumbnailModiDilg::WThumbnailModiDilg(QWidget* aParent) : WThumbnailModiBase(aParent)
{
    m_pDrawDilg = new CThumbDrawDilgModi;
    m_pDrawDlmt = new CThumbDrawPrgpDlmt;
}

WThumbnailModiDilg::~WThumbnailModiDilg() = default;

CThumbDrawDilgModi* WThumbnailModiDilg::DrawDilg() const { return static_cast<CThumbDrawDilgModi*>(m_pDrawDilg); }

CThumbDrawPrgpDlmt* WThumbnailModiDilg::DrawDlmt() const { return static_cast<CThumbDrawPrgpDlmt*>(m_pDrawDlmt); }

int WThumbnailModiDilg::SetActvDilgPos(SActvModiDilgPos) { return Redraw(2); }

int WThumbnailModiDilg::RefreshMtrl(const SActvModiDilgPos*) { return Redraw(0); }

int WThumbnailModiDilg::RefreshDilg(int aDilgIndx)
{
    if (!IsLoaded())
        return -1;
    int from = 0;
    int to = 0;
    // The partial path needs three things: the image last built for this width, height and scale;
    // all three images of the same size; and FollowDilg supplying the column range.
    if (IsDrawable() && !m_bImageStale && ImageKey() == m_ImageKey && m_Picture.size() == m_Image.size() &&
        m_CleanPicture.size() == m_Image.size() && DrawDilg()->FollowDilg(aDilgIndx, m_Scale, &from, &to)) {
        RecomposeCols(from, to);
        return 0;
    }
    // Otherwise the image is rebuilt, and a dialogue that cannot be reloaded alone forces a full
    // reload at level 0.
    m_bImageStale = true;
    return Redraw(DrawDilg()->ReloadDilg(aDilgIndx) ? 1 : 0);
}

int WThumbnailModiDilg::RefreshDilgs(int aFrom, int aTo)
{
    if (!IsLoaded())
        return -1;
    if (aFrom == aTo)
        return RefreshDilg(aFrom);
    // A reversed range reloads nothing and takes the full reload. The loop stops at the first
    // dialogue that fails: for 3..5, a failure at 4 leaves 5 unread and the whole material is
    // loaded again.
    bool same = aFrom <= aTo;
    for (int i = aFrom; same && i <= aTo; ++i)
        same = DrawDilg()->ReloadDilg(i);
    m_bImageStale = true;
    return Redraw(same ? 1 : 0);
}

WThumbnailModiDilg::SImageKey WThumbnailModiDilg::ImageKey() const
{
    // QImage's cache key changes when the image is altered, so a stored key also tells whether the
    // image was painted since.
    return {m_Image.cacheKey(), m_Width, height(), m_Scale};
}

void WThumbnailModiDilg::BuildImage(bool aDrawable)
{
    const int h = height();
    m_Image.fill(m_BackColor);
    if (aDrawable) {
        if (!DrawDilg()->HasCols(m_Scale))
            DrawDilg()->CalcCols(m_Scale);
        if (!m_Image.isNull()) {
            SImageKey layerKey = ImageKey();
            // The tick layer depends only on width, height and scale, not on the image's contents,
            // so its key leaves the cache key out.
            layerKey.mCacheKey = 0;
            if (m_bLayerStale || !(layerKey == m_LayerKey) || m_DlmtLayer.size() != m_Image.size() ||
                m_DlmtLayer.devicePixelRatio() != m_Image.devicePixelRatio()) {
                m_DlmtLayer = QImage(m_Image.size(), QImage::Format_ARGB32_Premultiplied);
                m_DlmtLayer.setDevicePixelRatio(m_Image.devicePixelRatio());
                m_DlmtLayer.fill(Qt::transparent);
                QPainter layer(&m_DlmtLayer);
                DrawDlmt()->Draw(layer, m_Width, h, m_Scale);
                m_LayerKey = layerKey;
                m_bLayerStale = false;
            }
            QPainter painter(&m_Image);
            // The ticks go over the band, so the band is drawn first.
            DrawDilg()->Draw(painter, m_Width, h);
            ThumbDrawLayer(painter, m_DlmtLayer);
        }
    }
    // The key is taken after the painting, since painting changes the cache key.
    m_ImageKey = ImageKey();
    m_bImageStale = false;
}

void WThumbnailModiDilg::RecomposeCols(int aFrom, int aTo)
{
    // One column more on either side: at a ratio that is not whole, a column's pixels may
    // reach into its neighbours.
    const int from = std::max(aFrom - 1, 0);
    // With width 100, columns 10..14 repaint 9..15; at the edges the range is clamped to 0 and to
    // the width.
    const int to = std::min(aTo + 1, m_Width);
    if (from < to && !m_Image.isNull()) {
        const int h = height();
        const QRect cols(from, 0, to - from, h);
        {
            QPainter painter(&m_Image);
            painter.setClipRect(cols);
            painter.fillRect(cols, m_BackColor);
            DrawDilg()->DrawCols(painter, from, to, h);
            ThumbDrawLayer(painter, m_DlmtLayer);
        }
        // Refreshing the key makes it match the image just painted, so the next Redraw does not
        // rebuild that image.
        m_ImageKey = ImageKey();
        {
            QPainter painter(&m_Picture);
            painter.setClipRect(cols);
            // Source mode replaces the picture's pixels with the image's instead of blending, so
            // the old band cannot show through; the block then blends over them.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            ThumbDrawLayer(painter, m_Image);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            m_pDrawWaveBlck->Draw(painter, m_Width, h, m_Scale);
        }
        {
            // The clean copy takes the picture with the block in it, and does so before DrawHover,
            // in the same order as a full recompose.
            QPainter painter(&m_CleanPicture);
            painter.setClipRect(cols);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            ThumbDrawLayer(painter, m_Picture);
        }
        update(cols);
    }
    DrawHover();
}

int WThumbnailModiDilg::Redraw(int aLevel)
{
    if (!IsLoaded())
        return -1;
    if (aLevel <= 2) {
        const bool drawable = m_Scale > 0;
        if (aLevel == 0) {
            DrawDlmt()->LoadDlmts();
            DrawDilg()->LoadDilgs();
            // Loading new dialogues and ticks invalidates both cached images.
            m_bImageStale = true;
            m_bLayerStale = true;
        }
        if (aLevel <= 1) {
            // A moved block, a new position: the image of band and ticks stays as it is.
            if (m_bImageStale || !(ImageKey() == m_ImageKey))
                BuildImage(drawable);
            ComposeWithBlck(drawable);
        }
        DrawHover();
    }
    update();
    return 0;
}

void WThumbnailModiDilg::mousePressEvent(QMouseEvent* aEvent)
{
    if (!IsLoaded())
        return;
    setFocus(Qt::OtherFocusReason);
    m_bDragging = false;
    const int x = ColOf(aEvent);
    // Only left presses on a column the dialogue drawer covers are handled. Any press first takes
    // the keyboard and cancels a drag.
    if (!IsDrawable() || aEvent->button() != Qt::LeftButton || x < 0 || x >= DrawDilg()->ColCount())
        return;
    // The block takes precedence over the dialogue under it.
    if (PressOnBlck(x))
        return;
    SThumbDilgColModi entry;
    DrawDilg()->GetColEntry(x, &entry);
    SActvModiDilgPos pos{kActvModiDilgPos_None, 0, 0, 0};
    if (entry.mKind == kDilgPos_InDilg) {
        pos = {kActvModiDilgPos_Exist, entry.mDilgIndx, m_pMtrlInfoFixed->getDilgBeginMs(entry.mDilgIndx),
               m_pMtrlInfoFixed->getDilgEndMs(entry.mDilgIndx)};
    } else {
        // In a gap, the position is found from the column's time and then marked None, so the
        // editor gets a point between dialogues rather than an existing one.
        CalcActvModiDilgPosByMs(entry.mMs, m_pMtrlInfoFixed, &pos, -1);
        pos.mType = kActvModiDilgPos_None;
    }
    emit sigThumbnailModiDilgClicked(pos);
    Redraw(2);
}

void WThumbnailModiDilg::mouseMoveEvent(QMouseEvent* aEvent)
{
    if (!IsDrawable())
        return;
    const int x = ColOf(aEvent);
    // While the block is dragged, a move only scrolls.
    if (x < 0 || DragBlckTo(x))
        return;
    if (m_pDrawWaveBlck->HitTest(x, m_Scale)) {
        // Over the block, the hover marker is cleared and the cursor shows that the block can be
        // dragged sideways.
        m_pDrawMousePos->SetHoverCol(-1);
        ThumbSetCursor(this, Qt::SizeHorCursor);
    } else {
        m_pDrawMousePos->SetHoverCol(x);
        Redraw(2);
        ThumbSetCursor(this, Qt::ArrowCursor);
    }
}

} // namespace NmThumbnail
} // namespace NmPlay
