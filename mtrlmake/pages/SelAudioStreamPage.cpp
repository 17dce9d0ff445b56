/*
 * A wizard page that opens the first group's media file through its own CMediaProbe to count audio
 * streams. When there are several, it hands the file to TSelAudioStreamWidget for choice and
 * preview. initializePage always closes and reopens the file. OpenMediaFile sets
 * m_StreamCountState, which isComplete and validatePage read. A single stream emits
 * sigOnlyOneAudioStream. validatePage stores the chosen index in the grouping. It and cleanupPage
 * close both the widget's file and the page's own, so nothing stays open once the user leaves the
 * page in either direction. m_bFileOpen and m_OpenedFile record what the probe has open so a
 * repeated OpenMediaFile can reuse it.
 */
#include "mtrlmake/pages/SelAudioStreamPage.h"

#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/files/StrConv.h"
#include "foundation/widgets/DispSingleErrorWidget.h"
#include "mtrlmake/grouping/IRawStffsGrouping.h"
#include "mtrlmake/pages/SelAudioStreamWidget.h"
#include "resources/LoadPicture.h"
#include "resources/ImageNames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace NmMtrlMake {
namespace NmCommon {

namespace {
namespace FILE_LOCAL {
constexpr NmApp::CTr Tr("TSelAudioStream");
} // namespace FILE_LOCAL
} // namespace

TSelAudioStreamPage::TSelAudioStreamPage(QWidget* aParent) : QWizardPage(aParent)
{
    setSubTitle(QCoreApplication::translate("TSelAudioStreamPage",
                                            "Choose the audio track when the multimedia file have more than one "
                                            "audio track."));
    setPixmap(QWizard::LogoPixmap, NmResources::LoadPicture(QLatin1String(NmResources::kImage_CompiledLogo3)));
    mLabelPath = new QLabel(this);
    mLabelPath->setWordWrap(true);
    mSelAudio = new TSelAudioStreamWidget(this);
    mErrLine = new UIBase::TDispSingleErrorWidget(this);
    mErrLine->setWordWrap(true);
    for (QWidget* w :
         {static_cast<QWidget*>(mLabelPath), static_cast<QWidget*>(mSelAudio), static_cast<QWidget*>(mErrLine)})
        w->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 10, 2, 2);
    layout->addWidget(mLabelPath);
    layout->addSpacing(10);
    layout->addWidget(mSelAudio);
    layout->addSpacing(10);
    layout->addWidget(mErrLine);
    layout->addStretch();
    // A new choice in the widget makes the wizard re-read isComplete; the bool is not needed
    // because isComplete asks the widget directly.
    connect(mSelAudio, &TSelAudioStreamWidget::sigSelAudioValid, this,
            &TSelAudioStreamPage::mSelAudio_sigSelAudioValid);
}

TSelAudioStreamPage::~TSelAudioStreamPage()
{
    // The preview's feeder thread ends before anything it uses goes.
    mSelAudio->CloseAudioFile();
    // The page's probe is closed only when this page opened a file on it.
    if (m_bFileOpen && m_Probe.Get())
        m_Probe.Get()->CloseFile();
}

int TSelAudioStreamPage::SetGrouping(IRawStffsGrouping* aGrouping)
{
    m_pGrouping = aGrouping;
    return 0;
}

// aFuncName only tags the log line. The widget is closed first and unconditionally; CloseAudioFile
// returns at once when it has nothing open.
void TSelAudioStreamPage::CloseFiles(const char* aFuncName)
{
    mSelAudio->CloseAudioFile();
    if (m_bFileOpen) {
        // m_bFileOpen is set only after OpenFile succeeded on the probe, so the probe exists here.
        m_Probe.Get()->CloseFile();
        m_bFileOpen = false;
        m_OpenedFile.clear();
        DBG_LOG_AS(aFuncName, NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0,
                   "m_IAudioProvider->CloseFile(...) succeed.\n");
    }
}

