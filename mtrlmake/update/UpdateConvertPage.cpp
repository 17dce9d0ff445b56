/*
 * Updates old-version materials into the library folder through a state machine driven by a
 * single-shot 50 ms timer. Start takes a snapshot of the listing, and each tick does one step for
 * the current item: StartMtrl clears the way at the target, CopyAudio copies the .ogg, UpdateMtrl
 * writes the new files, and FinishMtrl reports and moves on. After the last item, AllDone ends the
 * run. Stop only sets a flag, which the next tick turns into Stopped. Failed targets are collected
 * for the conclusion page.
 */
#include "mtrlmake/update/UpdateConvertPage.h"

#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/FileNameCase.h"
#include "foundation/widgets/DispLogsWidget.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/v1/MtrlUpdateV1ToV2.h"
#include "mtrlmgr/IMtrlMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace NmMtrlMake {
namespace NmUpdate {

namespace {

namespace FILE_LOCAL {
// Function name under which the step functions log, so their entries read as coming from the tick.
const char* const kTickFunc = "NmMtrlMake::NmUpdate::TUpdateConvertPage::mTimerCtrl_Tick";
} // namespace FILE_LOCAL

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TConvertPage");
} // namespace FILE_LOCAL

// Both names lead to one existing file (also through links).
bool SameFile(const QString& aA, const QString& aB)
{
    // True only when both names can be stat'ed and share device and inode; a missing file makes
    // the result false.
    struct stat a, b;
    return stat(QFile::encodeName(aA).constData(), &a) == 0 && stat(QFile::encodeName(aB).constData(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Extension of new-version material files, taken from the global material info.
QString MtrlExt() { return NmMtrlInfo::GetMtrlInfoGlbl()->GetFixedFileExt(); }

} // namespace

TUpdateConvertPage::TUpdateConvertPage(CUpdateMtrlListing* aListing, QWidget* aParent)
    : QWizardPage(aParent), m_pMtrlListing(aListing)
{
    setSubTitle(QCoreApplication::translate("TUpdateConvertPage", "Converting"));
    CreateUi();
    mTimerCtrl = new QTimer(this);
    // Each tick re-arms the timer only when the run goes on, so one step runs per tick and the
    // event loop, including Stop clicks, runs between steps.
    mTimerCtrl->setSingleShot(true);
    mTimerCtrl->setInterval(50);
    connect(mTimerCtrl, &QTimer::timeout, this, &TUpdateConvertPage::mTimerCtrl_Tick);
    connect(mBttnStart, &QPushButton::clicked, this, &TUpdateConvertPage::mBttnStart_clicked);
    connect(mBttnStop, &QPushButton::clicked, this, &TUpdateConvertPage::mBttnStop_clicked);
}

void TUpdateConvertPage::CreateUi()
{
    mBttnStart = new QPushButton(FILE_LOCAL::Tr("Start"), this);
    mBttnStop = new QPushButton(FILE_LOCAL::Tr("Stop"), this);
    mBttnStart->setFocusPolicy(Qt::NoFocus);
    mBttnStop->setFocusPolicy(Qt::NoFocus);
    mBttnStop->setEnabled(false);
    mLabelInfo = new QLabel(this);
    mLabelInfo->setWordWrap(true);
    mLabelProgress = new QLabel(this);
    mProgressBar = new QProgressBar(this);
    mProgressBar->setRange(0, 100);
    mProgressBar->setValue(0);
    mDispLogs = new UIBase::TDispLogsWidget(this);

    auto* bttnRow = new QHBoxLayout;
    bttnRow->setContentsMargins(1, 1, 1, 1);
    bttnRow->setSpacing(2);
    bttnRow->addStretch(1);
    bttnRow->addWidget(mBttnStart);
    bttnRow->addStretch(6);
    bttnRow->addWidget(mBttnStop);
    bttnRow->addStretch(1);
    bttnRow->addSpacing(40);

    auto* progressRow = new QHBoxLayout;
    progressRow->setContentsMargins(1, 1, 1, 1);
    progressRow->addSpacing(15);
    progressRow->addWidget(mProgressBar);
    progressRow->addSpacing(20);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 10, 2, 2);
    column->setSpacing(5);
    column->addWidget(mLabelInfo);
    column->addSpacing(10);
    column->addLayout(bttnRow);
    column->addSpacing(10);
    column->addWidget(mLabelProgress);
    column->addLayout(progressRow);
    column->addStretch(1);
    column->addSpacing(5);
    column->addWidget(mDispLogs);
    column->addSpacing(2);
}

void TUpdateConvertPage::initializePage()
{
    mBttnStart->setEnabled(true);
    mBttnStop->setEnabled(false);
    mProgressBar->setValue(0);
    const int count = m_pMtrlListing ? m_pMtrlListing->Count() : 0;
    // The info text is set only when output goes to the library; otherwise it keeps what it had.
    if (field(QStringLiteral("bOut2Lib")).toBool()) {
        mLabelInfo->setText(FILE_LOCAL::Tr("There are %1 materials in total pending to be updated.\n  They will be "
                                           "saved in \"%2\", and be added to the library.\n\n")
                                .arg(count)
                                .arg(field(QStringLiteral("strSelLibDir")).toString()));
    }
    mLabelProgress->setText(FILE_LOCAL::Tr("%1 finished, %2 in total").arg(QStringLiteral("0")).arg(count));
}

// Next or Finish is enabled only after a run has finished; completeChanged is emitted whenever the
// state enters or leaves AllDone.
bool TUpdateConvertPage::isComplete() const { return m_UpdState == kUpdState_AllDone; }

void TUpdateConvertPage::mBttnStart_clicked()
{
    // cleanPath drops a trailing separator, e.g. "/lib/" becomes "/lib", so joining with '/' later
    // gives exactly one separator.
    m_LibDir = QDir::cleanPath(field(QStringLiteral("strSelLibDir")).toString());
    // The items are copied into the member, so the run works on the listing as it was at Start.
    m_RunItems = m_pMtrlListing ? m_pMtrlListing->Items() : std::vector<SUpdateMtrlItem>();
    m_CurMtrl = 0;
    m_MtrlCount = static_cast<int>(m_RunItems.size());
    m_FailedMtrls.clear();
    m_bAudioCopied = false;
    mDispLogs->ClearLogs();
    mProgressBar->setValue(0);
    mBttnStart->setEnabled(false);
    mBttnStop->setEnabled(true);
    m_bStopReq = false;
    // completeChanged is needed only when a finished run is started again, because isComplete then
    // turns false.
    const bool wasDone = m_UpdState == kUpdState_AllDone;
    m_UpdState = kUpdState_StartMtrl;
    if (wasDone)
        emit completeChanged();
    // While the run goes on the wizard keeps Back and Cancel off and refuses to close.
    emit sigConvertingStateChanged(kConvertStatus_Converting);
    mTimerCtrl->start();
}

void TUpdateConvertPage::mBttnStop_clicked()
{
    // The running step is not cut short; the next tick sees the flag and calls Stopped.
    m_bStopReq = true;
    mBttnStart->setEnabled(true);
    mBttnStop->setEnabled(false);
}

void TUpdateConvertPage::mTimerCtrl_Tick()
{
    // Marks the run done once every item is passed. With zero items the first tick lands here, so
    // StartMtrl never indexes an empty list.
    if (m_CurMtrl >= m_MtrlCount && m_UpdState != kUpdState_Idle)
        m_UpdState = kUpdState_AllDone;
    // A Stop clicked before the last tick wins over the run's end: the user asked for Idle.
    if (m_bStopReq) {
        Stopped();
        return;
    }
    switch (m_UpdState) {
    case kUpdState_StartMtrl:
        StartMtrl();
        break;
    case kUpdState_CopyAudio:
        CopyAudio();
        break;
    case kUpdState_UpdateMtrl:
        UpdateMtrl();
        break;
    case kUpdState_MtrlDone:
        FinishMtrl(true);
        break;
    case kUpdState_MtrlError:
        FinishMtrl(false);
        break;
    // AllDone and Idle return without restarting the timer, so the ticking ends there.
    case kUpdState_AllDone:
        AllDone();
        return;
    default:
        return;
    }
    mTimerCtrl->start();
}

void TUpdateConvertPage::StartMtrl()
{
    g_DbgLogMain.LogRaw(2, NmDbg::kDbgCat_MtrlMake, "\n\tStart converting one material.\n");
    const SUpdateMtrlItem& item = m_RunItems.at(static_cast<size_t>(m_CurMtrl));
    // The parts are joined with no separator added, so mRootDir and mRelDir must end with one. For
    // example, "/old/" + "a/" + "x" gives "/old/a/x", and the library "/lib" gives "/lib/a/x".
    m_SrcBase = item.mRootDir + item.mRelDir + item.mName;
    m_DstBase = m_LibDir + QLatin1Char('/') + item.mRelDir + item.mName;
    m_bAudioCopied = false;
    m_UpdState = kUpdState_CopyAudio;

    // An old material that already lies in the library folder is its own target: its audio
    // is not an existing material in the way.
    const QString dstOgg = m_DstBase + QStringLiteral(".ogg");
    const bool oggInWay = QFile::exists(dstOgg) && !SameFile(dstOgg, FindFileIgnoringCase(m_SrcBase + ".ogg"));
    const bool mf2InWay = QFile::exists(m_DstBase + QLatin1Char('.') + MtrlExt());
    if (oggInWay || mf2InWay) {
        QMessageBox box(QMessageBox::Information, FILE_LOCAL::Tr("Material exist!"),
                        FILE_LOCAL::Tr("This material %1 exist. Overwrite?").arg(m_DstBase),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        // keep is true unless the user answered Yes; a slot connected to sigReplacingMtrl can
        // still set it back to true through the pointer.
        bool keep = box.exec() != QMessageBox::Yes;
        if (!keep)
            emit sigReplacingMtrl(m_DstBase, &keep);
        if (!keep) {
            // The target files are cleared first because QFile::copy does not overwrite an
            // existing file.
            RemoveTarget({QStringLiteral("ogg"), MtrlExt(), QStringLiteral("mha")});
        } else {
            // Keeping the existing material skips the copy and the update, and FinishMtrl(true)
            // still adds it to the material manager when one is set.
            m_UpdState = kUpdState_MtrlDone;
        }
    }
    if (!item.mRelDir.isEmpty())
        QDir().mkpath(m_LibDir + QLatin1Char('/') + item.mRelDir);
}

void TUpdateConvertPage::RemoveTarget(const QStringList& aExts)
{
    const QStringList srcExts = {QStringLiteral("ogg"), NmMtrlInfo::CMtrlUpdateV1ToV2::GetSrcFileExt(),
                                 QStringLiteral("mha")};
    for (const QString& ext : aExts) {
        const QString target = m_DstBase + QLatin1Char('.') + ext;
        if (!QFile::exists(target))
            continue;
        bool isSource = false;
        for (const QString& srcExt : srcExts)
            isSource = isSource || SameFile(target, FindFileIgnoringCase(m_SrcBase + QLatin1Char('.') + srcExt));
        if (!isSource)
            QFile::remove(target);
    }
}

void TUpdateConvertPage::CopyAudio()
{
    DBG_LOG_AS(FILE_LOCAL::kTickFunc, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 2, "Start copying audio.\n");
    const QString src = FindFileIgnoringCase(m_SrcBase + QStringLiteral(".ogg"));
    const QString dst = m_DstBase + QStringLiteral(".ogg");
    // The state is set before the checks: the same-file and success returns go on to the update,
    // and FailMtrl overrides the state with MtrlError.
    m_UpdState = kUpdState_UpdateMtrl;
    // Audio already in place needs no copy; m_bAudioCopied stays false, so a later failure does
    // not delete it.
    if (SameFile(src, dst))
        return;
    if (!QFile::exists(src)) {
        FailMtrl(QCoreApplication::translate("TUpdateConvertPage", "The audio file %1 does not exist.").arg(src));
        return;
    }
    if (!QFile::copy(src, dst)) {
        // Removes whatever the failed copy left at the target.
        QFile::remove(dst);
        FailMtrl(
            QCoreApplication::translate("TUpdateConvertPage", "Cannot copy the audio file %1 to %2.").arg(src, dst));
        return;
    }
    m_bAudioCopied = true;
}

void TUpdateConvertPage::UpdateMtrl()
{
    DBG_LOG_AS(FILE_LOCAL::kTickFunc, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 2, "Updating mtrl files.\n");
    QString errText;
    const QByteArray dst8 = QFile::encodeName(m_DstBase);
    const QByteArray src8 = QFile::encodeName(m_SrcBase);
    // The paths are passed both as QString and as 8-bit names from QFile::encodeName; any non-zero
    // result counts as a failure.
    if (NmMtrlInfo::CMtrlUpdateV1ToV2::UpdateMtrl(m_SrcBase, src8.constData(), m_DstBase, dst8.constData(), errText) !=
        0) {
        // Falls back to a generic message when the updater gave no error text.
        if (errText.isEmpty())
            errText = QCoreApplication::translate("TUpdateConvertPage", "%1 is no material of the old version.")
                          .arg(m_SrcBase);
        FailMtrl(errText);
        return;
    }
    m_UpdState = kUpdState_MtrlDone;
}

void TUpdateConvertPage::FailMtrl(const QString& aText)
{
    mDispLogs->AppendErrLog(aText);
    // The conclusion page lists the target base name, not the source.
    m_FailedMtrls.append(m_DstBase);
    // Only audio this run copied is removed, never audio that was already there.
    if (m_bAudioCopied)
        QFile::remove(m_DstBase + QStringLiteral(".ogg"));
    m_bAudioCopied = false;
    m_UpdState = kUpdState_MtrlError;
}

void TUpdateConvertPage::ShowProgress(int aDone)
{
    // Integer percent: for example, 2 of 3 done gives 66, and zero items gives 0 instead of a
    // division by zero.
    mProgressBar->setValue(m_MtrlCount > 0 ? aDone * 100 / m_MtrlCount : 0);
    mLabelProgress->setText(FILE_LOCAL::Tr("%1 finished, %2 in total").arg(aDone).arg(m_MtrlCount));
}

void TUpdateConvertPage::FinishMtrl(bool aOk)
{
    DBG_LOG_AS(FILE_LOCAL::kTickFunc, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 2,
               aOk ? "Converting finished successful.\n" : "Converting finished, but with error!\n");
    // m_CurMtrl is still the finished item's index, hence the + 1.
    ShowProgress(m_CurMtrl + 1);
    if (aOk && m_IMtrlMgr)
        m_IMtrlMgr->AddMtrl(m_DstBase + QLatin1Char('.') + MtrlExt());
    m_bAudioCopied = false;
    ++m_CurMtrl;
    m_UpdState = m_CurMtrl < m_MtrlCount ? kUpdState_StartMtrl : kUpdState_AllDone;
}

void TUpdateConvertPage::AllDone()
{
    DBG_LOG_AS(FILE_LOCAL::kTickFunc, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 2,
               "All converting finished.\n");
    // Shows the total as finished even when some items failed; the failed ones are listed in the
    // log below.
    mLabelProgress->setText(FILE_LOCAL::Tr("%1 finished, %2 in total").arg(m_MtrlCount).arg(m_MtrlCount));
    if (m_MtrlCount > 0)
        mProgressBar->setValue(100);
    if (!m_FailedMtrls.isEmpty()) {
        mDispLogs->AppendErrLog(QCoreApplication::translate("TUpdateConvertPage", "%1 of %2 materials failed: %3")
                                    .arg(m_FailedMtrls.size())
                                    .arg(m_MtrlCount)
                                    .arg(m_FailedMtrls.join(QStringLiteral(", "))));
    }
    mTimerCtrl->stop();
    emit mtrlMgrChanged();
    // Both buttons stay off; initializePage turns Start on again when the page is entered anew.
    mBttnStart->setEnabled(false);
    mBttnStop->setEnabled(false);
    emit completeChanged();
    emit sigConvertingStateChanged(kConvertStatus_Finished);
}

void TUpdateConvertPage::Stopped()
{
    // A material whose audio this run copied but whose files were not made yet leaves nothing.
    if (m_bAudioCopied && m_UpdState == kUpdState_UpdateMtrl)
        QFile::remove(m_DstBase + QStringLiteral(".ogg"));
    m_bAudioCopied = false;
    mBttnStart->setEnabled(true);
    mBttnStop->setEnabled(false);
    // Idle makes later ticks do nothing; a new Start begins again from the first item, and
    // materials already finished stay on disk.
    m_UpdState = kUpdState_Idle;
    m_bStopReq = false;
    emit sigConvertingStateChanged(kConvertStatus_Stopped);
}

} // namespace NmUpdate
} // namespace NmMtrlMake
