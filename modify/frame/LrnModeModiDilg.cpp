/*
 * Runs the dialogue page over TModeModiBase. BuildUi creates the play frame and the script pane
 * and connects their signals, and the base drives opening and reshowing through OpenAtMs and
 * ReshowAtPos. m_ActvDilgPos is the shared state: each slot takes a position from one child, or
 * works one out, and passes it to the other, so both show the same dialogue. Edits reported by
 * either child go through FlagModified. Pane and PlayFrame cast widgets that BuildUi stores, so
 * BuildUi must run before them.
 */
#include "modify/frame/LrnModeModiDilg.h"

#include "foundation/setting/Setting.h"
#include "modify/playdilg/PlayMtrlModiDilg.h"
#include "modify/script/DrawMtrlModify.h"
#include <QFrame>
#include <QVBoxLayout>
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "modify/script/IDrawMtrlModiBase.h"
#include "modify/playbase/IPlayMtrlModi.h"

namespace NmLrnMode {
namespace NmModify {

using NmGlblDef::NmModiDilg::SActvModiDilgPos;

namespace {

bool SamePos(const SActvModiDilgPos& a, const SActvModiDilgPos& b)
{
    return a.mType == b.mType && a.mDilgIndx == b.mDilgIndx && a.mBeginMs == b.mBeginMs && a.mEndMs == b.mEndMs;
}

} // namespace

TLrnModeModiDilg::TLrnModeModiDilg(QWidget* aParent)
    : TModeModiBase(aParent), m_ActvDilgPos{NmGlblDef::NmModiDilg::kActvModiDilgPos_None, -1, -1, -1}
{
    m_ModeId = kLrnMode_Modify;
}

TLrnModeModiDilg::~TLrnModeModiDilg() = default;

// These are set before the base call, because the base hands m_ISettingDrawDilg to the pane once
// the UI is built; a null aSetting leaves both null.
int TLrnModeModiDilg::SetSetting(NmSetting::ISetting* aSetting)
{
    m_ISettingModify = aSetting ? aSetting->GetModify() : nullptr;
    m_ISettingDrawDilg = m_ISettingModify ? m_ISettingModify->GetDrawDilg() : nullptr;
    return TModeModiBase::SetSetting(aSetting);
}

// An existing dialogue gives its begin time from the material; otherwise the result is the middle
// of the active range, e.g. begin 4000 and end 6000 give 5000.
int TLrnModeModiDilg::GetCurTimeMs()
{
    if (!IsMtrlLoaded())
        return 0;
    if (m_ActvDilgPos.mType == NmGlblDef::NmModiDilg::kActvModiDilgPos_Exist)
        return m_IMtrlInfoFixed->getDilgBeginMs(m_ActvDilgPos.mDilgIndx);
    return (m_ActvDilgPos.mBeginMs + m_ActvDilgPos.mEndMs) / 2;
}

int TLrnModeModiDilg::BuildUi()
{
    auto* playFrame = new NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg(this);
    auto* pane = new UIDrawMtrl::WDrawMtrlModify(this);
    mPlayMtrlModiDilg = playFrame;
    mDrawDilg = pane;
    // The pane's scene-mode buttons go below the separator of the button column.
    mLayoutBttns->addWidget(pane->mFrameToolBar);
    // This must follow the toolbar's addWidget: LayOutPage appends the column's stretch, and
    // widgets added after that stretch would sit below it.
    LayOutPage(playFrame, pane);
    m_IDrawMtrlModi = pane;
    m_IPlayMtrlModi = playFrame;
    using NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg;
    connect(playFrame, &FPlayMtrlModiDilg::sigActvDilgPosChanged, this,
            &TLrnModeModiDilg::mPlayMtrlModiDilg_sigActvDilgPosChanged);
    connect(playFrame, &FPlayMtrlModiDilg::sigTimeChanged, this, &TLrnModeModiDilg::mPlayMtrlModiDilg_sigTimeChanged);
    connect(playFrame, &FPlayMtrlModiDilg::sigMtrlChangedModiDilg, this,
            &TLrnModeModiDilg::mPlayMtrlModiDilg_sigMtrlChanged);
    using UIDrawMtrl::WDrawMtrlModify;
    connect(pane, &WDrawMtrlModify::sigDilgItemClicked, this, &TLrnModeModiDilg::mDrawDilg_sigDilgItemClicked);
    connect(pane, &WDrawMtrlModify::sigDilgTxtChanged, this, &TLrnModeModiDilg::mDrawDilg_sigDilgTxtChanged);
    connect(pane, &WDrawMtrlModify::sigDilgCountChanged, this, &TLrnModeModiDilg::mDrawDilg_sigDilgCountChanged);
    connect(pane, &WDrawMtrlModify::sigSynchSeek, this, &TLrnModeModiDilg::mDrawDilg_sigSynchSeek);
    return 0;
}

// The position is worked out first, so the seek, the group range and the pane all start from the
// same dialogue.
int TLrnModeModiDilg::OpenAtMs(int aMs)
{
    CalcActvModiDilgPosByMs(aMs, m_IMtrlInfoFixed, &m_ActvDilgPos);
    m_IPlayMtrlModi->iOpenMtrl();
    PlayFrame()->aSeekToActvDilgPos(m_ActvDilgPos, false);
    PlayFrame()->SetGroupRangeFrom(m_ActvDilgPos.mDilgIndx);
    m_IDrawMtrlModi->MtrlOpened();
    Pane()->SetActvDilgPos(m_ActvDilgPos);
    return 0;
}

// A null aMs, or -1 (what undo and redo pass unless the undo list gives a time), reshows at the
// middle of the active range, e.g. 2000 to 3000 gives 2500.
int TLrnModeModiDilg::ReshowAtPos(int* aMs)
{
    int ms = aMs ? *aMs : -1;
    if (ms == -1)
        ms = (m_ActvDilgPos.mBeginMs + m_ActvDilgPos.mEndMs) / 2;
    CalcActvModiDilgPosByMs(ms, m_IMtrlInfoFixed, &m_ActvDilgPos);
    PlayFrame()->RefreshMtrl(m_ActvDilgPos);
    m_IDrawMtrlModi->RefreshMtrl();
    Pane()->SetActvDilgPos(m_ActvDilgPos);
    return 0;
}

// This is a selection only: the pane follows the play frame and nothing is flagged modified.
void TLrnModeModiDilg::mPlayMtrlModiDilg_sigActvDilgPosChanged(SActvModiDilgPos a_ActvDilgPos)
{
    m_ActvDilgPos = a_ActvDilgPos;
    Pane()->SetActvDilgPos(m_ActvDilgPos);
}

void TLrnModeModiDilg::mPlayMtrlModiDilg_sigTimeChanged(int a_RangeFrom, int a_RangeTo)
{
    FlagModified();
    Pane()->RefreshDilgTimes(a_RangeFrom, a_RangeTo);
}

void TLrnModeModiDilg::mPlayMtrlModiDilg_sigMtrlChanged(SActvModiDilgPos a_ActvPos)
{
    m_IDrawMtrlModi->RefreshMtrl();
    m_ActvDilgPos = a_ActvPos;
    Pane()->SetActvDilgPos(m_ActvDilgPos);
    FlagModified();
}

// The lookup fills a copy of the current position. Clicking the dialogue that is already active
// returns before seeking, so playback keeps its place.
void TLrnModeModiDilg::mDrawDilg_sigDilgItemClicked(int aDilgIndx)
{
    SActvModiDilgPos pos = m_ActvDilgPos;
    CalcActvModiDilgPosByIndx(aDilgIndx, m_IMtrlInfoFixed, &pos);
    if (SamePos(pos, m_ActvDilgPos))
        return;
    m_ActvDilgPos = pos;
    PlayFrame()->aSeekToActvDilgPos(pos, false);
    Pane()->SetActvDilgPos(pos);
}

void TLrnModeModiDilg::mDrawDilg_sigDilgTxtChanged(int) { FlagModified(); }

// The pane already shows the new count, so only the play frame is refreshed to it.
void TLrnModeModiDilg::mDrawDilg_sigDilgCountChanged(SActvModiDilgPos a_ActvPos)
{
    m_ActvDilgPos = a_ActvPos;
    PlayFrame()->RefreshMtrl(m_ActvDilgPos);
    FlagModified();
}

// Ignored while no material is open. Unlike a click, it seeks even to the dialogue that is already
// active.
void TLrnModeModiDilg::mDrawDilg_sigSynchSeek(int seekSentIndx)
{
    if (!m_bMtrlOpened)
        return;
    CalcActvModiDilgPosByIndx(seekSentIndx, m_IMtrlInfoFixed, &m_ActvDilgPos);
    PlayFrame()->aSeekToActvDilgPos(m_ActvDilgPos, true);
    Pane()->SetActvDilgPos(m_ActvDilgPos);
}

UIDrawMtrl::WDrawMtrlModify* TLrnModeModiDilg::Pane() const
{
    return static_cast<UIDrawMtrl::WDrawMtrlModify*>(mDrawDilg);
}

NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg* TLrnModeModiDilg::PlayFrame() const
{
    return static_cast<NmPlayMtrlModi::NmDilg::FPlayMtrlModiDilg*>(mPlayMtrlModiDilg);
}

} // namespace NmModify
} // namespace NmLrnMode
