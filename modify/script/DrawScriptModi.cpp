/*
 * Builds and drives the script scene. The pane calls BeginLayout and then AddDilgRow or AddDlmtRow
 * once per row, passing a running top y. Each call creates items positioned at that y, returns the
 * row's bottom and says whether the scene is full. Each dialogue row also appends its range to
 * m_RowList. Every dialogue line item records its dialogue index, language and times, and an arrow
 * links the native line to the target line. The mode decides how mouse presses behave: selecting
 * reports a dialogue, while connecting starts the drags that the connection code finishes. Edited
 * texts are written back through the material's modification interface before they are announced.
 */
#include "modify/script/DrawScriptModi.h"

#include "foundation/dbglog/DbgLog.h"
#include "foundation/widgets/GraphicsTextItemCorrectBoundRect.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"
#include "mtrlinfo/vobsubimage/VobSubImageFastStretch.h"
#include "modify/script/DilgItemArrow.h"
#include "modify/script/DilgItemPixmap.h"
#include "modify/script/DilgItemText.h"

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

namespace {
// Gap between the target and native columns; Columns shrinks it only for narrow scenes.
const int kColumnGap = 100;
const int kLeftMargin = 5;
// Below this width the layout switches to the narrow form in Columns.
const int kMinColumnWidth = 20;
// Pictures are never decoded wider than this, however wide the scene is.
const int kMaxPictureWidth = 400;
namespace FILE_LOCAL {
// A picture row stays at least this tall even when both pictures are missing or tiny.
const int kMinRowHeight = 25;
} // namespace FILE_LOCAL
// A row counts as reaching the bottom once fewer than this many pixels remain below it.
const int kBottomRoom = 20;
// Delimiter rows: the dashed line lies 18 below the top, the row takes 36, and 56 must fit before
// the scene counts as full.
const int kDlmtLineY = 18;
const int kDlmtHeight = 36;
const int kDlmtRoom = 56;

// Column width, gap and left margin of a scene W pixels wide; narrow scenes keep a usable column.
void Columns(int aWidth, int* aColWidth, int* aGap, int* aMargin)
{
    *aColWidth = (aWidth - kColumnGap) / 2 - 5;
    *aGap = kColumnGap;
    *aMargin = kLeftMargin;
    // Example: width 600 gives (600-100)/2-5 = 245 with gap 100 and margin 5. Width 120 gives 5,
    // so the column becomes 20, the gap 120/4 = 30 and the margin 0.
    if (*aColWidth < kMinColumnWidth) {
        *aColWidth = kMinColumnWidth;
        *aGap = aWidth / 4;
        *aMargin = 0;
    }
}
} // namespace

// Starts in the selecting mode with no drag in progress. The selection signal is connected so that
// the connecting mode can report whether an arrow is selected.
WDrawScriptModi::WDrawScriptModi(QObject* aParent)
    : QGraphicsScene(aParent), m_IMtrlInfo(nullptr), m_IMtrlInfoModify(nullptr), m_IMtrlInfoFixed(nullptr),
      mLineDrag(nullptr), mArrowDrag(nullptr), m_SceneMode(kSceneMode_SeleDilg), m_DragState(kDrag_None)
{
    connect(this, &QGraphicsScene::selectionChanged, this, &WDrawScriptModi::This_selectionChanged);
}

WDrawScriptModi::~WDrawScriptModi()
{
    // Deleting the items changes the selection; whoever listens may be gone already.
    blockSignals(true);
    // An arrow whose end was being dragged is out of the scene: nothing else deletes it.
    if (mArrowDrag && mArrowDrag->scene() != this)
        delete mArrowDrag;
}

int WDrawScriptModi::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_IMtrlInfo = aMtrlInfo;
    // A null material also clears both part pointers, and every later call then checks them.
    m_IMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    m_IMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    return 0;
}

void WDrawScriptModi::DeleteAllItems()
{
    // An arrow being dragged has been removed from the scene, so clear() would not delete it.
    if (mArrowDrag && mArrowDrag->scene() != this)
        delete mArrowDrag;
    // Reset before clear(), which deletes the rubber-band line that mLineDrag points at.
    mArrowDrag = nullptr;
    mLineDrag = nullptr;
    m_DragState = kDrag_None;
    clear();
}

int WDrawScriptModi::ClearScene()
{
    DeleteAllItems();
    // Unlike DeleteAllItems, this also forgets the row ranges.
    m_RowList.clear();
    return 0;
}

