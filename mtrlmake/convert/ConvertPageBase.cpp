/*
 * Wizard page that turns each grouped material into an Ogg audio file and a material file, one
 * material after another. A single-shot control timer drives a state machine: each tick handles
 * m_ConvState and re-arms itself while work remains. A progress timer polls the running audio job,
 * and a callback timer drains engine reports into the log. ConvertStart creates the engines,
 * FinishMtrl counts the result and moves to the next material, and Convert_Finished or
 * Convert_FinishedWithError stops everything and releases the engines. BeginRun, EndsOnFailure,
 * AfterMtrl and RunFinished are hooks that do nothing here.
 */
#include "mtrlmake/convert/ConvertPageBase.h"

#include "engines/api/ConverterDllIntf.h"
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/CallbackInfo.h"
#include "foundation/dll/FFmpegCallback.h"
#include "foundation/dll/FfmpegAudioWrapper.h"
#include "foundation/files/PathText.h"
#include "foundation/files/StrConv.h"
#include "foundation/setting/Setting.h"
#include "foundation/setting/SettingCache.h"
#include "foundation/widgets/DispLogsWidget.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlmake/convert/AudioQuality.h"
#include "mtrlmake/grouping/IRawStffsGrouping.h"
#include "mtrlmake/grouping/MtrlName.h"
#include "mtrlmake/input/ConvertErrText.h"
#include "mtrlmake/sub2mtrl/TxtSubToMtrl.h"
#include "mtrlmake/sub2mtrl/VobSubToMtrl.h"
#include "resources/LoadPicture.h"
#include "mtrlmgr/IMtrlMgr.h"
#include "resources/ImageNames.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmCommon {

namespace {

namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TConvertPage");

// The codes about the Ogg file being written; the others are about the movie being read.
bool IsOutputErr(int aCode)
{
    // AppendConvertErr uses this to choose between naming the output Ogg path and the source media
    // file.
    switch (aCode) {
    case kConvertErr_NoOutputFormat:
    case kConvertErr_CreateFile:
    case kConvertErr_WriteFile:
    case kConvertErr_UnsupportedOutCodec:
    case kConvertErr_OpenOutCodec:
        return true;
    default:
        return false;
    }
}
} // namespace FILE_LOCAL

} // namespace

// Widgets and timers are only created here; BuildLayout places them.
TConvertPageBase::TConvertPageBase(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(FILE_LOCAL::Tr("Perform converting"));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo3)));

    mLabelSummary = new QLabel(this);
    mLabelSummary->setWordWrap(true);
    mBoxAudioQuality = new QComboBox(this);
    mBoxAudioQuality->addItems(AudioQualityTexts());
    mBoxAudioQuality->setFocusPolicy(Qt::NoFocus);
    mLabelInfo = new QLabel(this);
    mDispLogs = new UIBase::TDispLogsWidget(this);
    mBttnStart = new QPushButton(FILE_LOCAL::Tr("Start"), this);
    mBttnStart->setFocusPolicy(Qt::NoFocus);
    mBttnStop = new QPushButton(FILE_LOCAL::Tr("Stop"), this);
    mBttnStop->setFocusPolicy(Qt::NoFocus);
    mBttnStop->setEnabled(false);
    mProgressBar = new QProgressBar(this);
    mProgressBar->setRange(0, 100);
    mProgressBar->setValue(0);
    mProgressBar->setFocusPolicy(Qt::NoFocus);
    mTimerFFmpegCallback = new QTimer(this);
    mTimerFFmpegCallback->setInterval(200);
    mTimerProgress = new QTimer(this);
    mTimerProgress->setInterval(50);
    mTimerCtrl = new QTimer(this);
    mTimerCtrl->setInterval(50);
    // Being single-shot, the control timer runs a state once per ArmCtrl. A state that does not
    // re-arm it, such as Idle or AllDone, halts the machine.
    mTimerCtrl->setSingleShot(true);

    connect(mBttnStart, &QPushButton::clicked, this, &TConvertPageBase::mBttnStart_clicked);
    connect(mBttnStop, &QPushButton::clicked, this, &TConvertPageBase::mBttnStop_clicked);
    connect(mTimerFFmpegCallback, &QTimer::timeout, this, &TConvertPageBase::mTimerFFmpegCallback_Tick);
    connect(mTimerProgress, &QTimer::timeout, this, &TConvertPageBase::mTimerProgress_Tick);
    connect(mTimerCtrl, &QTimer::timeout, this, &TConvertPageBase::mTimerCtrl_Tick);
}

