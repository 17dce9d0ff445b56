/*
 * Builds the extensive-listening pane: the position column, two time script columns and the scroll
 * bar. It turns a play position into scrolling, highlighting and a position marker.
 */
#include "study/script/DrawMtrlLrnTime.h"

#include "mtrlinfo/common/DilgPos.h"
#include "study/script/DrawLabelLrnPos.h"
#include "study/script/DrawScriptLrnTime.h"

#include <QHBoxLayout>
#include <QScrollBar>

namespace UIDrawMtrl {

WDrawMtrlLrnTime::WDrawMtrlLrnTime(QWidget* aParent)
    : WDrawMtrlLrnBase(aParent), m_pTargetColumn(new UiDrawScriptLrn::WDrawScriptLrnTime(this)),
      m_pNativeColumn(new UiDrawScriptLrn::WDrawScriptLrnTime(this))
{
    for (UiDrawScriptLrn::WDrawScriptLrnTime* column : {m_pTargetColumn, m_pNativeColumn}) {
        column->setMinimumSize(200, 300);
        column->setFocusPolicy(Qt::NoFocus);
        connect(column, &UiDrawScriptLrn::WDrawScriptLrnBase::sigDilgClicked, this, &WDrawMtrlBase::sigSynchSeek);
    }
    m_pTargetColumn->SetLanguage(1);
    m_pNativeColumn->SetLanguage(2);
    m_pTarget = m_pTargetColumn;
    m_pNative = m_pNativeColumn;

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_pPosLabel, 0);
    layout->addWidget(m_pTargetColumn, 0);
    layout->addWidget(m_pNativeColumn, 0);
    layout->addWidget(m_pScrollBar, 0);
}

// The rows always follow aDilgIndx. The script columns highlight it only when aKind is
// kDilgPos_InDilg, and get -1 otherwise, so they show no highlight. The position label still
// receives every kind, so it can mark a gap between rows.
int WDrawMtrlLrnTime::SetPlayPos(int aKind, int aDilgIndx, int aMs)
{
    ShowCurDilg(aDilgIndx);
    const int highlight = aKind == kDilgPos_InDilg ? aDilgIndx : -1;
    if (m_bShowTarget)
        m_pTargetColumn->SetCurDilg(highlight);
    if (m_bShowNative)
        m_pNativeColumn->SetCurDilg(highlight);
    m_pPosLabel->SetPos(aKind, aDilgIndx, aMs);
    return 0;
}

} // namespace UIDrawMtrl
