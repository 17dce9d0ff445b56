// The library tree models and the two views over them: the explorer with its open material and
// the library chooser with its chosen folder, offscreen.
#include "mtrlmgr/ListAllTreeModel.h"
#include "mtrlmgr/ListAllWidget.h"
#include "mtrlmgr/ListLibTreeModel.h"
#include "mtrlmgr/ListLibWidget.h"
#include "mtrlmgr/MtrlMgr.h"

#include "foundation/app/AppDirs.h"
#include "support/LibraryTreeWriter.h"
#include "support/MsgBoxWatcher.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>

using NmMtrlMgr::CMtrlMgr;
using NmMtrlMgr::UiListTree::TListAllTreeModel;
using NmMtrlMgr::UiListTree::TListAllWidget;
using NmMtrlMgr::UiListTree::TListLibTreeModel;
using NmMtrlMgr::UiListTree::TListLibWidget;
using NmMtrlMgr::UiListTree::TListTreeModelBase;
using NmMtrlMgr::UiListTree::TListTreeNode;

namespace {

// Every row's text, depth first, one level of indent per depth.
QStringList Rows(const QAbstractItemModel& aModel, const QModelIndex& aParent = {}, int aDepth = 0)
{
    // Pre-order walk: each row is followed at once by its whole subtree, so the expected lists
    // read like an indented outline.
    QStringList rows;
    for (int row = 0; row < aModel.rowCount(aParent); ++row) {
        const QModelIndex index = aModel.index(row, 0, aParent);
        // The indent is one space per depth, so a child of the library row reads " sub" and a
        // grandchild "  deep".
        rows << QString(aDepth, QLatin1Char(' ')) + index.data().toString();
        rows << Rows(aModel, index, aDepth + 1);
    }
    return rows;
}

// The paths of the expanded rows of a view.
QStringList Expanded(const QTreeView& aView, const TListTreeModelBase& aModel, const QModelIndex& aParent = {})
{
    QStringList paths;
    for (int row = 0; row < aModel.rowCount(aParent); ++row) {
        const QModelIndex index = aModel.index(row, 0, aParent);
        // Material rows are leaves and are left out. The recursion below still enters rows that
        // are collapsed, so an expanded folder under a collapsed parent is reported too.
        if (aModel.NodeOf(index)->ItemType() != NmMtrlMgr::kItemType_Mtrl && aView.isExpanded(index))
            paths << aModel.NodeOf(index)->Path();
        paths << Expanded(aView, aModel, index);
    }
    return paths;
}

class ListTree : public ::testing::Test {
protected:
    // The views are widgets and need a GUI application before any test of the suite builds one.
    static void SetUpTestSuite() { ParlaTest::EnsureGuiApp(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_Tmp.isValid());
        // The trailing slash matters: the picture paths are built by appending "images" straight
        // onto it.
        g_AppDir = m_Tmp.path() + QLatin1Char('/');
        m_Lib = m_Tmp.path() + QStringLiteral("/materials");
        // With this extension set, "x.mf2" entries count as materials and show in the trees
        // without the extension, as "x".
        m_Mgr.SetMtrlExt(QStringLiteral("mf2"));
    }
    // The temporary folder is removed after the test, so a later suite must not go on reading from
    // it.
    void TearDown() override { g_AppDir.clear(); }

