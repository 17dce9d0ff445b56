/*
 * Builds and runs the main window. The constructor reads the button pictures and the material
 * library on a pool task while the widgets are built. It then creates the material, user-record
 * and setting objects and the learning-mode table, and opens the current user. Only the current
 * mode's frame is built before the first paint. FinishStart runs after that paint: it loads the
 * audio engine and the start material, then queues the build of the other frames. Switching
 * materials goes through the current mode's CloseMtrl, then SaveCloseMtrl, Open_LoadMtrl and
 * OpenMtrl. A mode frame that answers kLrnModeFrame_Stayed can veto a close, a mode change or, in
 * the modify mode, the exit.
 */
#include "shell/main/FormMain.h"

#include "foundation/app/AppDirs.h"
#include "foundation/app/HotKeyTable.h"
#include "foundation/app/PictureFile.h"
#include "foundation/app/Translate.h"
#include "foundation/dbglog/DbgLog.h"
#include "foundation/dll/AudioDllWrapper.h"
#include "foundation/files/FileNameCase.h"
#include "foundation/setting/Setting.h"
#include "foundation/setting/SettingCache.h"
#include "foundation/widgets/ErrMsgBox.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "resources/ImageNames.h"
#include "shell/dialogs/About.h"
#include "shell/dialogs/IntroTips.h"
#include "shell/dialogs/MtrlMgrDialog.h"
#include "shell/dialogs/WebLink.h"
#include "shell/main/AppServices.h"
#include "shell/main/FirstPaint.h"
#include "shell/main/PoolTask.h"
#include "mtrlmgr/ListAllWidget.h"
#include "mtrlmgr/MtrlMgr.h"
#include "slib/libusrinfo/UsrInfo.h"
#include "study/lrnmode/ILrnModeFrame.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <iterator>

