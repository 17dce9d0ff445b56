/*
 * Keeps one fixed shortcut per action id: Init copies the static table into m_Items, indexed by
 * id, and builds each name that the table leaves null with KeyToText. IsKey and GetKeyName then
 * look items up through Item, which bounds-checks the id. A key value is a Qt key code or-ed with
 * modifier bits, so matching is exact: Ctrl+Z and Z are different keys. Several ids share one key,
 * such as Home for SeekBegin and FirstDlmt.
 */
#include "foundation/app/HotKeyTable.h"

#include <QCoreApplication>

CHotKeyTable g_HotKeyTable;

namespace {

// Modifier bits; they lie above every key code used here, so the mask in KeyToText strips them
// without touching the key.
const int kCtrl = 0x4000000;
const int kShift = 0x2000000;
const int kAlt = 0x8000000;

const int kKeySpace = 0x20;
const int kKeyHome = 0x1000010;
const int kKeyEnd = 0x1000011;
const int kKeyLeft = 0x1000012;
const int kKeyUp = 0x1000013;
const int kKeyRight = 0x1000014;
const int kKeyDown = 0x1000015;
const int kKeyPageUp = 0x1000016;
const int kKeyPageDown = 0x1000017;
// Matches no key a key event can give.
const int kNoKey = 0xFFFFF;

// Clearing these bits leaves the bare key, e.g. kCtrl | kKeyLeft gives kKeyLeft.
const int kModifierMask = kCtrl | kShift | kAlt;

struct SHotKeyDef {
    int id;
    int key;
    const char* name; // null: made from the key
};

// Order does not matter, because Init places each entry by its id. An id left out keeps the item
// defaults: key 0, an empty name and the id kHotKey_None.
const SHotKeyDef kHotKeyDefs[CHotKeyTable::kCount] = {
    {kHotKey_NewMtrl, kCtrl | 'N', nullptr},
    {kHotKey_MtrlExplorer, kCtrl | 'O', nullptr},
    {kHotKey_ExtnMode, kCtrl | '1', nullptr},
    {kHotKey_LstnMode, kCtrl | '2', nullptr},
    {kHotKey_Spare4, kCtrl | '3', nullptr},
    {kHotKey_ModifyMode, kCtrl | '9', nullptr},
    {kHotKey_SeekBegin, kKeyHome, nullptr},
    {kHotKey_SeekEnd, kKeyEnd, nullptr},
    {kHotKey_PrgpBegin, 'Z', nullptr},
    {kHotKey_PrgpEnd, 'B', nullptr},
    {kHotKey_Play, 'X', nullptr},
    {kHotKey_Pause, 'C', nullptr},
    {kHotKey_PauseSpace, kKeySpace, nullptr},
    {kHotKey_Stop, 'V', nullptr},
    {kHotKey_PrevPrgp, kCtrl | kKeyLeft, nullptr},
    {kHotKey_NextPrgp, kCtrl | kKeyRight, nullptr},
    {kHotKey_Backward, kKeyLeft, nullptr},
    {kHotKey_Forward, kKeyRight, nullptr},
    {kHotKey_Spare18, kCtrl | '<', nullptr},
    {kHotKey_Spare19, kCtrl | '>', nullptr},
    {kHotKey_Spare20, kCtrl | 'Q', nullptr},
    {kHotKey_DiffUp, kKeyUp, nullptr},
    {kHotKey_DiffUp2, 'W', nullptr},
    {kHotKey_DiffDown, kKeyDown, nullptr},
    {kHotKey_DiffDown2, 'S', nullptr},
    {kHotKey_PrevDilg, ',', nullptr},
    {kHotKey_NextDilg, '.', nullptr},
    {kHotKey_PageUp, kKeyPageUp, nullptr},
    {kHotKey_PageDown, kKeyPageDown, nullptr},
    {kHotKey_Play500Before, 'A', "A"},
    {kHotKey_PlayFirst500, 'S', nullptr},
    {kHotKey_PlayLast500, 'D', nullptr},
    {kHotKey_Play500After, 'F', nullptr},
    {kHotKey_PlayToEnd, 'G', nullptr},
    {kHotKey_BeginDecr, 'Q', nullptr},
    {kHotKey_BeginIncr, 'W', nullptr},
    {kHotKey_EndDecr, 'E', nullptr},
    {kHotKey_EndIncr, 'R', nullptr},
    {kHotKey_Undo, kCtrl | 'Z', nullptr},
    {kHotKey_Redo, kCtrl | 'Y', nullptr},
    {kHotKey_Save, kCtrl | 'S', nullptr},
    {kHotKey_SelectMode, 'I', nullptr},
    {kHotKey_ModifyTxtMode, 'O', nullptr},
    {kHotKey_ConnectMode, 'P', nullptr},
    {kHotKey_FirstDlmt, kKeyHome, nullptr},
    {kHotKey_LastDlmt, kKeyEnd, nullptr},
    {kHotKey_PrevDlmt, 'Z', nullptr},
    {kHotKey_NextDlmt, 'B', nullptr},
    {kHotKey_Play2s, 'A', nullptr},
    {kHotKey_Play5s, 'S', nullptr},
    {kHotKey_Play10s, 'D', nullptr},
    {kHotKey_DlmtDecr, 'Q', nullptr},
    {kHotKey_DlmtIncr, 'W', nullptr},
    {kHotKey_None, kNoKey, "None"},
};

} // namespace

