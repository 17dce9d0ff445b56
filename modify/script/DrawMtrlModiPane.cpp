/*
 * Lays out the script editor scene and its side column together, row by row, from a chosen first
 * dialogue. Each dialogue or delimiter row is first added to the scene, and the column then gets
 * the same top and bottom, so the two stay aligned. Layout stops at the first row the scene
 * reports as filling it, and records the first dialogue and a visible count. EnsureDilgVisible,
 * LayoutAround and the paging methods all work from that pair of values, and a first dialogue of
 * -1 counts as no layout yet. Until BuildScriptRow has set the column, LayoutRows lays nothing
 * out.
 */
#include "modify/script/DrawMtrlModiPane.h"

#include "modify/script/DrawScriptModi.h"
#include "modify/script/DrawScriptModiView.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/script/CalcPrgpDlmt.h"
#include "study/script/DrawLabelBase.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include <algorithm>

namespace UIDrawMtrl {

namespace {
// Pixel spacing of the rows: the first row's top, the gap below each row, and the least height a
// row takes even when the scene reports less. The column is at least 40 pixels wide.
const int kFirstRowTop = 10;
const int kRowGap = 20;
namespace FILE_LOCAL {
const int kMinRowHeight = 25;
} // namespace FILE_LOCAL
const int kColumnWidth = 40;
} // namespace

WDrawMtrlModiPane::WDrawMtrlModiPane(QWidget* aParent)
    : WDrawMtrlBase(aParent), m_IMtrlInfoModify(nullptr), m_pColumn(nullptr),
      mDrawScene(new UiDrawScriptModi::WDrawScriptModi(this)),
      mDrawView(new UiDrawScriptModi::WDrawScriptModiView(mDrawScene, this))
{}

QLayout* WDrawMtrlModiPane::BuildScriptRow(UiDrawLabel::WDrawLabelBase* aColumn)
{
    m_pColumn = aColumn;
    // Minimum and maximum width are both fixed so the layout never stretches the column; FitColumn
    // widens both together.
    aColumn->setMinimumSize(kColumnWidth, 0);
    aColumn->setMaximumWidth(kColumnWidth);
    aColumn->setFocusPolicy(Qt::NoFocus);
    mDrawView->setMinimumSize(400, 200);
    mDrawView->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(aColumn);
    row->addWidget(mDrawView);
    row->addWidget(m_pScrollBar);
    return row;
}

void WDrawMtrlModiPane::FitColumn(int aDilgCount)
{
    // Five-digit indexes of a long material would be cut at the column's usual width.
    const int width = std::max(kColumnWidth, UiDrawLabel::WDrawLabelBase::IndexWidth(std::max(aDilgCount - 1, 0)));
    // An unchanged width is left alone. With no dialogue, the width is taken for index 0.
    if (width == m_pColumn->maximumWidth())
        return;
    m_pColumn->setMinimumWidth(width);
    m_pColumn->setMaximumWidth(width);
}

int WDrawMtrlModiPane::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    WDrawMtrlBase::SetMtrl(aMtrlInfo);
    m_IMtrlInfoModify = aMtrlInfo ? aMtrlInfo->GetMtrlInfoModify() : nullptr;
    mDrawScene->SetMtrl(aMtrlInfo);
    // The column may not exist yet when a material is set before BuildScriptRow.
    if (m_pColumn)
        m_pColumn->SetMtrl(aMtrlInfo);
    return 0;
}

int WDrawMtrlModiPane::ClearScript()
{
    mDrawScene->ClearScene();
    if (m_pColumn)
        m_pColumn->ClearRows();
    return 0;
}

bool WDrawMtrlModiPane::AddDilgRowAt(int aDilgIndx, int* aY)
{
    int bottom = 0;
    const bool full = mDrawScene->AddDilgRow(aDilgIndx, *aY, &bottom);
    // The scene's bottom is raised to at least 25 pixels below the row top and is never negative.
    // At y 10 with a reported bottom of 20, the row spans 10 to 35 and the next row starts at 55.
    bottom = std::max({bottom, 0, *aY + FILE_LOCAL::kMinRowHeight});
    // The column gets the same span, which keeps each index beside its scene row.
    m_pColumn->AddDilgRow(aDilgIndx, *aY, bottom);
    *aY = bottom + kRowGap;
    return full;
}

bool WDrawMtrlModiPane::AddDlmtRowAt(int aDlmtIndx, int* aY)
{
    int bottom = 0;
    const bool full = mDrawScene->AddDlmtRow(aDlmtIndx, *aY, &bottom);
    bottom = std::max({bottom, 0, *aY + FILE_LOCAL::kMinRowHeight});
    m_pColumn->AddDlmtRow(aDlmtIndx, *aY, bottom);
    *aY = bottom + kRowGap;
    return full;
}

