#include "study/lrnmode/LrnModeDilgBase.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/app/DiffColor.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/setting/Setting.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/exportmp3/TExportMp3SingleMtrl.h"
#include "study/lrnmode/LrnModeLogScope.h"
#include "study/lrnmode/LrnModePanel.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playframe/PlayState.h"
#include "study/script/IDrawMtrlLrnDilg.h"

namespace NmLrnMode {

namespace {

QString TrBase(const char* aText) { return QCoreApplication::translate("TLrnModeBaseV2", aText); }

QString HotKeyTip(const char* aText, int aKey1, int aKey2)
{
    return TrBase(aText) + QCoreApplication::translate("QtAppBase", "Hotkey: ") + g_HotKeyTable.GetKeyName(aKey1) +
           QLatin1Char(' ') + g_HotKeyTable.GetKeyName(aKey2);
}

QToolButton* NewDiffBttn(QWidget* aParent, const QString& aText, const QString& aTip)
{
    auto* bttn = new QToolButton(aParent);
    bttn->setText(aText);
    bttn->setToolTip(aTip);
    bttn->setFocusPolicy(Qt::NoFocus);
    bttn->setMinimumSize(75, 26);
    return bttn;
}

QHBoxLayout* RowWithSpace(QWidget* aWidget, int aSpace)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    row->addWidget(aWidget);
    if (aSpace > 0)
        row->addSpacing(aSpace);
    else
        row->addStretch();
    return row;
}

} // namespace

TLrnModeDilgBase::TLrnModeDilgBase(QWidget* aParent)
    : QWidget(aParent), m_ModeId(kLrnMode_None), m_DilgMarkType(kDilgMark_Ls), m_pIMtrlInfo(nullptr),
      m_pIMtrlInfoFixed(nullptr), m_pIMtrlInfoHist(nullptr), m_pISetting(nullptr), m_pSettingDrawDilg(nullptr),
      m_pSettingPlayCtrl(nullptr), m_pIPlayMtrl(nullptr), m_pIDrawMtrl(nullptr), m_pLayoutMain(nullptr),
      m_pFrameTool(nullptr), m_pFrameMark(nullptr), m_pCheckShowOrig(nullptr), m_pCheckShowTran(nullptr),
      m_pBttnDiffIncrease(nullptr), m_pBttnDiffDecrease(nullptr), m_pBttnExportMp3(nullptr), m_bUiBuilt(false)
{}

void TLrnModeDilgBase::BuildUi()
{
    if (m_bUiBuilt)
        return;
    m_pFrameTool = NewToolPanel(this);
    m_pFrameMark = new QFrame(m_pFrameTool);
    m_pFrameMark->setMinimumSize(96, 144);
    m_pCheckShowOrig = NewShowCheck(m_pFrameMark, TrBase("Target"), TrBase("Show the target language"));
    m_pCheckShowTran = NewShowCheck(m_pFrameMark, TrBase("Native"), TrBase("Show the native language"));
    auto* line = new QFrame(m_pFrameMark);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_pBttnDiffIncrease = NewDiffBttn(m_pFrameMark, TrBase("Diff+"),
                                      HotKeyTip("Increase the difficult level  ", kHotKey_DiffUp, kHotKey_DiffUp2));
    m_pBttnDiffDecrease = NewDiffBttn(m_pFrameMark, TrBase("Diff-"),
                                      HotKeyTip("Decrease the difficult level  ", kHotKey_DiffDown, kHotKey_DiffDown2));
    auto* marks = new QVBoxLayout(m_pFrameMark);
    marks->setSpacing(0);
    marks->setContentsMargins(1, 1, 1, 1);
    marks->addLayout(RowWithSpace(m_pCheckShowOrig, 12));
    marks->addLayout(RowWithSpace(m_pCheckShowTran, 12));
    marks->addWidget(line);
    marks->addLayout(RowWithSpace(m_pBttnDiffIncrease, 0));
    marks->addLayout(RowWithSpace(m_pBttnDiffDecrease, 0));

    m_pBttnExportMp3 = new QPushButton(QCoreApplication::translate("TLrnMode", "ExportMp3"), m_pFrameTool);
    m_pBttnExportMp3->setToolTip(QCoreApplication::translate("TLrnMode", "Export to Mp3 file"));
    m_pBttnExportMp3->setFocusPolicy(Qt::NoFocus);
    // The toolkit may not have this style; the default one serves then.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("plastique"))) {
        style->setParent(m_pBttnExportMp3);
        m_pBttnExportMp3->setStyle(style);
    }
    m_pBttnExportMp3->setGeometry(10, 400, 75, 26);

    m_bUiBuilt = true;
    m_pFrameTool->setEnabled(false);
    connect(m_pCheckShowOrig, &QCheckBox::clicked, this, &TLrnModeDilgBase::mCheckShowOrig_clicked);
    connect(m_pCheckShowTran, &QCheckBox::clicked, this, &TLrnModeDilgBase::mCheckShowTran_clicked);
    connect(m_pBttnDiffIncrease, &QToolButton::clicked, this, &TLrnModeDilgBase::mDiffIncrease_clicked);
    connect(m_pBttnDiffDecrease, &QToolButton::clicked, this, &TLrnModeDilgBase::mDiffDecrease_clicked);
    connect(m_pBttnExportMp3, &QPushButton::clicked, this, &TLrnModeDilgBase::mBttnExportMp3_Click);
}