// The control timer is stopped first so no tick runs against engines that ReleaseEngines is about
// to free.
TConvertPageBase::~TConvertPageBase()
{
    mTimerCtrl->stop();
    if (m_pConvertJob)
        m_pConvertJob->Stop();
    ReleaseEngines();
}

// The caller's rows go between the buttons and the info label. The log gets stretch 1, so it takes
// the spare height.
void TConvertPageBase::BuildLayout(const QList<QWidget*>& aRunRows)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabelSummary);
    auto* qualityRow = new QHBoxLayout();
    qualityRow->addWidget(new QLabel(FILE_LOCAL::Tr("Audio quality"), this));
    qualityRow->addWidget(mBoxAudioQuality);
    qualityRow->addStretch();
    layout->addLayout(qualityRow);
    auto* bttnRow = new QHBoxLayout();
    bttnRow->addWidget(mBttnStart);
    bttnRow->addWidget(mBttnStop);
    bttnRow->addStretch();
    layout->addLayout(bttnRow);
    for (QWidget* w : aRunRows)
        layout->addWidget(w);
    layout->addWidget(mLabelInfo);
    layout->addWidget(mProgressBar);
    layout->addWidget(mDispLogs, 1);
}

// Each pointer is nulled, so the next ConvertStart creates fresh engines.
void TConvertPageBase::ReleaseEngines()
{
    if (m_pSubToMtrl) {
        m_pSubToMtrl->ReleaseSubLoader();
        delete m_pSubToMtrl;
        m_pSubToMtrl = nullptr;
    }
    if (m_pConvertJob) {
        m_pConvertJob->Release(1);
        m_pConvertJob = nullptr;
    }
    if (m_pFFmpegCallback) {
        m_pFFmpegCallback->Release();
        m_pFFmpegCallback = nullptr;
    }
}

int TConvertPageBase::SetMtrlMgr(NmMtrlMgr::IMtrlMgr* aMtrlMgr)
{
    m_pMtrlMgr = aMtrlMgr;
    return 0;
}

int TConvertPageBase::SetGrouping(IRawStffsGrouping* aGrouping)
{
    m_pGrouping = aGrouping;
    return 0;
}

int TConvertPageBase::GroupingCount() const { return m_pGrouping ? m_pGrouping->Count() : 0; }

int TConvertPageBase::SetSubSrcType(EnSubSrcType aType)
{
    m_SubSrcType = aType;
    return 0;
}

// Without settings the preset falls back to Average. An index outside 0..count-1 leaves the combo
// with no current item (-1). For example, a saved 7 with 7 items gives -1.
void TConvertPageBase::initializePage()
{
    const int q = g_pSettingMtrlMake ? int(g_pSettingMtrlMake->GetAudioQ()) : int(NmSetting::kAudioQ_Average);
    const int n = mBoxAudioQuality->count();
    if (n != NmSetting::kAudioQ_Count)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 2,
                "Programing bug! mBoxAudioQuality->count()!=kAudioQ_Count \n");
    if (q < 0 || q >= n)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 2, "Programing bug! audioQuality %d valid 0-%d \n", q,
                n);
    // Disconnecting first keeps the programmatic setCurrentIndex from writing the value back to
    // the settings.
    disconnect(mBoxAudioQuality, &QComboBox::currentIndexChanged, this,
               &TConvertPageBase::mBoxAudioQuality_currentIndexChanged);
    mBoxAudioQuality->setCurrentIndex(q >= 0 && q < n ? q : -1);
    connect(mBoxAudioQuality, &QComboBox::currentIndexChanged, this,
            &TConvertPageBase::mBoxAudioQuality_currentIndexChanged, Qt::UniqueConnection);
    SetButtonsIdle(true);
    mProgressBar->setValue(0);
    mLabelInfo->setText(FILE_LOCAL::Tr("start converting"));
}

