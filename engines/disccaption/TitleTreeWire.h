#pragma once
// A disc's title tree as bytes: the title listing reads the disc in a worker process, which sends
// the tree it read to the engine this way.
#include "engines/disccaption/DVDTitleTree.h"

#include <string>

namespace NmDiscCaption {

// The listing's outcome: its code (0 or an EnDVDRipErr code) and the tree it read.
std::string PackTitleSets(int a_Code, const CTitleSetList& a_List);

// False, with a_List empty, when a_Bytes are not a whole outcome.
bool UnpackTitleSets(const std::string& a_Bytes, int& a_Code, CTitleSetList& a_List);

} // namespace NmDiscCaption