int WDrawScriptModi::SetSceneMode(int aSceneMode)
{
    // Without a material the mode is not stored at all, so a mode set before SetMtrl is lost.
    if (!m_IMtrlInfo || aSceneMode == m_SceneMode)
        return 0;
    m_SceneMode = aSceneMode;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        // Only dialogue lines and arrows take the mode; delimiter lines and labels stay as they
        // are.
        if (CDilgItemBase* line = AsDilgItem(item))
            line->SetSceneMode(aSceneMode);
        else if (item->type() == kItemType_DilgArrow)
            static_cast<TDilgItemArrow*>(item)->SetSceneMode(aSceneMode);
    }
    return 0;
}

int WDrawScriptModi::RefreshDilgTimes(int aFrom, int aTo)
{
    if (!m_IMtrlInfoFixed)
        return 0;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        CDilgItemBase* line = AsDilgItem(item);
        // The range is inclusive at both ends. Only the cached times change; positions and texts
        // stay the same.
        if (line && line->m_DilgIndx >= aFrom && line->m_DilgIndx <= aTo) {
            line->m_BeginMs = m_IMtrlInfoFixed->getDilgBeginMs(line->m_DilgIndx);
            line->m_EndMs = m_IMtrlInfoFixed->getDilgEndMs(line->m_DilgIndx);
        }
    }
    return 0;
}

// The first index is ignored; a layout always starts from an empty scene and an empty row list.
int WDrawScriptModi::BeginLayout(int)
{
    DeleteAllItems();
    m_RowList.clear();
    return 0;
}

bool WDrawScriptModi::AddDilgRow(int aDilgIndx, int aTop, int* aBottom)
{
    if (!m_IMtrlInfoFixed)
        return false;
    bool full = false;
    // The dialogue kind of the whole material picks the row builder. Any other kind adds no items
    // and no row range.
    switch (m_IMtrlInfoFixed->getDilgKind()) {
    case kDilgKind_Txt:
        full = AddTextRow(aDilgIndx, aTop, aBottom);
        break;
    case kDilgKind_VobSub:
        full = AddPictureRow(aDilgIndx, aTop, aBottom);
        break;
    default:
        return false;
    }
    // Appended after the builder has set *aBottom, so m_RowList index n is the n-th dialogue row
    // of this layout.
    m_RowList.append(SRowRange{aTop, *aBottom});
    return full;
}

bool WDrawScriptModi::AddTextRow(int aDilgIndx, int aTop, int* aBottom)
{
    const int w = int(sceneRect().width());
    const int h = int(sceneRect().height());
    int colWidth = 0, gap = 0, margin = 0;
    Columns(w, &colWidth, &gap, &margin);
    // Every dialogue line uses the same 14-point font, so row heights depend only on the text and
    // the column width.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(14);

    auto makeLine = [&](int aLang, const QString& aTxt, int aX) {
        auto* item = new TDilgItemText;
        item->m_Lang = aLang;
        // Text wraps at the column width, so long dialogues make taller rows rather than wider
        // ones.
        item->setTextWidth(colWidth);
        item->setFont(font);
        item->setPos(aX, aTop);
        item->m_DilgIndx = aDilgIndx;
        item->m_BeginMs = m_IMtrlInfoFixed->getDilgBeginMs(aDilgIndx);
        item->m_EndMs = m_IMtrlInfoFixed->getDilgEndMs(aDilgIndx);
        item->SetTxt(aTxt);
        item->SetSceneMode(m_SceneMode);
        addItem(item);
        connect(item, &TDilgItemText::sigTxtChanged, this, &WDrawScriptModi::mDilgItemTxt_txtChanged);
        return item;
    };
    // Target line at the margin, native line one column and gap further right. With width 600
    // these are x 5 and x 350.
    TDilgItemText* target = makeLine(kDilgItemLang_Target, m_IMtrlInfoFixed->getDilgOrigTxt(aDilgIndx), margin);
    TDilgItemText* native =
        makeLine(kDilgItemLang_Native, m_IMtrlInfoFixed->getDilgTranTxt(aDilgIndx), margin + colWidth + gap);
    // The arrow runs from the native line to the target line; AddArrow links both lines back to
    // it.
    auto* arrow = new TDilgItemArrow(native, target);
    AddArrow(arrow);

    *aBottom = aTop + int(std::max(target->boundingRect().height(), native->boundingRect().height()));
    // Full when fewer than kBottomRoom pixels remain below the row. Example: height 500 and bottom
    // 490 gives 510 > 500.
    return *aBottom + kBottomRoom > h;
}

qreal WDrawScriptModi::DevicePixelRatio() const
{
    const QList<QGraphicsView*> shown = views();
    // Uses the first view's ratio and falls back to 1.0 while the scene has no view.
    return shown.isEmpty() ? 1.0 : shown.first()->devicePixelRatioF();
}

