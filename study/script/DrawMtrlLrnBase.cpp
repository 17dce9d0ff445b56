/*
 * Gives the learning pane its material, its settings and its row layout. LayoutRows starts each
 * side column and both script columns and then adds one shared row at a time, with the same top
 * and bottom in every column, until a shown script column reports it is full. ShowCurDilg and
 * Relayout choose the first row through CentreOn, and ScrollTo and SettingChanged lay out from a
 * given row. m_pTarget and m_pNative start null and are dereferenced without a check, so a
 * subclass constructor must set them before any other call.
 */
#include "study/script/DrawMtrlLrnBase.h"

#include "foundation/setting/Setting.h"
#include "study/script/CalcPrgpDlmt.h"
#include "study/script/DrawLabelDiff.h"
#include "study/script/DrawLabelLrnPos.h"
#include "study/script/IDrawScriptLrnBase.h"

#include <QScrollBar>

#include <algorithm>

namespace UIDrawMtrl {

namespace {
// The first row's top and the gap between rows, in pixels; the minimum height gives the side
// columns a row even where neither script column draws one.
const int kFirstRowTop = 10;
const int kRowGap = 10;
const int kMinRowHeightDrawMtrlLrnBase = 25;
} // namespace

WDrawMtrlLrnBase::WDrawMtrlLrnBase(QWidget* aParent)
    : WDrawMtrlBase(aParent), m_bShowTarget(true), m_bShowNative(true), m_bCurDilg(false), m_CurDilg(-1),
      m_pDiffLabel(nullptr), m_pPosLabel(new UiDrawLabel::WDrawLabelLrnPos(this)), m_pTarget(nullptr),
      m_pNative(nullptr)
{
    m_pPosLabel->setMinimumSize(20, 30);
    // A click on a position-label row asks for a seek to that dialogue.
    connect(m_pPosLabel, &UiDrawLabel::WDrawLabelPosBase::sigLabelDilgClicked, this, &WDrawMtrlBase::sigSynchSeek);
}

int WDrawMtrlLrnBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    // The base keeps the material's parts and hands the material to the paragraph delimiter
    // calculator.
    WDrawMtrlBase::SetMtrl(aMtrlInfo);
    if (m_pDiffLabel)
        m_pDiffLabel->SetMtrl(aMtrlInfo);
    m_pPosLabel->SetMtrl(aMtrlInfo);
    m_pTarget->SetMtrl(aMtrlInfo);
    m_pNative->SetMtrl(aMtrlInfo);
    return 0;
}

// Without a setting, both script columns stay shown, as the constructor set them.
int WDrawMtrlLrnBase::LoadSetting()
{
    if (m_pSetting) {
        m_bShowTarget = m_pSetting->GetShowTarget();
        m_bShowNative = m_pSetting->GetShowNative();
    }
    return 0;
}

// The difficulty column exists only in panes that create it, so it may be null.
void WDrawMtrlLrnBase::ClearSideRows()
{
    if (m_pDiffLabel)
        m_pDiffLabel->ClearRows();
    m_pPosLabel->ClearRows();
}

int WDrawMtrlLrnBase::MtrlOpened()
{
    WDrawMtrlBase::MtrlOpened();
    // Forgetting the current dialogue makes the next ShowCurDilg centre on it, since the base has
    // already reset the first visible dialogue to -1.
    m_CurDilg = -1;
    m_bCurDilg = false;
    ClearSideRows();
    m_pTarget->MtrlOpened();
    m_pNative->MtrlOpened();
    return 0;
}

int WDrawMtrlLrnBase::MtrlClosed()
{
    WDrawMtrlBase::MtrlClosed();
    m_CurDilg = -1;
    m_bCurDilg = false;
    ClearSideRows();
    m_pTarget->MtrlClosed();
    m_pNative->MtrlClosed();
    return 0;
}