// The wizard allows moving on only after a whole run has finished.
bool TConvertPageBase::isComplete() const { return m_ConvState == kConvState_AllDone; }

// Stop is always disabled here. The quality combo follows Start, so the preset cannot change
// during a run.
void TConvertPageBase::SetButtonsIdle(bool aStartEnabled)
{
    mBttnStart->setEnabled(aStartEnabled);
    mBoxAudioQuality->setEnabled(aStartEnabled);
    mBttnStop->setEnabled(false);
}

// An index of -1 from a cleared combo is not saved.
void TConvertPageBase::mBoxAudioQuality_currentIndexChanged(int aIndex)
{
    if (g_pSettingMtrlMake && aIndex >= 0)
        g_pSettingMtrlMake->SetAudioQ(NmSetting::EnAudioQ(aIndex));
}

void TConvertPageBase::BeginRun() {}
bool TConvertPageBase::EndsOnFailure() const { return false; }
void TConvertPageBase::AfterMtrl(bool) {}
void TConvertPageBase::RunFinished() {}

// On a setup error the message is shown and the page stays Idle. Otherwise counters reset and the
// material count is fixed for this run. With a count of 0, the first tick goes straight to
// AllDone.
int TConvertPageBase::mBttnStart_clicked()
{
    const QString err = ConvertStart();
    if (!err.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("QtAppBase", "Warning"), err,
                        QMessageBox::Yes, this);
        box.exec();
        m_ConvState = kConvState_Idle;
        return 0;
    }
    m_MtrlIndex = 0;
    m_MtrlCount = m_pGrouping ? m_pGrouping->Count() : 0;
    m_Tally = SConvertTally();
    m_bMtrlInProgress = false;
    BeginRun();
    m_ConvState = kConvState_StartMtrl;
    ArmCtrl();
    return 0;
}

// Output folder and library choice come from wizard fields. The engines are created only when
// missing and survive between runs until ReleaseEngines. The callback is made before the job so
// NewConvertJob can hand it over. An empty string means success.
QString TConvertPageBase::ConvertStart()
{
    m_bOut2Lib = field(QStringLiteral("bOut2Lib")).toBool();
    m_OutDir = field(m_bOut2Lib ? QStringLiteral("strSelLibDir") : QStringLiteral("strOutDir")).toString();
    AppendBackSlash(m_OutDir);
    m_MtrlName.clear();
    mDispLogs->ClearLogs();
    if (!m_pFFmpegCallback)
        m_pFFmpegCallback = new NmDll::NmFFmpeg::CFFmpegCallback();
    if (!m_pConvertJob && NewConvertJob() != 0)
        return FILE_LOCAL::Tr("Cannot create audio converter\n");
    if (!m_pSubToMtrl) {
        // The subtitle converter's kind is fixed when it is created. A later SetSubSrcType takes
        // effect only after ReleaseEngines.
        if (m_SubSrcType == kSubSrc_VobSub)
            m_pSubToMtrl = new CVobSubToMtrl();
        else
            m_pSubToMtrl = new CTxtSubToMtrl();
        m_pSubToMtrl->SetErrorBoxes(EndsOnFailure());
        if (m_pSubToMtrl->InitializeSubLoader() != 0) {
            m_pSubToMtrl->ReleaseSubLoader();
            delete m_pSubToMtrl;
            m_pSubToMtrl = nullptr;
            return FILE_LOCAL::Tr("Create subtitle converter error");
        }
    }
    m_OverProgressCount = 0;
    m_bStopRequested = false;
    mBttnStart->setEnabled(false);
    mBoxAudioQuality->setEnabled(false);
    mBttnStop->setEnabled(true);
    mTimerFFmpegCallback->start();
    emit sigConvertingStateChanged(kConvertStatus_Converting);
    return QString();
}

