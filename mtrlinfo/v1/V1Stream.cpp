/*
 * Implements the bounded stream helpers over stdio and POSIX calls. Sizes come from fstat and
 * positions from ftello. Fits compares a wanted length with the bytes left, before a caller reads
 * or allocates.
 */
#include "mtrlinfo/v1/V1Stream.h"

#include "mtrlinfo/common/WStrIO.h"

#include <sys/stat.h>

namespace NmMtrlInfoV1 {
namespace NmV1Stream {

int64_t Size(FILE* aFile)
{
    struct stat st;
    // Anything but a regular file yields -1, and Fits and ReadText then refuse every length.
    if (!aFile || fstat(fileno(aFile), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t Tell(FILE* aFile) { return aFile ? static_cast<int64_t>(ftello(aFile)) : -1; }

bool SeekTo(FILE* aFile, int64_t aOffset)
{
    if (!aFile || aOffset < 0)
        return false;
    return fseeko(aFile, static_cast<off_t>(aOffset), SEEK_SET) == 0;
}

bool ReadExact(FILE* aFile, void* aBuf, int n)
{
    if (n < 0)
        return false;
    // A zero-length read succeeds without touching the stream.
    if (n == 0)
        return true;
    return fread(aBuf, 1, static_cast<size_t>(n), aFile) == static_cast<size_t>(n);
}

bool Fits(FILE* aFile, int64_t aSize, int64_t n)
{
    const int64_t pos = Tell(aFile);
    // Written as n <= aSize - pos so no sum can overflow. Example: with size 100 and position 90,
    // n 10 fits and n 11 does not.
    return n >= 0 && pos >= 0 && aSize >= 0 && pos <= aSize && n <= aSize - pos;
}

bool ReadText(FILE* aFile, int64_t aSize, int aByteLen, QString& aText)
{
    if (aByteLen < 0 || !Fits(aFile, aSize, aByteLen))
        return false;
    return NmMtrlInfoCommon::ReadWStr(aFile, aByteLen, aText) == 0;
}

} // namespace NmV1Stream
} // namespace NmMtrlInfoV1
