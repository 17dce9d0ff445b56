#pragma once
// Finding a DVD-Video disc: mounted discs, VIDEO_TS folders under the usual mount points and disc
// images (".iso") there. When PARLA_DVD_SEARCH_ROOT is set, only that folder is searched, so a
// test sees its own disc and never a drive of the machine.
#include "engines/disccaption/IfoCheck.h"

#include <atomic>
#include <string>

namespace NmDiscCaption {

struct SFoundDisc {
    std::string mOpenPath; // what libdvdread opens: the disc's folder or the image file
    std::string mVtsPath;  // the VIDEO_TS folder, or the image file
    std::string mName;     // volume label or folder name, safe as a file name (may be empty)
};

// 0 with the first disc found, kDVDRipErr_NoDisc, or kDVDRipErr_Stopped as soon as *a_Cancel is
// true. Every file-system call of the search is made in the disc probe (DiscProbe.h): a folder
// that does not answer within a_LimitMs, or a disc whose IFO files are not read within it, is
// passed over and the search goes on. Each disc is tried once, by its device and inode, however
// many paths lead to it; a disc whose files cannot be opened without blocking is passed over.
int SearchDisc(SFoundDisc& a_Disc, int a_LimitMs = kDiscAnswerMs, const std::atomic<bool>* a_Cancel = nullptr);

} // namespace NmDiscCaption
