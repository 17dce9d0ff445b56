#pragma once
// A disc's title tree as bytes: the title listing reads the disc in a worker process, which sends
// the tree it read to the engine this way.
#include "engines/disccaption/DVDTitleTree.h"

#include <string>

namespace NmDiscCaption {

std::string PackTitleSets(const CTitleSetList& a_List);

// False, with a_List empty, when a_Bytes are not a whole tree.
bool UnpackTitleSets(const std::string& a_Bytes, CTitleSetList& a_List);

} // namespace NmDiscCaption
