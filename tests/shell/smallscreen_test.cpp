// The whole program on a 1280x720 screen at a scale factor of 2, a logical screen of 640x360: the
// main window fits the screen, and every control of the learning modes and of the modification
// mode's pages is shown there or can be scrolled into view, while the keys still reach the mode.
// A test binary of its own, since the screen is fixed when the application starts.
#include "foundation/setting/Setting.h"
#include "modify/frame/ModeModiContainer.h"
#include "modify/timeedit/ModiGroupDilgTime.h"
#include "modify/waveedit/DrawAudioModiBase.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/LrnMode.h"
#include "mtrlinfo/facade/IMtrlInfo.h"
#include "mtrlinfo/facade/IMtrlInfoFixed.h"
#include "mtrlmake/dvd/DVDWizard.h"
#include "mtrlmake/txtwizard/Group2SubsWizard.h"
#include "mtrlmake/txtwizard/Single2SubsWizard.h"
#include "mtrlmake/update/WizardUpdate.h"
#include "mtrlmake/vobsub/VobSubWizard.h"
#include "shell/dialogs/IntroTips.h"
#include "mtrlmgr/ListAllWidget.h"
#include "shell/main/AppServices.h"
#include "shell/main/FormMain.h"
#include "study/lrnmode/LrnModeBase.h"
#include "study/lrnmode/LrnModeListen.h"
#include "study/playframe/PlayMtrlBase.h"
#include "study/playframe/PlayMtrlListen.h"
#include "study/thumbnail/ThumbnailLrnBase.h"
#include "support/AudioFixtures.h"
#include "support/BenchMaterial.h"
#include "support/MsgBoxWatcher.h"
#include "support/ProgramFolderCopy.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWizard>

#include <functional>
#include <memory>
#include <vector>

// Readable failures for sizes.
inline void PrintTo(const QSize& aSize, std::ostream* aOut) { *aOut << aSize.width() << 'x' << aSize.height(); }

using UIMain::TFormMain;

namespace {

const QSize kLogicalScreen(640, 360);

// A control a learner clicks or drags; the scroll bars of scroll areas are how the others are
// reached, not what is to be reached.
bool IsControl(QWidget* aWidget)
{
    if (qobject_cast<QScrollBar*>(aWidget) && aWidget->parentWidget() &&
        qobject_cast<QAbstractScrollArea*>(aWidget->parentWidget()->parentWidget()))
        return false;
    return qobject_cast<QAbstractButton*>(aWidget) || qobject_cast<QComboBox*>(aWidget) ||
           qobject_cast<QAbstractSpinBox*>(aWidget) || qobject_cast<QAbstractSlider*>(aWidget) ||
           qobject_cast<QLineEdit*>(aWidget);
}

// A control whose frame, arrows and digits are drawn to the size its style asks for; the editor
// inside a spin box or combo box is its owner's to place.
bool IsField(QWidget* aWidget)
{
    if (qobject_cast<QAbstractSpinBox*>(aWidget) || qobject_cast<QComboBox*>(aWidget))
        return true;
    QWidget* owner = aWidget->parentWidget();
    return qobject_cast<QLineEdit*>(aWidget) && !qobject_cast<QAbstractSpinBox*>(owner) &&
           !qobject_cast<QComboBox*>(owner);
}

// Scrolls every scroll area around aControl to it, innermost first, as a learner would; then
// the part of aControl the screen shows, in global coordinates.
QRect ShownPart(QWidget* aControl)
{
    for (QWidget* w = aControl->parentWidget(); w != nullptr; w = w->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(w);
        if (!scroll || !scroll->widget())
            continue;
        // The whole control, not ensureWidgetVisible's text cursor of a field or a view.
        const QRect rect(aControl->mapTo(scroll->widget(), QPoint(0, 0)), aControl->size());
        scroll->ensureVisible(rect.left() + rect.width(), rect.top() + rect.height(), 0, 0);
        scroll->ensureVisible(rect.left(), rect.top(), 0, 0);
    }
    QApplication::processEvents();
    const QRect inWindow = aControl->visibleRegion().boundingRect();
    return QRect(aControl->mapToGlobal(inWindow.topLeft()), inWindow.size()) & aControl->screen()->availableGeometry();
}

// What of aControl must be shown at once: all of it; of a long control (a scroll bar, the strip)
// as much as the scroll areas around it can show, the rest being reached by scrolling.
QSize MustShow(QWidget* aControl, bool aLong)
{
    QSize size = aControl->size();
    for (QWidget* w = aControl->parentWidget(); aLong && w != nullptr; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(w))
            size = size.boundedTo(scroll->viewport()->size());
    }
    return size;
}