// A hidden column adds no row and counts as bottom 0, so with both hidden a row at top 10 ends at
// 35. Neither hidden column can report full.
bool WDrawMtrlLrnBase::AddDilgRowAll(int aDilgIndx, int aTop, int* aBottom)
{
    int nativeBottom = 0;
    int targetBottom = 0;
    bool full = false;
    if (m_bShowNative && m_pNative->AddDilgRow(aDilgIndx, aTop, &nativeBottom) == 1)
        full = true;
    if (m_bShowTarget && m_pTarget->AddDilgRow(aDilgIndx, aTop, &targetBottom) == 1)
        full = true;
    // The taller column sets the row's bottom, and the side columns get that same span so that all
    // columns line up.
    int bottom = std::max(nativeBottom, targetBottom);
    if (aTop + kMinRowHeightDrawMtrlLrnBase >= bottom)
        bottom = aTop + kMinRowHeightDrawMtrlLrnBase;
    if (m_pDiffLabel)
        m_pDiffLabel->AddDilgRow(aDilgIndx, aTop, bottom);
    m_pPosLabel->AddDilgRow(aDilgIndx, aTop, bottom);
    *aBottom = bottom;
    return full;
}

bool WDrawMtrlLrnBase::AddDlmtRowAll(int aDlmtIndx, int aTop, int* aBottom)
{
    int nativeBottom = 0;
    int targetBottom = 0;
    bool full = false;
    if (m_bShowNative && m_pNative->AddDlmtRow(aDlmtIndx, aTop, &nativeBottom) == 1)
        full = true;
    if (m_bShowTarget && m_pTarget->AddDlmtRow(aDlmtIndx, aTop, &targetBottom) == 1)
        full = true;
    int bottom = std::max(nativeBottom, targetBottom);
    if (aTop + kMinRowHeightDrawMtrlLrnBase >= bottom)
        bottom = aTop + kMinRowHeightDrawMtrlLrnBase;
    if (m_pDiffLabel)
        m_pDiffLabel->AddDlmtRow(aDlmtIndx, aTop, bottom);
    m_pPosLabel->AddDlmtRow(aDlmtIndx, aTop, bottom);
    *aBottom = bottom;
    return full;
}

// A pane that is not visible lays nothing out, and keeps its old first row and row count.
int WDrawMtrlLrnBase::LayoutRows(int aFirstDilg)
{
    if (ClampDilgIndx(aFirstDilg) < 0)
        return -1;
    if (!isVisible())
        return 0;
    // The side rows and the script columns are reset before any row is added. EndLayout and
    // Refresh come after the last row.
    if (m_pDiffLabel)
        m_pDiffLabel->BeginRows();
    m_pPosLabel->BeginRows();
    m_pTarget->BeginLayout(aFirstDilg);
    m_pNative->BeginLayout(aFirstDilg);

    const int count = DilgCount();
    bool full = false;
    int y = kFirstRowTop;
    int bottom = 0;
    // Delimiters that come before the first dialogue are drawn above it.
    for (int k : m_pCalcPrgpDlmt->GetDlmtBeforeDilg(aFirstDilg)) {
        if (AddDlmtRowAll(k, y, &bottom)) {
            full = true;
            break;
        }
        y = bottom + kRowGap;
    }
    int i = aFirstDilg;
    // With both script columns hidden nothing reports full, so the rows run on to the last
    // dialogue.
    while (!full && i < count) {
        if (AddDilgRowAll(i, y, &bottom))
            break;
        y = bottom + kRowGap;
        for (int k : m_pCalcPrgpDlmt->GetDlmtAfterDilg(i)) {
            if (AddDlmtRowAll(k, y, &bottom)) {
                full = true;
                break;
            }
            y = bottom + kRowGap;
        }
        ++i;
    }
    m_FirstVisibleDilg = aFirstDilg;
    // When a dialogue row fills a column, the loop stops with i on that row, so the count includes
    // it. For example, rows 5, 6 and 7, full at 7, give a count of 3.
    m_VisibleDilgCount = i - aFirstDilg + 1;

    m_pTarget->EndLayout();
    m_pNative->EndLayout();
    m_pPosLabel->Refresh();
    if (m_pDiffLabel)
        m_pDiffLabel->Refresh();
    return 0;
}

