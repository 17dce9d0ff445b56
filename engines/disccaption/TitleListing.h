#pragma once
// The listing of a disc's titles, which the disc probe reads (DiscProbe.h).
#include "engines/disccaption/DVDTitleTree.h"
#include "engines/disccaption/IfoCheck.h"

#include <atomic>
#include <string>

namespace NmDiscCaption {

// Reads every title set of the disc at a_OpenPath (a folder or an image) into a_List, in the disc
// probe (DiscProbe.h) that must answer within a_LimitMs for each title set. 0 or an EnDVDRipErr
// code: kDVDRipErr_OpenIfo for a disc that did not answer or whose reading died, and
// kDVDRipErr_Stopped as soon as *a_Cancel is true.
int ReadTitleSets(const std::string& a_OpenPath, CTitleSetList& a_List, int a_LimitMs = kDiscAnswerMs,
                  const std::atomic<bool>* a_Cancel = nullptr);

} // namespace NmDiscCaption
