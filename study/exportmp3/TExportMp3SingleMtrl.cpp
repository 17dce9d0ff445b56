/*
 * A dialog that exports the chosen dialogues of one material to an MP3 file. Constructing it loads
 * the LAME library and initializes the export engine; if either fails, the dialog shows the reason
 * and Start stays disabled. The caller hands in the material with SetMtrl and a stored setting
 * with SetSetting. The combo boxes then feed that setting, and every range change or showing
 * rebuilds an output path that no existing entry uses. Start runs the engine, and a 50 ms timer
 * polls its progress and result until it ends.
 */
#include "study/exportmp3/TExportMp3SingleMtrl.h"

#include "foundation/app/Translate.h"
#include "foundation/widgets/ElidedLabel.h"
#include "foundation/widgets/MsgBoxWidth.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <string>

#include "foundation/app/AppDirs.h"
#include "foundation/app/DiffColor.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/PathText.h"
#include "foundation/files/StrConv.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "study/exportmp3/ExptMp3SnglMtrlV2.h"
#include "study/exportmp3/LameDll.h"

namespace NmSoundExportMp3 {

namespace {

namespace FILE_LOCAL {
// TrBox translates this dialog's own texts; TrBase supplies shared titles such as "Warning" and
// "Error".
constexpr NmApp::CTr TrBox("TExportMp3SingleMtrl");
constexpr NmApp::CTr TrBase("QtAppBase");
} // namespace FILE_LOCAL

// Longest file name most Linux file systems take, in bytes.
const int kMaxNameBytes = 255;

// Present also as a dangling link, which fopen would follow out of the folder.
bool PathExists(const QString& aPath)
{
    struct stat st;
    // lstat answers for any directory entry, including a link whose target is missing. UpdateName
    // therefore never picks such a name.
    return ::lstat(QStr2Str(aPath).c_str(), &st) == 0;
}

// Maps an engine run result to the message shown. Any result not listed, such as a write failure,
// gets the disk text.
QString RunResultText(int aResult)
{
    switch (aResult) {
    case kExptMp3Result_OpenAudio:
        return FILE_LOCAL::TrBox("Cannot open the audio file of the material.");
    case kExptMp3Result_WaveFmt:
        return FILE_LOCAL::TrBox("The audio format of the material cannot be exported.");
    case kExptMp3Result_EncInit:
        return FILE_LOCAL::TrBox("The MP3 encoder cannot be started.");
    case kExptMp3Result_Encode:
        return FILE_LOCAL::TrBox("The MP3 encoder failed.");
    default:
        return FILE_LOCAL::TrBox("Cannot write the mp3 file (is the disk full?).");
    }
}

} // namespace

TExportMp3SingleMtrl::TExportMp3SingleMtrl(QWidget* aParent, Qt::WindowFlags aFlags) : QDialog(aParent, aFlags)
{
    resize(300, 200);
    BuildWidgets();
    // Stop is enabled only from a successful Start until the run ends or is stopped.
    mBttnStop->setEnabled(false);
    mProgressTimer = new QTimer(this);
    // The progress bar and the end of a run are seen only through this polling.
    mProgressTimer->setInterval(50);
    connect(mProgressTimer, &QTimer::timeout, this, &TExportMp3SingleMtrl::mProgressTimer_Tick);

    std::string lameErr;
    // The library is loaded by each dialog and freed in its destructor.
    const bool lame = LoadLameDll(kLameLibName, &lameErr) == 0;
    m_pEngine.reset(new CExptMp3SnglMtrlV2());
    const bool engine = m_pEngine->Initialize(&m_Setting) == 0;
    m_Usable = lame && engine;
    // A library failure is reported before an engine failure; either one leaves m_Usable false.
    if (!lame)
        ShowUnusable(QString::fromUtf8(lameErr.c_str()));
    else if (!engine)
        ShowUnusable(FILE_LOCAL::TrBox("The audio engine is not available."));
}

TExportMp3SingleMtrl::~TExportMp3SingleMtrl()
{
    // The timer stops first, so no tick reaches the engine while it is released.
    mProgressTimer->stop();
    // Stops and joins a running export before what it uses goes.
    m_pEngine->Release();
    // The engine goes before the library is freed, because its encoder stream uses the library
    // table for its whole life.
    m_pEngine.reset();
    FreeLameDll();
}

void TExportMp3SingleMtrl::BuildWidgets()
{
    // This context is the qualified class name, separate from TrBox's context.
    const char* ctx = "NmSoundExportMp3::TExportMp3SingleMtrl";
    auto tr0 = [ctx](const char* aText) { return QCoreApplication::translate(ctx, aText); };

    QVBoxLayout* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 10, 18, 10);
    outer->setSpacing(15);

