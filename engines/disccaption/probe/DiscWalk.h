#pragma once
// The disc search's walk, in the disc probe: the roots and what lies up to two folders below
// them, in name order. It names each path before it touches it and each disc before it reads it,
// so that the engine knows what a probe that does not answer waits for.
#include <string>
#include <vector>

namespace NmDiscCaption {

// a_Args: the discs tried and the paths passed over before (ProbeRequest.h).
void RunWalk(const std::vector<std::string>& a_Args);

// The text as a file name: separators, characters other systems refuse and control characters
// become '_', leading and trailing blanks and dots go.
std::string SafeFileName(const std::string& a_Text);

} // namespace NmDiscCaption
