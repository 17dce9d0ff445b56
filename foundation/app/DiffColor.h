#pragma once
// Difficulty levels a dialogue can be marked with, and the colour each level is drawn in.
#include <QColor>

// Number of difficulty levels (levels 0..g_DiffLevelCount-1): 3 until InitDiffColors runs.
extern int g_DiffLevelCount;

// Sets g_DiffLevelCount to aCount clamped to 1..7 and builds one colour per level, running
// from black over red towards magenta.
void InitDiffColors(int aCount);
// The colour of a level; black before InitDiffColors and for a level outside the table.
QColor GetDiffColor(short aLevel);
