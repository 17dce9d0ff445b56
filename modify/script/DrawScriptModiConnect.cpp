// Re-pairing target and native lines: the drag gesture of the connecting mode and the
// rewrites of the material that a new or removed connection causes.
#include "modify/script/DilgItemArrow.h"
#include "modify/script/DilgItemBase.h"
#include "modify/script/DrawScriptModi.h"

#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

#include <QGraphicsLineItem>
#include <QPen>

#include <algorithm>
#include <map>
#include <utility>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

namespace {
// A pointer this close to an end of an arrow drags that end.
namespace FILE_LOCAL {
const qreal kEndReach = 15;
} // namespace FILE_LOCAL
// The probe is a 4x4 square centred on the point, which gives 2 on each side.
const qreal kProbe = 4;

// Half-transparent red, 2 wide, used for the rubber-band line of a drag.
QPen DragPen() { return QPen(QBrush(QColor(255, 0, 0, 127)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin); }
} // namespace

QList<QGraphicsItem*> WDrawScriptModi::ItemsNear(const QPointF& aPoint) const
{
    // Items are listed topmost first, so callers that take the first one get what is drawn on top.
    return items(QRectF(aPoint.x() - kProbe / 2, aPoint.y() - kProbe / 2, kProbe, kProbe), Qt::IntersectsItemShape,
                 Qt::DescendingOrder);
}

// The outputs are reset first, so a caller sees a null arrow and false when no arrow lies under
// the probe. The result is always 0.
int WDrawScriptModi::FindArrowEnd(const QPointF& aPoint, TDilgItemArrow** aArrow, bool* aNear, QPointF* aAnchor)
{
    *aArrow = nullptr;
    *aNear = false;
    const QList<QGraphicsItem*> hit = ItemsNear(aPoint);
    // The first arrow under the probe is taken even when the pointer is near its middle; *aNear
    // then stays false.
    for (QGraphicsItem* item : hit) {
        if (item->type() != kItemType_DilgArrow)
            continue;
        auto* arrow = static_cast<TDilgItemArrow*>(item);
        const QPointF p1 = arrow->mapToScene(arrow->line().p1());
        const QPointF p2 = arrow->mapToScene(arrow->line().p2());
        const qreal d1 = QLineF(aPoint, p1).length();
        const qreal d2 = QLineF(aPoint, p2).length();
        *aArrow = arrow;
        *aNear = d1 <= FILE_LOCAL::kEndReach || d2 <= FILE_LOCAL::kEndReach;
        if (aAnchor)
            *aAnchor = d2 > d1 ? p2 : p1;
        break;
    }
    return 0;
}

void WDrawScriptModi::StartDrag(const QPointF& aPoint)
{
    // Each press starts from no drag; a press that finds nothing to drag leaves it that way.
    m_DragState = kDrag_None;
    TDilgItemArrow* arrow = nullptr;
    bool nearEnd = false;
    QPointF anchor;
    FindArrowEnd(aPoint, &arrow, &nearEnd, &anchor);
    // Not on an arrow: a press on a dialogue line starts a new connection whose rubber-band line
    // starts and ends at the press point.
    if (!arrow) {
        const QList<QGraphicsItem*> hit = items(aPoint, Qt::IntersectsItemShape, Qt::DescendingOrder);
        const bool onLine = std::any_of(hit.begin(), hit.end(), [](QGraphicsItem* aItem) { return AsDilgItem(aItem); });
        if (onLine) {
            m_DragState = kDrag_NewLine;
            mLineDrag = addLine(QLineF(aPoint, aPoint), DragPen());
        }
    } else if (nearEnd) {
        removeItem(arrow);
        mArrowDrag = arrow;
        m_DragState = kDrag_ArrowEnd;
        mLineDrag = addLine(QLineF(anchor, aPoint), DragPen());
    }
}

void WDrawScriptModi::EndDrag(const QPointF& aPoint)
{
    // Without a rubber-band line, for example after a press off every line, only the state is
    // reset.
    if (!mLineDrag) {
        m_DragState = kDrag_None;
        return;
    }
    // Every material write of this drop lies between BeginCommand and EndCommand, so the drop
    // forms one command.
    if (m_IMtrlInfoModify)
        m_IMtrlInfoModify->BeginCommand();
    const QPointF start = mLineDrag->line().p1();
    // The rubber-band line is removed before the hit tests so that it is not found at either
    // point.
    removeItem(mLineDrag);
    delete mLineDrag;
    mLineDrag = nullptr;
    // The start is probed with the small square and the drop point exactly; only the topmost item
    // at each one counts.
    const QList<QGraphicsItem*> from = ItemsNear(start);
    const QList<QGraphicsItem*> to = items(aPoint, Qt::IntersectsItemShape, Qt::DescendingOrder);

    CDilgItemBase* a = from.isEmpty() ? nullptr : AsDilgItem(from.first());
    CDilgItemBase* b = to.isEmpty() ? nullptr : AsDilgItem(to.first());
    // A connection needs two different lines of different languages. Two target lines, or a drop
    // back on the same line, restore the dragged arrow.
    const bool valid = a && b && a != b && a->m_Lang != b->m_Lang;
    if (valid) {
        CDilgItemBase* native = a->m_Lang == kDilgItemLang_Native ? a : b;
        CDilgItemBase* target = a->m_Lang == kDilgItemLang_Native ? b : a;
        // The old connection is undone with aNotInScene true, because the arrow was taken out of
        // the scene at the press.
        if (m_DragState == kDrag_ArrowEnd && mArrowDrag) {
            RemoveConnection(mArrowDrag, true, true);
            delete mArrowDrag;
            mArrowDrag = nullptr;
        }
        ApplyConnection(new TDilgItemArrow(AsGraphicsItem(native), AsGraphicsItem(target)));
    } else if (m_DragState == kDrag_ArrowEnd && mArrowDrag) {
        addItem(mArrowDrag);
        mArrowDrag = nullptr;
    }
    if (m_IMtrlInfoModify)
        m_IMtrlInfoModify->EndCommand();
    m_DragState = kDrag_None;
}

void WDrawScriptModi::RenumberAbove(int aDilgIndx, int aDelta)
{
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        CDilgItemBase* line = AsDilgItem(item);
        // Strictly above: the line of aDilgIndx itself keeps its index.
        if (line && line->m_DilgIndx > aDilgIndx)
            line->m_DilgIndx += aDelta;
    }
}

