#pragma once
// Edge drags on the dialogue waveform editor, each step held against a full redraw: what a drag
// step draws again, and what it leaves, must be the picture a full redraw paints, at the ratio the
// application runs at (edges, labels, grid and delimiters over one another included).
namespace ParlaTest {

void ExpectEditorDragStepsAsFullRedraw();

} // namespace ParlaTest
