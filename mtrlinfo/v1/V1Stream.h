#pragma once
// Bounded reading of the version-1 files: every length and offset taken from a file is
// compared with what the file really holds before anything is allocated or read.
#include <QString>
#include <cstdint>
#include <cstdio>

namespace NmMtrlInfoV1 {
namespace NmV1Stream {

// The stream's size in bytes, -1 when it cannot be told. The position is kept.
int64_t Size(FILE* aFile);
// The current position, -1 when it cannot be told.
int64_t Tell(FILE* aFile);
// Moves to an absolute offset; false for a negative offset or a failed seek.
bool SeekTo(FILE* aFile, int64_t aOffset);
// Reads exactly n bytes; false when fewer arrive.
bool ReadExact(FILE* aFile, void* aBuf, int n);
// True when n bytes (n >= 0) from the current position lie inside a file of aSize bytes.
bool Fits(FILE* aFile, int64_t aSize, int64_t n);
// Reads a UTF-16LE text whose byte length came from an item header: false when the length is
// negative or reaches past the end of a file of aSize bytes (a damaged item).
bool ReadText(FILE* aFile, int64_t aSize, int aByteLen, QString& aText);

} // namespace NmV1Stream
} // namespace NmMtrlInfoV1