// Any existing job is released and replaced. The new one gets the callback and the combo's current
// preset. Returns -1 when creation fails.
int TConvertPageBase::NewConvertJob()
{
    if (m_pConvertJob) {
        m_pConvertJob->Release(1);
        m_pConvertJob = nullptr;
    }
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "Create FFmpeg audio converter.\n");
    m_pConvertJob = NmDll::NmFFmpeg::CFfmpegAudioWrapper::CreateConverter();
    if (!m_pConvertJob)
        return -1;
    m_pConvertJob->SetCallback(m_pFFmpegCallback);
    ApplyAudioQuality(m_pConvertJob, mBoxAudioQuality->currentIndex());
    return 0;
}

void TConvertPageBase::ArmCtrl() { mTimerCtrl->start(); }

// Both paths depend on m_MtrlName, which Convert_Start sets for the current material.
QString TConvertPageBase::OggPath() const { return m_OutDir + m_MtrlName + QStringLiteral(".ogg"); }

QString TConvertPageBase::Mf2Path() const
{
    return m_OutDir + m_MtrlName + u'.' + NmMtrlInfo::GetMtrlInfoGlbl()->GetFixedFileExt();
}

// This only raises a flag; the next control tick stops the job and asks about partial files.
void TConvertPageBase::mBttnStop_clicked() { m_bStopRequested = true; }

// A stop request is handled before any state. Only WaitAudio has a job still running that must be
// stopped.
void TConvertPageBase::mTimerCtrl_Tick()
{
    if (m_bStopRequested) {
        if (m_ConvState == kConvState_WaitAudio) {
            m_pConvertJob->Stop();
            mTimerProgress->stop();
        }
        Convert_Stop();
        m_ConvState = kConvState_Idle;
        emit sigConvertingStateChanged(kConvertStatus_Stopped);
        return;
    }
    // Any active state reached past the last material becomes AllDone.
    if (m_ConvState != kConvState_Idle && m_ConvState != kConvState_AllDone && m_MtrlIndex >= m_MtrlCount)
        m_ConvState = kConvState_AllDone;
    switch (m_ConvState) {
    case kConvState_StartMtrl: {
        g_DbgLogMain.LogRaw(2, NmDbg::kDbgCat_MtrlMake, "\n\tStart converting one material.\n");
        const int r = Convert_Start(m_MtrlIndex);
        // Convert_Start gives 0 to go on, a positive value when the existing material was kept
        // (counted as done), and a negative value for an error.
        m_ConvState = r == 0 ? kConvState_ConvertAudio : (r > 0 ? kConvState_MtrlDone : kConvState_MtrlError);
        ArmCtrl();
        break;
    }
    case kConvState_ConvertAudio:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "Start converting audio.\n");
        // Convert_ConvertAudio sets the next state itself.
        Convert_ConvertAudio(m_MtrlIndex);
        ArmCtrl();
        break;
    case kConvState_WaitAudio:
        // Polled every 50 ms until the job reports finished.
        if (m_pConvertJob->IsFinished()) {
            mTimerProgress->stop();
            const int result = m_pConvertJob->GetResult();
            if (result == 0) {
                mProgressBar->setValue(100);
                m_ConvState = kConvState_ConvertSub;
            } else {
                // The conversion ended part-way: the audio is not the whole stream.
                AppendConvertErr(result);
                m_ConvState = kConvState_MtrlError;
            }
        }
        ArmCtrl();
        break;
    case kConvState_ConvertSub:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "Converting subtitle files.\n");
        Convert_ConvertSub(m_MtrlIndex);
        ArmCtrl();
        break;
    case kConvState_MtrlDone:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "Converting finished successful.\n");
        // MtrlDone and MtrlError do not re-arm here; FinishMtrl decides whether to.
        FinishMtrl(false);
        break;
    case kConvState_MtrlError:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "Converting finished, but with error!\n");
        FinishMtrl(true);
        break;
    case kConvState_AllDone:
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "All converting finished.\n");
        // The hook runs before Convert_Finished stops the timers and releases the engines.
        RunFinished();
        Convert_Finished();
        break;
    case kConvState_Idle:
        break;
    }
}

