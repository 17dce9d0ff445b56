#include "modify/frame/LrnModeModiDilg.h"

#include "foundation/setting/Setting.h"
#include "modify/frame/ModiPartPending.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/container/DilgPosLookup.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "modify/script/IDrawMtrlModiBase.h"
#include "study/playframe/IPlayMtrlModi.h"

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

int TLrnModeModiDilg::SetSetting(NmSetting::ISetting* aSetting)
{
    m_ISettingModify = aSetting ? aSetting->GetModify() : nullptr;
    m_ISettingDrawDilg = m_ISettingModify ? m_ISettingModify->GetDrawDilg() : nullptr;
    return TModeModiBase::SetSetting(aSetting);
}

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
    auto* playFrame = new TPlayMtrlModiPending(this);
    auto* pane = new TDrawMtrlModiPending(this);
    mPlayMtrlModiDilg = playFrame;
    mDrawDilg = pane;
    LayOutPage(playFrame, pane);
    m_IDrawMtrlModi = pane;
    m_IPlayMtrlModi = playFrame;
    return 0;
}

int TLrnModeModiDilg::OpenAtMs(int aMs)
{
    CalcActvModiDilgPosByMs(aMs, m_IMtrlInfoFixed, &m_ActvDilgPos);
    m_IPlayMtrlModi->iOpenMtrl();
    m_IDrawMtrlModi->MtrlOpened();
    return 0;
}

int TLrnModeModiDilg::ReshowAtPos(int* aMs)
{
    int ms = aMs ? *aMs : -1;
    if (ms == -1)
        ms = (m_ActvDilgPos.mBeginMs + m_ActvDilgPos.mEndMs) / 2;
    CalcActvModiDilgPosByMs(ms, m_IMtrlInfoFixed, &m_ActvDilgPos);
    m_IDrawMtrlModi->RefreshMtrl();
    return 0;
}

void TLrnModeModiDilg::mPlayMtrlModiDilg_sigActvDilgPosChanged(SActvModiDilgPos a_ActvDilgPos)
{
    m_ActvDilgPos = a_ActvDilgPos;
}

void TLrnModeModiDilg::mPlayMtrlModiDilg_sigTimeChanged(int, int) { FlagModified(); }

void TLrnModeModiDilg::mPlayMtrlModiDilg_sigMtrlChanged(SActvModiDilgPos a_ActvPos)
{
    m_IDrawMtrlModi->RefreshMtrl();
    m_ActvDilgPos = a_ActvPos;
    FlagModified();
}

void TLrnModeModiDilg::mDrawDilg_sigDilgItemClicked(int aDilgIndx)
{
    SActvModiDilgPos pos = m_ActvDilgPos;
    CalcActvModiDilgPosByIndx(aDilgIndx, m_IMtrlInfoFixed, &pos);
    if (SamePos(pos, m_ActvDilgPos))
        return;
    m_ActvDilgPos = pos;
}

void TLrnModeModiDilg::mDrawDilg_sigDilgTxtChanged(int) { FlagModified(); }

void TLrnModeModiDilg::mDrawDilg_sigDilgCountChanged(SActvModiDilgPos a_ActvPos)
{
    m_ActvDilgPos = a_ActvPos;
    FlagModified();
}

void TLrnModeModiDilg::mDrawDilg_sigSynchSeek(int seekSentIndx)
{
    if (!m_bMtrlOpened)
        return;
    CalcActvModiDilgPosByIndx(seekSentIndx, m_IMtrlInfoFixed, &m_ActvDilgPos);
}

} // namespace NmModify
} // namespace NmLrnMode