// Returns the first match in the scene's item order.
CDilgItemBase* WDrawScriptModi::FindLine(int aDilgIndx, int aLang) const
{
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        CDilgItemBase* line = AsDilgItem(item);
        if (line && line->m_DilgIndx == aDilgIndx && line->m_Lang == aLang)
            return line;
    }
    return nullptr;
}

bool WDrawScriptModi::HasOrigLine(int aDilgIndx)
{
    // Reads the material, not the scene. A text dialogue has a line when its text is non-empty,
    // and a picture dialogue when its bitmap index is not -1.
    switch (m_IMtrlInfoFixed->getDilgKind()) {
    case kDilgKind_Txt:
        return !m_IMtrlInfoFixed->getDilgOrigTxt(aDilgIndx).isEmpty();
    case kDilgKind_VobSub:
        return m_IMtrlInfoModify->getDilgOrigBitmapIndx(aDilgIndx) != -1;
    default:
        return false;
    }
}

bool WDrawScriptModi::HasTranLine(int aDilgIndx)
{
    switch (m_IMtrlInfoFixed->getDilgKind()) {
    case kDilgKind_Txt:
        return !m_IMtrlInfoFixed->getDilgTranTxt(aDilgIndx).isEmpty();
    case kDilgKind_VobSub:
        return m_IMtrlInfoModify->getDilgTranBitmapIndx(aDilgIndx) != -1;
    default:
        return false;
    }
}

void WDrawScriptModi::SplitOffNative(int aDilgIndx)
{
    // Times, text and bitmap are read before InsertDialogue, because every index above aDilgIndx
    // shifts after the insert.
    const int begin = m_IMtrlInfoFixed->getDilgBeginMs(aDilgIndx);
    const int end = m_IMtrlInfoFixed->getDilgEndMs(aDilgIndx);
    CDilgItemBase* shown = FindLine(aDilgIndx, kDilgItemLang_Native);
    if (m_IMtrlInfoFixed->getDilgKind() == kDilgKind_Txt) {
        const QString txt = m_IMtrlInfoFixed->getDilgTranTxt(aDilgIndx);
        // The new dialogue at aDilgIndx+1 copies the times and holds only the native text, with an
        // empty target text.
        m_IMtrlInfoModify->InsertDialogue(aDilgIndx + 1, begin, end);
        m_IMtrlInfoModify->setDilgOrigTxt(aDilgIndx + 1, QString());
        m_IMtrlInfoModify->setDilgTranTxt(aDilgIndx + 1, txt);
    } else {
        const int bitmap = m_IMtrlInfoModify->getDilgTranBitmapIndx(aDilgIndx);
        m_IMtrlInfoModify->InsertDialogue(aDilgIndx + 1, begin, end);
        m_IMtrlInfoModify->setDilgOrigBitmapIndx(aDilgIndx + 1, -1);
        m_IMtrlInfoModify->setDilgTranBitmapIndx(aDilgIndx + 1, bitmap);
    }
    // Scene lines above aDilgIndx move up by one before the shown native line is pointed at the
    // new dialogue.
    RenumberAbove(aDilgIndx, 1);
    if (shown)
        shown->m_DilgIndx = aDilgIndx + 1;
}