bool WDrawScriptModi::AddPictureRow(int aDilgIndx, int aTop, int* aBottom)
{
    const int w = int(sceneRect().width());
    const int h = int(sceneRect().height());
    int picWidth = 0, gap = 0, margin = 0;
    Columns(w, &picWidth, &gap, &margin);
    // The column width from Columns, capped at kMaxPictureWidth.
    picWidth = std::min(picWidth, kMaxPictureWidth);
    // Decoded for the screen's pixels: a picture made for the logical width and stretched by
    // the painter would be soft on a high-density screen.
    const qreal ratio = DevicePixelRatio();
    // Example: picWidth 245 at ratio 2 requests 490 device pixels; the value never drops below 1.
    const int deviceWidth = std::max(1, int(picWidth * ratio));

    auto makePicture = [&](bool aTarget, int* aWidth, int* aHeight) -> TDilgItemPixmap* {
        const uint32_t* pixels = nullptr;
        int pw = 0;
        int ph = 0;
        if (aTarget)
            m_IMtrlInfoFixed->getDilgOrigBitmap(aDilgIndx, deviceWidth, &pixels, &pw, &ph);
        else
            m_IMtrlInfoFixed->getDilgTranBitmap(aDilgIndx, deviceWidth, &pixels, &pw, &ph);
        *aWidth = 0;
        *aHeight = 0;
        // A missing or empty bitmap gives no item and a zero size, so that side stays blank and
        // the row gets no arrow.
        if (!pixels || pw <= 0 || ph <= 0)
            return nullptr;
        // The pixels are the material's until its next picture request, and a pixmap of the
        // native format would share them: it gets a copy of its own.
        const QImage image(reinterpret_cast<const uchar*>(pixels), pw, ph, pw * 4,
                           NmMtrlInfoCommon::CVobSubImageFastStretch::kImageFormat);
        QPixmap picture = QPixmap::fromImage(image.copy());
        picture.setDevicePixelRatio(ratio);
        auto* item = new TDilgItemPixmap(picture);
        item->m_Lang = aTarget ? kDilgItemLang_Target : kDilgItemLang_Native;
        addItem(item);
        item->SetSceneMode(m_SceneMode);
        item->m_DilgIndx = aDilgIndx;
        item->m_BeginMs = m_IMtrlInfoFixed->getDilgBeginMs(aDilgIndx);
        item->m_EndMs = m_IMtrlInfoFixed->getDilgEndMs(aDilgIndx);
        if (m_IMtrlInfoModify)
            item->m_BitmapIndx = aTarget ? m_IMtrlInfoModify->getDilgOrigBitmapIndx(aDilgIndx)
                                         : m_IMtrlInfoModify->getDilgTranBitmapIndx(aDilgIndx);
        // Logical size: a 490x60 pixmap at ratio 2 gives 245x30, rounded up to whole pixels.
        const QSizeF size = picture.deviceIndependentSize();
        *aWidth = int(std::ceil(size.width()));
        *aHeight = int(std::ceil(size.height()));
        return item;
    };
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    TDilgItemPixmap* target = makePicture(true, &w1, &h1);
    TDilgItemPixmap* native = makePicture(false, &w2, &h2);
    TDilgItemArrow* arrow = nullptr;
    if (target && native) {
        arrow = new TDilgItemArrow(native, target);
        AddArrow(arrow);
    }
    // The row is at least kMinRowHeight tall.
    const int rowHeight = std::max({h1, h2, FILE_LOCAL::kMinRowHeight});
    // The target picture is right-aligned against its column's edge, and each picture is centred
    // vertically. Example: a row of 40 and h1 30 put it 5 below the top.
    if (target)
        target->setPos(picWidth + margin - w1, aTop + (rowHeight - h1) / 2);
    if (native)
        native->setPos(picWidth + margin + gap, aTop + (rowHeight - h2) / 2);
    // AddArrow placed the arrow before the pictures had their positions, so it is placed again
    // here.
    if (arrow)
        arrow->UpdatePosition();
    *aBottom = aTop + rowHeight;
    return aTop + rowHeight + kBottomRoom > h;
}

bool WDrawScriptModi::AddDlmtRow(int aDlmtIndx, int aTop, int* aBottom)
{
    const int w = int(sceneRect().width());
    const int h = int(sceneRect().height());
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    font.setWeight(QFont::Bold);

    // A dashed line across the scene, 5 pixels in from each side, kDlmtLineY below the row top.
    QGraphicsLineItem* line = addLine(5, aTop + kDlmtLineY, w - 5, aTop + kDlmtLineY);
    QPen pen(Qt::black);
    pen.setStyle(Qt::DashDotDotLine);
    line->setPen(pen);

    // Each label spans the scene width and is then centred on its own bounding width.
    auto addLabel = [&](int aPrgpNo, int aY) {
        auto* label = new UIBase::WGraphicsTextItemCorrectBoundRect;
        label->setFont(font);
        label->setDefaultTextColor(Qt::black);
        label->setPlainText(QCoreApplication::translate("DrawMtrl", "Paragraph No.%1").arg(aPrgpNo));
        label->setTextWidth(w);
        addItem(label);
        label->setPos(int((w - label->boundingRect().width()) / 2), aY);
    };
    // The label above the line is drawn only for a delimiter index of 0 or more. Index 0 labels
    // "No.1" above the line and "No.2" below it.
    if (aDlmtIndx >= 0)
        addLabel(aDlmtIndx + 1, aTop - 3);
    addLabel(aDlmtIndx + 2, aTop + kDlmtLineY);

    *aBottom = aTop + kDlmtHeight;
    return h < aTop + kDlmtRoom;
}