// The engine's queued reports are drained first. A kept material counts as kept, not made. Only
// successful materials are added to the library, and only when output goes to the library.
void TConvertPageBase::FinishMtrl(bool aFailed)
{
    // The engine's reports of this material are shown with its file before the next one starts.
    mTimerFFmpegCallback_Tick();
    if (aFailed) {
        // No half-made material stays behind: what this run wrote for it goes again.
        RemoveCreatedFiles();
        ++m_Tally.mFailed;
    } else {
        ++(m_bMtrlKept ? m_Tally.mKept : m_Tally.mMade);
        if (m_bMtrlWarned)
            ++m_Tally.mWarned;
        if (m_pMtrlMgr && m_bOut2Lib)
            m_pMtrlMgr->AddMtrl(Mf2Path());
    }
    m_bMtrlInProgress = false;
    m_bMtrlKept = false;
    AfterMtrl(aFailed);
    // AfterMtrl still sees m_bMtrlWarned, but m_bMtrlKept is already cleared.
    m_bMtrlWarned = false;
    // The index advances before the end-on-failure check, so a later Start begins from scratch
    // anyway.
    ++m_MtrlIndex;
    if (aFailed && EndsOnFailure()) {
        // A one-material run ends with its failure; Back and Start stay usable.
        Convert_FinishedWithError();
        return;
    }
    m_ConvState = m_MtrlIndex < m_MtrlCount ? kConvState_StartMtrl : kConvState_AllDone;
    ArmCtrl();
}

// Returns -1 for an unusable name, 1 when the existing material is kept, and 0 to convert.
// Declining the box keeps it. After Yes, a receiver of sigReplacingMtrl can still keep it by
// setting keep to true. Only then are the old .ogg, material and .mha files deleted.
int TConvertPageBase::Convert_Start(int aIndx)
{
    m_MtrlName.clear();
    m_bMtrlKept = false;
    m_bMtrlWarned = false;
    if (!m_pGrouping || m_pGrouping->GetMtrlName(aIndx, m_MtrlName) != 0)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlMake, 2, "MtrlName not set, program bug!\n");
    // The name becomes two file names in the output folder: nothing is written for a name that
    // is not one valid file name.
    if (!IsValidMtrlName(m_MtrlName)) {
        mDispLogs->AppendErrLog(
            FILE_LOCAL::Tr("The material name \"%1\" is not valid: nothing was made.").arg(m_MtrlName));
        return -1;
    }
    const QString ogg = OggPath();
    const QString mf2 = Mf2Path();
    if (QFile::exists(ogg) || QFile::exists(mf2)) {
        QMessageBox box(QMessageBox::Information, FILE_LOCAL::Tr("This material exist"),
                        FILE_LOCAL::Tr("This material exist. Overwrite?"), QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        bool keep = box.exec() != QMessageBox::Yes;
        if (!keep)
            emit sigReplacingMtrl(m_OutDir + m_MtrlName, &keep);
        if (keep) {
            m_bMtrlKept = true;
            mLabelInfo->setText(FILE_LOCAL::Tr("The existing material \"%1\" was kept.").arg(m_MtrlName));
            DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 2, "The user kept the existing material.\n");
            return 1;
        }
        QFile::remove(ogg);
        QFile::remove(mf2);
        QFile::remove(m_OutDir + m_MtrlName + QStringLiteral(".mha"));
    }
    // After the removal above, these are true only for a file that still exists.
    // RemoveCreatedFiles then leaves that file alone.
    m_bOggExisted = QFile::exists(ogg);
    m_bMf2Existed = QFile::exists(mf2);
    m_bMtrlInProgress = true;
    return 0;
}