namespace UIMain {

using NmMtrlMgr::IMtrlMgrItem;

namespace {

// Starting the tips through this short timer lets showEvent return and the window appear before
// the tips box. While the start is still due, the timer restarts itself with the same delay.
const int kIntroDelayMs = 10;

// The tool buttons' pictures: New, Open, Extensive, Listen, Modify, Home, Help, About.
const char* const kBttnPictures[] = {
    NmResources::kImage_MainLib,  NmResources::kImage_MainOpen,   NmResources::kImage_MainExtn,
    NmResources::kImage_MainLstn, NmResources::kImage_MainModify, NmResources::kImage_MainHome,
    NmResources::kImage_MainHelp, NmResources::kImage_MainAbout,
};
// Serves both as the buttons' icon size and as the prescale target in ReadBttnPicture, so the two
// stay equal.
const QSize kBttnIconSize(36, 36);

constexpr NmApp::CTr TrMain("TFormMain");
constexpr NmApp::CTr TrBase("QtAppBase");

} // namespace

// At the shown size the icon needs no scaling when the window is first painted.
TFormMain::SBttnPicture TFormMain::ReadBttnPicture(const QString& aPath)
{
    SBttnPicture picture;
    // A picture that fails to read stays null, and mShown is then left null too.
    picture.mDrawn = ReadPicture(aPath);
    if (!picture.mDrawn.isNull())
        picture.mShown = picture.mDrawn.scaled(kBttnIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

// The order of steps matters. m_pMtrlMgr must exist before the pool task uses it. The widgets must
// exist before InitBttnTips and the connects. CreateMtrlObjs must run before CreateModeFrames
// hands the manager to the explorer. The mode table must exist before OpenUsr picks the current
// mode from it.
TFormMain::TFormMain(QWidget* aParent, TModeFrameFactory aFactory) : QWidget(aParent)
{
    // The buttons' pictures and the library's folders come from the disk; they are read while
    // the widgets, which need neither, are built.
    auto* mtrlMgr = new NmMtrlMgr::CMtrlMgr();
    m_pMtrlMgr = mtrlMgr;
    mtrlMgr->SetMtrlExt(NmMtrlInfo::GetMtrlInfoGlbl()->GetFixedFileExt());
    // The task captures the manager pointer, not this. It touches only the manager and the image
    // files, never the widgets that are built meanwhile.
    CPoolTask<TBttnPictures> pictures([mtrlMgr] {
        TBttnPictures read;
        // read.size() is the tuple size of TBttnPictures, which the static_assert in InitBttnTips
        // ties to the length of kBttnPictures, so the index stays in range.
        for (size_t i = 0; i < read.size(); ++i)
            read[i] = ReadBttnPicture(GetImagesDir() + QLatin1String(kBttnPictures[i]));
        mtrlMgr->AddLib(GetMtrlDir());
        return read;
    });
    CreateUi();
    InitBttnTips(pictures.Take());

    // showEvent starts the tips at most once, through this flag.
    m_TipsStarted = false;
    mTimerShowIntro = new QTimer(this);
    mTimerShowIntro->setSingleShot(true);
    mTimerShowIntro->setInterval(kIntroDelayMs);
    connect(mTimerShowIntro, &QTimer::timeout, this, &TFormMain::mTimerShowIntro_timeout);

    connect(mBttnMtrlOpen, &QToolButton::clicked, this, &TFormMain::mBttnMtrlOpen_Click);
    connect(mBttnLibMgr, &QToolButton::clicked, this, &TFormMain::mBttnLibMgr_clicked);
    connect(mMnplMtrlFrame, &NmMtrlMgr::UiListTree::TListAllWidget::sigOpenNewMtrl, this,
            &TFormMain::mMnplMtrlFrame_sigOpenNewMtrl);
    connect(mBttnHome, &QToolButton::clicked, this, &TFormMain::mBttnHome_Click);
    connect(mBttnHelp, &QToolButton::clicked, this, &TFormMain::mBttnHelp_Click);
    connect(mBttnAbout, &QToolButton::clicked, this, &TFormMain::mBttnAbout_Click);

    CreateMtrlObjs();
    // An empty factory selects the built-in CreateModeFrame.
    CreateModeFrames(aFactory ? aFactory : TModeFrameFactory(&CreateModeFrame));

    // The explorer starts hidden. OpenUsr shows it when the library holds no material, more than
    // one, or the last material was not found.
    SetExplorerShown(false);
    // -1 keeps the current user that the loaded records already hold.
    OpenUsr(-1);
}

// The mode table comes from new[]. The frames are child widgets of mFrameMode, which QWidget
// deletes later. The settings cache is cleared only while it still points at this window's
// settings, so nothing reaches them through g_pSetting after they are deleted.
TFormMain::~TFormMain()
{
    delete[] m_pLrnModes;
    m_pLrnModes = nullptr;
    m_pCurMode = nullptr;
    delete m_pMtrlMgr;
    delete m_pMtrlInfo;
    delete m_pUsrInfo;
    if (g_pSetting == m_pSetting)
        CacheGlobalSettings(nullptr);
    delete m_pSetting;
}

// Gives -1 while no mode has been chosen.
int TFormMain::CurMode() const { return m_pCurMode != nullptr ? m_pCurMode->mMode : -1; }

const SLrnModeEntry* TFormMain::ModeEntry(int aPos) const
{
    // Any position outside 0 to m_LrnModeCount-1 gives nullptr.
    return aPos >= 0 && aPos < m_LrnModeCount ? &m_pLrnModes[aPos] : nullptr;
}

// aParent must already have a layout. Each button is appended to it, so the order of the calls is
// the order on screen.
QToolButton* TFormMain::CreateBttn(QWidget* aParent, const QString& aText)
{
    auto* bttn = new QToolButton(aParent);
    bttn->setFocusPolicy(Qt::NoFocus);
    bttn->setAutoRaise(true);
    bttn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bttn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QFont font = bttn->font();
    font.setPointSize(12);
    font.setWeight(QFont::Normal);
    bttn->setFont(font);
    bttn->setIconSize(kBttnIconSize);
    bttn->setText(aText);
    aParent->layout()->addWidget(bttn);
    return bttn;
}

// Lays the window out from top to bottom: the tool bar frame, the splitter holding the explorer
// and the mode area, then the status bar.
void TFormMain::CreateUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    mFrameTool = new QFrame(this);
    mFrameTool->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mFrameTool->setFrameShape(QFrame::WinPanel);
    mFrameTool->setFrameShadow(QFrame::Raised);
    auto* toolLayout = new QHBoxLayout(mFrameTool);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(1);

    auto* left = new QFrame(mFrameTool);
    left->setMinimumSize(360, 40);
    left->setFrameShape(QFrame::StyledPanel);
    left->setFrameShadow(QFrame::Raised);
    left->setLineWidth(0);
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(1);
    mBttnLibMgr = CreateBttn(left, TrMain("New"));
    mBttnMtrlOpen = CreateBttn(left, TrMain("Open"));
    auto* line = new QFrame(left);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    leftLayout->addWidget(line);
    mBttnExtn = CreateBttn(left, TrMain("Extensive"));
    mBttnListen = CreateBttn(left, TrMain("Listen"));
    mBttnModify = CreateBttn(left, TrMain("Modify"));

    auto* right = new QFrame(mFrameTool);
    right->setMinimumSize(240, 40);
    right->setFrameShape(QFrame::StyledPanel);
    right->setFrameShadow(QFrame::Raised);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(1);
    mBttnHome = CreateBttn(right, TrMain("Home"));
    mBttnHelp = CreateBttn(right, TrMain("Help"));
    mBttnAbout = CreateBttn(right, tr("About"));

    toolLayout->addWidget(left);
    // The expanding spacer pushes the Home, Help and About group to the right edge.
    toolLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    toolLayout->addWidget(right);
    layout->addWidget(mFrameTool);

    mSplitter = new QSplitter(Qt::Horizontal, this);
    mMnplMtrlFrame = new NmMtrlMgr::UiListTree::TListAllWidget(mSplitter);
    mMnplMtrlFrame->setMaximumWidth(400);
    mMnplMtrlFrame->setFocusPolicy(Qt::NoFocus);
    mFrameMode = new QFrame(mSplitter);
    auto* modeLayout = new QHBoxLayout(mFrameMode);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    modeLayout->setSpacing(1);
    mSplitter->addWidget(mMnplMtrlFrame);
    mSplitter->addWidget(mFrameMode);
    // Stretch factors 0 and 1: on a resize only the mode area grows, and the explorer keeps its
    // width.
    mSplitter->setStretchFactor(0, 0);
    mSplitter->setStretchFactor(1, 1);
    layout->addWidget(mSplitter);

    mStatusBar = new QStatusBar(this);
    mStatusBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(mStatusBar);
}

// Each tooltip is the translated text, followed by the hotkey label and the key's name when the
// button has a hotkey. For example, the Open button gets its translated text, then the translation
// of "Hotkey: ", then the name of kHotKey_MtrlExplorer.
void TFormMain::InitBttnTips(const TBttnPictures& aPictures)
{
    setWindowTitle(QStringLiteral("Parlavista"));
    const QString hotkey = TrBase("Hotkey: ");
    struct SBttnTip {
        QToolButton* mBttn;
        const char* mTip;
        int mHotKey;
    };
    // In the order of kBttnPictures.
    const SBttnTip tips[] = {
        {mBttnLibMgr, QT_TR_NOOP("Create new learning materials  "), kHotKey_NewMtrl},
        {mBttnMtrlOpen, QT_TR_NOOP("Toggle material explorer  "), kHotKey_MtrlExplorer},
        {mBttnExtn, QT_TR_NOOP("Enter extensive listening mode  "), kHotKey_ExtnMode},
        {mBttnListen, QT_TR_NOOP("Enter intensive listening mode  "), kHotKey_LstnMode},
        {mBttnModify, QT_TR_NOOP("Enter modification mode  "), kHotKey_ModifyMode},
        {mBttnHome, QT_TR_NOOP("Enter home webpage"), kHotKey_None},
        {mBttnHelp, QT_TR_NOOP("Help"), kHotKey_None},
        {mBttnAbout, QT_TR_NOOP("About this software"), kHotKey_None},
    };
    // Ties the tips, the picture names and the pictures read to one length. Each index means the
    // same button in all three.
    static_assert(std::size(tips) == std::tuple_size_v<TBttnPictures> &&
                  std::size(kBttnPictures) == std::tuple_size_v<TBttnPictures>);
    for (size_t i = 0; i < std::size(tips); ++i) {
        // The QT_TR_NOOP texts are only marked for extraction above; they are translated here, at
        // run time.
        QString text = tr(tips[i].mTip);
        if (tips[i].mHotKey != kHotKey_None)
            text += hotkey + g_HotKeyTable.GetKeyName(tips[i].mHotKey);
        tips[i].mBttn->setToolTip(text);
        // A picture that could not be read leaves the button without an icon.
        QIcon icon;
        // Both sizes go into the icon, the prescaled one first. QIcon chooses among its pixmaps by
        // size, so the 36 by 36 one serves the button without scaling.
        for (const QImage& image : {aPictures[i].mShown, aPictures[i].mDrawn}) {
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        tips[i].mBttn->setIcon(icon);
    }
}

// qFatal ends the process, so after that check all three objects exist. The global settings cache
// points at this window's settings until the destructor clears it.
void TFormMain::CreateMtrlObjs()
{
    m_pMtrlInfo = NmMtrlInfo::CreateMtrlInfo();
    m_pUsrInfo = NmUsrMgr::CreateUsrInfo();
    m_pSetting = NmSetting::CreateSetting();
    if (m_pMtrlInfo == nullptr || m_pUsrInfo == nullptr || m_pSetting == nullptr)
        qFatal("out of memory creating the model objects");
    m_pUsrInfoGnrl = m_pUsrInfo->GetGnrl();
    m_pUsrInfoHist = m_pUsrInfo->GetHist();
    m_pSettingGlbl = m_pSetting->GetGlbl();
    CacheGlobalSettings(m_pSetting);

    const QString usrInfoPath = GetUsrInfoPath();
    // Any nonzero result counts as a failure and leads to the default user below.
    if (m_pUsrInfo->Load(usrInfoPath) != 0) {
        // A damaged or unreadable file leaves no user at all; one default user keeps the
        // program usable, and it is written back at exit.
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 0, "user records unreadable, using one default user\n");
        if (m_pUsrInfo->IsFileRefused()) {
            // The users it held are kept before the default user is written in its place.
            const QString kept = m_pUsrInfo->KeepRefusedFile();
            const QString file = QDir::toNativeSeparators(usrInfoPath);
            // The text is only kept here; FinishStart shows it after the first paint, so the box
            // does not delay the window.
            m_UsrInfoRefusedText =
                kept.isEmpty()
                    ? TrMain("The user records file \"%1\" cannot be read, and no copy of it could be kept.\n\n"
                             "Parlavista starts with one default user. The file is left as it is, so what "
                             "this user does is not remembered at exit.")
                          .arg(file)
                    : TrMain("The user records file \"%1\" cannot be read. It is kept as \"%2\".\n\n"
                             "Parlavista starts with one default user, and writes a new user records file "
                             "for it at exit.")
                          .arg(file, QDir::toNativeSeparators(kept));
        }
        // Runs on every failed load, whether or not the file was refused.
        m_pUsrInfo->AddUser();
    }
}

void TFormMain::CreateModeFrames(const TModeFrameFactory& aFactory)
{
    // The modes and their buttons are listed in the same order; entry i pairs kModes[i] with
    // bttns[i].
    static const int kModes[kLrnModeCount] = {kLrnMode_Extn, kLrnMode_Listen, kLrnMode_Modify};
    QToolButton* const bttns[kLrnModeCount] = {mBttnExtn, mBttnListen, mBttnModify};

    m_ModeFrameFactory = aFactory;
    m_pLrnModes = new SLrnModeEntry[kLrnModeCount];
    m_LrnModeCount = kLrnModeCount;
    for (int i = 0; i < kLrnModeCount; ++i) {
        m_pLrnModes[i].mMode = kModes[i];
        m_pLrnModes[i].mBttn = bttns[i];
    }

    mBttnLrnMode = new QButtonGroup(this);
    for (int i = 0; i < kLrnModeCount; ++i)
        mBttnLrnMode->addButton(m_pLrnModes[i].mBttn, m_pLrnModes[i].mMode);
    connect(mBttnLrnMode, &QButtonGroup::idClicked, this, &TFormMain::mBttnLrnMode_Click);

    // The explorer is loaded only now; by this point the pool task has added the library folder to
    // the manager.
    mMnplMtrlFrame->SetMtrlMgr(m_pMtrlMgr);
    mMnplMtrlFrame->Reload();
}

// Builds an entry's frame at most once: a non-null mFrame returns at once. This makes repeated
// calls from OpenUsr, mode clicks and the queued build harmless.
void TFormMain::BuildModeFrame(SLrnModeEntry& aEntry)
{
    if (aEntry.mFrame != nullptr)
        return;
    QWidget* frame = m_ModeFrameFactory(aEntry.mMode, mFrameMode);
    if (frame == nullptr)
        qFatal("no frame for mode %d", aEntry.mMode);
    // The parent is set again whatever the factory did with mFrameMode, so the frame is placed in
    // the mode area's layout and deleted with it.
    frame->setParent(mFrameMode);
    mFrameMode->layout()->addWidget(frame);
    aEntry.mFrame = frame;
    aEntry.mIntf = qobject_cast<NmLrnMode::ILrnModeFrame*>(frame);
    if (aEntry.mIntf == nullptr)
        qFatal("the frame of mode %d is no mode frame", aEntry.mMode);
    if (aEntry.mMode == kLrnMode_Modify) {
        mModiContainer = frame;
        mModiContainer->setFocusPolicy(Qt::NoFocus);
    }
    // Every frame starts hidden; only the mode being shown is made visible by its caller.
    frame->hide();
    aEntry.mIntf->SetMtrl(m_pMtrlInfo);
    aEntry.mIntf->SetSetting(m_pSetting);
}

void TFormMain::SetExplorerShown(bool aShown)
{
    mMnplMtrlFrame->setVisible(aShown);
    // The Open button stays held down while the explorer shows, so the button and the explorer
    // stay in step.
    mBttnMtrlOpen->setDown(aShown);
}

void TFormMain::ShowStatus(const QString& aText) { mStatusBar->showMessage(aText); }

void TFormMain::OpenUsr(int aUsrId)
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_Main, 0, "Restore learning env!\n");
    if (aUsrId != -1)
        m_pUsrInfo->SetCurUsr(aUsrId);

