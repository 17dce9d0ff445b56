/*
 * Runs the paragraphing page's pane: the paragraph column sits beside the scene, and both column
 * clicks and dialogue clicks leave the pane as sigActvPosClicked. The active position is stored
 * only through SetActvPrgpDlmt. That method first brings the position's dialogue into view and
 * then hands the position to the column, so the marker is computed against the new rows. Relayout
 * and RefreshMtrl use the stored time to find the dialogue to place as the third row.
 */
#include "modify/script/DrawMtrlModiPrgp.h"

#include "modify/script/DrawScriptModi.h"
#include "modify/script/DrawScriptModiView.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/script/CalcPrgpDlmt.h"
#include "modify/script/DrawLabelModiPrgp.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace UIDrawMtrl {

using namespace NmGlblDef::NmModiPrgp;

WDrawMtrlModiPrgp::WDrawMtrlModiPrgp(QWidget* aParent)
    : WDrawMtrlModiPane(aParent),
      mPrgpLabel(new UiDrawLabel::WDrawLabelModiPrgp(this)), m_ActvDlmt{kActvPrgpDlmt_None, -1, -1}
{
    // The paragraph column takes the column's place in the script row, with 2 pixels left below
    // it.
    QLayout* row = BuildScriptRow(mPrgpLabel);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addSpacing(2);

    // A column click is forwarded unchanged; nothing is stored here until SetActvPrgpDlmt is
    // called.
    connect(mPrgpLabel, &UiDrawLabel::WDrawLabelModiPrgp::sigActvPosChanged, this,
            &WDrawMtrlModiPrgp::sigActvPosClicked);
    connect(mDrawScene, &UiDrawScriptModi::WDrawScriptModi::sigDilgItemClicked, this,
            &WDrawMtrlModiPrgp::mDrawScene_sigDilgItemClicked);
}

int WDrawMtrlModiPrgp::MtrlOpened()
{
    WDrawMtrlModiPane::MtrlOpened();
    ClearScript();
    return 0;
}

int WDrawMtrlModiPrgp::MtrlClosed()
{
    WDrawMtrlModiPane::MtrlClosed();
    ClearScript();
    return 0;
}

int WDrawMtrlModiPrgp::Relayout()
{
    // A time of -1 means no active position has been set, so there is nothing to lay out around.
    if (!isVisible() || m_ActvDlmt.mMs == -1 || !m_pMtrlInfo || !m_pMtrlInfo->IsMtrlLoaded())
        return 0;
    int a = -1;
    // The dialogue at the active time is placed as the third row where possible; a time that maps
    // to no dialogue leaves the layout as it is.
    CalcDilgIndxByMs(m_ActvDlmt.mMs, m_pMtrlInfoFixed, &a);
    if (a == -1)
        return 0;
    LayoutAround(a);
    if (m_VisibleDilgCount <= 0)
        LayoutRows(a, false);
    m_pScrollBar->setValue(a);
    return 0;
}

int WDrawMtrlModiPrgp::ScrollTo(int aDilgIndx) { return ScrollToFirst(aDilgIndx); }

int WDrawMtrlModiPrgp::EnsureDilgVisible(int aDilgIndx)
{
    // The second row is where a delimiter the user works on usually shows: leave it there.
    if (m_FirstVisibleDilg != -1 && aDilgIndx == m_FirstVisibleDilg + 1)
        return 0;
    return WDrawMtrlModiPane::EnsureDilgVisible(aDilgIndx);
}

int WDrawMtrlModiPrgp::SetActvPrgpDlmt(SActvPrgpDlmt a_PrgpDlmt)
{
    // On a loaded material, the dialogue at the new time is brought into view before the column is
    // told, so the marker lands on the new rows.
    if (m_pMtrlInfo && m_pMtrlInfo->IsMtrlLoaded()) {
        int a = -1;
        CalcDilgIndxByMs(a_PrgpDlmt.mMs, m_pMtrlInfoFixed, &a);
        EnsureDilgVisible(a);
    }
    m_ActvDlmt = a_PrgpDlmt;
    mPrgpLabel->SetActvPrgpDlmt(a_PrgpDlmt.mType, a_PrgpDlmt.mDlmtIndx, a_PrgpDlmt.mMs);
    return 0;
}

int WDrawMtrlModiPrgp::RefreshMtrl()
{
    m_pScrollBar->setMaximum(DilgCount());
    m_pCalcPrgpDlmt->Calculate();
    Relayout();
    // Relayout above still used the stored time. Afterwards the type is cleared so no marker
    // shows, while the index and time are kept for the next relayout.
    m_ActvDlmt.mType = kActvPrgpDlmt_None;
    mPrgpLabel->SetActvPrgpDlmt(m_ActvDlmt.mType, m_ActvDlmt.mDlmtIndx, m_ActvDlmt.mMs);
    return 0;
}

void WDrawMtrlModiPrgp::mDrawScene_sigDilgItemClicked(int aDilgIndx)
{
    if (!m_pMtrlInfoFixed)
        return;
    // A click on a dialogue picks its middle: begin 1000 and end 3000 give 2000. The emitted type
    // is None, with this time and only the delimiter index found for it.
    const int ms = (m_pMtrlInfoFixed->getDilgBeginMs(aDilgIndx) + m_pMtrlInfoFixed->getDilgEndMs(aDilgIndx)) / 2;
    SActvPrgpDlmt dlmt{kActvPrgpDlmt_None, -1, ms};
    CalcActvPrgpDlmtByMs(ms, m_pMtrlInfoFixed, &dlmt);
    emit sigActvPosClicked(SActvPrgpDlmt{kActvPrgpDlmt_None, dlmt.mDlmtIndx, ms});
}

} // namespace UIDrawMtrl