// A source that is already Ogg is copied, not converted, and goes straight to the subtitles.
// QFile::copy does not overwrite, so an existing file at the output path makes the copy fail.
void TConvertPageBase::Convert_ConvertAudio(int aIndx)
{
    mLabelInfo->setText(FILE_LOCAL::Tr("Converting audio now"));
    QString media;
    m_pGrouping->GetMediaFile(aIndx, media);
    const QString out = OggPath();
    m_ConvState = kConvState_ConvertAudio;
    if (GetExtOfPath(media).compare(QStringLiteral("ogg"), Qt::CaseInsensitive) == 0) {
        if (!QFile::copy(media, out)) {
            mDispLogs->AppendErrLog(FILE_LOCAL::Tr("Cannot copy \"%1\" to \"%2\".").arg(media, out));
            m_ConvState = kConvState_MtrlError;
            return;
        }
        m_ConvState = kConvState_ConvertSub;
        return;
    }
    // A fresh job is made for each material.
    int code = NewConvertJob();
    if (code != 0) {
        mDispLogs->AppendErrLog(FILE_LOCAL::Tr("Cannot create audio converter\n"));
        m_ConvState = kConvState_MtrlError;
        return;
    }
    const std::string mediaPath = QStr2Str(media);
    const std::string outPath = QStr2Str(out);
    m_pConvertJob->Reset();
    // The first failing step's code is reported, and the steps after it are skipped.
    code = m_pConvertJob->OpenInput(mediaPath.c_str());
    if (code == 0)
        code = m_pConvertJob->SetOutput(outPath.c_str());
    if (code == 0)
        code = m_pConvertJob->SelectStream(m_pGrouping->GetAudioStreamIndx(aIndx));
    if (code == 0)
        code = m_pConvertJob->Start();
    if (code != 0) {
        AppendConvertErr(code);
        m_ConvState = kConvState_MtrlError;
        return;
    }
    // The progress timer runs only once the job has started.
    mTimerProgress->start();
    mProgressBar->setValue(0);
    m_ConvState = kConvState_WaitAudio;
}

// VobSub input passes the subtitle path without its extension, plus the two language indexes. Text
// input passes both subtitle files and the movie. The result decides MtrlDone or MtrlError.
int TConvertPageBase::Convert_ConvertSub(int aIndx)
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 3, "Converting subtitle files to matrial.\n");
    mLabelInfo->setText(FILE_LOCAL::Tr("Converting subtitles now"));
    mTimerProgress->stop();
    mProgressBar->setValue(100);
    AppendBackSlash(m_OutDir);
    m_pSubToMtrl->SetOutDir(m_OutDir);
    m_pSubToMtrl->SetAudioExt(QStringLiteral("ogg"));
    QString error;
    int result = -1;
    if (m_SubSrcType == kSubSrc_VobSub) {
        QString file;
        int targetLang = -1, nativeLang = -1;
        m_pGrouping->GetVobSubFile(aIndx, file, targetLang, nativeLang);
        // An empty VobSub path leaves result at -1, so this material fails with the message set
        // here.
        if (file.isEmpty())
            error = QCoreApplication::translate("TVobSubSelLangIndxPage", "Non subtitle file exist!");
        else
            result = m_pSubToMtrl->MakeMtrl1Sub(GetPathNoExt(file), targetLang, nativeLang, m_MtrlName, &error);
    } else {
        QString target, native, media;
        m_pGrouping->GetTextSubFiles(aIndx, target, native);
        // Subtitles counted in frames are timed at the movie's frame rate.
        m_pGrouping->GetMediaFile(aIndx, media);
        m_pSubToMtrl->SetMediaFile(media);
        result = m_pSubToMtrl->MakeMtrl2Sub(target, native, m_MtrlName, &error);
    }
    if (result != 0) {
        m_ConvState = kConvState_MtrlError;
        mDispLogs->AppendErrLog(error);
    } else {
        // Damaged subtitles still make a material; what was skipped, lost or cut shows in red.
        const QStringList warnings = m_pSubToMtrl->Warnings();
        for (const QString& warning : warnings)
            mDispLogs->AppendErrLog(warning);
        m_bMtrlWarned = !warnings.isEmpty();
        m_ConvState = kConvState_MtrlDone;
    }
    return result;
}

// Only files that did not exist when this material started are deleted. The flag is cleared, so a
// second call does nothing.
void TConvertPageBase::RemoveCreatedFiles()
{
    if (!m_bMtrlInProgress)
        return;
    if (!m_bOggExisted)
        QFile::remove(OggPath());
    if (!m_bMf2Existed)
        QFile::remove(Mf2Path());
    m_bMtrlInProgress = false;
}