void TLrnModeDilgBase::LoadSettingUi()
{
    if (m_pSettingDrawDilg) {
        // Ticks only: a box the learner unticked in this run stays as the setting says anyway.
        if (m_pSettingDrawDilg->GetShowTarget())
            m_pCheckShowOrig->setChecked(true);
        if (m_pSettingDrawDilg->GetShowNative())
            m_pCheckShowTran->setChecked(true);
    }
    m_pIDrawMtrl->LoadSetting();
}

bool TLrnModeDilgBase::IsMtrlLoaded() const { return m_pIMtrlInfo && m_pIMtrlInfo->IsMtrlLoaded(); }

int TLrnModeDilgBase::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo)
{
    m_pIMtrlInfo = aMtrlInfo;
    m_pIMtrlInfoFixed = aMtrlInfo ? aMtrlInfo->GetMtrlInfoFixed() : nullptr;
    m_pIMtrlInfoHist = aMtrlInfo ? aMtrlInfo->GetMtrlInfoHist() : nullptr;
    if (m_bUiBuilt) {
        m_pIDrawMtrl->SetMtrl(aMtrlInfo);
        m_pIPlayMtrl->SetMtrl(aMtrlInfo);
    }
    return 0;
}

int TLrnModeDilgBase::KeepSetting(NmSetting::ISetting* aSetting, NmSetting::ISettingDrawDilg* aDraw,
                                  NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* aPlayCtrl)
{
    m_pISetting = aSetting;
    m_pSettingDrawDilg = aDraw;
    m_pSettingPlayCtrl = aPlayCtrl;
    if (m_bUiBuilt) {
        m_pIDrawMtrl->SetSetting(aDraw);
        m_pIPlayMtrl->SetSetting(aSetting);
    }
    return 0;
}

void TLrnModeDilgBase::ForwardMtrlAndSetting()
{
    if (m_pIMtrlInfo) {
        m_pIDrawMtrl->SetMtrl(m_pIMtrlInfo);
        m_pIPlayMtrl->SetMtrl(m_pIMtrlInfo);
    }
    if (m_pISetting) {
        m_pIDrawMtrl->SetSetting(m_pSettingDrawDilg);
        m_pIPlayMtrl->SetSetting(m_pISetting);
    }
}

int TLrnModeDilgBase::GetCurTimeMs()
{
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return 0;
    const int dilg = m_pIPlayMtrl->GetCurPos();
    if (dilg < 0 || dilg >= m_pIMtrlInfoFixed->getDilgCount())
        return 0;
    return (m_pIMtrlInfoFixed->getDilgBeginMs(dilg) + m_pIMtrlInfoFixed->getDilgEndMs(dilg)) / 2;
}

int TLrnModeDilgBase::Activate()
{
    CLrnModeLogScope log("NmLrnMode::TLrnModeDilgBase::Activate");
    if (!m_bUiBuilt) {
        BuildUi();
        ForwardMtrlAndSetting();
    }
    m_pIPlayMtrl->iActivate();
    LoadSettingUi();
    if (IsMtrlLoaded()) {
        OpenMtrl();
    } else {
        m_pIDrawMtrl->MtrlClosed();
        m_pIPlayMtrl->iCloseMtrl();
        m_pFrameTool->setEnabled(false);
    }
    return 0;
}

int TLrnModeDilgBase::DeActivate()
{
    if (IsMtrlLoaded())
        CloseMtrl();
    return 0;
}

int TLrnModeDilgBase::OpenMtrl()
{
    CLrnModeLogScope log("NmLrnMode::TLrnModeDilgBase::OpenMtrl");
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return -1;
    m_pIDrawMtrl->MtrlOpened();
    if (m_pIPlayMtrl->iOpenMtrl() == 0)
        m_pFrameTool->setEnabled(true);
    m_pIDrawMtrl->SetCurDilg(m_pIPlayMtrl->GetCurPos());
    return 0;
}

