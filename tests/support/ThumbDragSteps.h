#pragma once
// Drag steps on the dialogue-timing strip, each held against the strip painted from scratch by
// the plain painters (every tick stroked anew): the pixels and the column table a step leaves
// are those of a full redraw of the retimed material, at the ratio the application runs at.
namespace ParlaTest {
namespace ThumbStripTest {

// On the material of Shape() with the red block over columns 75-85 and the hover line in a
// column the first step redraws.
void ExpectDragStepsAsPaintedFromScratch();

} // namespace ThumbStripTest
} // namespace ParlaTest
