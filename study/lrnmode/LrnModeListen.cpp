/*
 * Sets up the intensive-listening frame, which marks difficulty under the listening mark type. It
 * takes the listening part of the shared setting, with its drawing and play-control parts, and on
 * first Activate adds a dialogue script pane and the listening play frame around the tool panel
 * that the dialogue base built.
 */
#include "study/lrnmode/LrnModeListen.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/setting/Setting.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "study/lrnmode/LrnModePanel.h"
#include "study/playframe/PlayMtrlListen.h"
#include "study/script/DrawMtrlLrnDilg.h"

namespace NmLrnMode {

TLrnModeListen::TLrnModeListen(QWidget* aParent)
    : TLrnModeDilgBase(aParent), m_pSettingListen(nullptr), m_pDrawMtrl(nullptr), m_pPlayMtrl(nullptr)
{
    m_ModeId = kLrnMode_Listen;
    m_DilgMarkType = kDilgMark_Ls;
}

int TLrnModeListen::SetSetting(NmSetting::ISetting* aSetting)
{
    m_pSettingListen = aSetting ? aSetting->GetListen() : nullptr;
    if (!m_pSettingListen)
        return KeepSetting(aSetting, nullptr, nullptr);
    return KeepSetting(aSetting, m_pSettingListen->GetDrawDilg(), m_pSettingListen->GetPlayCtrl());
}

void TLrnModeListen::BuildUi()
{
    if (m_bUiBuilt)
        return;
    TLrnModeDilgBase::BuildUi();
    // The script pane shows marks of the type set in the constructor.
    m_pDrawMtrl = new UIDrawMtrl::WDrawMtrlLrnDilg(static_cast<EnDilgMarkType>(m_DilgMarkType), this);
    m_pDrawMtrl->setMinimumSize(500, 360);
    m_pPlayMtrl = new NmPlayMtrl::FPlayMtrlListen(this);
    m_pLayoutMain = LayoutModeFrame(this, m_pFrameTool, m_pDrawMtrl);
    m_pLayoutMain->addWidget(m_pPlayMtrl);
    LayoutToolPanel(m_pFrameTool, m_pPlayMtrl->GetSettingColumn(), m_pFrameMark);
    // The export button was placed by hand before these layouts existed; raising it keeps it above
    // the widgets laid out since.
    m_pBttnExportMp3->raise();
    m_pIPlayMtrl = m_pPlayMtrl;
    m_pIDrawMtrl = m_pDrawMtrl;
    connect(m_pDrawMtrl, &UIDrawMtrl::WDrawMtrlLrnDilg::sigSynchSeek, this, &TLrnModeListen::mDrawDilg_sigSynchSeek);
    connect(m_pPlayMtrl, &NmPlayMtrl::FPlayMtrlListen::sigPlayDilgIndx, this,
            &TLrnModeListen::mPlayMtrl_sigPlayDilgIndx);
}

} // namespace NmLrnMode