    QVBoxLayout* range = new QVBoxLayout();
    range->setSpacing(8);
    range->addWidget(new QLabel(tr0("Select Range"), this));
    m_pComboRltn = new QComboBox(this);
    m_pComboRltn->setObjectName(QStringLiteral("mComboRltn"));
    // The item order is the relation index stored in mCmpRltn. BuildList's switch and
    // MakeOutputName's suffix table rely on that order.
    m_pComboRltn->addItems(
        {QStringLiteral(">="), QStringLiteral(">"), QStringLiteral("="), QStringLiteral("<="), QStringLiteral("<")});
    m_pComboNum = new QComboBox(this);
    m_pComboNum->setObjectName(QStringLiteral("mComboNum"));
    // The item index equals the number shown, so currentIndex serves as the compared mark.
    for (int i = 0; i < g_DiffLevelCount; ++i)
        m_pComboNum->addItem(QString::number(i));
    const QString rangeTip = tr0("Select learning range according to difficult level");
    m_pComboRltn->setToolTip(rangeTip);
    m_pComboNum->setToolTip(rangeTip);
    QHBoxLayout* rangeRow = new QHBoxLayout();
    rangeRow->addSpacing(20);
    rangeRow->addWidget(m_pComboRltn);
    rangeRow->addSpacing(20);
    rangeRow->addWidget(m_pComboNum);
    rangeRow->addSpacing(20);
    range->addLayout(rangeRow);

    QLabel* intervalLabel = new QLabel(tr0("Interval"), this);
    QLabel* repeatLabel = new QLabel(tr0("RepeatTimes"), this);
    m_pComboRepeat = new QComboBox(this);
    m_pComboRepeat->setObjectName(QStringLiteral("mComboRepeat"));
    // The items "1" to "5" sit at indices 0 to 4, and the setting stores the index.
    for (int i = 1; i <= 5; ++i)
        m_pComboRepeat->addItem(QString::number(i));
    m_pComboRepeat->setToolTip(tr0("Set repeat times"));
    m_pComboInterval = new QComboBox(this);
    m_pComboInterval->setObjectName(QStringLiteral("mComboInterval"));
    // Index 0 is "None" and indices 1 to 4 are seconds. MergeThresholdMs turns the index into
    // milliseconds.
    m_pComboInterval->addItem(tr0("None"));
    for (int i = 1; i <= 4; ++i)
        m_pComboInterval->addItem(QString::number(i) + tr0("Sec"));
    m_pComboInterval->setToolTip(tr0("Set the interval between sentences"));
    // These widgets are hidden but still hold values, so ReadChoices picks up what SetSetting
    // restored into them.
    for (QWidget* w : {static_cast<QWidget*>(intervalLabel), static_cast<QWidget*>(repeatLabel),
                       static_cast<QWidget*>(m_pComboRepeat), static_cast<QWidget*>(m_pComboInterval)}) {
        w->hide();
        range->addWidget(w);
    }
    outer->addLayout(range);

    QVBoxLayout* output = new QVBoxLayout();
    output->setSpacing(5);
    output->addWidget(new QLabel(tr0("mp3 file is saved in: "), this));
    const QString dir = GetOutputDir();
    QLabel* dirLink = new QLabel(this);
    dirLink->setObjectName(QStringLiteral("mLabelOutDir"));
    dirLink->setTextFormat(Qt::RichText);
    // Only the shown text is elided; the link keeps the whole path. Both parts are HTML-escaped so
    // that characters in the path cannot break the markup.
    const QString shownDir =
        dirLink->fontMetrics().elidedText(dir, Qt::ElideMiddle, UIBase::TElidedLabel::kMaxHintWidth);
    dirLink->setText(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(QUrl::fromLocalFile(dir).toString(QUrl::FullyEncoded).toHtmlEscaped(), shownDir.toHtmlEscaped()));
    if (shownDir != dir)
        dirLink->setToolTip(dir);
    // The click is handled by the slot, which opens only local-file links.
    connect(dirLink, &QLabel::linkActivated, this, &TExportMp3SingleMtrl::mLabelOutDir_clicked);
    output->addWidget(dirLink);
    output->addWidget(new QLabel(tr0("The name of mp3 file is: "), this));
    // A material's name can be as long as a file name may be: shown elided, whole in the tooltip.
    m_pLabelFileName = new UIBase::TElidedLabel(this);
    m_pLabelFileName->setObjectName(QStringLiteral("mLabelFileName"));
    output->addWidget(m_pLabelFileName);
    m_pLabelError = new QLabel(this);
    m_pLabelError->setObjectName(QStringLiteral("mLabelError"));
    // Plain text keeps a system error message from being read as markup.
    m_pLabelError->setTextFormat(Qt::PlainText);
    m_pLabelError->setWordWrap(true);
    m_pLabelError->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_pLabelError->hide();
    output->addWidget(m_pLabelError);
    outer->addLayout(output);
    outer->addStretch();

