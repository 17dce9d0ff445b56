// The library dialog with its material list, the start-up tips and the about dialog, offscreen.
#include "shell/dialogs/About.h"
#include "shell/dialogs/IntroTips.h"
#include "shell/dialogs/ListMtrlListModel.h"
#include "shell/dialogs/ListMtrlWidget.h"
#include "shell/dialogs/MtrlMgrDialog.h"
#include "shell/dialogs/WebLink.h"
#include "mtrlmgr/ListLibTreeModel.h"
#include "mtrlmgr/ListLibWidget.h"
#include "mtrlmgr/MtrlMgr.h"

#include "foundation/app/AppDirs.h"
#include "foundation/dll/VobSubLoaderDllWrapper.h"
#include "support/LibraryTreeWriter.h"
#include "support/MsgBoxWatcher.h"
#include "support/TaggingTranslator.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

using NmMtrlMgr::CMtrlMgr;
using NmMtrlMgr::TMtrlMgrDialog;
using NmMtrlMgr::UiListMtrl::TListMtrlListModel;
using NmMtrlMgr::UiListMtrl::TListMtrlWidget;
using UIMain::FIntroTips;
using UIMain::TAbout;

// Records the links handed to the desktop instead of starting a browser.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Each link handed to the desktop, in the order received.
    QList<QUrl> m_Urls;

public slots:
    // Has to be a slot, because QDesktopServices calls it by the name "Open" given in SetUp.
    void Open(const QUrl& aUrl) { m_Urls.append(aUrl); }
};

namespace {

// Allowed and refused schemes alike, plus an upper-case HTTP. Any link the code passes to the
// desktop lands in the recorder and no program is started.
const QStringList kSchemes = {"http", "https", "mailto", "file", "ftp", "javascript", "smb", "HTTP"};

// Every row of a list model as "name|created|modified".
QStringList Rows(const QAbstractItemModel& aModel)
{
    // A missing value gives empty text, so a material with no times reads as "a.b||".
    QStringList rows;
    for (int row = 0; row < aModel.rowCount(); ++row)
        rows << aModel.index(row, 0).data().toString() + QLatin1Char('|') + aModel.index(row, 1).data().toString() +
                    QLatin1Char('|') + aModel.index(row, 2).data().toString();
    return rows;
}

class Dialogs : public ::testing::Test {
protected:
    // One GUI application serves the whole suite.
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_Tmp.isValid());
        // Pictures and the help page are looked up under the application folder, which here is the
        // temporary folder with a trailing slash. TearDown clears it again.
        g_AppDir = m_Tmp.path() + QLatin1Char('/');
        m_Lib = m_Tmp.path() + QStringLiteral("/materials");
        // Only files with this extension are treated as materials by the manager.
        m_Mgr.SetMtrlExt(QStringLiteral("mf2"));
        for (const QString& scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, &m_Urls, "Open");
    }
    void TearDown() override
    {
        // Unregistered so that no later test sends links to this fixture's recorder after it is
        // destroyed.
        for (const QString& scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
        g_AppDir.clear();
    }

    void Load(const QStringList& aEntries)
    {
        // Writes the entries on disk and adds the folder as a library. A return of 0 from AddLib
        // is what the tests count as success.
        ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Lib, aEntries));
        ASSERT_EQ(m_Mgr.AddLib(m_Lib), 0);
    }
    QString InLib(const QString& aRel) const { return m_Lib + QLatin1Char('/') + aRel; }

    static void SetModified(const QString& aPath, const QDateTime& aTime)
    {
        QFile file(aPath);
        // The file is opened first because setFileTime works on an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(aTime, QFileDevice::FileModificationTime));
    }
    // The created-time text the list should show for a file: empty where the file system keeps
    // no birth time.
    static QString CreatedText(const QString& aPath)
    {
        const QDateTime birth = QFileInfo(aPath).birthTime();
        // Birth time is not kept by every file system. An invalid time yields empty text, matching
        // what the list is expected to show.
        return birth.isValid() ? birth.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
    }

    void WritePicture(const char* aName)
    {
        // An 8×8 green picture is written into the images folder of the application folder.
        ASSERT_TRUE(QDir().mkpath(g_AppDir + QStringLiteral("images")));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(g_AppDir + QStringLiteral("images/") + QLatin1String(aName)));
    }

    // Clicks a folder of the dialog's chooser as the user would.
    static void ClickFolder(TMtrlMgrDialog& aDialog, const QString& aPath)
    {
        QTreeView* view = aDialog.LibList()->View();
        const QModelIndex index = aDialog.LibList()->Model()->IndexOfPath(aPath);
        ASSERT_TRUE(index.isValid()) << aPath.toStdString();
        // Scrolled into view first so that the centre of visualRect lies inside the viewport when
        // clicked.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    QTemporaryDir m_Tmp;
    QString m_Lib;
    CMtrlMgr m_Mgr;
    UrlRecorder m_Urls;
};