    // Reads the settings file of the current user, whose records name the extensions of both the
    // settings and the history files.
    const QString settingPath = GetSettingPath(m_pUsrInfoGnrl->GetSettingExt());
    m_pSetting->LoadFromSettingFile(QFile::encodeName(settingPath).constData());
    m_pMtrlInfo->SetHistFileExt(m_pUsrInfoGnrl->GetHistExt().toUtf8().constData());

    // The material to open is chosen now, so that the first picture shows the explorer as it
    // stays; the opening itself waits with the audio engine.
    SStartMtrl start;
    const QString lastMtrl = m_pUsrInfoHist->GetLastMtrl();
    // FindItem may find a folder or a library under that name; only a material item is opened.
    IMtrlMgrItem* found = lastMtrl.isEmpty() ? nullptr : m_pMtrlMgr->FindItem(lastMtrl);
    if (found != nullptr && found->GetItemType() == NmMtrlMgr::kItemType_Mtrl) {
        start.mPath = lastMtrl;
    } else {
        // Falls back to the library. With three materials, the first one in depth-first order
        // opens and the explorer shows. With exactly one, it opens and the explorer stays hidden.
        // With none, the explorer shows and the empty-library box follows later.
        int count = 0;
        IMtrlMgrItem* first = nullptr;
        for (int i = 0; i < m_pMtrlMgr->GetLibCount(); ++i)
            count += GetTotalMtrlCount(m_pMtrlMgr->GetLib(i), first);
        if (count == 0 || first == nullptr) {
            SetExplorerShown(true);
            // The box already tells the user the library is empty, so FinishStart skips its "open
            // one first" status.
            start.mShowMsg = false;
            // The folder name is the real one, so the user knows where materials go.
            start.mEmptyLibText = TrMain("No learning material exists.\nPlease create new material or copy "
                                         "existing materials into \"materials\" directory!");
            ShowStatus(start.mEmptyLibText);
            // Kept so mBttnLibMgr_clicked can tell whether the status bar still shows this very
            // text.
            m_EmptyLibStatus = start.mEmptyLibText;
        } else {
            start.mPath = first->GetPath();
            if (count > 1)
                SetExplorerShown(true);
        }
    }