    // AddLib returns 0 on success; any other value stops the test.
    void Load(const QStringList& aEntries)
    {
        ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Lib, aEntries));
        ASSERT_EQ(m_Mgr.AddLib(m_Lib), 0);
    }
    QString InLib(const QString& aRel) const { return m_Lib + QLatin1Char('/') + aRel; }

    // The four pictures of the views, each its own colour.
    void WritePictures()
    {
        ASSERT_TRUE(QDir().mkpath(g_AppDir + QStringLiteral("images")));
        const char* names[] = {"list_lib.png", "list_libopen.png", "list_book.png", "list_bookopen.png"};
        // The red channel steps 0, 60, 120 and 180, so the closed and open pictures of libraries
        // and books all differ.
        int shade = 0;
        for (const char* name : names) {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(QColor(shade, 0, 0));
            shade += 60;
            ASSERT_TRUE(image.save(g_AppDir + QStringLiteral("images/") + QLatin1String(name)));
        }
    }

    // The rows of the open path, as "picture path" pairs.
    static QStringList OpenRows(const TListAllTreeModel& aModel)
    {
        QStringList rows;
        for (const QModelIndex& index : aModel.OpenPath())
            rows << aModel.NodeOf(index)->IconName() + QLatin1Char(' ') + aModel.NodeOf(index)->Path();
        return rows;
    }

    // Members are destroyed in reverse order, so the manager goes before the temporary folder is
    // removed.
    QTemporaryDir m_Tmp;
    QString m_Lib;
    CMtrlMgr m_Mgr;
};