// Records the keys that reach the main window.
class CKeyLog : public QObject {
public:
    bool eventFilter(QObject*, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::KeyPress)
            if (const int key = static_cast<QKeyEvent*>(aEvent)->key(); key != Qt::Key_Control)
                m_Keys.push_back(key);
        return false;
    }
    std::vector<int> m_Keys;
};

class SmallScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The offscreen platform's one screen, 1280x720 device pixels, and the user's scale factor.
        static QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("screen.json"));
        ParlaTest::WriteAll(file, R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280, "height": 720}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file));
        qputenv("QT_SCALE_FACTOR", "2");
        ParlaTest::EnsureGuiApp();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_Temp.isValid());
        m_Dir = m_Temp.path() + QStringLiteral("/program/");
        ASSERT_TRUE(ParlaTest::CopyProgramFolder(m_Dir));
        // Two materials with their audio: the first is opened, the explorer shown.
        ParlaTest::SMf2Fixture mtrl = ParlaTest::TypicalTextMaterial(12, 3);
        const QString audio = m_Temp.filePath(QStringLiteral("night.ogg"));
        ASSERT_TRUE(ParlaTest::MakeWithSox(
            audio, {"-n", "-r", "44100", "-c", "2", "OUT", "synth", "37", "sine", "220", "vol", "0.1"}));
        for (const char* name : {"a/night", "b/day"}) {
            const QString base = m_Dir + QStringLiteral("materials/") + QLatin1String(name);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(base).path()));
            ASSERT_TRUE(ParlaTest::WriteAll(base + QStringLiteral(".mf2"), ParlaTest::Mf2FileBytes(mtrl)));
            ASSERT_TRUE(QFile::copy(audio, base + QStringLiteral(".ogg")));
        }
        m_Boxes = ParlaTest::WatchMsgBoxes([this]() {
            UIMain::StartServices(*qApp, m_Dir, m_SysTr, m_AppTr);
            m_Form = std::make_unique<TFormMain>();
            m_Form->Setting()->GetGlbl()->SetShowTips(false);
            // As the program shows it.
            m_Form->showMaximized();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_Form.get()));
            // The material opens once the window has been painted.
            EXPECT_TRUE(QTest::qWaitFor([this] { return m_Form->MtrlInfo()->IsMtrlLoaded(); }, 5000));
            QTest::qWait(50);
        });
    }

    void TearDown() override
    {
        if (!m_Form)
            return;
        ParlaTest::WatchMsgBoxes([this]() {
            m_Form->close();
            m_Form.reset();
        });
        UIMain::StopServices();
    }

    QWidget* Frame() const
    {
        const int mode = m_Form->CurMode();
        return m_Form->ModeEntry(mode == kLrnMode_Extn ? 0 : mode == kLrnMode_Listen ? 1 : 2)->mFrame;
    }

    // aPage: the modification mode's tab.
    void EnterMode(int aMode, bool aExplorer, int aPage = 0)
    {
        m_Form->mBttnLrnMode_Click(aMode);
        if (auto* modi = qobject_cast<NmLrnMode::TModeModiContainer*>(Frame()))
            modi->TabBar()->setCurrentIndex(aPage);
        if (m_Form->Explorer()->isVisible() != aExplorer)
            m_Form->mBttnMtrlOpen_Click();
        QTest::qWait(300);
    }

    // Every control of the current mode is shown or can be scrolled into view; the strip, the
    // waveform and the script show all that the scroll areas around them can, at a width a click
    // can aim in.
    void ExpectEveryControlReachable()
    {
        auto* modi = qobject_cast<NmLrnMode::TModeModiContainer*>(Frame());
        int controls = 0;
        for (QWidget* w : m_Form->findChildren<QWidget*>()) {
            if (!IsControl(w) || !w->isVisibleTo(m_Form.get()))
                continue;
            ++controls;
            const auto* button = qobject_cast<QAbstractButton*>(w);
            const QString name = button ? button->text() : QString::fromLatin1(w->metaObject()->className());
            EXPECT_EQ(ShownPart(w).size(), MustShow(w, qobject_cast<QScrollBar*>(w) != nullptr))
                << name.toStdString() << " is cut or out of reach";
            // A field squeezed below its style's minimum shows half its arrows or digits.
            if (IsField(w)) {
                const QSize need = w->minimumSizeHint().boundedTo(w->maximumSize());
                EXPECT_EQ(w->size().expandedTo(need), w->size()) << name.toStdString() << " is squeezed";
            }
        }
        EXPECT_GT(controls, 20);
        std::vector<QWidget*> panes;
        for (auto* strip : Frame()->findChildren<NmPlay::NmThumbnail::WThumbnailLrnBase*>())
            panes.push_back(strip);
        for (auto* wave : Frame()->findChildren<NmDisplayAudio::FDrawAudioModiBase*>())
            panes.push_back(wave);
        for (auto* script : Frame()->findChildren<QGraphicsView*>()) {
            if (modi)
                panes.push_back(script);
        }
        int shownPanes = 0;
        for (QWidget* pane : panes) {
            if (!pane->isVisibleTo(m_Form.get()))
                continue;
            ++shownPanes;
            SCOPED_TRACE(pane->metaObject()->className());
            EXPECT_EQ(ShownPart(pane).size(), MustShow(pane, true));
            EXPECT_GE(ShownPart(pane).width(), 200);
        }
        EXPECT_GE(shownPanes, modi ? 2 : 1);
    }

    QTemporaryDir m_Temp;
    QString m_Dir;
    QTranslator m_SysTr;
    QTranslator m_AppTr;
    std::unique_ptr<TFormMain> m_Form;
    QList<ParlaTest::SeenMsgBox> m_Boxes;
};