int TLrnModeDilgBase::CloseMtrl()
{
    CLrnModeLogScope log("NmLrnMode::TLrnModeDilgBase::CloseMtrl");
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return -1;
    const int state = m_pIPlayMtrl->GetPlayState();
    if (state == NmPlayMtrl::kPlayState_Playing || state == NmPlayMtrl::kPlayState_Paused)
        m_pIPlayMtrl->CtrlStop();
    m_pIDrawMtrl->MtrlClosed();
    if (m_pIPlayMtrl->iCloseMtrl() == 0)
        m_pFrameTool->setEnabled(false);
    return 0;
}

int TLrnModeDilgBase::CtrlStop()
{
    if (m_bUiBuilt)
        m_pIPlayMtrl->CtrlStop();
    return 0;
}

bool TLrnModeDilgBase::KeyPress(QKeyEvent* aEvent)
{
    if (!m_bUiBuilt)
        return false;
    if (m_pIPlayMtrl->HandleKey(aEvent))
        return true;
    const int key = aEvent->keyCombination().toCombined();
    if (g_HotKeyTable.IsKey(kHotKey_DiffUp, key) || g_HotKeyTable.IsKey(kHotKey_DiffUp2, key)) {
        ChangeDiff(+1);
        return true;
    }
    if (g_HotKeyTable.IsKey(kHotKey_DiffDown, key) || g_HotKeyTable.IsKey(kHotKey_DiffDown2, key)) {
        ChangeDiff(-1);
        return true;
    }
    return m_pIDrawMtrl->KeyPress(aEvent);
}

void TLrnModeDilgBase::ChangeDiff(int aStep)
{
    if (!IsMtrlLoaded())
        return;
    const int dilg = m_pIPlayMtrl->GetCurPos();
    if (dilg < 0 || dilg >= m_pIMtrlInfoFixed->getDilgCount())
        return;
    const int mark = m_pIMtrlInfoHist->getDilgMark(m_DilgMarkType, dilg);
    const int top = g_DiffLevelCount - 1;
    int changed = mark;
    if (aStep > 0)
        changed = mark < top ? mark + 1 : (mark > top ? top : mark);
    else if (mark != 0)
        // An out-of-range mark steps down from where it stands, as a stored value would.
        changed = mark - 1;
    if (changed == mark)
        return;
    if (m_pIMtrlInfoHist->setDilgMark(m_DilgMarkType, dilg, changed) != 0) {
        g_DbgLogMain.Log(NmDbg::kDbgErrLevel, NmDbg::kDbgCat_LrnMode, 0, "NmLrnMode::TLrnModeDilgBase::ChangeDiff",
                         "setDilgMark failed: dialogue %d, mark %d\n", dilg, changed);
        return;
    }
    m_pIDrawMtrl->DilgDiffChanged(dilg);
}

void TLrnModeDilgBase::mDiffIncrease_clicked() { ChangeDiff(+1); }

void TLrnModeDilgBase::mDiffDecrease_clicked() { ChangeDiff(-1); }

void TLrnModeDilgBase::mDrawDilg_sigSynchSeek(int seekSentIndx)
{
    if (!NmPlayMtrl::IsOpenPlayState(m_pIPlayMtrl->GetPlayState()))
        return;
    m_pIPlayMtrl->SeekTo(seekSentIndx, true);
    m_pIDrawMtrl->SetCurDilg(seekSentIndx);
}

void TLrnModeDilgBase::mPlayMtrl_sigPlayDilgIndx(int a_DilgIndx) { m_pIDrawMtrl->SetCurDilg(a_DilgIndx); }

void TLrnModeDilgBase::mCheckShowOrig_clicked()
{
    if (!m_pSettingDrawDilg)
        return;
    m_pSettingDrawDilg->SetShowTarget(m_pCheckShowOrig->isChecked());
    m_pIDrawMtrl->SettingChanged();
}

void TLrnModeDilgBase::mCheckShowTran_clicked()
{
    if (!m_pSettingDrawDilg)
        return;
    m_pSettingDrawDilg->SetShowNative(m_pCheckShowTran->isChecked());
    m_pIDrawMtrl->SettingChanged();
}

void TLrnModeDilgBase::mBttnExportMp3_Click()
{
    CtrlStop();
    auto* dialog = new NmSoundExportMp3::TExportMp3SingleMtrl(this, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog->SetMtrl(m_pIMtrlInfo);
    NmSoundExportMp3::SExptMp3Setting record;
    record.mMarkType = m_DilgMarkType;
    if (m_pSettingPlayCtrl) {
        record.mRepeatTimes = m_pSettingPlayCtrl->GetRepeatTimes();
        record.mInterval = m_pSettingPlayCtrl->GetIntervalBtwnDilgs();
        record.mCmpRltn = static_cast<int>(m_pSettingPlayCtrl->GetCmpRltn());
        record.mCmpNum = m_pSettingPlayCtrl->GetCmpNum();
    }
    dialog->SetSetting(m_DilgMarkType, record);
    dialog->exec();
    delete dialog;
}

} // namespace NmLrnMode