void TSelAudioStreamPage::initializePage()
{
    // Reset first so isComplete stays false until OpenMediaFile decides. After CloseFiles the
    // widget reports no choice either.
    m_StreamCountState = -1;
    if (!m_Probe.Get() && !m_Probe.Ensure(DBG_FUNC_NAME, 0)) {
        mErrLine->SetErrText(FILE_LOCAL::Tr("Cannot create audio provider"));
        return;
    }
    // Always a fresh open: the file that was open before is closed first.
    CloseFiles(DBG_FUNC_NAME);
    // The signal needs both a successful open and exactly one stream; with several, the widget's
    // choice decides.
    if (OpenMediaFile() == 0 && m_Probe.Get()->GetStreamCount() == 1)
        emit sigOnlyOneAudioStream();
}

int TSelAudioStreamPage::OpenMediaFile()
{
    // Every failure shows its reason, lets the wizard re-read isComplete, and returns -1.
    auto fail = [this](const char* aText) {
        mErrLine->SetErrText(FILE_LOCAL::Tr(aText));
        emit completeChanged();
        return -1;
    };
    // Count below 1 means there is no group 0 to read a media file from.
    if (!m_pGrouping || m_pGrouping->Count() < 1)
        return fail("Donot have input multimedia file!");
    if (!m_Probe.Get() && !m_Probe.Ensure(DBG_FUNC_NAME, 0))
        return fail("Cannot create audio provider");
    QString media;
    m_pGrouping->GetMediaFile(0, media);
    mLabelPath->setText(media);
    auto* provider = m_Probe.Get();
    // A different path closes the old file; the same path keeps the open file and skips OpenFile
    // below.
    if (m_bFileOpen && m_OpenedFile != media)
        CloseFiles(DBG_FUNC_NAME);
    if (!m_bFileOpen) {
        m_StreamCountState = -1;
        if (provider->OpenFile(QStr2Str(media).c_str()) != 0)
            return fail("Open multimedia file error!");
        m_bFileOpen = true;
        m_OpenedFile = media;
        DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_MtrlMake, 0, "m_IAudioProvider->OpenFile(...) succeed.\n");
    }
    // Also when the file was open already: a second call must not clear the reason.
    if (provider->GetDecodableStreamCount() < 1)
        return fail("Donot have decodable audio track in this file!");
    // Example: one stream gives state 1 and the widget is left closed, so isComplete is true at
    // once. Three streams give state 0 and the widget lists 0, 1 and 2. isComplete becomes true
    // once the widget's stream 0 is selected without error.
    if (provider->GetStreamCount() == 1) {
        m_StreamCountState = 1;
    } else {
        m_StreamCountState = 0;
        mSelAudio->OpenAudioFile(media);
    }
    // Clears a reason left by an earlier failed attempt.
    mErrLine->ClearErrText();
    emit completeChanged();
    return 0;
}

bool TSelAudioStreamPage::isComplete() const { return m_StreamCountState == 1 || mSelAudio->GetSelAudioIndx() != -1; }

bool TSelAudioStreamPage::validatePage()
{
    // With one stream it is stream 0, also after a choice made for an earlier file.
    const int index = m_StreamCountState == 1 ? 0 : mSelAudio->GetSelAudioIndx();
    // With no usable choice, index is -1 and the grouping keeps its previous stream index. The
    // page is still accepted.
    if (index >= 0 && m_pGrouping)
        m_pGrouping->SetAudioStreamIndx(0, index);
    // The files are closed before Next completes, so the preview stops and the probe is released
    // when the wizard moves on.
    CloseFiles(DBG_FUNC_NAME);
    return true;
}

void TSelAudioStreamPage::cleanupPage()
{
    CloseFiles(DBG_FUNC_NAME);
    // Runs after the files close so the base class resets the page as usual.
    QWizardPage::cleanupPage();
}

void TSelAudioStreamPage::mSelAudio_sigSelAudioValid(bool) { emit completeChanged(); }

} // namespace NmCommon
} // namespace NmMtrlMake
