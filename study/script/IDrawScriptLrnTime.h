#pragma once
// A script column of extensive listening: the dialogue being played is highlighted.
#include "study/script/IDrawScriptLrnBase.h"

namespace UIDrawMtrl {
namespace UiDrawScriptLrn {

class IDrawScriptLrnTime : public IDrawScriptLrnBase {};

} // namespace UiDrawScriptLrn
} // namespace UIDrawMtrl
