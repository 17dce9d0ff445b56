/*
 * Keeps a position in the material and places a marker for it in a label column. SetPos stores a
 * position, and SetCurDilg turns a dialogue index into one. RecomputeMarker then finds the band to
 * highlight from the rows that were added. It uses a whole dialogue row, or the gap between two
 * rows whose times hold the position, or a band before the first or after the last row. Refresh
 * computes the marker again once the pane has added its rows.
 */
#include "study/script/DrawLabelPosBase.h"

#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoModify.h"

#include <QMouseEvent>
#include <QPainter>

namespace UIDrawMtrl {
namespace UiDrawLabel {

namespace {
const int kMarkerBelowLast = 20;
}

// Handles a position that no pair of rows holds, with two cases. Before dialogue 0, when that is
// the first row, the band runs from 2 down to that row's top. After the end of the last dialogue
// or last delimiter, when that is the last row, the band runs 20 px below it.
bool MarkerOutsideRows(const WDrawLabelBase& aColumn, NmMtrlInfo::IMtrlInfoFixed* aFixed, int aMs, int* aTop,
                       int* aBottom)
{
    const QList<SLabelRow>& rows = aColumn.Rows();
    if (rows.isEmpty() || !aFixed)
        return false;
    const SLabelRow& first = rows.first();
    if (first.mKind == 0 && first.mIndx == 0 && aMs < aFixed->getDilgBeginMs(0)) {
        *aTop = 2;
        *aBottom = first.mTop;
        return true;
    }
    const SLabelRow& last = rows.last();
    int b = 0;
    int t = -1;
    bool hasT = false;
    // Only a last row that ends the material counts. If the rows stop earlier, a later time gives
    // no marker.
    if (last.mKind == 0 && last.mIndx == aFixed->getDilgCount() - 1) {
        aColumn.GetRowTimes(last, &b, &t);
        hasT = true;
    } else if (last.mKind == 1 && last.mIndx == aFixed->getPrgpCount() - 2) {
        aColumn.GetRowTimes(last, &b, &t);
        hasT = true;
    }
    // Example: the last dialogue ends at 60000 and its row's bottom is 500. A position at 61000
    // then gives a band from 500 to 520.
    if (hasT && aMs > t) {
        *aTop = last.mBottom;
        *aBottom = last.mBottom + kMarkerBelowLast;
        return true;
    }
    return false;
}

WDrawLabelPosBase::WDrawLabelPosBase(QWidget* aParent)
    : WDrawLabelBase(aParent), m_pMtrlInfoModify(nullptr), m_Pos{kDilgPos_Unset, 0, -1}, m_MarkerTop(0),
      m_MarkerBottom(0), m_bMarker(false)
{}

int WDrawLabelPosBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    WDrawLabelBase::SetMtrl(aMtrlInfo);
    m_pMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    return 0;
}

int WDrawLabelPosBase::ClearRows()
{
    WDrawLabelBase::ClearRows();
    // The rows the marker was placed on are gone, so the marker goes too until Refresh places it
    // again.
    m_bMarker = false;
    return 0;
}

int WDrawLabelPosBase::BeginRows() { return ClearRows(); }

int WDrawLabelPosBase::Refresh()
{
    // The rows may have been added after SetPos, so the marker is placed again on the current
    // rows.
    RecomputeMarker();
    update();
    return 0;
}

int WDrawLabelPosBase::SetPos(int aKind, int aDilgIndx, int aMs)
{
    m_Pos = SDilgPos{aKind, aDilgIndx, aMs};
    RecomputeMarker();
    update();
    return 0;
}

int WDrawLabelPosBase::SetCurDilg(int aDilgIndx)
{
    // Without the fixed interface the old position stays and only the marker is computed again.
    if (m_pMtrlInfoFixed)
        CalcDilgPosByIndx(aDilgIndx, m_pMtrlInfoFixed, &m_Pos);
    RecomputeMarker();
    update();
    return 0;
}

void WDrawLabelPosBase::RecomputeMarker()
{
    m_bMarker = false;
    if (m_Pos.mType == kDilgPos_Unset)
        return;
    // A position inside a dialogue marks that dialogue's whole row. If that dialogue has no row in
    // this column, no marker is shown.
    if (m_Pos.mType == kDilgPos_InDilg) {
        for (const SLabelRow& row : m_Rows) {
            if (row.mKind == 0 && row.mIndx == m_Pos.mDilgIndx) {
                m_MarkerTop = row.mTop;
                m_MarkerBottom = row.mBottom;
                m_bMarker = true;
                return;
            }
        }
        return;
    }
    const int ms = m_Pos.mMs;
    // The first adjacent pair with the first row's begin <= ms < the second row's end wins.
    // Example: dialogue rows at 10000–12000 and 13000–15000 with ms 12500 mark the gap between
    // those two rows.
    for (int i = 0; i + 1 < m_Rows.size(); ++i) {
        int pBegin = 0, pEnd = 0, qBegin = 0, qEnd = 0;
        GetRowTimes(m_Rows[i], &pBegin, &pEnd);
        GetRowTimes(m_Rows[i + 1], &qBegin, &qEnd);
        if (pBegin <= ms && ms < qEnd) {
            m_MarkerTop = m_Rows[i].mBottom;
            m_MarkerBottom = m_Rows[i + 1].mTop;
            m_bMarker = true;
            return;
        }
    }
    m_bMarker = MarkerOutsideRows(*this, m_pMtrlInfoFixed, ms, &m_MarkerTop, &m_MarkerBottom);
}

void WDrawLabelPosBase::mouseReleaseEvent(QMouseEvent* aEvent)
{
    const SLabelRow* row = DilgRowAt(int(aEvent->position().y()));
    // Rows with index -1 are left out, so listeners only get real dialogue indexes.
    if (row && row->mIndx != -1)
        emit sigLabelDilgClicked(row->mIndx);
}

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