int WDrawScriptModi::AddArrow(TDilgItemArrow* aArrow)
{
    // Both ends point back at the arrow, which lets ApplyConnection and RemoveConnection find a
    // line's current pair.
    if (CDilgItemBase* native = AsDilgItem(aArrow->NativeItem()))
        native->m_pArrow = aArrow;
    if (CDilgItemBase* target = AsDilgItem(aArrow->TargetItem()))
        target->m_pArrow = aArrow;
    // Placed far below the lines, so clicks on a line reach the line rather than the arrow.
    aArrow->setZValue(-1000);
    aArrow->UpdatePosition();
    aArrow->SetSceneMode(m_SceneMode);
    // An arrow already in this scene is not added a second time.
    if (aArrow->scene() != this)
        addItem(aArrow);
    return 0;
}

void WDrawScriptModi::mDilgItemTxt_txtChanged(TDilgItemText* aItem)
{
    if (!m_IMtrlInfoModify || !aItem)
        return;
    // Target lines write the original text and native lines the translated text of their dialogue.
    const int rc = aItem->m_Lang == kDilgItemLang_Target
                       ? m_IMtrlInfoModify->setDilgOrigTxt(aItem->m_DilgIndx, aItem->m_Txt)
                       : m_IMtrlInfoModify->setDilgTranTxt(aItem->m_DilgIndx, aItem->m_Txt);
    // A text the material did not take is not reported as a change of the material.
    if (rc != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_PlayMtrlModi, 0, "dialogue %d: text not written (0x%x)",
                aItem->m_DilgIndx, rc);
        return;
    }
    emit sigDilgTxtChanged(aItem->m_DilgIndx);
}

void WDrawScriptModi::keyPressEvent(QKeyEvent* aEvent) { QGraphicsScene::keyPressEvent(aEvent); }

void WDrawScriptModi::mousePressEvent(QGraphicsSceneMouseEvent* aEvent)
{
    if (m_SceneMode == kSceneMode_SeleDilg) {
        // The topmost dialogue line under the pointer wins. The event is not passed on, so this
        // mode neither selects nor edits items.
        const QList<QGraphicsItem*> hit = items(aEvent->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder);
        for (QGraphicsItem* item : hit) {
            if (CDilgItemBase* line = AsDilgItem(item)) {
                emit sigDilgItemClicked(line->m_DilgIndx);
                break;
            }
        }
        return;
    }
    // In the connecting mode the drag starts before the base handler runs, and the base handler
    // can still select the arrow under the press.
    if (m_SceneMode == kSceneMode_Connect && aEvent->button() == Qt::LeftButton)
        StartDrag(aEvent->scenePos());
    QGraphicsScene::mousePressEvent(aEvent);
}

void WDrawScriptModi::mouseMoveEvent(QGraphicsSceneMouseEvent* aEvent)
{
    // During a drag, moves do not reach the base handler, so no item is moved. Only the free end
    // of the rubber-band line follows the pointer.
    if (m_DragState != kDrag_None) {
        if (mLineDrag)
            mLineDrag->setLine(QLineF(mLineDrag->line().p1(), aEvent->scenePos()));
        return;
    }
    QGraphicsScene::mouseMoveEvent(aEvent);
}

void WDrawScriptModi::mouseReleaseEvent(QGraphicsSceneMouseEvent* aEvent)
{
    // The drag ends before the base handler sees the release, so the material is already rewritten
    // when the release is handled.
    if (m_DragState != kDrag_None)
        EndDrag(aEvent->scenePos());
    QGraphicsScene::mouseReleaseEvent(aEvent);
}

void WDrawScriptModi::This_selectionChanged()
{
    // Only the connecting mode reports this. The signal is true when any selected item is an
    // arrow, which lets the pane enable deleting connections.
    if (m_SceneMode != kSceneMode_Connect)
        return;
    const QList<QGraphicsItem*> selected = selectedItems();
    const bool arrow = std::any_of(selected.begin(), selected.end(),
                                   [](QGraphicsItem* aItem) { return aItem->type() == kItemType_DilgArrow; });
    emit SelectedConnectChange(arrow);
}

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
