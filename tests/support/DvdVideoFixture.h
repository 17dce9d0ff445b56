#pragma once
// A DVD-Video disc made by the authoring tools: a 6-second PAL title of noisy test picture with an
// English AC3 track and two sub-picture streams ("en", "de") rendered by spumux. The track is
// silent but for a tone during each picture of the first stream.
#include <QString>

#include <string>
#include <vector>

namespace ParlaTest {

// Subtitle times in ms of the two streams as spumux is given them, and each stream's top row.
extern const int kDvdSubStarts[2][2];
extern const int kDvdSubEnds[2][2];
extern const int kDvdSubYOffset[2];

// Writes <a_Dir>/folder/LESSON01/VIDEO_TS with one title whose program chain plays the clip
// a_Copies times (one cell each) and, with a_Image and genisoimage present, the same disc as
// <a_Dir>/image/lesson.iso with the volume label "LESSON01". Returns "" or what went wrong
// (a missing tool included).
std::string MakeDvdVideo(const QString& a_Dir, int a_Copies, bool a_Image);

// The same with one program chain per entry of a_ChainCopies, each playing the clip that many
// times, all in the one title set.
std::string MakeDvdVideoChains(const QString& a_Dir, const std::vector<int>& a_ChainCopies, bool a_Image);

} // namespace ParlaTest