    QVBoxLayout* progress = new QVBoxLayout();
    progress->addWidget(new QLabel(tr0("Progress"), this));
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("mProgressBar"));
    // The range is the number of dialogues once a run starts; until then an empty bar (a
    // range of 0 to 0 would show the busy indicator of a running task).
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(0);
    progress->addWidget(m_pProgress);
    mBttnStart = new QPushButton(FILE_LOCAL::TrBox("Start"), this);
    mBttnStart->setObjectName(QStringLiteral("mBttnStart"));
    mBttnStop = new QPushButton(FILE_LOCAL::TrBox("Stop"), this);
    mBttnStop->setObjectName(QStringLiteral("mBttnStop"));
    m_pBttnExit = new QPushButton(FILE_LOCAL::TrBox("Exit"), this);
    m_pBttnExit->setObjectName(QStringLiteral("mBttnExit"));
    QHBoxLayout* buttons = new QHBoxLayout();
    buttons->addWidget(mBttnStart);
    buttons->addSpacing(10);
    buttons->addStretch();
    buttons->addWidget(mBttnStop);
    buttons->addSpacing(10);
    buttons->addStretch();
    buttons->addWidget(m_pBttnExit);
    buttons->addSpacing(20);
    progress->addLayout(buttons);
    outer->addLayout(progress);

    connect(mBttnStart, &QPushButton::clicked, this, &TExportMp3SingleMtrl::mBttnStart_clicked);
    connect(mBttnStop, &QPushButton::clicked, this, &TExportMp3SingleMtrl::mBttnStop_clicked);
    // Exit goes through close, so closeEvent can refuse it while a run is going on.
    connect(m_pBttnExit, &QPushButton::clicked, this, &QWidget::close);
    // Only the two range combos rename the file. The repeat and interval choices are not part of
    // the name.
    connect(m_pComboRltn, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TExportMp3SingleMtrl::mCombos_currentIndexChanged);
    connect(m_pComboNum, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TExportMp3SingleMtrl::mCombos_currentIndexChanged);
}

void TExportMp3SingleMtrl::ShowUnusable(const QString& aText)
{
    m_pLabelError->setText(aText);
    m_pLabelError->show();
    mBttnStart->setEnabled(false);
}

int TExportMp3SingleMtrl::SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrl)
{
    m_pMtrl = aMtrl;
    return 0;
}

int TExportMp3SingleMtrl::SetSetting(int aMarkType, const SExptMp3Setting& aRecord)
{
    m_Setting = aRecord;
    // The mark type comes from the argument, not from the record.
    m_Setting.mMarkType = aMarkType;
    auto select = [](QComboBox* aCombo, int aIndex) {
        // An index out of range clears the selection to -1. ReadChoices then stores -1, which
        // BuildList and MakeOutputName treat as no relation.
        aCombo->setCurrentIndex(aIndex >= 0 && aIndex < aCombo->count() ? aIndex : -1);
    };
    select(m_pComboRltn, aRecord.mCmpRltn);
    select(m_pComboNum, aRecord.mCmpNum);
    select(m_pComboRepeat, aRecord.mRepeatTimes);
    select(m_pComboInterval, aRecord.mInterval);
    return 0;
}