TEST_F(ListTree, ModelsCopyTheTreeWithTextsTooltipsAndValidStructure)
{
    // A trailing slash makes an empty folder, here "sub/deep".
    Load({"sub/film.mf2", "sub/deep/", "top.mf2"});
    // Appended after the materials, so the chooser's rows differ from the item positions.
    ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Lib, {"late/inner/z.mf2"}));
    // The new material is registered on its own; the manager does not rescan the library.
    ASSERT_EQ(m_Mgr.AddMtrl(InLib("late/inner/z.mf2")), 0);

    TListAllTreeModel all;
    TListLibTreeModel libs;
    // Fatal mode aborts on the first breach of the model contract, including during the reloads
    // below.
    QAbstractItemModelTester allTester(&all, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester libsTester(&libs, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Before a manager is set, the model has no rows.
    EXPECT_EQ(all.rowCount(), 0);
    all.SetMtrlMgr(&m_Mgr);
    libs.SetMtrlMgr(&m_Mgr);
    EXPECT_EQ(all.Reload(), 0);
    EXPECT_EQ(libs.Reload(), 0);
    // A second reload must rebuild the same rows under the testers' watch.
    libs.Reload();

    // The root row shows the library path in brackets, with a trailing space.
    const QString root = QStringLiteral("root (") + m_Lib + QStringLiteral(") ");
    EXPECT_EQ(Rows(all), (QStringList{root, " sub", "  deep", "  film", " top", " late", "  inner", "   z"}));
    // The chooser lists folders only. "late" is row 1 here, but row 2 in the explorer model, after
    // "top".
    EXPECT_EQ(Rows(libs), (QStringList{root, " sub", "  deep", " late", "  inner"}));
    const QModelIndex late = libs.index(1, 0, libs.index(0, 0));
    const QModelIndex inner = libs.index(0, 0, late);
    EXPECT_EQ(libs.parent(inner), late);
    EXPECT_EQ(libs.NodeOf(inner)->Path(), InLib("late/inner"));

    const QModelIndex lib = all.index(0, 0);
    const QModelIndex sub = all.index(0, 0, lib);
    // In "sub", the folder "deep" takes row 0, so "film" is row 1.
    const QModelIndex film = all.index(1, 0, sub);
    // Only material rows carry a tooltip.
    EXPECT_EQ(film.data(Qt::ToolTipRole).toString(), QStringLiteral("Double click to open this stuff"));
    EXPECT_FALSE(sub.data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(lib.data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(all.NodeOf(film)->Path(), InLib("sub/film"));
    EXPECT_EQ(all.headerData(0, Qt::Horizontal).toString(), QStringLiteral("List all learning materials"));
    EXPECT_EQ(libs.headerData(0, Qt::Horizontal).toString(), QStringLiteral("List all libs"));
    EXPECT_FALSE(all.headerData(0, Qt::Vertical).isValid());
    // Rows are selectable and enabled but not editable.
    EXPECT_EQ(all.flags(film), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_EQ(all.flags(QModelIndex()), Qt::NoItemFlags);
    // One column only, and one top-level row for the one library.
    EXPECT_FALSE(all.index(0, 1).isValid());
    EXPECT_FALSE(all.index(1, 0).isValid());

    // No pictures in the images folder: the rows still show, without icons.
    EXPECT_TRUE(film.data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(ListTree, OpenMaterialGetsOpenPicturesAlongItsPath)
{
    WritePictures();
    // "eng" next to "english" checks that a path matching only by prefix does not open the wrong
    // folder.
    Load({"sub/film.mf2", "sub/deep/", "eng/e.mf2", "english/", "top.mf2"});
    // This second library is written to disk but never added to the manager.
    ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Tmp.path() + QStringLiteral("/materials2"), {"x.mf2"}));
    TListAllTreeModel model;
    model.SetMtrlMgr(&m_Mgr);
    model.Reload();
    const QModelIndex lib = model.index(0, 0);
    EXPECT_FALSE(lib.data(Qt::DecorationRole).value<QIcon>().isNull());

    const QString libOpen = QStringLiteral("list_libopen.png ");
    struct {
        QString path;
        QStringList open;
    } cases[] = {
        {InLib("sub/film"),
         {libOpen + m_Lib, libOpen + InLib("sub"), QStringLiteral("list_bookopen.png ") + InLib("sub/film")}},
        {InLib("sub/gone/film"), {libOpen + m_Lib, libOpen + InLib("sub")}},
        {QString(InLib("sub/film")).replace(QLatin1Char('/'), QLatin1Char('\\')),
         {libOpen + m_Lib, libOpen + InLib("sub"), QStringLiteral("list_bookopen.png ") + InLib("sub/film")}},
        {InLib("SUB/film"), {libOpen + m_Lib}},
        {InLib("english/e"), {libOpen + m_Lib, libOpen + InLib("english")}},
        {m_Tmp.path() + QStringLiteral("/materials2/x"), {}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A new spy for each case, so only that case's changes are checked.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        EXPECT_EQ(model.SetCurMtrl(c.path), 0);
        EXPECT_EQ(OpenRows(model), c.open);
        // Every other row has its closed picture again.
        int openRows = 0;
        // Counts every row whose picture name contains "open" across the whole tree. It must equal
        // the open path's length, so no open picture is left over from the previous case.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex index = model.index(row, 0, parent);
                if (model.NodeOf(index)->IconName().contains(QStringLiteral("open")))
                    ++openRows;
                walk(index);
            }
        };
        walk(QModelIndex());
        EXPECT_EQ(openRows, c.open.size());
        // Each picture that changed was announced.
        for (const QList<QVariant>& args : std::as_const(changed))
            EXPECT_TRUE(args.at(2).value<QList<int>>().contains(Qt::DecorationRole));
    }

    model.SetCurMtrl(InLib("sub/film"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Switching from "sub/film" to "top".
    model.SetCurMtrl(InLib("top"));
    // The library stays open; sub and film close, top opens.
    EXPECT_EQ(changed.size(), 3);
    EXPECT_FALSE(model.index(1, 0, model.index(0, 0)).data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(ListTree, ExplorerOpensMaterialsOnDoubleClickOnly)
{
    Load({"sub/film.mf2"});
    TListAllWidget widget;
    widget.SetMtrlMgr(&m_Mgr);
    EXPECT_EQ(widget.Reload(), 0);
    QTreeView* view = widget.View();
    const TListTreeModelBase* model = widget.Model();
    QSignalSpy opened(&widget, &TListAllWidget::sigOpenNewMtrl);

    const QModelIndex lib = model->index(0, 0);
    const QModelIndex sub = model->index(0, 0, lib);
    // A library row and a folder row are double-clicked; neither opens anything.
    emit view->doubleClicked(lib);
    emit view->doubleClicked(sub);
    EXPECT_EQ(opened.size(), 0);
    // The signal is emitted directly, with no mouse. A material row reports its path without the
    // extension.
    emit view->doubleClicked(model->index(0, 0, sub));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), InLib("sub/film"));
}

TEST_F(ListTree, ExpandDefaultOpensLevelsWhileFewRowsShow)
{
    // Builds aCount material entries "m0.mf2", "m1.mf2", … inside aDir.
    auto materials = [](const QString& aDir, int aCount) {
        QStringList entries;
        for (int i = 0; i < aCount; ++i)
            entries << aDir + QStringLiteral("m%1.mf2").arg(i);
        return entries;
    };
    struct {
        const char* name;
        QStringList entries;
        QStringList expanded; // relative to the library, "" for the library itself
    } cases[] = {
        {"a big folder stays closed", materials("", 30) + materials("f/", 20), {""}},
        {"small levels open all the way",
         materials("", 3) + materials("f/", 5) + materials("f/g/", 2),
         {"", "f", "f/g"}},
        {"exactly 40 rows stop the descent", materials("", 39) + materials("f/", 1), {""}},
        {"a library of more than 40 stays closed", materials("", 41), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and manager, so nothing carries over between cases.
        QTemporaryDir tmp;
        const QString lib = tmp.path() + QStringLiteral("/lib");
        ASSERT_TRUE(ParlaTest::WriteLibraryTree(lib, c.entries));
        CMtrlMgr mgr;
        mgr.SetMtrlExt(QStringLiteral("mf2"));
        ASSERT_EQ(mgr.AddLib(lib), 0);
        TListAllWidget widget;
        widget.SetMtrlMgr(&mgr);
        widget.Reload();
        EXPECT_EQ(widget.ExpandDefault(), 0);
        QStringList expected;
        for (const QString& rel : c.expanded)
            expected << (rel.isEmpty() ? lib : lib + QLatin1Char('/') + rel);
        EXPECT_EQ(Expanded(*widget.View(), *widget.Model()), expected);
    }
}

TEST_F(ListTree, ExplorerReloadKeepsOpenPathExpansionAndSelection)
{
    WritePictures();
    Load({"sub/film.mf2", "other/o.mf2", "top.mf2"});
    TListAllWidget widget;
    widget.SetMtrlMgr(&m_Mgr);
    widget.Reload();
    EXPECT_EQ(widget.SetCurMtrl(InLib("sub/film")), 0);
    const TListAllTreeModel* model = widget.Model();
    QTreeView* view = widget.View();
    // Opening the material expanded the library and "sub" on its own.
    EXPECT_EQ(Expanded(*view, *model), (QStringList{m_Lib, InLib("sub")}));
    // A folder expanded and a row selected by hand, to see whether both survive the reload.
    view->expand(model->IndexOfPath(InLib("other")));
    view->selectionModel()->select(model->IndexOfPath(InLib("top")), QItemSelectionModel::ClearAndSelect);

    ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Lib, {"added/a.mf2"}));
    ASSERT_EQ(m_Mgr.AddMtrl(InLib("added/a.mf2")), 0);
    // The tester watches only the reload that follows.
    QAbstractItemModelTester tester(widget.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(widget.Reload(), 0);

    EXPECT_EQ(Expanded(*view, *model), (QStringList{m_Lib, InLib("other"), InLib("sub")}));
    // Library, "sub" and "film" keep their open pictures after the rebuild.
    EXPECT_EQ(OpenRows(*model).size(), 3);
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    // The selection is restored by path, onto the rebuilt row for "top".
    EXPECT_EQ(model->NodeOf(selected[0])->Path(), InLib("top"));

    // Moving to another material closes the old way and opens the new one.
    widget.SetCurMtrl(InLib("added/a"));
    // The folder opened for the old material collapses, and the new material's folder opens.
    EXPECT_FALSE(view->isExpanded(model->IndexOfPath(InLib("sub"))));
    EXPECT_TRUE(view->isExpanded(model->IndexOfPath(InLib("added"))));
}

TEST_F(ListTree, ChooserShowsFoldersAndTellsTheChosenOne)
{
    Load({"sub/film.mf2", "sub/deep/d.mf2", "top.mf2"});
    TListLibWidget widget;
    // Without a manager, the chooser reports an empty folder.
    EXPECT_EQ(widget.selLibDir(), QString());
    widget.SetMtrlMgr(&m_Mgr);
    EXPECT_EQ(widget.Reload(), 0);
    widget.resize(400, 300);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTreeView* view = widget.View();
    const TListTreeModelBase* model = widget.Model();
    // Only folders show: "deep" holds a material yet is listed, while "film", "d" and "top" are
    // not.
    EXPECT_EQ(Rows(*model), (QStringList{QStringLiteral("root (") + m_Lib + QStringLiteral(") "), " sub", "  deep"}));
    EXPECT_EQ(Expanded(*view, *model), QStringList{m_Lib});
    EXPECT_EQ(widget.selLibDir(), m_Lib); // nothing chosen: the last library

    QSignalSpy valid(&widget, &TListLibWidget::sigSelValid);
    QString typed = InLib("sub/deep");
    typed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Set through the property system, with backslashes as a user might type them.
    widget.setProperty("selLibDir", typed);
    // Setting the folder from code does not signal; only the click below does.
    EXPECT_EQ(valid.size(), 0);
    // Read back with forward slashes.
    EXPECT_EQ(widget.property("selLibDir").toString(), InLib("sub/deep"));
    // Choosing a folder expands the path down to it.
    EXPECT_EQ(Expanded(*view, *model), (QStringList{m_Lib, InLib("sub"), InLib("sub/deep")}));

    // A folder the tree does not know: the deepest known one above it.
    widget.setSelLibDir(InLib("sub/new/newer"));
    EXPECT_EQ(widget.selLibDir(), InLib("sub"));
    // A folder outside the library has no known folder above it, so the previous choice stays.
    widget.setSelLibDir(m_Tmp.path() + QStringLiteral("/elsewhere"));
    EXPECT_EQ(widget.selLibDir(), InLib("sub"));

    const QModelIndex deep = model->IndexOfPath(InLib("sub/deep"));
    // The widget is shown and exposed, so the row's visual rectangle is real and the click lands
    // on "deep".
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(deep).center());
    EXPECT_EQ(valid.size(), 1);
    EXPECT_EQ(widget.selLibDir(), InLib("sub/deep"));

    widget.SetHeaderVisible(false);
    EXPECT_TRUE(view->header()->isHidden());
}

TEST_F(ListTree, ChooserSelectionSurvivesAReload)
{
    Load({"sub/deep/", "gone/"});
    TListLibWidget widget;
    widget.SetMtrlMgr(&m_Mgr);
    widget.Reload();
    QAbstractItemModelTester tester(widget.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    widget.setSelLibDir(InLib("sub/deep"));
    // "sub" is collapsed while "deep" below it stays expanded.
    widget.View()->collapse(widget.Model()->IndexOfPath(InLib("sub")));

    ASSERT_TRUE(ParlaTest::WriteLibraryTree(m_Lib, {"another/"}));
    // Refresh rescans the disk; Reload then rebuilds the tree from the manager.
    ASSERT_EQ(m_Mgr.Refresh(), 0);
    EXPECT_EQ(widget.Reload(), 0);
    EXPECT_EQ(widget.selLibDir(), InLib("sub/deep"));
    // The collapsed "sub" stays collapsed, and "deep" under it keeps its expansion.
    EXPECT_EQ(Expanded(*widget.View(), *widget.Model()), (QStringList{m_Lib, InLib("sub/deep")}));

    widget.setSelLibDir(InLib("gone"));
    ASSERT_TRUE(QDir(InLib("gone")).removeRecursively());
    ASSERT_EQ(m_Mgr.Refresh(), 0);
    widget.Reload();
    // When the chosen folder is removed from disk, the choice falls back to the library itself.
    EXPECT_EQ(widget.selLibDir(), m_Lib);
}

} // namespace
