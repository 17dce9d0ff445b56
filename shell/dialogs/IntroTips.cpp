/*
 * Shows a paged tips dialog in which the current page number alone decides what is shown. The two
 * arrow buttons move that number within 0 to m_PageCount - 1 and call ShowTip, which sets the
 * enabled states and picks the page's title and rich text. The "never show" box can be ticked only
 * on the last page, and its state is read afterwards through IsNeverShow. Quick Help opens a local
 * help page with the desktop's default handler, and links in the tip text go to OpenWebLink.
 */
#include "shell/dialogs/IntroTips.h"

#include "foundation/app/AppDirs.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/widgets/ScreenFit.h"
#include "shell/dialogs/WebLink.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace UIMain {

namespace {

QPushButton* NoFocusBttn(const QString& aText, QWidget* aParent)
{
    // Without focus, the buttons are skipped by Tab, and clicking them leaves focus where it was.
    auto* bttn = new QPushButton(aText, aParent);
    bttn->setFocusPolicy(Qt::NoFocus);
    return bttn;
}

} // namespace

FIntroTips::FIntroTips(QWidget* aParent, Qt::WindowFlags aFlags) : QDialog(aParent, aFlags)
{
    setMinimumSize(600, 360);
    UIBase::KeepOnScreen(this);
    setWindowTitle(QCoreApplication::translate("FIntroTips", "How to Use ") + QStringLiteral("Parlavista"));

    mLblTitle = new QLabel(this);
    QFont titleFont = mLblTitle->font();
    titleFont.setPointSize(12);
    mLblTitle->setFont(titleFont);
    mLblTitle->setAlignment(Qt::AlignHCenter);
    mLblTitle->setWordWrap(true);

    mLblText = new QLabel(this);
    QFont textFont = mLblText->font();
    textFont.setFamily(QStringLiteral("Times New Roman"));
    textFont.setPointSize(10);
    mLblText->setFont(textFont);
    mLblText->setWordWrap(true);
    mLblText->setMargin(10);
    // Rich text, so the markup of the tips is drawn rather than shown as text.
    mLblText->setTextFormat(Qt::RichText);

    mChkNeverShow =
        new QCheckBox(QCoreApplication::translate("FIntroTips", "Never show this window when start up."), this);
    mChkNeverShow->setFocusPolicy(Qt::NoFocus);
    mChkNeverShow->setChecked(false);
    // ShowTip below decides whether it is enabled.
    mChkNeverShow->setEnabled(false);

    // Button texts use the shared "QtAppBase" translation context; the tip texts use "FIntroTips".
    mBttnQuickHelp = NoFocusBttn(QCoreApplication::translate("QtAppBase", "Quick Help"), this);
    mBttnPrevTips = NoFocusBttn(QCoreApplication::translate("QtAppBase", "<<"), this);
    mBttnNextTips = NoFocusBttn(QCoreApplication::translate("QtAppBase", ">>"), this);
    mBttnCancel = NoFocusBttn(QCoreApplication::translate("QtAppBase", "Cancel"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(10);
    layout->addWidget(mLblTitle);
    layout->addSpacing(10);
    layout->addWidget(mLblText);
    layout->addStretch();
    auto* checkRow = new QHBoxLayout;
    checkRow->addSpacing(20);
    checkRow->addWidget(mChkNeverShow);
    layout->addLayout(checkRow);
    layout->addSpacing(5);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* bttnRow = new QHBoxLayout;
    bttnRow->addStretch();
    bttnRow->addWidget(mBttnQuickHelp);
    bttnRow->addStretch();
    bttnRow->addWidget(mBttnPrevTips);
    bttnRow->addStretch();
    bttnRow->addWidget(mBttnNextTips);
    bttnRow->addStretch();
    bttnRow->addWidget(mBttnCancel);
    layout->addLayout(bttnRow);

    // Called after every widget exists, since it sets the buttons and the box; the connections
    // follow, so this first fill goes through no slot.
    ShowTip();

    connect(mLblText, &QLabel::linkActivated, this, &FIntroTips::WWWLink_clicked);
    connect(mBttnPrevTips, &QPushButton::clicked, this, &FIntroTips::mBttnPrevTips_clicked);
    connect(mBttnNextTips, &QPushButton::clicked, this, &FIntroTips::mBttnNextTips_clicked);
    connect(mBttnQuickHelp, &QPushButton::clicked, this, &FIntroTips::mBttnQuickHelp_clicked);
    connect(mBttnCancel, &QPushButton::clicked, this, &QDialog::close);
}

FIntroTips::~FIntroTips() = default;

void FIntroTips::ShowTip()
{
    // Prev is off on page 0; Next and the check box switch at the last page, m_PageCount - 1.
    mBttnPrevTips->setEnabled(m_CurPage > 0);
    mBttnNextTips->setEnabled(m_CurPage != m_PageCount - 1);
    // Going back from the last page disables the box but keeps its tick, so IsNeverShow still
    // reports it.
    mChkNeverShow->setEnabled(m_CurPage == m_PageCount - 1);

    QString title;
    QString text;
    // Cases 1 to 4 are the later pages; default shows the welcome page for page 0 and for any page
    // number with no case of its own.
    switch (m_CurPage) {
    case 1:
        title = QCoreApplication::translate("FIntroTips", "Create Learning Material");
        text = QCoreApplication::translate(
            "FIntroTips", "To start the studying, you need create the learning materials at first.<br><br>"
                          "Press the <b>New</b> button of the main window to open the library dialog. Four wizards "
                          "there make materials from what you have:"
                          "<ul>"
                          "<li><b>DVD-Video</b> discs;</li>"
                          "<li>multimedia files with their subtitles: audio files (mp3, wma, ogg, mp2, ra) or video "
                          "files (avi, mpg, mkv, asf, rm), with text subtitles (srt, ssa, ass) or VobSub subtitles "
                          "(idx/sub).</li>"
                          "</ul>"
                          "Each new material goes into the library folder you choose, and you can study it at once.");
        break;
    case 2:
        title = QCoreApplication::translate("FIntroTips", "Difficuty Level");
        text = QCoreApplication::translate(
            "FIntroTips", "To improve your listening skill, you may use portable mp3 player to listen materials you "
                          "collected.<br><br>"
                          "But a portable player cannot skip the sentences you already understand, so most of the "
                          "time goes to what you know.<br><br>"
                          "While studying here, give each sentence a <b>difficulty level</b>. Later you can choose "
                          "the levels to study, and only the sentences of those levels are played.");
        break;
    case 3:
        title = QCoreApplication::translate("FIntroTips", "Create Mp3 File");
        text = QCoreApplication::translate(
            "FIntroTips", "If you are busy, only have small piece of time to study language.<br><br>"
                          "Make <b>MP3 files</b> of your materials for your portable player, and listen on the "
                          "way to work, while walking or waiting.<br><br>"
                          "Together with the difficulty levels, an MP3 file can hold only the sentences you still "
                          "find hard, so every minute counts.");
        break;
    case 4:
        title = QCoreApplication::translate("FIntroTips", "Using Hotkey");
        text = QCoreApplication::translate(
            "FIntroTips", "To increase efficiency, we highly recommend you to use hotkeys.<br><br>"
                          "<ul>"
                          "<li>The hotkeys follow the layout of the keyboard: the keys that play, pause and move "
                          "between sentences lie together under your left hand.</li>"
                          "<li>Rest the mouse pointer on a button: its tooltip shows the button's hotkey.</li>"
                          "</ul>"
                          "Tick the box below if you do not want to see these tips at start-up again.");
        break;
    default:
        title = QCoreApplication::translate("FIntroTips", "Welcome to Parlavista");
        text = QCoreApplication::translate(
            "FIntroTips", "Thanks for trying Parlavista, a brand new and unique tool to improve your foreign language "
                          "skills using movies, especially for <b>listening and speaking skills</b>.<br><br>"
                          "Two features make it different:"
                          "<ul>"
                          "<li>you give each sentence a <b>difficulty level</b> and study only the levels you "
                          "choose;</li>"
                          "<li>you <b>create MP3 files</b> to go on listening away from the computer.</li>"
                          "</ul>"
                          "Please read every page of these tips with <b>&gt;&gt;</b>. On the last page you can turn "
                          "them off.");
        break;
    }
    mLblTitle->setText(title);
    mLblText->setText(text);
}

// Reads only the tick, so the answer holds whether or not the box is enabled at the moment.
bool FIntroTips::IsNeverShow() const { return mChkNeverShow->isChecked(); }

// Joined without a separator, so it relies on GetAppDir() ending in one; the spaces in the path
// are fine because QUrl::fromLocalFile encodes them.
QString FIntroTips::QuickHelpPath() { return GetAppDir() + QStringLiteral("help/1.Quick Start/1.QuickStart.htm"); }

void FIntroTips::mBttnPrevTips_clicked()
{
    // Clamped, so the page never goes below 0 even if the slot is called while Prev is disabled.
    if (m_CurPage > 0)
        --m_CurPage;
    ShowTip();
}

void FIntroTips::mBttnNextTips_clicked()
{
    // Stops at the last page; ShowTip still runs to refresh the buttons.
    if (m_CurPage < m_PageCount - 1)
        ++m_CurPage;
    ShowTip();
}

void FIntroTips::mBttnQuickHelp_clicked()
{
    const QString path = QuickHelpPath();
    // The existence check comes first, so openUrl is not tried for a missing file; either failure
    // gives the same log line and message.
    if (!QFileInfo::exists(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 1, "cannot open %s\n", path.toUtf8().constData());
        QMessageBox::information(this, QCoreApplication::translate("FIntroTips", "Quick Help"),
                                 QCoreApplication::translate("FIntroTips", "Cannot open the help page %1.").arg(path));
    }
}

// Any link in the rich tip text is handled the same way as in the about dialog.
void FIntroTips::WWWLink_clicked(QString aURL) { OpenWebLink(aURL, this); }

} // namespace UIMain