void CHotKeyTable::Init()
{
    for (const SHotKeyDef& def : kHotKeyDefs) {
        // Item ids come from the table, not from the loop position, so m_Items[i].mId == i for
        // each listed id.
        SHotKeyItem& item = m_Items[def.id];
        item.mId = def.id;
        item.mKey = def.key;
        // A built name is translated once, here, so a translator installed after Init does not
        // change it.
        item.mName = def.name != nullptr ? QString::fromLatin1(def.name) : KeyToText(def.key);
    }
}

// Every public lookup goes through this, so an unknown id gives false or an empty name rather than
// reading past the table.
const SHotKeyItem* CHotKeyTable::Item(int aId) const
{
    // Ids index the table; an id from elsewhere must not read past it.
    if (aId < 0 || aId >= kCount)
        return nullptr;
    return &m_Items[aId];
}

bool CHotKeyTable::IsKey(int aId, int aKey) const
{
    const SHotKeyItem* item = Item(aId);
    // Compares the whole value, modifiers included; Shift+Left does not match kHotKey_Backward.
    return item != nullptr && item->mKey == aKey;
}

QString CHotKeyTable::GetKeyName(int aId) const
{
    const SHotKeyItem* item = Item(aId);
    return item != nullptr ? item->mName : QString();
}

QString CHotKeyTable::KeyToText(int aKey)
{
    // Example: kCtrl | 'N' gives "Ctrl+N" with the quotes; kCtrl | kKeyLeft gives "Ctrl+Left
    // Arrow", with the arrow part translated.
    QString text(QLatin1Char('"'));
    if (aKey & kCtrl)
        text += QLatin1String("Ctrl+");
    if (aKey & kShift)
        text += QLatin1String("Shift+");
    if (aKey & kAlt)
        text += QLatin1String("Alt+");

    // The modifier prefixes are added in the fixed order Ctrl, Shift, Alt, whatever order the bits
    // were set in.
    const int key = aKey & ~kModifierMask;
    switch (key) {
    case kKeySpace:
        text += QCoreApplication::translate("QObject", "Space");
        break;
    case kKeyHome:
        text += QLatin1String("Home");
        break;
    case kKeyEnd:
        text += QLatin1String("End");
        break;
    case kKeyLeft:
        text += QCoreApplication::translate("QObject", "Left Arrow");
        break;
    case kKeyUp:
        text += QCoreApplication::translate("QObject", "Up Arrow");
        break;
    case kKeyRight:
        text += QCoreApplication::translate("QObject", "Right Arrow");
        break;
    case kKeyDown:
        text += QCoreApplication::translate("QObject", "Down Arrow");
        break;
    case kKeyPageUp:
        text += QLatin1String("Pg Up");
        break;
    case kKeyPageDown:
        text += QLatin1String("Pg Dn");
        break;
    default:
        // Any other code from 33 to 160 shows as that one character, e.g. 'N' (78) gives N. A code
        // outside that range adds nothing, leaving only the modifiers inside the quotes.
        if (key >= 33 && key <= 160)
            text += QChar(static_cast<char16_t>(key));
        break;
    }
    text += QLatin1Char('"');
    return text;
}
