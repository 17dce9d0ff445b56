/*
 * Builds the intensive-listening pane: a difficulty column, the position column, two dialogue
 * script columns and the scroll bar, in a row. It passes on the current dialogue and difficulty
 * changes to every column.
 */
#include "study/script/DrawMtrlLrnDilg.h"

#include "study/script/DrawLabelDiff.h"
#include "study/script/DrawLabelLrnPos.h"
#include "study/script/DrawScriptLrnDilg.h"

#include <QHBoxLayout>
#include <QScrollBar>

namespace UIDrawMtrl {

WDrawMtrlLrnDilg::WDrawMtrlLrnDilg(EnDilgMarkType aMarkType, QWidget* aParent)
    : WDrawMtrlLrnBase(aParent), m_MarkType(aMarkType), m_pTargetColumn(new UiDrawScriptLrn::WDrawScriptLrnDilg(this)),
      m_pNativeColumn(new UiDrawScriptLrn::WDrawScriptLrnDilg(this))
{
    // Only this pane creates the difficulty column that the base checks for null.
    m_pDiffLabel = new UiDrawLabel::WDrawLabelDiff(this);
    m_pDiffLabel->setMinimumSize(32, 300);
    m_pDiffLabel->setFocusPolicy(Qt::NoFocus);
    for (UiDrawScriptLrn::WDrawScriptLrnDilg* column : {m_pTargetColumn, m_pNativeColumn}) {
        column->setMinimumSize(200, 300);
        column->setFocusPolicy(Qt::NoFocus);
        // The mark type goes to both script columns and the difficulty column alike.
        column->SetScope(aMarkType);
        connect(column, &UiDrawScriptLrn::WDrawScriptLrnBase::sigDilgClicked, this, &WDrawMtrlBase::sigSynchSeek);
    }
    m_pTargetColumn->SetLanguage(1);
    m_pNativeColumn->SetLanguage(2);
    m_pDiffLabel->SetScope(aMarkType);
    // The base's script column pointers must be set here, before SetMtrl dereferences them.
    m_pTarget = m_pTargetColumn;
    m_pNative = m_pNativeColumn;

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_pDiffLabel, 0);
    layout->addWidget(m_pPosLabel, 0);
    layout->addWidget(m_pTargetColumn, 0);
    layout->addWidget(m_pNativeColumn, 0);
    layout->addWidget(m_pScrollBar, 0);

    // A difficulty set in the label repaints both script columns through DilgDiffChanged.
    connect(m_pDiffLabel, &UiDrawLabel::WDrawLabelDiff::sigSetDiff, this, &WDrawMtrlLrnDilg::mDiffLabel_sigSetDiff);
}

int WDrawMtrlLrnDilg::SetCurDilg(int aDilgIndx)
{
    // The rows are laid out or scrolled first, and the columns then mark the dialogue; hidden
    // columns are skipped.
    ShowCurDilg(aDilgIndx);
    if (m_bShowTarget)
        m_pTargetColumn->SetCurDilg(aDilgIndx);
    if (m_bShowNative)
        m_pNativeColumn->SetCurDilg(aDilgIndx);
    m_pPosLabel->SetCurDilg(aDilgIndx);
    return 0;
}

int WDrawMtrlLrnDilg::DilgDiffChanged(int aDilgIndx)
{
    if (m_bShowTarget)
        m_pTargetColumn->DilgDiffChanged(aDilgIndx);
    if (m_bShowNative)
        m_pNativeColumn->DilgDiffChanged(aDilgIndx);
    m_pDiffLabel->update();
    return 0;
}

void WDrawMtrlLrnDilg::mDiffLabel_sigSetDiff(int a_DilgIndx) { DilgDiffChanged(a_DilgIndx); }

} // namespace UIDrawMtrl