int WDrawMtrlModiPane::LayoutRows(int aFirstDilg, bool aLeadingDlmts)
{
    // Checked before visibility, so a material without dialogues gives -1 even on a hidden pane.
    if (ClampDilgIndx(aFirstDilg) < 0)
        return -1;
    if (!isVisible() || !m_pColumn)
        return 0;
    const int count = DilgCount();
    FitColumn(count);
    // The column and the scene are both reset before any row is added, and both are closed after
    // the last one below.
    m_pColumn->BeginRows();
    mDrawScene->BeginLayout(aFirstDilg);

    int y = kFirstRowTop;
    bool full = false;
    if (aLeadingDlmts) {
        // Delimiters before the first dialogue are shown above it only on request; if they alone
        // fill the scene, no dialogue row is added.
        for (int k : m_pCalcPrgpDlmt->GetDlmtBeforeDilg(aFirstDilg)) {
            if (AddDlmtRowAt(k, &y)) {
                full = true;
                break;
            }
        }
    }
    // The dialogue being laid out when the scene was full: the one whose row reached the
    // bottom, the next one when a delimiter did, the dialogue count when all fitted.
    int stop = aFirstDilg;
    while (!full && stop < count) {
        if (AddDilgRowAt(stop, &y))
            break;
        for (int k : m_pCalcPrgpDlmt->GetDlmtAfterDilg(stop)) {
            if (AddDlmtRowAt(k, &y)) {
                full = true;
                break;
            }
        }
        ++stop;
    }
    m_FirstVisibleDilg = aFirstDilg;
    // Counts up to and including stop. With first 5, a row of dialogue 7 filling the scene gives
    // 3. All of 5 to 7 fitting with a count of 8 gives 4. Leading delimiters filling the scene
    // give 1.
    m_VisibleDilgCount = stop - aFirstDilg + 1;
    mDrawScene->EndLayout();
    // The column recomputes its marker against the rows just laid out.
    m_pColumn->Refresh();
    return 0;
}

void WDrawMtrlModiPane::LayoutAround(int aDilgIndx)
{
    // Each retry starts one dialogue later: it runs when fewer than three, then fewer than two,
    // dialogues were counted from the earlier start.
    LayoutRows(aDilgIndx - 2, true);
    if (m_VisibleDilgCount < 3)
        LayoutRows(aDilgIndx - 1, true);
    if (m_VisibleDilgCount < 2)
        LayoutRows(aDilgIndx, true);
}

int WDrawMtrlModiPane::ScrollToFirst(int aDilgIndx)
{
    if (!isVisible())
        return 0;
    LayoutRows(aDilgIndx, true);
    // If the visible count is still zero or less, the layout is tried again without the leading
    // delimiters.
    if (m_VisibleDilgCount <= 0)
        LayoutRows(aDilgIndx, false);
    m_pScrollBar->setValue(aDilgIndx);
    return 0;
}

int WDrawMtrlModiPane::EnsureDilgVisible(int aDilgIndx)
{
    if (ClampDilgIndx(aDilgIndx) < 0)
        return -1;
    if (!isVisible())
        return 0;
    const int first = m_FirstVisibleDilg;
    const int visible = m_VisibleDilgCount;
    // No layout yet: place the dialogue as the third row.
    if (first == -1) {
        LayoutAround(aDilgIndx);
    } else if (visible >= 2) {
        if (aDilgIndx <= first || aDilgIndx >= first + visible - 1)
            LayoutAround(aDilgIndx);
    } else if (aDilgIndx < first || aDilgIndx > first + visible - 1) {
        // With fewer than two rows counted, a dialogue outside them becomes the first row.
        LayoutRows(aDilgIndx, true);
    }
    if (m_VisibleDilgCount <= 0)
        LayoutRows(aDilgIndx, false);
    m_pScrollBar->setValue(aDilgIndx);
    return 0;
}

int WDrawMtrlModiPane::PageDown()
{
    const int first = m_FirstVisibleDilg;
    const int visible = m_VisibleDilgCount;
    if (first < 0)
        return first;
    // The last rows may be cut off at the bottom: they are shown again at the top.
    const int back = visible <= 4 ? 1 : visible <= 8 ? 2 : 3;
    // With first 10 and 6 counted, back is 2 and the next page starts at 14.
    ScrollToDilg(first + visible - back);
    // A first row that alone fills the pane would be shown again and again: go on past it.
    if (m_FirstVisibleDilg == first && first < DilgCount() - 1)
        ScrollToDilg(first + 1);
    return m_FirstVisibleDilg;
}

int WDrawMtrlModiPane::PageUp()
{
    const int count = DilgCount();
    const int oldFirst = m_FirstVisibleDilg;
    const int visible = m_VisibleDilgCount;
    if (count <= 0 || oldFirst < 0)
        return oldFirst;
    // When the layout reaches within two of the last dialogue, the page size is estimated from the
    // pane height at one dialogue per 100 pixels instead of from the visible count.
    const int page = oldFirst + visible < count - 1 ? visible : height() / 100;
    int target = oldFirst - page;
    // Longer pages step back a little less so rows overlap: with first 20 and a page of 7, the
    // target is 20 - 7 + 1 = 14.
    if (page > 10)
        target += 2;
    else if (page >= 6)
        target += 1;
    // A page of zero, as on a pane under 100 pixels high, still moves back one dialogue.
    if (target >= oldFirst)
        target = oldFirst - 1;
    ScrollToDilg(target);
    // Went too far back: step forward until the old first dialogue is shown again. The step
    // never passes it, which also ends the loop on a pane that lays nothing out.
    while (m_FirstVisibleDilg + m_VisibleDilgCount <= oldFirst && target < oldFirst - 1) {
        // Moves forward by the distance that was missing, plus one. A layout from 14 counting 4
        // reaches 18, two short of 20, so the target becomes 17.
        target += oldFirst - m_FirstVisibleDilg - m_VisibleDilgCount + 1;
        ScrollToDilg(target);
    }
    return m_FirstVisibleDilg;
}

} // namespace UIDrawMtrl