    const int lastMode = m_pUsrInfoHist->GetLastMode();
    // A stored mode that matches no entry leaves the first entry current.
    m_pCurMode = &m_pLrnModes[0];
    for (int i = 0; i < m_LrnModeCount; ++i) {
        if (m_pLrnModes[i].mMode == lastMode)
            m_pCurMode = &m_pLrnModes[i];
    }
    BuildModeFrame(*m_pCurMode);
    m_pCurMode->mFrame->show();
    m_pCurMode->mBttn->setDown(true);

    // Loading the audio engine takes longer than all the rest of the start-up: the window is
    // painted first, without the mode frame's content, which follows at once.
    m_bStartDue = true;
    // start is captured by value, because the local is gone when the lambda runs.
    AfterFirstPaint(this, [this, start] { FinishStart(start); });
}

// The audio engine is loaded before the material because Open_LoadMtrl measures the audio duration
// through the engine's provider in CheckMtrlDuration. The mode is activated only once the material
// is in place.
void TFormMain::FinishStart(const SStartMtrl& aStart)
{
    if (!m_UsrInfoRefusedText.isEmpty()) {
        QMessageBox::warning(this, TrMain("User records"), m_UsrInfoRefusedText);
        m_UsrInfoRefusedText.clear();
    }
    if (!aStart.mEmptyLibText.isEmpty())
        ShowEmptyLibBox(aStart.mEmptyLibText);
    StartAudioEngine();
    // A start material that fails to load shows the explorer, so another can be picked.
    if (!aStart.mPath.isEmpty() && Open_LoadMtrl(aStart.mPath) != 0)
        SetExplorerShown(true);
    // Only when the library has material but none is open now.
    if (!m_pMtrlInfo->IsMtrlLoaded() && aStart.mShowMsg) {
        mMnplMtrlFrame->ExpandDefault();
        ShowStatus(
            TrMain("Please open one meterial first!Double click study material in the material listing windows."));
    }
    m_pCurMode->mIntf->Activate();
    // Only now: a box above may have run the event loop, and the tips would have come then.
    m_bStartDue = false;
    // The hidden frames cost the first paint a good part of its time; they follow the material,
    // so that a mode button finds its frame ready.
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (int i = 0; i < m_LrnModeCount; ++i)
                BuildModeFrame(m_pLrnModes[i]);
        },
        Qt::QueuedConnection);
}

