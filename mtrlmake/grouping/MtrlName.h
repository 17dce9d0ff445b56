#pragma once
// A material's name becomes the file name of its ".mf2" and ".ogg" in the output folder, so it
// must name exactly one file there: never a path into another folder, never "." or "..".
#include <QString>

namespace NmMtrlMake {

constexpr int kMtrlNameMaxBytes = 200;

// Not empty, no "/" or "\", not "." or "..", no control characters, at most 200 bytes in UTF-8.
bool IsValidMtrlName(const QString& aName);
// A valid name made from text that did not come from the user (file names, disc titles):
// separators and control characters become "_", the text is cut to 200 bytes at a character
// boundary, and a name left empty, "." or ".." becomes "_".
QString CleanMtrlName(const QString& aName);

} // namespace NmMtrlMake