void TExportMp3SingleMtrl::ReadChoices()
{
    // The indices are stored, not the texts.
    m_Setting.mCmpRltn = m_pComboRltn->currentIndex();
    m_Setting.mCmpNum = m_pComboNum->currentIndex();
    m_Setting.mRepeatTimes = m_pComboRepeat->currentIndex();
    m_Setting.mInterval = m_pComboInterval->currentIndex();
}

QString TExportMp3SingleMtrl::MakeOutputName(const QString& aAudioPath, int aRltn, const QString& aNumText, int aIndex)
{
    // The suffixes are indexed like the relation combo. Example: relation 3 ("<=") with number "2"
    // gives "_SE2.mp3", and with aIndex 0 "_SE2_0.mp3".
    static const char* const kSuffix[] = {"BE", "B", "E", "SE", "S"};
    QString base = GetPathNoExt(GetFileNameOfPath(aAudioPath));
    // Separators cannot remain after the split; a NUL would cut the name short.
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    base.replace(QLatin1Char('\\'), QLatin1Char('_'));
    base.replace(QChar(0), QLatin1Char('_'));
    // An unknown relation gives an empty suffix, so the tail is "_" plus the number.
    QString tail = QStringLiteral("_") + QLatin1String(aRltn >= 0 && aRltn < 5 ? kSuffix[aRltn] : "") + aNumText;
    if (aIndex >= 0)
        tail += QStringLiteral("_") + QString::number(aIndex);
    tail += QStringLiteral(".mp3");
    // The number text comes from a combo, so it is cleaned like the base.
    tail.replace(QLatin1Char('/'), QLatin1Char('_'));
    tail.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // A long material name is shortened so that the name stays one the file system takes.
    while (!base.isEmpty() && (base + tail).toUtf8().size() > kMaxNameBytes) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base + tail;
}

void TExportMp3SingleMtrl::UpdateName()
{
    ReadChoices();
    // Without a material the audio path is empty, and the name is the tail alone.
    const QString audio = m_pMtrl ? m_pMtrl->GetAudioFilePath() : QString();
    const QString dir = GetOutputDir();
    const int rltn = m_pComboRltn->currentIndex();
    const QString num = m_pComboNum->currentText();
    QString name = MakeOutputName(audio, rltn, num, -1);
    m_OutputPath = dir + name;
    // The plain name is tried first, then _0, _1 and so on, until no directory entry has that
    // path.
    for (int i = 0; PathExists(m_OutputPath); ++i) {
        name = MakeOutputName(audio, rltn, num, i);
        m_OutputPath = dir + name;
    }
    m_pLabelFileName->setText(name);
}

void TExportMp3SingleMtrl::showEvent(QShowEvent* aEvent)
{
    // The name is rebuilt on each showing, since files may have appeared in the folder meanwhile.
    UpdateName();
    QDialog::showEvent(aEvent);
}

void TExportMp3SingleMtrl::mCombos_currentIndexChanged(int)
{
    // While a run is going on the output path and progress are left alone, so the running export's
    // file keeps its name.
    if (m_pEngine && m_pEngine->IsRunning())
        return;
    m_pProgress->setValue(0);
    // This re-enables Start, which a finished run left disabled.
    mBttnStart->setEnabled(m_Usable);
    UpdateName();
}

void TExportMp3SingleMtrl::mBttnStart_clicked()
{
    if (!m_Usable || m_pEngine->IsRunning())
        return;
    // A fresh name each time: a file kept from a stopped run is never written over.
    UpdateName();
    // Prepare builds the dialogue list, whose size sets the progress range.
    m_pEngine->Prepare(m_pMtrl);
    const int n = m_pEngine->GetListSize();
    // The material's dialogue count is used only for the log line.
    const int dilgs = m_pMtrl && m_pMtrl->GetMtrlInfoFixed() ? m_pMtrl->GetMtrlInfoFixed()->getDilgCount() : 0;
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_ExportMp3, 0, "Exported count of dialogue is %d (%d)\n", n, dilgs);
    // Nothing is started when no dialogue falls in the range.
    if (n == 0) {
        QMessageBox box(QMessageBox::Warning, FILE_LOCAL::TrBase("Warning"), FILE_LOCAL::TrBox("No dialogue"),
                        QMessageBox::Yes, this);
        box.setDefaultButton(QMessageBox::Yes);
        UIBase::FitMsgBoxToTitle(&box);
        box.exec();
        return;
    }
    m_pProgress->setRange(0, n);
    m_pProgress->setValue(0);
    // If the engine cannot start, the buttons and timer stay as they were.
    if (m_pEngine->Start(QStr2Str(m_OutputPath).c_str()) != 0) {
        QMessageBox::warning(this, FILE_LOCAL::TrBase("Error"),
                             FILE_LOCAL::TrBox("Canot create mp3 file:\n  %1").arg(m_OutputPath), QMessageBox::Ok);
        return;
    }
    mProgressTimer->start();
    mBttnStart->setEnabled(false);
    mBttnStop->setEnabled(true);
}