void TFormMain::ShowEmptyLibBox(const QString& aText)
{
    // The box is opened with show, not exec, so FinishStart goes on loading while it is up.
    // ApplicationModal still blocks input to the window, and WA_DeleteOnClose deletes the box when
    // it closes.
    auto* box = new QMessageBox(this);
    box->setWindowTitle(TrBase("Error"));
    box->setText(aText);
    box->setIcon(QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->move(300, 300);
    box->show();
    m_pEmptyLibBox = box;
}

// Counts materials depth-first. aFirst is set only while it is still null, so callers must pass
// null to get the first material. For a library holding a folder with a and b, then c, it returns
// 3 with aFirst set to a.
int TFormMain::GetTotalMtrlCount(IMtrlMgrItem* aItem, IMtrlMgrItem*& aFirst)
{
    if (aItem == nullptr)
        return 0;
    switch (aItem->GetItemType()) {
    case NmMtrlMgr::kItemType_Mtrl:
        if (aFirst == nullptr)
            aFirst = aItem;
        return 1;
    case NmMtrlMgr::kItemType_Lib:
    case NmMtrlMgr::kItemType_Dir: {
        int count = 0;
        for (int i = 0; i < aItem->GetChildCount(); ++i)
            count += GetTotalMtrlCount(aItem->GetChild(i), aFirst);
        return count;
    }
    default:
        // An item of any other type counts as zero materials.
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 0, "Prog error: uncorrect itemType: %d\n",
                aItem->GetItemType());
        return 0;
    }
}

// Returns 0 on success and -1 on failure. The explorer marks aPath before the load, even when the
// load fails, and an empty path clears the mark. On a load error the error box is shown here, so
// callers only set the status.
int TFormMain::Open_LoadMtrl(const QString& aPath)
{
    if (m_pMtrlInfo->IsMtrlLoaded())
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 0, "Mtrl not closed before open a new one!\n");
    mMnplMtrlFrame->SetCurMtrl(aPath);
    if (aPath.isEmpty())
        return -1;

    const int result = m_pMtrlInfo->LoadFromMtrlFile(aPath, QFile::encodeName(aPath).constData());
    if (result != 0) {
        ShowMtrlErrMsgBox(result, aPath, this);
        return -1;
    }
    // The duration is checked after the load because it needs the loaded material's audio path and
    // its fixed part.
    CheckMtrlDuration();
    ShowStatus(m_pMtrlInfo->GetMtrlName());
    // Shown after a successful load. SaveCloseMtrl later skips saving such a material.
    if (m_pMtrlInfo->IsMtrlOpenElsewhere())
        QMessageBox::warning(this, tr("Material in use"),
                             tr("The material \"%1\" is open in another running Parlavista.\n\n"
                                "You can study it here, but nothing you change in it is saved: "
                                "close it in the other Parlavista to keep your changes.")
                                 .arg(m_pMtrlInfo->GetMtrlName()));
    return 0;
}