TEST_F(SmallScreen, EveryControlIsShownOrScrolledIntoView)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->availableGeometry(), QRect(QPoint(0, 0), kLogicalScreen));
    ASSERT_EQ(screen->devicePixelRatio(), 2.0);
    EXPECT_TRUE(m_Boxes.isEmpty());
    ASSERT_TRUE(m_Form->MtrlInfo()->IsMtrlLoaded());

    struct SCase {
        int mMode;
        bool mExplorer;
        int mPage;
    } const cases[] = {
        {kLrnMode_Listen, true, 0}, {kLrnMode_Listen, false, 0}, {kLrnMode_Extn, true, 0},
        {kLrnMode_Extn, false, 0},  {kLrnMode_Modify, true, 0},  {kLrnMode_Modify, false, 0},
        {kLrnMode_Modify, true, 1}, {kLrnMode_Modify, false, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mMode << ", page " << c.mPage
                                        << (c.mExplorer ? ", explorer" : ""));
        EnterMode(c.mMode, c.mExplorer, c.mPage);
        ASSERT_EQ(m_Form->CurMode(), c.mMode);
        auto* modi = qobject_cast<NmLrnMode::TModeModiContainer*>(Frame());
        auto* mode = qobject_cast<NmLrnMode::TLrnModeBase*>(Frame());
        ASSERT_TRUE(mode != nullptr || modi != nullptr);
        if (mode) {
            EXPECT_TRUE(mode->GetToolPanel()->isEnabled()) << "the material's audio is open";
        }

        // The maximized window has the screen, and needs no more.
        EXPECT_TRUE(screen->availableGeometry().contains(m_Form->frameGeometry())) << "the window outgrew the screen";
        EXPECT_GE(m_Form->width(), kLogicalScreen.width() - 8);
        EXPECT_GE(m_Form->height(), kLogicalScreen.height() - 8);
        EXPECT_LE(m_Form->minimumSizeHint().width(), m_Form->width());
        EXPECT_LE(m_Form->minimumSizeHint().height(), m_Form->height());

        if (!modi)
            ExpectEveryControlReachable();
    }
}

