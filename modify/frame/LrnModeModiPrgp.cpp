/*
 * Runs the paragraphing page over TModeModiBase. BuildUi creates the play frame and the script
 * pane and connects their signals, and OpenAtMs and ReshowAtPos serve the base's open, undo, redo
 * and reload. m_ActvPrgpDlmt is the shared state: each slot adopts it from one child and passes it
 * to the other. Selecting or clicking changes only the position; material changes, and time
 * changes to existing delimiters, mark the page modified.
 */
#include "modify/frame/LrnModeModiPrgp.h"

#include "foundation/setting/Setting.h"
#include "modify/prgp/PlayMtrlModiPrgp.h"
#include "modify/script/DrawMtrlModiPrgp.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "modify/script/IDrawMtrlModiBase.h"
#include "modify/playbase/IPlayMtrlModi.h"

namespace NmLrnMode {
namespace NmModify {

using NmGlblDef::NmModiPrgp::SActvPrgpDlmt;

TLrnModeModiPrgp::TLrnModeModiPrgp(QWidget* aParent)
    : TModeModiBase(aParent), m_ActvPrgpDlmt{NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, -1, -1}
{
    m_ModeId = kLrnMode_Modify;
}

TLrnModeModiPrgp::~TLrnModeModiPrgp() = default;

// m_ISettingDrawDilg is set before the base call, because the base passes it on to the pane once
// the UI is built.
int TLrnModeModiPrgp::SetSetting(NmSetting::ISetting* aSetting)
{
    m_ISettingModify = aSetting ? aSetting->GetModify() : nullptr;
    m_ISettingDrawDilg = m_ISettingModify ? m_ISettingModify->GetDrawDilg() : nullptr;
    return TModeModiBase::SetSetting(aSetting);
}

// This is -1 until a position is set; CloseMtrl clamps a negative value to 0 before storing it.
int TLrnModeModiPrgp::GetCurTimeMs() { return m_ActvPrgpDlmt.mMs; }

// The lookup starts from None at aMs. If it returns a proposed new delimiter, that becomes a plain
// position with the same time.
SActvPrgpDlmt TLrnModeModiPrgp::PosAtMs(int aMs)
{
    SActvPrgpDlmt pos = {NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None, -1, aMs};
    CalcActvPrgpDlmtByMs(aMs, m_IMtrlInfoFixed, &pos);
    // A page never opens on a proposed new delimiter.
    if (pos.mType == NmGlblDef::NmModiPrgp::kActvPrgpDlmt_New)
        pos.mType = NmGlblDef::NmModiPrgp::kActvPrgpDlmt_None;
    return pos;
}

int TLrnModeModiPrgp::BuildUi()
{
    auto* playFrame = new NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp(this);
    auto* pane = new UIDrawMtrl::WDrawMtrlModiPrgp(this);
    mPlayMtrlModiPrgp = playFrame;
    mDrawMtrl = pane;
    LayOutPage(playFrame, pane);
    m_IDrawMtrlModi = pane;
    m_IPlayMtrlModi = playFrame;
    connect(playFrame, &NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::sigActiveDlmtChanged, this,
            &TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigActiveDlmtChanged);
    connect(playFrame, &NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::sigDlmtTimeChanged, this,
            &TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigDlmtTimeChanged);
    connect(playFrame, &NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp::sigMtrlChangedModiPrgp, this,
            &TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigMtrlChanged);
    connect(pane, &UIDrawMtrl::WDrawMtrlModiPrgp::sigActvPosClicked, this,
            &TLrnModeModiPrgp::mDrawMtrl_sigActvPosClicked);
    return 0;
}

int TLrnModeModiPrgp::OpenAtMs(int aMs)
{
    m_ActvPrgpDlmt = PosAtMs(aMs);
    m_IPlayMtrlModi->iOpenMtrl();
    PlayFrame()->aSeekToActvPos(m_ActvPrgpDlmt);
    m_IDrawMtrlModi->MtrlOpened();
    Pane()->SetActvPrgpDlmt(m_ActvPrgpDlmt);
    return 0;
}

// A null aMs or -1 keeps the current time. The position is looked up again because the delimiters
// around that time may have changed.
int TLrnModeModiPrgp::ReshowAtPos(int* aMs)
{
    int ms = aMs ? *aMs : -1;
    if (ms == -1)
        ms = m_ActvPrgpDlmt.mMs;
    m_ActvPrgpDlmt = PosAtMs(ms);
    PlayFrame()->RefreshMtrl(&m_ActvPrgpDlmt);
    m_IDrawMtrlModi->RefreshMtrl();
    Pane()->SetActvPrgpDlmt(m_ActvPrgpDlmt);
    return 0;
}

// Casts the widget that BuildUi stored; the result is null before BuildUi runs.
NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp* TLrnModeModiPrgp::PlayFrame() const
{
    return static_cast<NmPlayMtrlModi::NmChpt::FPlayMtrlModiPrgp*>(mPlayMtrlModiPrgp);
}

void TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigActiveDlmtChanged(SActvPrgpDlmt a_PrgpSelPos)
{
    m_ActvPrgpDlmt = a_PrgpSelPos;
    Pane()->SetActvPrgpDlmt(m_ActvPrgpDlmt);
}

// The play frame has already moved the delimiter, so only the pane is redrawn and given the moved
// position.
void TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigDlmtTimeChanged(SActvPrgpDlmt a_DlmtPos)
{
    m_ActvPrgpDlmt = a_DlmtPos;
    m_IDrawMtrlModi->RefreshMtrl();
    Pane()->SetActvPrgpDlmt(m_ActvPrgpDlmt);
    // Moving a proposed delimiter changes nothing in the material.
    if (a_DlmtPos.mType == NmGlblDef::NmModiPrgp::kActvPrgpDlmt_Exist)
        FlagModified();
}

// Any material change reported by the play frame marks the page modified, whatever the type of the
// position.
void TLrnModeModiPrgp::mPlayMtrlModiPrgp_sigMtrlChanged(SActvPrgpDlmt a_PrgpDlmt)
{
    m_ActvPrgpDlmt = a_PrgpDlmt;
    m_IDrawMtrlModi->RefreshMtrl();
    Pane()->SetActvPrgpDlmt(m_ActvPrgpDlmt);
    FlagModified();
}

// Unlike the dialogue page, a click on the position that is already active still seeks the play
// frame.
void TLrnModeModiPrgp::mDrawMtrl_sigActvPosClicked(SActvPrgpDlmt a_PrgpDlmt)
{
    m_ActvPrgpDlmt = a_PrgpDlmt;
    PlayFrame()->aSeekToActvPos(m_ActvPrgpDlmt);
    Pane()->SetActvPrgpDlmt(m_ActvPrgpDlmt);
}

UIDrawMtrl::WDrawMtrlModiPrgp* TLrnModeModiPrgp::Pane() const
{
    return static_cast<UIDrawMtrl::WDrawMtrlModiPrgp*>(mDrawMtrl);
}

} // namespace NmModify
} // namespace NmLrnMode
