#pragma once
// Copying texts into the fixed areas of the debug log. A text that does not fit is cut, and
// a cut never leaves half a UTF-8 character at the end.
#include <cstddef>
#include <cstring>

namespace NmDbg {

// aText[0..aLength) is the head of a longer text: the length without a character that the
// cut split.
inline size_t DropSplitUtf8(const char* aText, size_t aLength)
{
    size_t back = 0;
    for (size_t i = aLength; i > 0 && back < 4;) {
        --i;
        ++back;
        unsigned char c = static_cast<unsigned char>(aText[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        size_t need = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        return back < need ? i : aLength;
    }
    return aLength; // not UTF-8 at all: cut where it fell
}

// Appends aSource[0..aLength) at aPos without passing aLimit; returns the new position.
inline size_t AppendCut(char* aDest, size_t aPos, size_t aLimit, const char* aSource, size_t aLength)
{
    if (aPos >= aLimit)
        return aPos;
    size_t n = aLength < aLimit - aPos ? aLength : aLimit - aPos;
    std::memcpy(aDest + aPos, aSource, n);
    if (n < aLength)
        n = DropSplitUtf8(aDest + aPos, n);
    return aPos + n;
}

} // namespace NmDbg