// The small screen gives the pages their minimum size or little more: there the time fields of
// the batch shift and of the paragraph list keep the size of a spin box, the script view shows
// whole once scrolled to, and the tabs above the scrolling page and the labels keep their names.
TEST_F(SmallScreen, EveryModificationControlIsShownOrScrolledIntoView)
{
    for (const int page : {0, 1}) {
        for (const bool explorer : {true, false}) {
            SCOPED_TRACE(testing::Message() << "page " << page << (explorer ? ", explorer" : ""));
            EnterMode(kLrnMode_Modify, explorer, page);
            auto* modi = qobject_cast<NmLrnMode::TModeModiContainer*>(Frame());
            ASSERT_NE(modi, nullptr);
            ASSERT_EQ(modi->CurPageEntry().mTabIndx, page);
            QTabBar* tabs = modi->TabBar();
            for (int i = 0; i < tabs->count(); ++i)
                EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << "tab " << i << " is cut";
            ExpectEveryControlReachable();
            // The batch shift names the range's first dialogue: a longer number than at the start.
            for (auto* shift : modi->findChildren<NmPlayMtrlModi::NmDilg::FModiGroupDilgTime*>())
                shift->SetRangeFrom(m_Form->MtrlInfo()->GetMtrlInfoFixed()->getDilgCount() - 1);
            QApplication::processEvents();
            for (QLabel* label : modi->CurPageEntry().mPage->findChildren<QLabel*>()) {
                if (label->isVisibleTo(m_Form.get()) && !label->wordWrap()) {
                    EXPECT_GE(label->width(), label->minimumSizeHint().width())
                        << label->text().toStdString() << " is cut";
                }
            }
        }
    }
}

// Where the content scrolls, the play frame (focused by a click on its buttons or its strip) is
// inside the scroll area: the playback keys still reach the mode instead of scrolling it.
TEST_F(SmallScreen, ThePlaybackKeysPassTheScrollingContent)
{
    const Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                            Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,  Qt::Key_Space};
    CKeyLog log;
    m_Form->installEventFilter(&log);
    for (const int mode : {kLrnMode_Listen, kLrnMode_Extn}) {
        SCOPED_TRACE(mode);
        EnterMode(mode, false);
        auto* content = Frame()->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(content, nullptr);
        ASSERT_GT(content->verticalScrollBar()->maximum(), 0) << "the content scrolls";
        content->verticalScrollBar()->setValue(content->verticalScrollBar()->maximum() / 2);
        const int scrolledTo = content->verticalScrollBar()->value();
        auto* play = Frame()->findChild<NmPlayMtrl::FPlayMtrlBase*>();
        play->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), play);
        ASSERT_TRUE(content->isAncestorOf(play));

        NmMtrlInfo::IMtrlInfoHist* hist = m_Form->MtrlInfo()->GetMtrlInfoHist();
        auto* listen = qobject_cast<NmLrnMode::TLrnModeListen*>(Frame());
        const int dilg = listen ? listen->GetPlayMtrl()->GetCurPos() : -1;
        const int mark = listen ? hist->getDilgMark(kDilgMark_Ls, dilg) : 0;
        for (const Qt::Key key : keys) {
            log.m_Keys.clear();
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(log.m_Keys, std::vector<int>{key}) << QKeySequence(key).toString().toStdString();
            EXPECT_EQ(content->verticalScrollBar()->value(), scrolledTo);
            EXPECT_EQ(content->horizontalScrollBar()->value(), 0);
            if (listen && key == Qt::Key_Up) {
                EXPECT_EQ(hist->getDilgMark(kDilgMark_Ls, dilg), mark + 1) << "the mode took the key";
            }
        }
        m_Form->ModeEntry(0)->mIntf->CtrlStop();
        m_Form->ModeEntry(1)->mIntf->CtrlStop();
    }
}

