/*
 * Builds the two concrete bars on the shared base. FPlayBttnSteps adds the previous and next step
 * buttons, sets all eleven buttons in one raised row beside the next-operation frame, and numbers
 * them from its SPlayBttnKind. FPlayBttnDilg and FPlayBttnTime differ only in the kind they pass:
 * the first id, the step tips, and whether the step buttons start enabled.
 */
#include "study/playbttn/PlayBttnSteps.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

#include "foundation/app/HotKeyTable.h"
#include "resources/ImageNames.h"
#include "study/playbttn/PlayState.h"

namespace NmPlayMtrl {

FPlayBttnSteps::FPlayBttnSteps(QWidget* aParent, const SPlayBttnKind& aKind) : FPlayBttnBase(aParent), m_Kind(aKind)
{
    // Build runs here, not in the base constructor, because a virtual call made there would reach
    // only the base's CreateUi, InitBttnTips and IdOf.
    Build();
}

void FPlayBttnSteps::CreateUi()
{
    // The shared buttons must exist before the row below can take them.
    FPlayBttnBase::CreateUi();
    m_pBttnPrev = NewBttn(m_Kind.mStepsEnabled);
    m_pBttnNext = NewBttn(m_Kind.mStepsEnabled);

    auto* bttns = new QFrame(this);
    bttns->setFrameShape(QFrame::StyledPanel);
    bttns->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(bttns);
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {m_pBttnB, m_pBttnPB, m_pBttnPl, m_pBttnPs, m_pBttnSt, m_pBttnPE, m_pBttnE, m_pBttnFB,
                           m_pBttnPrev, m_pBttnNext, m_pBttnFF}) {
        // Reparented into the raised frame; they appear left to right in this order.
        b->setParent(bttns);
        row->addWidget(b);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bttns);
    layout->addWidget(m_pFrameNxtOper);
}

void FPlayBttnSteps::InitBttnTips()
{
    FPlayBttnBase::InitBttnTips();
    m_pBttnPrev->setText(QStringLiteral("B"));
    m_pBttnPrev->setToolTip(TipText(m_Kind.mTipPrev, "FPlayBttn", {kHotKey_Backward}));
    SetBttnIcon(m_pBttnPrev, NmResources::kImage_CtrlPrevsent);
    m_pBttnNext->setText(QStringLiteral("F"));
    m_pBttnNext->setToolTip(TipText(m_Kind.mTipNext, "FPlayBttn", {kHotKey_Forward}));
    SetBttnIcon(m_pBttnNext, NmResources::kImage_CtrlNextsent);
}

int FPlayBttnSteps::IdOf(QToolButton* aBttn) const
{
    // For the dialogue bar (first id 5): B→5, E→6, PB→7, PE→8, Prev→9, Next→10. The time bar runs
    // from 11 to 16. Any other button gets -1.
    const QToolButton* order[] = {m_pBttnB, m_pBttnE, m_pBttnPB, m_pBttnPE, m_pBttnPrev, m_pBttnNext};
    for (int i = 0; i < 6; ++i)
        if (order[i] == aBttn)
            return m_Kind.mIdMtrlBegin + i;
    return -1;
}

void FPlayBttnSteps::SetPlayState(int aState)
{
    FPlayBttnBase::SetPlayState(aState);
    // The step buttons turn off in NoMtrl and on in Stopped and Playing. OpenFailed and Paused
    // leave them as they were.
    if (aState == kPlayState_NoMtrl || aState == kPlayState_Stopped || aState == kPlayState_Playing) {
        m_pBttnPrev->setEnabled(aState != kPlayState_NoMtrl);
        m_pBttnNext->setEnabled(aState != kPlayState_NoMtrl);
    }
}

// The dialogue bar's step buttons start enabled; the time bar's start disabled.
FPlayBttnDilg::FPlayBttnDilg(QWidget* aParent)
    : FPlayBttnSteps(aParent,
                     {kPlayBttn_DilgMtrlBegin, QT_TRANSLATE_NOOP("FPlayBttn", "Seek to the previous dialogue.  "),
                      QT_TRANSLATE_NOOP("FPlayBttn", "Seek to the next dialogue.  "), true})
{}

FPlayBttnTime::FPlayBttnTime(QWidget* aParent)
    : FPlayBttnSteps(aParent, {kPlayBttn_TimeMtrlBegin, QT_TRANSLATE_NOOP("FPlayBttn", "Seek backward 5S.  "),
                               QT_TRANSLATE_NOOP("FPlayBttn", "Seek forward 5S.  "), false})
{}

} // namespace NmPlayMtrl