void TFormMain::CheckMtrlDuration()
{
    int measured = -1;
    // Without the audio engine there is nothing to measure; the stored duration stays.
    NmDll::NmAudioDll::IAudioProvider* provider = NmDll::NmAudioDll::CAudioDllWrapper::CreateAudioProvider();
    if (provider != nullptr) {
        provider->Init();
        if (provider->OpenFile(QFile::encodeName(m_pMtrlInfo->GetAudioFilePath()).constData()) == 0) {
            // The provider's duration is scaled by 1000 and truncated. 12.3456 becomes 12345,
            // comparable to the stored milliseconds.
            measured = int(provider->GetDuration() * 1000);
            provider->CloseFile();
        }
        provider->Uninit();
        provider->Release(1);
    }

    NmMtrlInfo::IMtrlInfoFixed* fixed = m_pMtrlInfo->GetMtrlInfoFixed();
    const int stored = fixed->getMtrlDurationMs();
    // Only a duration that was read replaces the stored one.
    if (measured <= 0 || measured == stored)
        return;
    if (stored > 0)
        DBG_LOG(NmDbg::kDbgLvl_Warning, NmDbg::kDbgCat_Main, 0,
                "Audio file time duration different: fixed file: %d ms  audio file: %d\n", stored, measured);
    fixed->setMtrlDurationMs(measured);
}

// The material is closed even when the save fails, so no material is loaded afterwards in either
// case.
void TFormMain::SaveCloseMtrl()
{
    if (!m_pMtrlInfo->IsMtrlLoaded())
        return;
    const QString path = m_pMtrlInfo->GetMtrlFileBase();
    // The learner was told at the opening that a material open elsewhere is not saved here.
    const int result = m_pMtrlInfo->IsMtrlOpenElsewhere() ? 0 : m_pMtrlInfo->UpdateToMtrlFile();
    if (result != 0) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 0, "saving %s failed: 0x%x\n",
                QFile::encodeName(path).constData(), unsigned(result));
        ShowMtrlErrMsgBox(result, path, this);
    }
    m_pMtrlInfo->CloseMtrl();
}

// Connected to the library dialog's sigReplacingMtrl. It acts only if the open material is the one
// being replaced. The two .mf2 files are compared by canonical path when both exist; otherwise the
// cleaned base names are compared without regard to case.
void TFormMain::CloseReplacedMtrl(const QString& aMtrlBase, bool* aKeep)
{
    if (!m_pMtrlInfo->IsMtrlLoaded() || m_pCurMode == nullptr)
        return;
    const QString open = m_pMtrlInfo->GetMtrlFileBase();
    const QFileInfo openFile(FindFileIgnoringCase(open + QStringLiteral(".mf2")));
    const QFileInfo replaced(FindFileIgnoringCase(aMtrlBase + QStringLiteral(".mf2")));
    const bool same = openFile.exists() && replaced.exists()
                          ? openFile.canonicalFilePath() == replaced.canonicalFilePath()
                          : QDir::cleanPath(open).compare(QDir::cleanPath(aMtrlBase), Qt::CaseInsensitive) == 0;
    if (!same)
        return;
    // Its history is saved now, while the files are still the ones it was loaded from; the
    // window must not go on showing dialogues whose files are gone.
    if (m_pCurMode->mIntf->CloseMtrl() == NmLrnMode::kLrnModeFrame_Stayed) {
        // A frame that stays tells the dialog, through aKeep, to keep the material.
        if (aKeep != nullptr)
            *aKeep = true;
        return;
    }
    SaveCloseMtrl();
    // Remembered, so ReopenReplacedMtrl can open the material again once the dialog's wizard ends.
    m_ReplacedMtrl = open;
    mMnplMtrlFrame->SetCurMtrl(QString());
    // The mode is told a material changed while none is loaded, as when a load fails on an
    // explorer pick.
    m_pCurMode->mIntf->OpenMtrl();
}

void TFormMain::ReopenReplacedMtrl()
{
    if (m_ReplacedMtrl.isEmpty() || m_pCurMode == nullptr)
        return;
    const QString base = m_ReplacedMtrl;
    // Cleared before anything else, so a later wizard end does nothing. A material opened
    // meanwhile is left as it is.
    m_ReplacedMtrl.clear();
    if (m_pMtrlInfo->IsMtrlLoaded())
        return;
    // A run that failed or was stopped after the old files went leaves nothing to open.
    if (!QFile::exists(FindFileIgnoringCase(base + QStringLiteral(".mf2"))) || Open_LoadMtrl(base) != 0) {
        ShowStatus(TrMain("This material does not exist or corrupt.\nPlease open another meterial!"));
        return;
    }
    m_pCurMode->mIntf->OpenMtrl();
}