int WDrawScriptModi::RemoveConnection(TDilgItemArrow* aArrow, bool aKeepRows, bool aNotInScene)
{
    if (!aArrow)
        return 0;
    // An arrow in the scene is removed unless aNotInScene says it already left. An arrow outside
    // the scene is ignored unless aNotInScene is set. The caller deletes the arrow afterwards.
    if (aArrow->scene() == this) {
        if (!aNotInScene)
            removeItem(aArrow);
    } else if (!aNotInScene) {
        return 0;
    }
    CDilgItemBase* native = AsDilgItem(aArrow->NativeItem());
    CDilgItemBase* target = AsDilgItem(aArrow->TargetItem());
    if (!native || !target || !m_IMtrlInfoModify)
        return 0;
    native->m_pArrow = nullptr;
    target->m_pArrow = nullptr;
    // The native line's dialogue index before any renumbering.
    const int d = native->m_DilgIndx;

    switch (m_IMtrlInfoFixed->getDilgKind()) {
    case kDilgKind_Txt:
        // Text: the target's dialogue loses its native text. When the target line is empty, only
        // the dialogue's target text is cleared and the native line keeps its index.
        if (!target->m_Txt.isEmpty())
            m_IMtrlInfoModify->setDilgTranTxt(target->m_DilgIndx, QString());
        if (!native->m_Txt.isEmpty() && target->m_Txt.isEmpty()) {
            m_IMtrlInfoModify->setDilgOrigTxt(d, QString());
        } else if (!native->m_Txt.isEmpty()) {
            // Otherwise the native text moves to a new native-only dialogue. Example: dialogue 3
            // holding "A" and "B" keeps "A", "B" goes to new dialogue 4, and lines above 3 shift
            // up.
            m_IMtrlInfoModify->InsertDialogue(d + 1, native->m_BeginMs, native->m_EndMs);
            m_IMtrlInfoModify->setDilgOrigTxt(d + 1, QString());
            m_IMtrlInfoModify->setDilgTranTxt(d + 1, native->m_Txt);
            RenumberAbove(d, 1);
            native->m_DilgIndx = d + 1;
        }
        break;
    case kDilgKind_VobSub:
        // Pictures always split: the target dialogue loses its native picture, and a new dialogue
        // right after it holds only that picture.
        m_IMtrlInfoModify->setDilgTranBitmapIndx(target->m_DilgIndx, -1);
        m_IMtrlInfoModify->InsertDialogue(d + 1, native->m_BeginMs, native->m_EndMs);
        m_IMtrlInfoModify->setDilgOrigBitmapIndx(d + 1, -1);
        m_IMtrlInfoModify->setDilgTranBitmapIndx(d + 1, native->m_BitmapIndx);
        RenumberAbove(d, 1);
        native->m_DilgIndx = d + 1;
        break;
    default:
        break;
    }
    // Callers that pass aKeepRows true must rebuild the row list themselves afterwards.
    if (!aKeepRows)
        RebuildRowList();
    return 0;
}

int WDrawScriptModi::DeleteSelConnections()
{
    // Each selected arrow's connection is undone, the row list is rebuilt, and the arrow is
    // deleted.
    const QList<QGraphicsItem*> selected = selectedItems();
    int deleted = 0;
    for (QGraphicsItem* item : selected) {
        if (item->type() != kItemType_DilgArrow)
            continue;
        auto* arrow = static_cast<TDilgItemArrow*>(item);
        RemoveConnection(arrow, false, false);
        delete arrow;
        ++deleted;
    }
    // One ConnectionChanged is sent for the whole batch, and only when an arrow was deleted.
    if (deleted > 0)
        emit ConnectionChanged(int(m_RowList.size()));
    return 0;
}

