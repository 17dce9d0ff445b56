/*
 * Builds the dialogue-by-dialogue tool panel: the show-language boxes, a rule and the two
 * difficulty buttons stacked in the mark panel, plus the MP3 export button placed by hand in the
 * tool panel. Concrete frames set m_pIPlayMtrl and m_pIDrawMtrl after calling BuildUi here, and
 * the shared base reaches them through PlayMtrl and DrawMtrl. The buttons and the hotkeys both go
 * through ChangeDiff, which moves the current dialogue's mark by one within 0 to g_DiffLevelCount
 * - 1 and tells the script pane. Export stops playback and runs the export dialog modally with the
 * play settings.
 */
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
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/setting/Setting.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/exportmp3/TExportMp3SingleMtrl.h"
#include "study/lrnmode/LrnModeLogScope.h"
#include "study/lrnmode/LrnModePanel.h"
#include "study/playframe/IPlayMtrlBase.h"
#include "study/playbttn/PlayState.h"
#include "study/script/IDrawMtrlLrnDilg.h"

namespace NmLrnMode {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TLrnModeBaseV2");
} // namespace FILE_LOCAL

QString HotKeyTip(const char* aText, int aKey1, int aKey2)
{
    // Only aText goes through this file's translator. The two key names come from the global
    // hotkey table, joined by a space after the translated label, and the callers' trailing spaces
    // keep aText apart from that label.
    return FILE_LOCAL::Tr(aText) + QCoreApplication::translate("QtAppBase", "Hotkey: ") +
           g_HotKeyTable.GetKeyName(aKey1) + QLatin1Char(' ') + g_HotKeyTable.GetKeyName(aKey2);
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
    // aSpace > 0 leaves that many pixels after the widget; 0 or less pushes the widget left with a
    // stretch.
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
    : TLrnModeBase(aParent), m_DilgMarkType(kDilgMark_Ls), m_pSettingPlayCtrl(nullptr), m_pIPlayMtrl(nullptr),
      m_pIDrawMtrl(nullptr), m_pBttnDiffIncrease(nullptr), m_pBttnDiffDecrease(nullptr), m_pBttnExportMp3(nullptr)
{}

NmPlayMtrl::IPlayMtrlBase* TLrnModeDilgBase::PlayMtrl() const { return m_pIPlayMtrl; }

UIDrawMtrl::IDrawMtrlLrnBase* TLrnModeDilgBase::DrawMtrl() const { return m_pIDrawMtrl; }

void TLrnModeDilgBase::ShowPlayFramePos() { m_pIDrawMtrl->SetCurDilg(m_pIPlayMtrl->GetCurPos()); }

void TLrnModeDilgBase::BuildUi()
{
    if (m_bUiBuilt)
        return;
    BuildToolPanel(144, {FILE_LOCAL::Tr("Target"), FILE_LOCAL::Tr("Show the target language")},
                   {FILE_LOCAL::Tr("Native"), FILE_LOCAL::Tr("Show the native language")});
    auto* line = new QFrame(m_pFrameMark);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_pBttnDiffIncrease = NewDiffBttn(m_pFrameMark, FILE_LOCAL::Tr("Diff+"),
                                      HotKeyTip("Increase the difficult level  ", kHotKey_DiffUp, kHotKey_DiffUp2));
    m_pBttnDiffDecrease = NewDiffBttn(m_pFrameMark, FILE_LOCAL::Tr("Diff-"),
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
        // As a child of the button, the style is deleted with it.
        style->setParent(m_pBttnExportMp3);
        m_pBttnExportMp3->setStyle(style);
    }
    // Outside any layout: LayoutModeFrame grows the panel's least height to take this in, and the
    // listening frame raises it over the widgets laid out later.
    m_pBttnExportMp3->setGeometry(10, 400, 75, 26);

    // This sets m_bUiBuilt while m_pIPlayMtrl and m_pIDrawMtrl are still null; the concrete
    // BuildUi sets them right after this returns.
    FinishUi();
    connect(m_pBttnDiffIncrease, &QToolButton::clicked, this, &TLrnModeDilgBase::mDiffIncrease_clicked);
    connect(m_pBttnDiffDecrease, &QToolButton::clicked, this, &TLrnModeDilgBase::mDiffDecrease_clicked);
    connect(m_pBttnExportMp3, &QPushButton::clicked, this, &TLrnModeDilgBase::mBttnExportMp3_Click);
}

int TLrnModeDilgBase::KeepSetting(NmSetting::ISetting* aSetting, NmSetting::ISettingDrawDilg* aDraw,
                                  NmSetting::NmSettingPlayCtrl::ISettingPlayCtrlDilg* aPlayCtrl)
{
    m_pSettingPlayCtrl = aPlayCtrl;
    return TLrnModeBase::KeepSetting(aSetting, aDraw);
}

// The midpoint of the current dialogue: begin 12000 and end 15001 give 27001 / 2 = 13500 ms. A
// position outside 0 to count - 1 gives 0.
int TLrnModeDilgBase::GetCurTimeMs()
{
    if (!IsMtrlLoaded() || !m_bUiBuilt)
        return 0;
    const int dilg = m_pIPlayMtrl->GetCurPos();
    if (dilg < 0 || dilg >= m_pIMtrlInfoFixed->getDilgCount())
        return 0;
    return (m_pIMtrlInfoFixed->getDilgBeginMs(dilg) + m_pIMtrlInfoFixed->getDilgEndMs(dilg)) / 2;
}

bool TLrnModeDilgBase::KeyPressMode(QKeyEvent* aEvent)
{
    // The key and its modifiers as one int, which each table entry is checked against.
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

// With five levels (top 4): up from 2 gives 3, up from 4 stays and nothing is written, and up from
// a stored 7 pulls it to 4. Down from 0 stays, and down from 7 gives 6.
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
    // No change means no write and no redraw.
    if (changed == mark)
        return;
    // After a failed write the script pane is not told, so it keeps the old mark.
    if (m_pIMtrlInfoHist->setDilgMark(m_DilgMarkType, dilg, changed) != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_LrnMode, 0, "setDilgMark failed: dialogue %d, mark %d\n", dilg,
                changed);
        return;
    }
    m_pIDrawMtrl->DilgDiffChanged(dilg);
}

