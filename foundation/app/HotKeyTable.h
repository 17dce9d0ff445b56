#pragma once
// The fixed table of keyboard shortcuts. Frames and panes never hard-code keys: they ask the
// table whether a pressed key is the one of an action, and tooltips show the key's name.
#include <QString>

// Hotkey ids; they index the table. One key may serve several ids in different frames.
enum EnHotKeyId {
    kHotKey_NewMtrl = 0,
    kHotKey_MtrlExplorer = 1,
    kHotKey_ExtnMode = 2,
    kHotKey_LstnMode = 3,
    kHotKey_Spare4 = 4,
    kHotKey_ModifyMode = 5,
    kHotKey_SeekBegin = 6,
    kHotKey_SeekEnd = 7,
    kHotKey_PrgpBegin = 8,
    kHotKey_PrgpEnd = 9,
    kHotKey_Play = 10,
    kHotKey_Pause = 11,
    kHotKey_PauseSpace = 12,
    kHotKey_Stop = 13,
    kHotKey_PrevPrgp = 14,
    kHotKey_NextPrgp = 15,
    kHotKey_Backward = 16,
    kHotKey_Forward = 17,
    kHotKey_Spare18 = 18,
    kHotKey_Spare19 = 19,
    kHotKey_Spare20 = 20,
    kHotKey_DiffUp = 21,
    kHotKey_DiffUp2 = 22,
    kHotKey_DiffDown = 23,
    kHotKey_DiffDown2 = 24,
    kHotKey_PrevDilg = 25,
    kHotKey_NextDilg = 26,
    kHotKey_PageUp = 27,
    kHotKey_PageDown = 28,
    kHotKey_Play500Before = 29,
    kHotKey_PlayFirst500 = 30,
    kHotKey_PlayLast500 = 31,
    kHotKey_Play500After = 32,
    kHotKey_PlayToEnd = 33,
    kHotKey_BeginDecr = 34,
    kHotKey_BeginIncr = 35,
    kHotKey_EndDecr = 36,
    kHotKey_EndIncr = 37,
    kHotKey_Undo = 38,
    kHotKey_Redo = 39,
    kHotKey_Save = 40,
    kHotKey_SelectMode = 41,
    kHotKey_ModifyTxtMode = 42,
    kHotKey_ConnectMode = 43,
    kHotKey_FirstDlmt = 44,
    kHotKey_LastDlmt = 45,
    kHotKey_PrevDlmt = 46,
    kHotKey_NextDlmt = 47,
    kHotKey_Play2s = 48,
    kHotKey_Play5s = 49,
    kHotKey_Play10s = 50,
    kHotKey_DlmtDecr = 51,
    kHotKey_DlmtIncr = 52,
    kHotKey_None = 53,
};

// One shortcut. mKey is a Qt key code or-ed with the held modifiers (Ctrl 0x4000000,
// Shift 0x2000000, Alt 0x8000000); mName is what tooltips show after "Hotkey: ".
struct SHotKeyItem {
    int mId = kHotKey_None;
    int mKey = 0;
    QString mName;
};

class CHotKeyTable {
public:
    static const int kCount = 54;

    // Fills the fixed entries; called once at start-up before any window exists.
    void Init();
    // True when aKey (key code or-ed with the event's modifiers) is exactly the key of aId.
    bool IsKey(int aId, int aKey) const;
    // The display name of aId's key.
    QString GetKeyName(int aId) const;
    // The display name of a key: the modifiers and the key's text in double quotes.
    static QString KeyToText(int aKey);

private:
    const SHotKeyItem* Item(int aId) const;

    SHotKeyItem m_Items[kCount];
};

extern CHotKeyTable g_HotKeyTable;
