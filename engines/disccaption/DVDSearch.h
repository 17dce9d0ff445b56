#pragma once
// Finding a DVD-Video disc: mounted discs, VIDEO_TS folders under the usual mount points and disc
// images (".iso") there. When PARLA_DVD_SEARCH_ROOT is set, only that folder is searched, so a
// test sees its own disc and never a drive of the machine.
#include "engines/disccaption/IfoCheck.h"

#include <string>

namespace NmDiscCaption {

struct SFoundDisc {
    std::string mOpenPath; // what libdvdread opens: the disc's folder or the image file
    std::string mVtsPath;  // the VIDEO_TS folder, or the image file
    std::string mName;     // volume label or folder name, safe as a file name (may be empty)
};

// 0 with the first disc found, or kDVDRipErr_NoDisc. A candidate whose files cannot be opened
// without blocking, or whose IFO files are not read within a_LimitMs, is passed over.
int SearchDisc(SFoundDisc& a_Disc, int a_LimitMs = kDiscAnswerMs);

// The text as a file name: separators, characters other systems refuse and control characters
// become '_', leading and trailing blanks and dots go.
std::string SafeFileName(const std::string& a_Text);

} // namespace NmDiscCaption