void TFormMain::mMnplMtrlFrame_sigOpenNewMtrl(QString aNewMtrlDirBaseName)
{
    // Picking the material that is already open, in any letter case, does nothing.
    if (m_pMtrlInfo->IsMtrlLoaded() &&
        aNewMtrlDirBaseName.compare(m_pMtrlInfo->GetMtrlFileBase(), Qt::CaseInsensitive) == 0)
        return;
    if (m_pCurMode->mIntf->CloseMtrl() == NmLrnMode::kLrnModeFrame_Stayed) {
        // The frame kept the material, so the explorer's mark goes back to the material still
        // open.
        mMnplMtrlFrame->SetCurMtrl(m_pMtrlInfo->GetMtrlFileBase());
        return;
    }
    SaveCloseMtrl();
    if (Open_LoadMtrl(aNewMtrlDirBaseName) != 0)
        ShowStatus(TrMain("This material does not exist or corrupt.\nPlease open another meterial!"));
    // Called even after a failed load, so the mode sees that no material is loaded.
    m_pCurMode->mIntf->OpenMtrl();
}

void TFormMain::mBttnLrnMode_Click(int aMode)
{
    // A value above 3 becomes 0. A mode that matches no entry selects the first entry.
    if (aMode > 3)
        aMode = 0;
    if (m_pCurMode == nullptr)
        return;
    if (aMode == m_pCurMode->mMode) {
        // The button group may have released the button on this click; pressing it again keeps the
        // current mode marked.
        m_pCurMode->mBttn->setDown(true);
        return;
    }
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_Main, 0, "Change from %d to %d\n", m_pCurMode->mMode, aMode);
    SLrnModeEntry* target = &m_pLrnModes[0];
    for (int i = 0; i < m_LrnModeCount; ++i) {
        if (m_pLrnModes[i].mMode == aMode)
            target = &m_pLrnModes[i];
    }
    // Reached before the hidden frames were built.
    BuildModeFrame(*target);
    // The modify frame takes its start time from the outgoing mode. The time is read before
    // DeActivate runs.
    if (target->mMode == kLrnMode_Modify)
        QMetaObject::invokeMethod(target->mFrame, "SetStartTimeMs", Qt::DirectConnection,
                                  Q_ARG(int, m_pCurMode->mIntf->GetCurTimeMs()));

    // On a refusal the old mode stays current and its button is pressed again. The target frame
    // may already have been built, which is harmless.
    if (m_pCurMode->mIntf->DeActivate() == NmLrnMode::kLrnModeFrame_Stayed) {
        m_pCurMode->mBttn->setDown(true);
        return;
    }
    m_pCurMode->mFrame->hide();
    m_pCurMode->mBttn->setDown(false);
    target->mFrame->show();
    target->mIntf->Activate();
    target->mBttn->setDown(true);
    m_pCurMode = target;
}

void TFormMain::mBttnMultiUsr_Click() {}

void TFormMain::mBttnMtrlOpen_Click() { SetExplorerShown(mMnplMtrlFrame->isHidden()); }

// Playback is stopped before the modal library dialog opens. The dialog's replace and wizard-end
// signals close and reopen the open material around files being rewritten. The dialog is deleted
// once exec returns.
void TFormMain::mBttnLibMgr_clicked()
{
    if (m_pCurMode != nullptr)
        m_pCurMode->mIntf->CtrlStop();
    auto* dialog = new NmMtrlMgr::TMtrlMgrDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                           Qt::WindowMaximizeButtonHint);
    dialog->resize(800, 500);
    dialog->SetMtrlMgr(m_pMtrlMgr);
    connect(dialog, &NmMtrlMgr::TMtrlMgrDialog::sigReplacingMtrl, this, &TFormMain::CloseReplacedMtrl);
    connect(dialog, &NmMtrlMgr::TMtrlMgrDialog::sigWizardEnded, this, &TFormMain::ReopenReplacedMtrl);
    if (dialog->exec() == NmMtrlMgr::kMtrlMgrDlg_LibChanged) {
        mMnplMtrlFrame->Reload();
        // The start's word that the library is empty is stale once a material was made.
        if (!m_EmptyLibStatus.isEmpty() && mStatusBar->currentMessage() == m_EmptyLibStatus) {
            IMtrlMgrItem* first = nullptr;
            int count = 0;
            for (int i = 0; i < m_pMtrlMgr->GetLibCount(); ++i)
                count += GetTotalMtrlCount(m_pMtrlMgr->GetLib(i), first);
            if (count > 0) {
                mStatusBar->clearMessage();
                m_EmptyLibStatus.clear();
            }
        }
    }
    delete dialog;
}

void TFormMain::mBttnHome_Click() { OpenWebLink(QString::fromLatin1(TAbout::kHomePage), this); }

