#pragma once
// Everything the application shares through free functions and globals: folders, setting
// cache, difficulty colours, error boxes, hotkeys, status-code texts, path and string helpers.
#include "foundation/AppDirs.h"
#include "foundation/DiffColor.h"
#include "foundation/ErrMsgBox.h"
#include "foundation/ErrorProcessing.h"
#include "foundation/HotKeyTable.h"
#include "foundation/PathText.h"
#include "foundation/SettingCache.h"
#include "foundation/StrConv.h"