void TExportMp3SingleMtrl::ReportFailedRun(int aResult)
{
    // After a failed run the engine is stopped and any partial file is removed without asking.
    m_pEngine->Stop();
    m_pProgress->setValue(0);
    mBttnStart->setEnabled(m_Usable);
    mBttnStop->setEnabled(false);
    if (PathExists(m_OutputPath))
        QFile::remove(m_OutputPath);
    QMessageBox::critical(this, FILE_LOCAL::TrBase("Error"), RunResultText(aResult), QMessageBox::Ok);
}

void TExportMp3SingleMtrl::mProgressTimer_Tick()
{
    try {
        if (m_pEngine->IsRunning()) {
            // Progress is shown as the number of dialogues exported so far.
            m_pProgress->setValue(m_pEngine->GetExportedCount());
            return;
        }
        // The timer stops before any message box, whose nested event loop would otherwise let it
        // tick and report the run again.
        mProgressTimer->stop();
        const int result = m_pEngine->GetRunResult();
        if (result != kExptMp3Result_Ok) {
            ReportFailedRun(result);
            return;
        }
        m_pProgress->setValue(m_pProgress->maximum());
        // Start stays disabled after a success until a range combo changes.
        mBttnStart->setEnabled(false);
        mBttnStop->setEnabled(false);
        if (QMessageBox::information(this, FILE_LOCAL::TrBox("Finished"),
                                     FILE_LOCAL::TrBox("Finished. Close this windows?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
            close();
    } catch (...) {}
}

void TExportMp3SingleMtrl::mBttnStop_clicked()
{
    if (!m_pEngine)
        return;
    mProgressTimer->stop();
    // This is read before Stop, so a run that had already ended in failure is reported as a
    // failure whatever Stop leaves behind.
    const bool ranToFailure = !m_pEngine->IsRunning() && m_pEngine->GetRunState() == kExptMp3State_Finished &&
                              m_pEngine->GetRunResult() != kExptMp3Result_Ok;
    m_pEngine->Stop();
    if (ranToFailure || m_pEngine->GetRunResult() != kExptMp3Result_Ok) {
        ReportFailedRun(m_pEngine->GetRunResult());
        return;
    }
    m_pProgress->setValue(0);
    mBttnStart->setEnabled(m_Usable);
    mBttnStop->setEnabled(false);
    // The file of a stopped run is kept unless the user agrees to delete it.
    if (PathExists(m_OutputPath) &&
        QMessageBox::information(this, FILE_LOCAL::TrBox("Stop Exporting"),
                                 FILE_LOCAL::TrBox("Stop Exporting. Delete unfinished mp3 file?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
        QFile::remove(m_OutputPath);
}

void TExportMp3SingleMtrl::mLabelOutDir_clicked(const QString& aLink)
{
    const QUrl url(aLink);
    // Only local-file links are opened.
    if (url.isLocalFile())
        QDesktopServices::openUrl(url);
}

bool TExportMp3SingleMtrl::RefuseCloseWhileRunning()
{
    // Closing is allowed when there is no engine or no run is going on.
    if (!m_pEngine || !m_pEngine->IsRunning())
        return false;
    QMessageBox::information(this, FILE_LOCAL::TrBase("Warning"), FILE_LOCAL::TrBox("First stop converting"),
                             QMessageBox::Yes);
    return true;
}

void TExportMp3SingleMtrl::closeEvent(QCloseEvent* aEvent)
{
    if (RefuseCloseWhileRunning()) {
        // Ignoring the event keeps the window open.
        aEvent->ignore();
        return;
    }
    QDialog::closeEvent(aEvent);
}

void TExportMp3SingleMtrl::reject()
{
    // Escape and the window's close button both end here.
    if (RefuseCloseWhileRunning())
        return;
    // This is reached only when no run is going on.
    QDialog::reject();
}

} // namespace NmSoundExportMp3