void TFormMain::mBttnHelp_Click()
{
    // The help is a page of the program folder, never a name from outside.
    const QString path = FIntroTips::QuickHelpPath();
    // openUrl is tried only for an existing file. The check is repeated after a failure to choose
    // which message to show: the link box when the file exists, the plain box when it does not.
    if (!QFileInfo::exists(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_Main, 0, "cannot open %s\n", QFile::encodeName(path).constData());
        if (QFileInfo::exists(path))
            ShowLinkNotOpened(path, this);
        else
            QMessageBox::information(
                this, QCoreApplication::translate("FIntroTips", "Quick Help"),
                QCoreApplication::translate("FIntroTips", "Cannot open the help page %1.").arg(path));
    }
}

void TFormMain::mBttnAbout_Click()
{
    auto* about = new TAbout(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    about->exec();
    delete about;
}

void TFormMain::mTimerShowIntro_timeout()
{
    // One box after the other: the tips would otherwise cover the box that says why the window
    // is empty, or a box of the material that opens at start.
    if (m_bStartDue) {
        mTimerShowIntro->start();
        return;
    }
    if (m_pEmptyLibBox != nullptr && m_pEmptyLibBox->isVisible()) {
        // The timer restarts when the box closes. UniqueConnection keeps repeated timeouts from
        // stacking connections.
        connect(m_pEmptyLibBox, &QDialog::finished, mTimerShowIntro, qOverload<>(&QTimer::start), Qt::UniqueConnection);
        return;
    }
    auto* tips = new FIntroTips(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    tips->exec();
    if (tips->IsNeverShow())
        m_pSettingGlbl->SetShowTips(false);
    delete tips;
}

void TFormMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The tips start once per window lifetime, even if the window is shown again.
    if (m_pSettingGlbl->GetShowTips() && !m_TipsStarted) {
        m_TipsStarted = true;
        mTimerShowIntro->start();
    }
}

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    // The current mode frame sees keys first; only keys it leaves are checked against the main
    // hotkeys.
    if (m_pCurMode != nullptr && m_pCurMode->mIntf->KeyPress(event))
        return;
    // Only Ctrl alone qualifies: Ctrl+Shift+N does not match, while Ctrl+N is looked up as
    // Qt::Key_N combined with the Control modifier.
    if (event->modifiers() != Qt::ControlModifier)
        return;
    const int key = event->key() | int(event->modifiers());
    if (g_HotKeyTable.IsKey(kHotKey_NewMtrl, key))
        mBttnLibMgr_clicked();
    else if (g_HotKeyTable.IsKey(kHotKey_MtrlExplorer, key))
        mBttnMtrlOpen_Click();
    else if (g_HotKeyTable.IsKey(kHotKey_ExtnMode, key))
        mBttnLrnMode_Click(kLrnMode_Extn);
    else if (g_HotKeyTable.IsKey(kHotKey_LstnMode, key))
        mBttnLrnMode_Click(kLrnMode_Listen);
    else if (g_HotKeyTable.IsKey(kHotKey_ModifyMode, key))
        mBttnLrnMode_Click(kLrnMode_Modify);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    const QMessageBox::StandardButton answer =
        QMessageBox::information(this, TrBase("Info"), TrBase("Do you really want to exit Parlavista?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::No) {
        event->ignore();
        return;
    }
    // Only the modify mode is asked to close its material here; a frame that stays cancels the
    // exit.
    if (m_pCurMode != nullptr && m_pCurMode->mMode == kLrnMode_Modify &&
        m_pCurMode->mIntf->CloseMtrl() == NmLrnMode::kLrnModeFrame_Stayed) {
        event->ignore();
        return;
    }
    CloseUsr();
    event->accept();
}

// The last material and mode are recorded only while a material is loaded, and before
// SaveCloseMtrl closes it, since recording needs its name. The user records and settings are
// written next, and the material is saved and closed last, after the mode is deactivated.
void TFormMain::CloseUsr()
{
    DBG_LOG(NmDbg::kDbgLvl_Progress, NmDbg::kDbgCat_Main, 0, "Exit, and save learning env!\n");
    if (m_pCurMode != nullptr)
        m_pCurMode->mIntf->CtrlStop();
    if (m_pMtrlInfo->IsMtrlLoaded()) {
        m_pUsrInfoHist->SetLastMtrl(m_pMtrlInfo->GetMtrlFileBase());
        m_pUsrInfoHist->SetLastMode(CurMode());
    }
    // A failed save is shown: the user would otherwise lose the environment without a word.
    // A refused file that could not be kept is left alone, as the start said.
    if (m_pUsrInfo->Save() != 0 && !m_pUsrInfo->IsFileRefused())
        ShowFileErrMsgBox(kMtrlErr_Write, GetUsrInfoPath(), this);
    if (m_pSetting->UpdateToSettingFile() != 0)
        ShowFileErrMsgBox(kMtrlErr_Write, GetSettingPath(m_pUsrInfoGnrl->GetSettingExt()), this);
    if (m_pCurMode != nullptr) {
        m_pCurMode->mIntf->DeActivate();
        m_pCurMode->mFrame->hide();
    }
    SaveCloseMtrl();
}

} // namespace UIMain
