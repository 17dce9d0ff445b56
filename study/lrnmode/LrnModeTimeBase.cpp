/*
 * Builds the tool panel of the frame that studies by time and keeps the script pane's marker in
 * step with the player in both directions. The player's position reports arrive in
 * mPlayMtrl_sigPlayPosMs and pass through ShowPlayPosMs, which turns milliseconds into a dialogue
 * position with CalcDilgPosByMs. A seek request from the script pane moves the player to the
 * dialogue's begin and sets the marker from the dialogue's index. m_pIPlayMtrl and m_pIDrawMtrl
 * are read without a null check, so both must be set before either slot fires.
 */
#include "study/lrnmode/LrnModeTimeBase.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/app/Translate.h"
#include "foundation/setting/Setting.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/lrnmode/LrnModeLogScope.h"
#include "study/lrnmode/LrnModePanel.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playbttn/PlayState.h"
#include "study/script/IDrawMtrlLrnTime.h"

namespace NmLrnMode {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TLrnMode");
} // namespace FILE_LOCAL

} // namespace

TLrnModeTimeBase::TLrnModeTimeBase(QWidget* aParent)
    : TLrnModeBase(aParent), m_pIPlayMtrl(nullptr), m_pIDrawMtrl(nullptr)
{}

NmPlayMtrl::IPlayMtrlBase* TLrnModeTimeBase::PlayMtrl() const { return m_pIPlayMtrl; }

UIDrawMtrl::IDrawMtrlLrnBase* TLrnModeTimeBase::DrawMtrl() const { return m_pIDrawMtrl; }

void TLrnModeTimeBase::ShowPlayFramePos() { ShowPlayPosMs(m_pIPlayMtrl->GetCurPos()); }

void TLrnModeTimeBase::BuildUi()
{
    // Returns at once after the first build, so later calls add no second panel.
    if (m_bUiBuilt)
        return;
    // Each pair is the check box's text and its tip: target language first, native second.
    BuildToolPanel(64, {FILE_LOCAL::Tr("Target"), FILE_LOCAL::Tr("Show the target language")},
                   {FILE_LOCAL::Tr("Native"), FILE_LOCAL::Tr("Show the native language")});
    // The two boxes are placed 20 px apart, target above native.
    m_pCheckShowOrig->setGeometry(10, 10, 72, 17);
    m_pCheckShowTran->setGeometry(10, 30, 72, 17);
    FinishUi();
}

int TLrnModeTimeBase::GetCurTimeMs()
{
    // Before a material is loaded or the UI is built, callers get 0 and the play frame is not
    // asked.
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return 0;
    return m_pIPlayMtrl->GetCurPos();
}

void TLrnModeTimeBase::ShowPlayPosMs(int aMs)
{
    // Zero-initialised, so any field the lookup does not write reads as 0.
    SDilgPos pos{};
    CalcDilgPosByMs(aMs, m_pIMtrlInfoFixed, &pos);
    m_pIDrawMtrl->SetPlayPos(pos.mType, pos.mDilgIndx, pos.mMs);
}

void TLrnModeTimeBase::mDrawDilg_sigSynchSeek(int seekSentIndx)
{
    // NoMtrl and OpenFailed ignore the request; only Stopped, Playing and Paused seek.
    if (!NmPlayMtrl::IsOpenPlayState(m_pIPlayMtrl->GetPlayState()))
        return;
    // With 10 dialogues, indexes -1 and 10 are both dropped.
    if (seekSentIndx < 0 || seekSentIndx >= m_pIMtrlInfoFixed->getDilgCount())
        return;
    m_pIPlayMtrl->SeekTo(m_pIMtrlInfoFixed->getDilgBeginMs(seekSentIndx), true);
    SDilgPos pos{};
    // The marker is set from the index rather than from the player's new time, so it lands on the
    // chosen dialogue itself.
    CalcDilgPosByIndx(seekSentIndx, m_pIMtrlInfoFixed, &pos);
    m_pIDrawMtrl->SetPlayPos(pos.mType, pos.mDilgIndx, pos.mMs);
}

void TLrnModeTimeBase::mPlayMtrl_sigPlayPosMs(int a_PosMs)
{
    // Reports that arrive while no material is loaded are dropped.
    if (IsMtrlLoaded())
        ShowPlayPosMs(a_PosMs);
}

} // namespace NmLrnMode