int WDrawScriptModi::ApplyConnection(TDilgItemArrow* aArrow)
{
    // Takes ownership of aArrow: every return either deletes it or leaves it in the scene.
    CDilgItemBase* native = AsDilgItem(aArrow->NativeItem());
    CDilgItemBase* target = AsDilgItem(aArrow->TargetItem());
    if (!native || !target || !m_IMtrlInfoModify) {
        delete aArrow;
        return 0;
    }
    // A link to an arrow outside the scene is forgotten, so it is neither taken for the current
    // pair nor undone again.
    for (CDilgItemBase* line : {native, target})
        if (line->m_pArrow && line->m_pArrow->scene() != this)
            line->m_pArrow = nullptr;
    // The two lines are already paired by one arrow, so nothing changes.
    if (native->m_pArrow && native->m_pArrow == target->m_pArrow) {
        delete aArrow;
        return 0;
    }
    // Each end gives up its old pair first, which keeps every line in at most one connection.
    for (CDilgItemBase* line : {native, target}) {
        if (TDilgItemArrow* old = line->m_pArrow) {
            RemoveConnection(old, true, false);
            delete old;
        }
    }
    const EnDilgKind kind = m_IMtrlInfoFixed->getDilgKind();
    // Two empty text lines make no pair. ConnectionChanged is still emitted because old pairs may
    // have been undone above.
    if (kind == kDilgKind_Txt && native->m_Txt.isEmpty() && target->m_Txt.isEmpty()) {
        delete aArrow;
        emit ConnectionChanged(int(m_RowList.size()));
        return 0;
    }
    AddArrow(aArrow);
    // For other dialogue kinds the arrow is only shown, and the material stays unchanged.
    if (kind != kDilgKind_Txt && kind != kDilgKind_VobSub) {
        RebuildRowList();
        emit ConnectionChanged(int(m_RowList.size()));
        return 0;
    }

    // The target line's dialogue receives the pair.
    const int e = target->m_DilgIndx;
    // Two lines of one dialogue are its pair already: deleting "the native line's dialogue"
    // below would delete both.
    if (native->m_DilgIndx == e) {
        RebuildRowList();
        emit ConnectionChanged(int(m_RowList.size()));
        return 0;
    }
    // A native line still held by the target line's dialogue moves out of the way first.
    if (HasTranLine(e))
        SplitOffNative(e);
    // Read after the split, because SplitOffNative renumbers the native line when it lies above e.
    // Example: e 2 and s 5 make s 6.
    const int s = native->m_DilgIndx;

    // Native-only lines between the two dialogues, to keep both columns in order.
    QList<CDilgItemBase*> run;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        CDilgItemBase* line = AsDilgItem(item);
        if (!line || line->m_Lang != kDilgItemLang_Native || line == native)
            continue;
        if (line->m_DilgIndx <= std::min(e, s) || line->m_DilgIndx >= std::max(e, s))
            continue;
        // Text lines are tested by their text and picture lines by their bitmap index.
        if (item->type() == kItemType_DilgText ? line->m_Txt.isEmpty() : line->m_BitmapIndx == -1)
            continue;
        // Moving a line whose dialogue also holds a target line would overwrite that one.
        if (HasOrigLine(line->m_DilgIndx)) {
            run.clear();
            break;
        }
        run.append(line);
    }

    // The native content is written into the target's dialogue, and the native line now shows e.
    if (kind == kDilgKind_Txt)
        m_IMtrlInfoModify->setDilgTranTxt(e, native->m_Txt);
    else
        m_IMtrlInfoModify->setDilgTranBitmapIndx(e, native->m_BitmapIndx);
    native->m_DilgIndx = e;
    // Dialogue s keeps its target line, so only its native content is cleared. Otherwise s is
    // deleted and lines above it shift down, the target line included.
    if (HasOrigLine(s)) {
        // Its target line stays; only the native line left it.
        if (kind == kDilgKind_Txt)
            m_IMtrlInfoModify->setDilgTranTxt(s, QString());
        else
            m_IMtrlInfoModify->setDilgTranBitmapIndx(s, -1);
    } else {
        m_IMtrlInfoModify->DelDialogue(s);
        RenumberAbove(s, -1);
    }

    // Regrouping happens only when the run's indices are distinct and contiguous and the pair sits
    // right after or right before them.
    if (!run.isEmpty()) {
        std::map<int, CDilgItemBase*> byDilg;
        for (CDilgItemBase* line : run)
            byDilg[line->m_DilgIndx] = line;
        const int lo = byDilg.begin()->first;
        const int hi = byDilg.rbegin()->first;
        // The target line's index, read after any shift made by deleting s.
        const int o = target->m_DilgIndx;
        if (hi - lo + 1 == int(run.size()) && int(byDilg.size()) == int(run.size()) && (o == hi + 1 || o == lo - 1)) {
            QList<SRegroupRec> recs;
            const int pairBegin = m_IMtrlInfoFixed->getDilgBeginMs(o);
            const int pairEnd = m_IMtrlInfoFixed->getDilgEndMs(o);
            auto pairTo = [&](int aIndx) {
                recs.append(SRegroupRec{aIndx, pairBegin, pairEnd, target->m_Txt, native->m_Txt, target->m_BitmapIndx,
                                        native->m_BitmapIndx});
                target->m_DilgIndx = aIndx;
                native->m_DilgIndx = aIndx;
            };
            auto moveTo = [&](CDilgItemBase* aLine, int aIndx) {
                recs.append(SRegroupRec{aIndx, aLine->m_BeginMs, aLine->m_EndMs, QString(), aLine->m_Txt, -1,
                                        aLine->m_BitmapIndx});
                aLine->m_DilgIndx = aIndx;
            };
            // Example: run 3 and 4 with the pair at 5 puts the pair at 3 and moves the run to 4
            // and 5. With the pair at 2, the run moves to 2 and 3 and the pair to 4. The pair
            // keeps the times of o, and moved lines keep their own.
            if (o == hi + 1) {
                pairTo(lo);
                for (int k = hi; k >= lo; --k)
                    moveTo(byDilg[k], k + 1);
            } else {
                for (int k = lo; k <= hi; ++k)
                    moveTo(byDilg[k], k - 1);
                pairTo(hi);
            }
            // All records are built from the indices before the regrouping and only then written,
            // so no write reads a dialogue that was already rewritten.
            for (const SRegroupRec& rec : recs)
                WriteRecord(rec);
        }
    }
    RebuildRowList();
    emit ConnectionChanged(int(m_RowList.size()));
    return 0;
}

