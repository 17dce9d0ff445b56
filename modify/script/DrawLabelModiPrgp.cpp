/*
 * Keeps the paragraph column's marker in step with the active paragraph position, and turns clicks
 * in the column into positions. SetActvPrgpDlmt stores the position, and Refresh runs after the
 * rows change. Both go through RecomputeActvMarker, which turns the position into a marker span
 * over the laid-out rows, and paintEvent draws the indexes with that span. HitTestPrgpPos maps a y
 * to a position. Mouse moves only change the cursor, while a release emits the position, so the
 * marker only moves to a clicked position once the owner sets it back through SetActvPrgpDlmt.
 */
#include "modify/script/DrawLabelModiPrgp.h"

#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/script/DrawLabelPosBase.h"

#include <QMouseEvent>
#include <QPainter>

namespace UIDrawMtrl {
namespace UiDrawLabel {

using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;
using namespace NmGlblDef::NmModiPrgp;

WDrawLabelModiPrgp::WDrawLabelModiPrgp(QWidget* aParent)
    : WDrawLabelBase(aParent), m_pMtrlInfoModify(nullptr), m_ActvPos{kActvPrgpDlmt_None, -1, -1}, m_MarkerTop(0),
      m_MarkerBottom(0), m_bMarker(false)
{}

int WDrawLabelModiPrgp::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    // The base keeps the material, and the modify interface is kept beside it; a null material
    // leaves it null.
    WDrawLabelBase::SetMtrl(aMtrlInfo);
    m_pMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    return 0;
}

int WDrawLabelModiPrgp::Refresh()
{
    // The rows may have moved, so the marker span is taken again from the current rows before
    // repainting.
    RecomputeActvMarker();
    update();
    return 0;
}

int WDrawLabelModiPrgp::SetActvPrgpDlmt(int aType, int aDlmtIndx, int aMs)
{
    m_ActvPos = SActvPrgpDlmt{aType, aDlmtIndx, aMs};
    RecomputeActvMarker();
    update();
    return 0;
}

void WDrawLabelModiPrgp::SetMarker(int aTop, int aBottom)
{
    m_MarkerTop = aTop;
    m_MarkerBottom = aBottom;
    m_bMarker = true;
}

void WDrawLabelModiPrgp::RecomputeActvMarker()
{
    // Starts with no marker, so every path below that finds nothing leaves none drawn.
    m_bMarker = false;
    if (m_ActvPos.mType == kActvPrgpDlmt_None)
        return;
    // An existing delimiter is marked over its own row of kind 1 with the same index; when no such
    // row is laid out, no marker is shown.
    if (m_ActvPos.mType == kActvPrgpDlmt_Exist) {
        for (const SLabelRow& row : m_Rows) {
            if (row.mKind == 1 && row.mIndx == m_ActvPos.mDlmtIndx) {
                SetMarker(row.mTop, row.mBottom);
                return;
            }
        }
        return;
    }
    // Any other type is placed by time, using each row's times from GetRowTimes. A time inside a
    // row, or at its begin, marks the row. A time at a row's end marks the gap to the next row
    // when that row begins at the same time, or the row itself when it is the last. With rows
    // 1000–2000 and 3000–4000, 1000 marks the first row, while 2000 falls through to the gap
    // search below.
    const int ms = m_ActvPos.mMs;
    const int n = int(m_Rows.size());
    for (int i = 0; i < n; ++i) {
        int b = 0, e = 0;
        GetRowTimes(m_Rows[i], &b, &e);
        if ((b < ms && ms < e) || b == ms) {
            SetMarker(m_Rows[i].mTop, m_Rows[i].mBottom);
            return;
        }
        if (e == ms) {
            if (i == n - 1) {
                SetMarker(m_Rows[i].mTop, m_Rows[i].mBottom);
                return;
            }
            int nb = 0, ne = 0;
            GetRowTimes(m_Rows[i + 1], &nb, &ne);
            if (nb == ms) {
                SetMarker(m_Rows[i].mBottom, m_Rows[i + 1].mTop);
                return;
            }
        }
    }
    // Otherwise the first pair of neighbouring rows whose span holds the time gets the marker in
    // the gap between them; the span runs from the first row's begin to the second's end. 2500
    // with the rows above marks that gap.
    for (int i = 0; i + 1 < n; ++i) {
        int pb = 0, pe = 0, qb = 0, qe = 0;
        GetRowTimes(m_Rows[i], &pb, &pe);
        GetRowTimes(m_Rows[i + 1], &qb, &qe);
        if (pb <= ms && ms <= qe) {
            SetMarker(m_Rows[i].mBottom, m_Rows[i + 1].mTop);
            return;
        }
    }
    // A time that no laid-out row or pair holds is left to MarkerOutsideRows, which may still give
    // a span.
    int top = 0, bottom = 0;
    if (MarkerOutsideRows(*this, m_pMtrlInfoFixed, ms, &top, &bottom))
        SetMarker(top, bottom);
}

bool WDrawLabelModiPrgp::HitTestPrgpPos(int aY, SActvPrgpDlmt* aPos) const
{
    // Without the fixed material no time can be turned into a position, so nothing in the column
    // is clickable.
    if (!m_pMtrlInfoFixed)
        return false;
    const int n = int(m_Rows.size());
    for (int i = 0; i < n; ++i) {
        const SLabelRow& r = m_Rows[i];
        // Only y strictly inside a row or a gap counts: a y exactly on a row's edge matches
        // neither that row nor its gap.
        if (r.mTop < aY && aY < r.mBottom) {
            // A dialogue row picks the middle of the dialogue. The delimiter index comes from
            // CalcActvPrgpDlmtByMs, but the type is reset to None so nothing counts as an existing
            // delimiter.
            if (r.mKind == 0) {
                int b = 0, e = 0;
                GetRowTimes(r, &b, &e);
                const int mid = (b + e) / 2;
                CalcActvPrgpDlmtByMs(mid, m_pMtrlInfoFixed, aPos);
                aPos->mType = kActvPrgpDlmt_None;
                aPos->mMs = mid;
            } else if (r.mIndx < 0) {
                *aPos = SActvPrgpDlmt{kActvPrgpDlmt_None, -1, 0};
            } else {
                *aPos = SActvPrgpDlmt{kActvPrgpDlmt_Exist, r.mIndx, DlmtMs(r.mIndx)};
            }
            return true;
        }
        // A gap between two rows picks a new delimiter at the middle between the first row's end
        // and the next row's begin. The two are added in 64 bits so large times cannot overflow;
        // ends at 2000 and 3000 give 2500.
        if (i + 1 < n && r.mBottom < aY && aY < m_Rows[i + 1].mTop) {
            int rb = 0, re = 0, qb = 0, qe = 0;
            GetRowTimes(r, &rb, &re);
            GetRowTimes(m_Rows[i + 1], &qb, &qe);
            const int mid = int((int64_t(re) + qb) / 2);
            CalcActvPrgpDlmtByMs(mid, m_pMtrlInfoFixed, aPos);
            aPos->mType = kActvPrgpDlmt_New;
            aPos->mMs = mid;
            return true;
        }
    }
    return false;
}

void WDrawLabelModiPrgp::mouseMoveEvent(QMouseEvent* aEvent)
{
    SActvPrgpDlmt pos{kActvPrgpDlmt_None, -1, -1};
    // The cursor shows whether a release here would pick something.
    setCursor(HitTestPrgpPos(int(aEvent->position().y()), &pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void WDrawLabelModiPrgp::mouseReleaseEvent(QMouseEvent* aEvent)
{
    SActvPrgpDlmt pos{kActvPrgpDlmt_None, -1, -1};
    // Only reports the pick; the marker follows when the owner sets the position back.
    if (HitTestPrgpPos(int(aEvent->position().y()), &pos))
        emit sigActvPosChanged(pos);
}

void WDrawLabelModiPrgp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With m_bMarker false, no marker span is drawn.
    PaintIndexes(painter, m_bMarker, m_MarkerTop, m_MarkerBottom);
}

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
