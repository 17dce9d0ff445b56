#pragma once
// The modes of the script editor and the kinds of its items.
#include <QGraphicsItem>

namespace UIDrawMtrl {
namespace UiDrawScriptModi {

enum EnSceneMode {
    kSceneMode_SeleDilg = 1,  // a click on a line reports its dialogue
    kSceneMode_Connect = 2,   // lines are joined by dragging; arrows can be selected
    kSceneMode_ModifyTxt = 3, // text lines are editable in place
};

enum EnDilgItemLang {
    kDilgItemLang_Target = 1, // left column
    kDilgItemLang_Native = 2, // right column
};

enum EnDragState {
    kDrag_None = 0,
    kDrag_ArrowEnd = 1, // an end of an existing arrow follows the pointer
    kDrag_NewLine = 2,  // a new connection is drawn from a line
};

// The scene tells its items apart by these graphics-item types.
const int kItemType_DilgText = QGraphicsItem::UserType + 3;
const int kItemType_DilgPixmap = QGraphicsItem::UserType + 4;
const int kItemType_DilgArrow = QGraphicsItem::UserType + 10;

} // namespace UiDrawScriptModi
} // namespace UIDrawMtrl