void WDrawScriptModi::WriteRecord(const SRegroupRec& aRec)
{
    // All six fields are written, so the record replaces everything the dialogue held.
    m_IMtrlInfoModify->setDilgBeginMs(aRec.mDilgIndx, aRec.mBeginMs);
    m_IMtrlInfoModify->setDilgEndMs(aRec.mDilgIndx, aRec.mEndMs);
    m_IMtrlInfoModify->setDilgOrigTxt(aRec.mDilgIndx, aRec.mOrigTxt);
    m_IMtrlInfoModify->setDilgTranTxt(aRec.mDilgIndx, aRec.mTranTxt);
    m_IMtrlInfoModify->setDilgOrigBitmapIndx(aRec.mDilgIndx, aRec.mOrigBitmapIndx);
    m_IMtrlInfoModify->setDilgTranBitmapIndx(aRec.mDilgIndx, aRec.mTranBitmapIndx);
}

int WDrawScriptModi::RebuildRowList()
{
    // Per dialogue index, the ranges of its target and native lines.
    struct SLineRows {
        bool hasTarget = false;
        bool hasNative = false;
        SRowRange target{-1, -1};
        SRowRange native{-1, -1};
    };
    std::map<int, SLineRows> byDilg;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        CDilgItemBase* line = AsDilgItem(item);
        if (!line)
            continue;
        // Empty native text lines do not give a dialogue a row.
        if (item->type() == kItemType_DilgText && line->m_Lang == kDilgItemLang_Native && line->m_Txt.isEmpty())
            continue;
        const QRectF r = item->sceneBoundingRect();
        // Top and bottom are truncated to whole pixels.
        const SRowRange range{int(r.top()), int(r.top() + r.height())};
        SLineRows& rows = byDilg[line->m_DilgIndx];
        if (line->m_Lang == kDilgItemLang_Target) {
            rows.hasTarget = true;
            rows.target = range;
        } else {
            rows.hasNative = true;
            rows.native = range;
        }
    }
    m_RowList.clear();
    // With no dialogue lines in the scene, the row list stays empty.
    if (byDilg.empty())
        return 0;
    const int lo = byDilg.begin()->first;
    const int hi = byDilg.rbegin()->first;
    // Entry 0 is the lowest dialogue index shown, and each entry takes the target's range when
    // there is one, else the native's. Example: lines only for dialogues 4 and 6 give three
    // entries, with {-1,-1} in the middle.
    for (int d = lo; d <= hi; ++d) {
        auto it = byDilg.find(d);
        if (it == byDilg.end())
            m_RowList.append(SRowRange{-1, -1});
        else if (it->second.hasTarget)
            m_RowList.append(it->second.target);
        else
            m_RowList.append(it->second.native);
    }
    return 0;
}

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