TEST_F(Dialogs, MaterialListShowsFoldersThenMaterialsWithTheirTimes)
{
    // The library holds two folders, three materials, a plain text file and a name with an inner
    // dot, with Greek, Japanese, Cyrillic and Hebrew names.
    Load({"course/Ελληνικά/", "course/日本語/", "course/Русский фильм.mf2", "course/עברית.mf2", "course/notes.txt",
          "course/a.b.mf2"});
    // Three modification times. The base time is 2021-03-04 05:06:07. Adding 400 days gives
    // 2022-04-08 05:06:07, and subtracting one second gives 05:06:06.
    const QDateTime modified(QDate(2021, 3, 4), QTime(5, 6, 7));
    SetModified(InLib("course/Русский фильм.mf2"), modified);
    SetModified(InLib("course/עברית.mf2"), modified.addDays(400));
    SetModified(InLib("course/a.b.mf2"), modified.addSecs(-1));

    TListMtrlListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.SetLibItem(m_Mgr.FindItem(InLib("course"))), 0);

    // The manager's order: folders first, then materials; other files are no materials.
    const QStringList names = {"Ελληνικά", "日本語", "a.b", "Русский фильм", "עברית"};
    ASSERT_EQ(model.rowCount(), names.size());
    for (int row = 0; row < names.size(); ++row)
        EXPECT_EQ(model.index(row, 0).data().toString(), names[row]) << row;
    // Folder rows show no times.
    EXPECT_EQ(model.index(0, 1).data().toString(), QString());
    EXPECT_EQ(model.index(1, 2).data().toString(), QString());
    // Rows 2 to 4 are the materials a.b, Русский фильм and עברית, so their times are base −1 s,
    // base and base +400 days.
    EXPECT_EQ(model.index(2, 2).data().toString(), QStringLiteral("2021-03-04 05:06:06"));
    EXPECT_EQ(model.index(3, 2).data().toString(), QStringLiteral("2021-03-04 05:06:07"));
    EXPECT_EQ(model.index(4, 2).data().toString(), QStringLiteral("2022-04-08 05:06:07"));
    EXPECT_EQ(model.index(3, 1).data().toString(), CreatedText(InLib("course/Русский фильм.mf2")));
    EXPECT_EQ(model.index(4, 0).data(Qt::EditRole).toString(), QStringLiteral("עברית"));
    EXPECT_EQ(model.RowAt(0)->mItemType, NmMtrlMgr::kItemType_Dir);
    EXPECT_EQ(model.RowAt(2)->mItemType, NmMtrlMgr::kItemType_Mtrl);
    // The path kept for a material has no extension, and only the last dot was taken as the
    // extension.
    EXPECT_EQ(model.RowAt(2)->mPath, InLib("course/a.b"));

    // No pictures in the images folder: rows without icons.
    EXPECT_TRUE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.index(0, 1).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.index(0, 0).data(Qt::ToolTipRole).isValid());

    EXPECT_EQ(model.columnCount(), 3);
    // A flat list: no row has children.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_FALSE(model.index(names.size(), 0).isValid());
    EXPECT_FALSE(model.index(0, 3).isValid());
    EXPECT_FALSE(model.index(-1, 0).isValid());
    // Any valid cell can be selected and dragged but not edited.
    EXPECT_EQ(model.flags(model.index(1, 2)), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
    const QStringList headers = {"Name", "Time Created", "Time Last Modified"};
    for (int section = 0; section < 3; ++section)
        EXPECT_EQ(model.headerData(section, Qt::Horizontal).toString(), headers[section]);
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // A material whose file went away after the scan: no times, the row stays.
    ASSERT_TRUE(QFile::remove(InLib("course/a.b.mf2")));
    // The manager still lists the material, so the row stays with empty times.
    model.SetLibItem(m_Mgr.FindItem(InLib("course")));
    EXPECT_EQ(Rows(model)[2], QStringLiteral("a.b||"));

    // An empty folder empties the list.
    model.SetLibItem(m_Mgr.FindItem(InLib("course/日本語")));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(Dialogs, MaterialListFindsTheFileWhateverTheCaseOfItsExtension)
{
    // The scan takes the extension in any case; the file's times must be found all the same.
    Load({"Upper.MF2", "mixed.Mf2", "lower.mf2"});
    const QDateTime modified(QDate(2020, 1, 2), QTime(3, 4, 5));
    for (const char* name : {"Upper.MF2", "mixed.Mf2", "lower.mf2"})
        SetModified(InLib(QString::fromUtf8(name)), modified);
    TListMtrlListModel model;
    model.SetLibItem(m_Mgr.GetLib(0));
    // Upper, lower, mixed: the order of code-unit comparison, where 'U' comes before 'l' and 'm'.
    const QStringList expected = {"Upper|" + CreatedText(InLib("Upper.MF2")) + "|2020-01-02 03:04:05",
                                  "lower|" + CreatedText(InLib("lower.mf2")) + "|2020-01-02 03:04:05",
                                  "mixed|" + CreatedText(InLib("mixed.Mf2")) + "|2020-01-02 03:04:05"};
    // Joined into one string so a failure prints every row at once.
    EXPECT_EQ(Rows(model).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(Dialogs, MaterialListPicturesComeFromTheImagesFolder)
{
    // Row 0 is the folder and row 1 the material, each with its own picture.
    Load({"sub/", "film.mf2"});
    WritePicture("list_lib.png");
    WritePicture("list_book.png");
    TListMtrlListModel model;
    model.SetLibItem(m_Mgr.GetLib(0));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(Dialogs, MaterialWidgetKeepsItsRowsForUnknownFoldersAndAWideNameColumn)
{
    // Sixty Hebrew letters and a title, wide enough to need more than the name column's minimum
    // width.
    const QString longName = QString(60, QChar(0x05D0)) + QStringLiteral(" and a long title");
    Load({"short/x.mf2", "long/" + longName + ".mf2", "gone/"});
    TListMtrlWidget widget;
    // Without a manager, SetLibDir still returns 0 but shows no rows.
    EXPECT_EQ(widget.SetLibDir(InLib("short")), 0); // no manager yet: nothing shown
    EXPECT_EQ(widget.Model()->rowCount(), 0);
    widget.SetMtrlMgr(&m_Mgr);
    widget.resize(700, 300);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.View()->model(), widget.Model());
    EXPECT_EQ(widget.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(widget.View()->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(widget.SetLibDir(InLib("short")), 0);
    EXPECT_EQ(widget.Model()->rowCount(), 1);
    // 260 is the name column's minimum width.
    EXPECT_EQ(widget.View()->columnWidth(0), 260); // a short name: never narrower
    // The time columns are never narrower than chosen, nor than their title or their times.
    for (int column : {1, 2}) {
        // The minimums are 125 for the created column and 120 for the modified column.
        EXPECT_GE(widget.View()->columnWidth(column), column == 1 ? 125 : 120);
        EXPECT_GE(widget.View()->columnWidth(column), widget.View()->header()->sectionSizeHint(column)) << column;
        const QString time = widget.Model()->index(0, column).data().toString();
        EXPECT_GE(widget.View()->columnWidth(column), widget.View()->fontMetrics().horizontalAdvance(time)) << column;
    }
    widget.View()->setCurrentIndex(widget.Model()->index(0, 0));

    EXPECT_EQ(widget.SetLibDir(InLib("long")), 0);
    EXPECT_GT(widget.View()->columnWidth(0), 260); // fitted to the long name

    // A folder the manager does not know, given with either separator, or removed by a
    // rescan: the rows stay.
    EXPECT_EQ(widget.SetLibDir(InLib("nowhere")), 0);
    ASSERT_EQ(widget.Model()->rowCount(), 1);
    EXPECT_EQ(widget.Model()->index(0, 0).data().toString(), longName);
    QString typed = InLib("short");
    // The same folder written with backslashes must still be found.
    typed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    widget.SetLibDir(typed);
    EXPECT_EQ(widget.Model()->index(0, 0).data().toString(), QStringLiteral("x"));
    ASSERT_TRUE(QDir(InLib("short")).removeRecursively());
    // After the folder is removed and the manager rescans, SetLibDir on it keeps showing the old
    // row.
    ASSERT_EQ(m_Mgr.Refresh(), 0);
    widget.SetLibDir(InLib("short"));
    EXPECT_EQ(widget.Model()->index(0, 0).data().toString(), QStringLiteral("x"));
}

TEST_F(Dialogs, LibraryDialogLayoutTitleAndButtons)
{
    WritePicture("create_DVD.png");
    // The expected texts have the form "context|source". The translator is installed only while
    // the dialog is built, so only texts set during construction are checked.
    ParlaTest::TaggingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    TMtrlMgrDialog dialog;
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TMtrlMgrDialog|Learning Metarial Managing Dialog"));
    EXPECT_EQ(dialog.minimumSize(), QSize(600, 400));
    struct Bttn {
        QToolButton* bttn;
        const char* text;
    };
    const Bttn bttns[] = {{dialog.BttnDVD(), "TMtrlMgrDialog|DVD"},
                          {dialog.BttnVobSub(), "TMtrlMgrDialog|VobSub"},
                          {dialog.BttnSingleTxt(), "TMtrlMgrDialog|TextSingle"},
                          {dialog.BttnGroupTxt(), "TMtrlMgrDialog|TextGroup"},
                          {dialog.BttnUpdate(), "TMtrlMgrDialog|Update"}};
    // Each button must lie to the right of the one before it.
    int lastX = -1;
    dialog.resize(800, 500);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const Bttn& b : bttns) {
        EXPECT_EQ(b.bttn->text(), QString::fromUtf8(b.text));
        EXPECT_TRUE(b.bttn->autoRaise());
        EXPECT_EQ(b.bttn->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(b.bttn->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(b.bttn->iconSize(), QSize(36, 36));
        EXPECT_EQ(b.bttn->font().pointSize(), 12);
        EXPECT_GT(b.bttn->x(), lastX) << b.text; // left to right in this order
        lastX = b.bttn->x();
    }
    EXPECT_FALSE(dialog.BttnDVD()->icon().isNull());
    // Only create_DVD.png was written, so the VobSub button shows text only.
    EXPECT_TRUE(dialog.BttnVobSub()->icon().isNull()); // picture missing: text only
}

TEST_F(Dialogs, LibraryDialogShowsTheChosenFolderAndFollowsLibraryChanges)
{
    Load({"a/one.mf2", "b/two.mf2", "b/sub/"});
    TMtrlMgrDialog dialog;
    EXPECT_EQ(dialog.SetMtrlMgr(&m_Mgr), 0);
    dialog.resize(800, 500);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The chooser lists the one library, and the material list waits for a click.
    EXPECT_EQ(dialog.MtrlList()->Model()->rowCount(), 0); // nothing chosen yet
    EXPECT_EQ(dialog.LibList()->Model()->rowCount(), 1);

    ClickFolder(dialog, InLib("b"));
    EXPECT_EQ(Rows(*dialog.MtrlList()->Model()).size(), 2);
    EXPECT_EQ(dialog.MtrlList()->Model()->index(0, 0).data().toString(), QStringLiteral("sub"));
    EXPECT_EQ(dialog.MtrlList()->Model()->index(1, 0).data().toString(), QStringLiteral("two"));
    ClickFolder(dialog, InLib("a"));
    EXPECT_EQ(dialog.MtrlList()->Model()->index(0, 0).data().toString(), QStringLiteral("one"));

    // What a wizard does: add a material, then signal the change; the views follow.
    ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Lib, {"a/new/", "a/three.mf2"}));
    ASSERT_EQ(m_Mgr.AddMtrl(InLib("a/three.mf2")), 0);
    ASSERT_EQ(m_Mgr.RefreshDir(InLib("a")), 0);
    // The slot is called directly, just as a wizard's change signal would call it.
    dialog.mChild_sigMtrlLibChanged();
    EXPECT_EQ(Rows(*dialog.MtrlList()->Model()).size(), 3);
    EXPECT_EQ(dialog.MtrlList()->Model()->index(0, 0).data().toString(), QStringLiteral("new"));
    EXPECT_TRUE(dialog.LibList()->Model()->IndexOfPath(InLib("a/new")).isValid());
    // The chosen folder stays a after the refresh.
    EXPECT_EQ(dialog.LibList()->selLibDir(), InLib("a"));
}

TEST_F(Dialogs, LibraryDialogResultTellsWhetherTheLibraryChanged)
{
    Load({"a/"});
    struct Case {
        const char* name;
        bool changed;
        // A negative value closes through the modal loop instead of through done().
        int closeWith; // -1: Escape through the modal loop
        int expected;
    };
    const Case cases[] = {
        {"closed without change", false, -1, QDialog::Rejected},
        {"accepted without change", false, QDialog::Accepted, QDialog::Accepted},
        {"closed after a change", true, -1, NmMtrlMgr::kMtrlMgrDlg_LibChanged},
        {"accepted after a change", true, QDialog::Accepted, NmMtrlMgr::kMtrlMgrDlg_LibChanged},
    };
    for (const Case& c : cases) {
        TMtrlMgrDialog dialog;
        dialog.SetMtrlMgr(&m_Mgr);
        if (c.changed)
            dialog.mChild_sigMtrlLibChanged();
        // The sentinel makes a result that was never set fail the comparison.
        int result = -100;
        if (c.closeWith < 0) {
            // The watcher rejects the modal dialog as Escape or the close button would.
            ParlaTest::WatchMsgBoxes([&] { result = dialog.exec(); });
        } else {
            dialog.done(c.closeWith);
            result = dialog.result();
        }
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST_F(Dialogs, WizardButtonsRunTheirWizards)
{
    Load({"a/"});
    TMtrlMgrDialog dialog;
    dialog.SetMtrlMgr(&m_Mgr);
    const std::pair<QToolButton*, QString> cases[] = {
        {dialog.BttnUpdate(), QStringLiteral("Convert old version of material into new one")},
        {dialog.BttnVobSub(), QStringLiteral("Create one vobsub type learning material")},
    };
    for (const auto& [bttn, expected] : cases) {
        QString title;
        // Fires 50 ms later, inside the modal loop that the click starts. It records the title of
        // whichever modal dialog is open and rejects it so the click returns. With no modal
        // dialog, the title stays empty and the check fails.
        QTimer::singleShot(50, [&] {
            if (auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = wizard->windowTitle();
                wizard->done(QDialog::Rejected);
            }
        });
        bttn->click();
        EXPECT_EQ(title, expected);
    }
}

TEST_F(Dialogs, DVDButtonRunsTheDVDWizard)
{
    Load({"a/"});
    // The DVD wizard needs the disc engine path set before it is built. The engine is unloaded
    // again at the end of the test.
    const QString engine = QString::fromUtf8(PARLA_PROGRAM_DIR "DiscCaption.so");
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::SetDllPath(reinterpret_cast<const char16_t*>(engine.utf16()));
    TMtrlMgrDialog dialog;
    dialog.SetMtrlMgr(&m_Mgr);
    QString title;
    QTimer::singleShot(50, [&] {
        if (auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = wizard->windowTitle();
            wizard->done(QDialog::Rejected);
        }
    });
    dialog.BttnDVD()->click();
    EXPECT_EQ(title, QStringLiteral("Create learning material from DVD"));
    NmDll::NmVobSubDll::CVobSubLoaderDllWrapper::UnloadDll();
}

TEST_F(Dialogs, TipsPageThroughFivePagesAndKeepTheNeverShowTick)
{
    ParlaTest::TaggingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The translator is removed after construction and installed again for the paging below.
    FIntroTips tips;
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(tips.windowTitle(), QStringLiteral("FIntroTips|How to Use Parlavista"));
    EXPECT_EQ(tips.NeverShowBox()->text(), QStringLiteral("FIntroTips|Never show this window when start up."));
    EXPECT_EQ(tips.BttnQuickHelp()->text(), QStringLiteral("QtAppBase|Quick Help"));
    EXPECT_EQ(tips.BttnCancel()->text(), QStringLiteral("QtAppBase|Cancel"));
    EXPECT_EQ(tips.minimumSize(), QSize(600, 360));

    struct Page {
        const char* title;
        const char* textBegins;
    };
    const Page pages[] = {
        {"FIntroTips|Welcome to Parlavista", "FIntroTips|Thanks for trying Parlavista, a brand new and unique tool "
                                             "to improve your foreign language skills using movies, especially for "
                                             "<b>listening and speaking skills</b>."},
        {"FIntroTips|Create Learning Material",
         "FIntroTips|To start the studying, you need create the learning materials at first."},
        {"FIntroTips|Difficuty Level", "FIntroTips|To improve your listening skill, you may use portable mp3 player "
                                       "to listen materials you collected."},
        {"FIntroTips|Create Mp3 File", "FIntroTips|If you are busy, only have small piece of time to study language."},
        {"FIntroTips|Using Hotkey", "FIntroTips|To increase efficiency, we highly recommend you to use hotkeys."},
    };
    // The texts are looked up at each page change, so the translator stays for the paging.
    QCoreApplication::installTranslator(&translator);
    // ShowTip starts at page 0.
    tips.ShowTip();
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(tips.CurPage(), page);
        EXPECT_EQ(tips.TitleLabel()->text(), QString::fromUtf8(pages[page].title));
        EXPECT_TRUE(tips.TextLabel()->text().startsWith(QString::fromUtf8(pages[page].textBegins)));
        EXPECT_EQ(tips.BttnPrev()->isEnabled(), page > 0);
        EXPECT_EQ(tips.BttnNext()->isEnabled(), page < 4);
        EXPECT_EQ(tips.NeverShowBox()->isEnabled(), page == 4);
        // On page 4 the fifth click on a disabled Next changes nothing.
        tips.BttnNext()->click();
    }
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(tips.CurPage(), 4); // not past the last page

    EXPECT_FALSE(tips.IsNeverShow());
    tips.NeverShowBox()->click();
    EXPECT_TRUE(tips.IsNeverShow());
    tips.BttnPrev()->click();
    EXPECT_FALSE(tips.NeverShowBox()->isEnabled());
    EXPECT_TRUE(tips.IsNeverShow());
    // Six Prev clicks from page 3 end on page 0 and go no further.
    for (int i = 0; i < 6; ++i)
        tips.BttnPrev()->click();
    EXPECT_EQ(tips.CurPage(), 0);

    // Cancel ends the modal run; the tick is still there to be read.
    int result = -100;
    // A zero-delay timer clicks Cancel once the modal loop of exec is running.
    QTimer::singleShot(0, tips.BttnCancel(), &QPushButton::click);
    result = tips.exec();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(tips.IsNeverShow());
}

TEST_F(Dialogs, QuickHelpOpensTheHelpPageAndKeepsTheTipsOpen)
{
    FIntroTips tips;
    tips.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tips));

    // No help page: the user is told, the tips stay.
    auto boxes = ParlaTest::WatchMsgBoxes([&] { tips.BttnQuickHelp()->click(); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_TRUE(m_Urls.m_Urls.isEmpty());
    EXPECT_TRUE(tips.isVisible());

    // The help page path lies under the application folder, so creating the file there makes it
    // exist.
    const QString page = FIntroTips::QuickHelpPath();
    EXPECT_TRUE(page.startsWith(g_AppDir));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).path()));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    boxes = ParlaTest::WatchMsgBoxes([&] { tips.BttnQuickHelp()->click(); });
    EXPECT_TRUE(boxes.isEmpty());
    // The help page goes to the desktop as a local file URL, and no box is shown.
    EXPECT_EQ(m_Urls.m_Urls, QList<QUrl>{QUrl::fromLocalFile(page)});
    EXPECT_TRUE(tips.isVisible());
}

TEST_F(Dialogs, AboutShowsNameVersionLinksAndPicture)
{
    WritePicture("platform.png");
    ParlaTest::TaggingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    TAbout about;
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("TAbout|About Parlavista"));
    EXPECT_EQ(about.NameLabel()->text(), QStringLiteral("QtAppBase|Parlavista"));
    EXPECT_EQ(about.NameLabel()->font().pointSize(), 16);
    // The version text carries no tag, so it is not run through the translator.
    EXPECT_EQ(about.VersionLabel()->text(), QStringLiteral("  Version:4.0"));
    EXPECT_EQ(about.minimumSize(), QSize(400, 160));
    ASSERT_FALSE(about.PictureLabel()->pixmap().isNull());
    // The 8×8 picture is scaled to 128×128.
    EXPECT_EQ(about.PictureLabel()->pixmap().size(), QSize(128, 128)); // 8x8 stretched

    EXPECT_TRUE(about.WebLabel()->text().contains(QLatin1String(TAbout::kHomePage)));
    EXPECT_TRUE(about.MailLabel()->text().contains(QStringLiteral("mailto:") + QLatin1String(TAbout::kContactMail)));
    // The link signals are emitted directly, as a click on the label's link would emit them.
    emit about.WebLabel()->linkActivated(QString::fromLatin1(TAbout::kHomePage));
    emit about.MailLabel()->linkActivated(QStringLiteral("mailto:") + QLatin1String(TAbout::kContactMail));
    EXPECT_EQ(m_Urls.m_Urls, (QList<QUrl>{QUrl(QString::fromLatin1(TAbout::kHomePage)),
                                          QUrl(QStringLiteral("mailto:") + QLatin1String(TAbout::kContactMail))}));

    // Without its picture the dialog still opens.
    QFile::remove(g_AppDir + QStringLiteral("images/platform.png"));
    TAbout plain;
    EXPECT_TRUE(plain.PictureLabel()->pixmap().isNull());
}

TEST_F(Dialogs, LinksOpenOnlyWebAndMailAddresses)
{
    struct Case {
        const char* url;
        bool opened;
    };
    // Only http and https links (any case) and mailto links with an address after the scheme are
    // expected to open. Every other scheme, bare paths and programs, links without a target, and
    // empty text are refused.
    const Case cases[] = {
        {"http://example.org/a?b=c", true},
        {"https://example.org/", true},
        {"HTTPS://example.org/", true},
        {"mailto:someone@example.org", true},
        {"file:///bin/sh", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/x", false},
        {"smb://host/share", false},
        {"/usr/bin/xterm", false},
        {"xterm", false},
        {"http://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const Case& c : cases) {
        m_Urls.m_Urls.clear();
        // The return value must say whether the link was handed on, and the recorder must hold
        // exactly that many links.
        EXPECT_EQ(UIMain::OpenWebLink(QString::fromUtf8(c.url)), c.opened) << c.url;
        EXPECT_EQ(m_Urls.m_Urls.size(), c.opened ? 1 : 0) << c.url;
    }
    // The dialogs' link slots go the same way.
    m_Urls.m_Urls.clear();
    FIntroTips tips;
    // The tips text link and the about dialog's link slot must refuse and accept the same links as
    // OpenWebLink.
    emit tips.TextLabel()->linkActivated(QStringLiteral("file:///bin/sh"));
    TAbout about;
    about.WWWLink_clicked(QStringLiteral("javascript:alert(1)"));
    EXPECT_TRUE(m_Urls.m_Urls.isEmpty());
    about.WWWLink_clicked(QStringLiteral("https://example.org/"));
    EXPECT_EQ(m_Urls.m_Urls.size(), 1);
}

// Without a program for web addresses (no browser installed) the user is told, with the address.
TEST_F(Dialogs, ALinkNoProgramOpensIsShownWithItsAddress)
{
    // Handlers are removed and PATH points at a folder that does not exist, so no program for web
    // links can be found. PATH is restored right after.
    for (const QString& scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    TAbout about;
    const QList<ParlaTest::SeenMsgBox> boxes = ParlaTest::WatchMsgBoxes(
        [&about]() { EXPECT_FALSE(UIMain::OpenWebLink(QStringLiteral("https://example.org/x"), &about)); });
    qputenv("PATH", path);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("https://example.org/x"))) << boxes[0].text.toStdString();
    // The box must name the address and have the widget passed to OpenWebLink as its parent.
    EXPECT_EQ(boxes[0].parent, &about);
}

} // namespace

#include "dialogs_test.moc"