// The same for the modification pages: the keys of the waveform editor (arrows, page keys, the
// play keys) and the undo keys reach the page, and the content stays where it was scrolled to.
TEST_F(SmallScreen, TheModificationKeysPassTheScrollingContent)
{
    const QKeyCombination keys[] = {Qt::Key_Up,     Qt::Key_Down,         Qt::Key_Left,        Qt::Key_Right,
                                    Qt::Key_PageUp, Qt::Key_PageDown,     Qt::Key_Home,        Qt::Key_End,
                                    Qt::Key_Space,  Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y};
    CKeyLog log;
    m_Form->installEventFilter(&log);
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        EnterMode(kLrnMode_Modify, false, page);
        auto* modi = qobject_cast<NmLrnMode::TModeModiContainer*>(Frame());
        ASSERT_NE(modi, nullptr);
        ASSERT_EQ(modi->CurPageEntry().mTabIndx, page);
        auto* content = modi->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(content, nullptr);
        ASSERT_GT(content->verticalScrollBar()->maximum(), 0) << "the content scrolls";
        content->verticalScrollBar()->setValue(content->verticalScrollBar()->maximum() / 2);
        const int scrolledTo = content->verticalScrollBar()->value();
        auto* wave = modi->CurPageEntry().mPage->findChild<NmDisplayAudio::FDrawAudioModiBase*>();
        ASSERT_NE(wave, nullptr);
        wave->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), wave);
        ASSERT_TRUE(content->isAncestorOf(wave));

        for (const QKeyCombination key : keys) {
            log.m_Keys.clear();
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
            EXPECT_EQ(log.m_Keys, std::vector<int>{key.key()}) << QKeySequence(key).toString().toStdString();
            EXPECT_EQ(content->verticalScrollBar()->value(), scrolledTo);
            EXPECT_EQ(content->horizontalScrollBar()->value(), 0);
        }
        modi->CtrlStop();
    }
}

// A dialog sized for a large screen fits the small one, with every button a learner clicks on it.
void ExpectOnScreen(QWidget* aDialog)
{
    const QRect screen = aDialog->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(aDialog->frameGeometry()))
        << "the dialog is " << aDialog->frameGeometry().width() << "x" << aDialog->frameGeometry().height();
    for (QAbstractButton* button : aDialog->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(aDialog))
            continue;
        const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(screen.contains(shown)) << button->text().toStdString() << " is off the screen";
    }
}

// Runs aOpen, which opens a modal dialog of the type D over aOver; checks that dialog, then closes it.
template <class D>
void ExpectModalOnScreen(QWidget* aOver, const std::function<void()>& aOpen)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog == aOver)
            return;
        seen = true;
        ExpectOnScreen(dialog);
        dialog->reject();
    });
    poll.start(20);
    aOpen();
    poll.stop();
    EXPECT_TRUE(seen);
}

