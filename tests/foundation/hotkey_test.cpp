// The fixed hotkey table, key matching and key names.
#include "foundation/app/HotKeyTable.h"

#include "support/TaggingTranslator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <iterator>

namespace {

// Short name for the Ctrl modifier, so each table row stays on one line.
const int C = Qt::CTRL;

// One expected row: the hotkey id, the key code with modifier bits or'ed in, and the name the
// table must give back.
struct HotKeyCase {
    int id;
    int key;
    const char* name;
};

// Rows follow id order, and several ids share a key, such as S, W, Home and End. That is allowed
// because IsKey always tests one id against one key.
const HotKeyCase kTable[] = {
    {kHotKey_NewMtrl, C | Qt::Key_N, "\"Ctrl+N\""},
    {kHotKey_MtrlExplorer, C | Qt::Key_O, "\"Ctrl+O\""},
    {kHotKey_ExtnMode, C | Qt::Key_1, "\"Ctrl+1\""},
    {kHotKey_LstnMode, C | Qt::Key_2, "\"Ctrl+2\""},
    {kHotKey_Spare4, C | Qt::Key_3, "\"Ctrl+3\""},
    {kHotKey_ModifyMode, C | Qt::Key_9, "\"Ctrl+9\""},
    {kHotKey_SeekBegin, Qt::Key_Home, "\"Home\""},
    {kHotKey_SeekEnd, Qt::Key_End, "\"End\""},
    {kHotKey_PrgpBegin, Qt::Key_Z, "\"Z\""},
    {kHotKey_PrgpEnd, Qt::Key_B, "\"B\""},
    {kHotKey_Play, Qt::Key_X, "\"X\""},
    {kHotKey_Pause, Qt::Key_C, "\"C\""},
    {kHotKey_PauseSpace, Qt::Key_Space, "\"Space\""},
    {kHotKey_Stop, Qt::Key_V, "\"V\""},
    {kHotKey_PrevPrgp, C | Qt::Key_Left, "\"Ctrl+Left Arrow\""},
    {kHotKey_NextPrgp, C | Qt::Key_Right, "\"Ctrl+Right Arrow\""},
    {kHotKey_Backward, Qt::Key_Left, "\"Left Arrow\""},
    {kHotKey_Forward, Qt::Key_Right, "\"Right Arrow\""},
    {kHotKey_Spare18, C | Qt::Key_Less, "\"Ctrl+<\""},
    {kHotKey_Spare19, C | Qt::Key_Greater, "\"Ctrl+>\""},
    {kHotKey_Spare20, C | Qt::Key_Q, "\"Ctrl+Q\""},
    {kHotKey_DiffUp, Qt::Key_Up, "\"Up Arrow\""},
    {kHotKey_DiffUp2, Qt::Key_W, "\"W\""},
    {kHotKey_DiffDown, Qt::Key_Down, "\"Down Arrow\""},
    {kHotKey_DiffDown2, Qt::Key_S, "\"S\""},
    {kHotKey_PrevDilg, Qt::Key_Comma, "\",\""},
    {kHotKey_NextDilg, Qt::Key_Period, "\".\""},
    {kHotKey_PageUp, Qt::Key_PageUp, "\"Pg Up\""},
    {kHotKey_PageDown, Qt::Key_PageDown, "\"Pg Dn\""},
    {kHotKey_Play500Before, Qt::Key_A, "A"},
    {kHotKey_PlayFirst500, Qt::Key_S, "\"S\""},
    {kHotKey_PlayLast500, Qt::Key_D, "\"D\""},
    {kHotKey_Play500After, Qt::Key_F, "\"F\""},
    {kHotKey_PlayToEnd, Qt::Key_G, "\"G\""},
    {kHotKey_BeginDecr, Qt::Key_Q, "\"Q\""},
    {kHotKey_BeginIncr, Qt::Key_W, "\"W\""},
    {kHotKey_EndDecr, Qt::Key_E, "\"E\""},
    {kHotKey_EndIncr, Qt::Key_R, "\"R\""},
    {kHotKey_Undo, C | Qt::Key_Z, "\"Ctrl+Z\""},
    {kHotKey_Redo, C | Qt::Key_Y, "\"Ctrl+Y\""},
    {kHotKey_Save, C | Qt::Key_S, "\"Ctrl+S\""},
    {kHotKey_SelectMode, Qt::Key_I, "\"I\""},
    {kHotKey_ModifyTxtMode, Qt::Key_O, "\"O\""},
    {kHotKey_ConnectMode, Qt::Key_P, "\"P\""},
    {kHotKey_FirstDlmt, Qt::Key_Home, "\"Home\""},
    {kHotKey_LastDlmt, Qt::Key_End, "\"End\""},
    {kHotKey_PrevDlmt, Qt::Key_Z, "\"Z\""},
    {kHotKey_NextDlmt, Qt::Key_B, "\"B\""},
    {kHotKey_Play2s, Qt::Key_A, "\"A\""},
    {kHotKey_Play5s, Qt::Key_S, "\"S\""},
    {kHotKey_Play10s, Qt::Key_D, "\"D\""},
    {kHotKey_DlmtDecr, Qt::Key_Q, "\"Q\""},
    {kHotKey_DlmtIncr, Qt::Key_W, "\"W\""},
    {kHotKey_None, 0xFFFFF, "None"},
};

TEST(HotKeyTable, EveryEntryHasItsKeyAndName)
{
    // Adding a hotkey means adding its row here; otherwise the size check stops the test.
    ASSERT_EQ(std::size(kTable), static_cast<size_t>(CHotKeyTable::kCount));
    CHotKeyTable table;
    // A fresh table is filled by Init before any lookup.
    table.Init();
    for (size_t i = 0; i < std::size(kTable); ++i) {
        const HotKeyCase& c = kTable[i];
        SCOPED_TRACE(c.id);
        // The row's index must equal its id, so the table order has to follow the id numbering
        // from 0.
        EXPECT_EQ(c.id, static_cast<int>(i));
        EXPECT_TRUE(table.IsKey(c.id, c.key));
        EXPECT_EQ(table.GetKeyName(c.id), QString::fromUtf8(c.name));
    }
}

TEST(HotKeyTable, MatchesKeyAndModifiersExactly)
{
    // The global table is filled again, so this test works even when it runs first.
    g_HotKeyTable.Init();
    const int shift = Qt::SHIFT;
    const int alt = Qt::ALT;
    // Modifiers must match exactly: Ctrl+Z is Undo but not PrgpBegin, and Ctrl+Shift+Z is neither.
    const struct {
        int id;
        int key;
        bool match;
    } cases[] = {
        {kHotKey_DiffUp2, Qt::Key_W, true},
        {kHotKey_DiffDown, Qt::Key_Down, true},
        {kHotKey_PrgpBegin, C | Qt::Key_Z, false},
        {kHotKey_PrgpBegin, shift | Qt::Key_Z, false},
        {kHotKey_PrgpBegin, alt | Qt::Key_Z, false},
        {kHotKey_Undo, C | Qt::Key_Z, true},
        {kHotKey_Undo, C | shift | Qt::Key_Z, false},
        {kHotKey_Undo, Qt::Key_Z, false},
        {kHotKey_PrevPrgp, C | Qt::Key_Left, true},
        {kHotKey_PrevPrgp, Qt::Key_Left, false},
        {kHotKey_Backward, C | Qt::Key_Left, false},
        // A key event gives upper-case letter codes.
        {kHotKey_Play, 'x', false},
        {kHotKey_None, 0, false},
        {kHotKey_None, Qt::Key_Escape, false},
        // Ids outside the table match nothing.
        {-1, Qt::Key_Z, false},
        {CHotKeyTable::kCount, Qt::Key_Z, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g_HotKeyTable.IsKey(c.id, c.key), c.match) << c.id << " " << std::hex << c.key;
    EXPECT_EQ(g_HotKeyTable.GetKeyName(-1), QString());
    EXPECT_EQ(g_HotKeyTable.GetKeyName(CHotKeyTable::kCount), QString());
}

TEST(HotKeyTable, KeyToText)
{
    const int shift = Qt::SHIFT;
    const int alt = Qt::ALT;
    // Names come out in quotes, with modifiers always in the order Ctrl, Shift, Alt, whatever
    // order the bits were or'ed in.
    const struct {
        int key;
        const char* text;
    } cases[] = {
        {C | shift | Qt::Key_Home, "\"Ctrl+Shift+Home\""},
        {alt | shift | C | Qt::Key_A, "\"Ctrl+Shift+Alt+A\""},
        {alt | Qt::Key_PageDown, "\"Alt+Pg Dn\""},
        {Qt::Key_Escape, "\"\""},
        {Qt::Key_F1, "\"\""},
        {C | Qt::Key_Escape, "\"Ctrl+\""},
        {Qt::Key_Space, "\"Space\""},
        {32 - 1, "\"\""},
        {33, "\"!\""},
        {'~', "\"~\""},
        {160, "\"\u00a0\""},
        {161, "\"\""},
        {Qt::Key_Up, "\"Up Arrow\""},
        {Qt::Key_Down, "\"Down Arrow\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHotKeyTable::KeyToText(c.key), QString::fromUtf8(c.text)) << std::hex << c.key;
}

TEST(HotKeyTable, KeyWordsAreTranslatedAsQObjectTexts)
{
    int argc = 1;
    char name[] = "hotkey_test";
    char* argv[] = {name, nullptr};
    // QCoreApplication keeps a reference to argc and the argv pointers, so both are declared
    // before it and outlive it.
    QCoreApplication app(argc, argv);
    ParlaTest::TaggingTranslator tagger;
    // Judging by the expected strings, the tagging translator puts "QObject|" before each text it
    // translates. That shows the key words are looked up in the QObject context.
    QCoreApplication::installTranslator(&tagger);

    const struct {
        int key;
        const char* text;
    } cases[] = {
        {Qt::Key_Space, "\"QObject|Space\""},
        {Qt::Key_Left, "\"QObject|Left Arrow\""},
        {C | Qt::Key_Right, "\"Ctrl+QObject|Right Arrow\""},
        {Qt::Key_Up, "\"QObject|Up Arrow\""},
        {Qt::Key_Down, "\"QObject|Down Arrow\""},
        // Not translated.
        {Qt::Key_Home, "\"Home\""},
        {Qt::Key_PageUp, "\"Pg Up\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHotKeyTable::KeyToText(c.key), QString::fromUtf8(c.text)) << std::hex << c.key;

    // The table takes the names when it is filled.
    CHotKeyTable table;
    // Init runs after the translator is installed, because the table takes its names when it is
    // filled.
    table.Init();
    EXPECT_EQ(table.GetKeyName(kHotKey_PauseSpace), QStringLiteral("\"QObject|Space\""));
    // This entry's name is the bare letter, with no quotes and no translation.
    EXPECT_EQ(table.GetKeyName(kHotKey_Play500Before), QStringLiteral("A"));
    // The translator is removed before the local application is destroyed at the end of the scope.
    QCoreApplication::removeTranslator(&tagger);
}

} // namespace