// Tries two rows above, so that dialogue 7 lays out from 5 as the third row. If fewer than three
// rows fit, it uses one row above, and if fewer than two fit, the dialogue goes at the top.
void WDrawMtrlLrnBase::CentreOn(int aDilgIndx)
{
    LayoutRows(std::max(aDilgIndx - 2, 0));
    if (m_VisibleDilgCount < 3)
        LayoutRows(std::max(aDilgIndx - 1, 0));
    if (m_VisibleDilgCount < 2)
        LayoutRows(aDilgIndx);
}

int WDrawMtrlLrnBase::ShowCurDilg(int aDilgIndx)
{
    if (ClampDilgIndx(aDilgIndx) < 0)
        return -1;
    // Hidden, the dialogue is only remembered, and Relayout lays it out once the pane is shown.
    if (!isVisible()) {
        m_CurDilg = aDilgIndx;
        m_bCurDilg = true;
        return 0;
    }
    if (m_FirstVisibleDilg == -1) {
        CentreOn(aDilgIndx);
    } else if (aDilgIndx == m_CurDilg) {
        return 0;
    } else if (m_VisibleDilgCount < 3) {
        if (aDilgIndx < m_FirstVisibleDilg || aDilgIndx > m_FirstVisibleDilg + m_VisibleDilgCount - 1)
            LayoutRows(aDilgIndx);
    } else if (!(m_FirstVisibleDilg < aDilgIndx && aDilgIndx < m_FirstVisibleDilg + m_VisibleDilgCount - 1)) {
        CentreOn(aDilgIndx);
    }
    // Only the scroll bar's value is set here; that is no slider action, so
    // mScrollBarPos_actionTriggered does not lay the rows out again.
    m_pScrollBar->setValue(aDilgIndx);
    m_CurDilg = aDilgIndx;
    m_bCurDilg = true;
    return 0;
}

int WDrawMtrlLrnBase::Relayout()
{
    // Only a dialogue set through ShowCurDilg is recentred, for example after a resize or show;
    // otherwise the layout is left as it is.
    if (!isVisible() || !m_bCurDilg)
        return 0;
    int cur = m_CurDilg;
    if (ClampDilgIndx(cur) < 0)
        return -1;
    CentreOn(cur);
    m_pScrollBar->setValue(cur);
    return 0;
}

// Puts the dialogue at the top. A hidden pane ignores the call.
int WDrawMtrlLrnBase::ScrollTo(int aDilgIndx)
{
    if (!isVisible())
        return 0;
    LayoutRows(aDilgIndx);
    m_pScrollBar->setValue(aDilgIndx);
    return 0;
}

int WDrawMtrlLrnBase::SettingChanged()
{
    if (!m_pSetting)
        return 0;
    const bool target = m_pSetting->GetShowTarget();
    const bool native = m_pSetting->GetShowNative();
    // Nothing is laid out again unless the target or native flag actually changed.
    if (target == m_bShowTarget && native == m_bShowNative)
        return 0;
    m_bShowTarget = target;
    m_bShowNative = native;
    // Side rows are dropped because the shown columns decide each row's height.
    ClearSideRows();
    if (isVisible() && m_FirstVisibleDilg >= 0) {
        m_pScrollBar->setValue(m_FirstVisibleDilg);
        LayoutRows(m_FirstVisibleDilg);
    } else if (!isVisible()) {
        // A hidden pane keeps its first row, but the zero count stops paging from relying on the
        // old layout.
        m_VisibleDilgCount = 0;
    }
    return 0;
}

} // namespace UIDrawMtrl