TEST_F(SmallScreen, DialogsFitTheScreenWithTheirButtons)
{
    {
        SCOPED_TRACE("library, as the New button opens it");
        ExpectModalOnScreen<QDialog>(nullptr, [this] { m_Form->mBttnLibMgr_clicked(); });
    }

    const std::pair<const char*, std::function<QDialog*(QWidget*)>> dialogs[] = {
        {"tips", [](QWidget* p) { return new UIMain::FIntroTips(p); }},
        {"text single", [](QWidget* p) { return new NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard(p); }},
        {"text group", [](QWidget* p) { return new NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard(p); }},
        {"VobSub", [](QWidget* p) { return new NmMtrlMake::NmVobSub::TVobSubWizard(p); }},
        {"DVD", [](QWidget* p) { return new NmMtrlMake::NmDVD::TDVDWizard(p); }},
        {"update", [](QWidget* p) { return new NmMtrlMake::NmUpdate::TWizardUpdate(p); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog(make(m_Form.get()));
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        ExpectOnScreen(dialog.get());
        // The intro page's tall picture shows whole, not cut by the wizard's bound to the screen.
        if (qobject_cast<QWizard*>(dialog.get())) {
            QTest::qWait(50);
            int pictures = 0;
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                const QSize picture = label->pixmap().deviceIndependentSize().toSize();
                if (!label->isVisible() || picture.height() < 100)
                    continue;
                ++pictures;
                EXPECT_GE(label->height(), picture.height());
                EXPECT_EQ(ShownPart(label).size(), label->size());
            }
            EXPECT_EQ(pictures, 1);
        }
        dialog->hide();
    }
}

// The file dialogs of the wizards' Browse and Add buttons, over the wizard.
TEST_F(SmallScreen, TheFileDialogsFitTheScreen)
{
    const struct {
        std::function<QWizard*(QWidget*)> mMake;
        const char* mButton;
    } cases[] = {
        {[](QWidget* p) { return new NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard(p); }, "Browse"},
        {[](QWidget* p) { return new NmMtrlMake::NmUpdate::TWizardUpdate(p); }, "Add Material"},
        {[](QWidget* p) { return new NmMtrlMake::NmUpdate::TWizardUpdate(p); }, "Add Dir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mButton);
        std::unique_ptr<QWizard> wizard(c.mMake(m_Form.get()));
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        wizard->next();
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : wizard->currentPage()->findChildren<QAbstractButton*>()) {
            if (b->text().contains(QLatin1String(c.mButton)))
                button = b;
        }
        ASSERT_NE(button, nullptr);
        ExpectModalOnScreen<QFileDialog>(wizard.get(), [button] { button->click(); });
        wizard->hide();
    }
}

// On the wizard that fits the screen, every page shows its texts and controls whole, or scrolls
// them into view: none is squeezed over its neighbours.
TEST_F(SmallScreen, WizardPagesAreNotSqueezed)
{
    const std::pair<const char*, std::function<QWizard*(QWidget*)>> wizards[] = {
        {"text single", [](QWidget* p) { return new NmMtrlMake::NmSingle2Subs::TSingle2SubsWizard(p); }},
        {"text group", [](QWidget* p) { return new NmMtrlMake::NmGroup2Subs::TGroup2SubsWizard(p); }},
        {"VobSub", [](QWidget* p) { return new NmMtrlMake::NmVobSub::TVobSubWizard(p); }},
        {"update", [](QWidget* p) { return new NmMtrlMake::NmUpdate::TWizardUpdate(p); }},
    };
    for (const auto& [name, make] : wizards) {
        std::unique_ptr<QWizard> wizard(make(m_Form.get()));
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        for (const int id : wizard->pageIds()) {
            SCOPED_TRACE(testing::Message() << name << ", page " << id);
            (void)ParlaTest::WatchMsgBoxes([&] {
                wizard->setStartId(id);
                wizard->restart();
                QTest::qWait(20);
            });
            ASSERT_EQ(wizard->currentId(), id);
            for (QWidget* w : wizard->currentPage()->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(wizard.get()) || !(IsControl(w) || qobject_cast<QLabel*>(w)))
                    continue;
                const int needs =
                    w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
                EXPECT_GE(w->height(), needs) << w->metaObject()->className() << " is squeezed";
                EXPECT_EQ(ShownPart(w).size(), MustShow(w, qobject_cast<QScrollBar*>(w) != nullptr))
                    << w->metaObject()->className() << " is cut or out of reach";
            }
        }
        wizard->hide();
    }
}

} // namespace