// Answering No leaves the partial files. The flag is cleared anyway, so nothing later deletes
// them.
void TConvertPageBase::Convert_Stop()
{
    SetButtonsIdle(true);
    mTimerFFmpegCallback->stop();
    QMessageBox box(QMessageBox::Information, FILE_LOCAL::Tr("Stop Converting"),
                    FILE_LOCAL::Tr("Stop Convertin. Delete unfinished files?"), QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() == QMessageBox::Yes)
        RemoveCreatedFiles();
    m_bMtrlInProgress = false;
    mProgressBar->setValue(0);
}

// Start and the combo stay disabled after success. completeChanged makes the wizard re-read
// isComplete, now true.
void TConvertPageBase::Convert_Finished()
{
    mTimerCtrl->stop();
    mTimerProgress->stop();
    mTimerFFmpegCallback->stop();
    m_ConvState = kConvState_AllDone;
    if (m_bOut2Lib)
        emit mtrlMgrChanged();
    SetButtonsIdle(false);
    emit completeChanged();
    emit sigConvertingStateChanged(kConvertStatus_Finished);
    ReleaseEngines();
}

// The state stays MtrlError, so isComplete is false and Start stays enabled for another try.
void TConvertPageBase::Convert_FinishedWithError()
{
    mTimerCtrl->stop();
    mTimerProgress->stop();
    mTimerFFmpegCallback->stop();
    m_ConvState = kConvState_MtrlError;
    mLabelInfo->setText(FILE_LOCAL::Tr("Converting finished, but with error!"));
    SetButtonsIdle(true);
    emit completeChanged();
    emit sigConvertingStateChanged(kConvertStatus_FinishedWithError);
    ReleaseEngines();
}

// Progress is a fraction scaled to percent, and the bar is held at 99 until the job finishes. For
// example, 1.05 gives p = 105, a bar of 99, and the overrun warning.
void TConvertPageBase::mTimerProgress_Tick()
{
    if (m_ConvState != kConvState_WaitAudio || !m_pConvertJob)
        return;
    if (m_pConvertJob->IsFinished()) {
        mProgressBar->setValue(100);
        return;
    }
    const int p = int(m_pConvertJob->GetProgress() * 100.0);
    mProgressBar->setValue(std::min(p, 99));
    // The warning appears once per run because ConvertStart zeroes the counter; the debug line
    // repeats every 100 ticks.
    if (p >= 102) {
        if (m_OverProgressCount == 0)
            mDispLogs->AppendErrLog(
                FILE_LOCAL::Tr("Warning: The time of source file may have some problem. \n   But donot worry: "
                               "the converting is still going on correctly \n"));
        if (m_OverProgressCount % 100 == 0)
            DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_MtrlMake, 2, "converting progress bigger than 100%% (%d).\n",
                    p);
        ++m_OverProgressCount;
    }
}

// Without a known text a generic message is used. The index check guards against calls after the
// last material has been counted.
void TConvertPageBase::AppendConvertErr(int aCode)
{
    QString text = ConvertErrText(aCode);
    if (text.isEmpty())
        text = FILE_LOCAL::Tr("Converting the audio failed.");
    QString file;
    if (FILE_LOCAL::IsOutputErr(aCode))
        file = OggPath();
    else if (m_pGrouping && m_MtrlIndex < m_MtrlCount)
        m_pGrouping->GetMediaFile(m_MtrlIndex, file);
    mDispLogs->AppendErrLog(file.isEmpty() ? text : NameTheFile(text, file));
}

// Each popped entry is deleted here. Only nonzero value reports become red log lines.
void TConvertPageBase::mTimerFFmpegCallback_Tick()
{
    if (!m_pFFmpegCallback)
        return;
    while (SCallbackInfo* info = m_pFFmpegCallback->PopInfo()) {
        // A zero value does not clear the list: the red lines of a run stay until the next Start.
        if (info->mKind == kCallbackInfo_Value && info->mValue != 0)
            AppendConvertErr(info->mValue);
        delete info;
    }
}

} // namespace NmCommon
} // namespace NmMtrlMake