void TLrnModeDilgBase::mDiffIncrease_clicked() { ChangeDiff(+1); }

void TLrnModeDilgBase::mDiffDecrease_clicked() { ChangeDiff(-1); }

void TLrnModeDilgBase::mDrawDilg_sigSynchSeek(int seekSentIndx)
{
    // Seeks only while the play frame has a material open; the script pane then moves to the same
    // dialogue.
    if (!NmPlayMtrl::IsOpenPlayState(m_pIPlayMtrl->GetPlayState()))
        return;
    m_pIPlayMtrl->SeekTo(seekSentIndx, true);
    m_pIDrawMtrl->SetCurDilg(seekSentIndx);
}

void TLrnModeDilgBase::mPlayMtrl_sigPlayDilgIndx(int a_DilgIndx) { m_pIDrawMtrl->SetCurDilg(a_DilgIndx); }

void TLrnModeDilgBase::mBttnExportMp3_Click()
{
    // Playback stops before the modal dialog runs.
    CtrlStop();
    auto* dialog = new NmSoundExportMp3::TExportMp3SingleMtrl(this, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog->SetMtrl(m_pIMtrlInfo);
    NmSoundExportMp3::SExptMp3Setting record;
    record.mMarkType = m_DilgMarkType;
    // Without a play-control setting, the repeat, interval and comparison fields keep what the
    // record's default construction gave them.
    if (m_pSettingPlayCtrl) {
        record.mRepeatTimes = m_pSettingPlayCtrl->GetRepeatTimes();
        record.mInterval = m_pSettingPlayCtrl->GetIntervalBtwnDilgs();
        record.mCmpRltn = static_cast<int>(m_pSettingPlayCtrl->GetCmpRltn());
        record.mCmpNum = m_pSettingPlayCtrl->GetCmpNum();
    }
    dialog->SetSetting(m_DilgMarkType, record);
    dialog->exec();
    // exec returns only once the dialog has closed, so it can be deleted here.
    delete dialog;
}

} // namespace NmLrnMode
