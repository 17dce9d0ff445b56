#pragma once
// What every line of the script editor knows: its column, its dialogue with the dialogue's
// times as last read, its text or picture, and the arrow that pairs it with a line of the
// other column. The scene renumbers the lines itself while it regroups dialogues.
#include "modify/script/ScriptModiTypes.h"

#include <QString>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

class TDilgItemArrow;

class CDilgItemBase {
public:
    virtual ~CDilgItemBase() = default;
    virtual void SetSceneMode(int aSceneMode) = 0;
    virtual void SetTxt(const QString& aTxt) = 0;

    QString GetTxt() const { return m_Txt; }

    int m_Lang = 0; // EnDilgItemLang
    TDilgItemArrow* m_pArrow = nullptr;
    int m_SceneMode = 0;
    int m_DilgIndx = -1;
    int m_BeginMs = 0;
    int m_EndMs = 100;
    QString m_Txt;
    int m_BitmapIndx = -1; // stays -1 on text lines
};

// The line behind a text or picture item; null for any other item.
CDilgItemBase* AsDilgItem(QGraphicsItem* aItem);
// The item of a line.
QGraphicsItem* AsGraphicsItem(CDilgItemBase* aLine);

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
