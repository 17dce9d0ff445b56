#pragma once
// UTF-16 strings of the material files: their code units in little-endian order, without
// terminator; the byte length travels in the item that holds the string.
#include <QString>
#include <cstdio>

namespace NmDataBuf {
class IFile;
}

namespace NmMtrlInfoCommon {

// Writes the first aByteLen bytes of the string's UTF-16LE data (callers pass 2 x length) in
// one call. 0 on success (also for length 0, which writes nothing); -1 on a short write, a
// negative length, or a length beyond the string's data (then nothing is written).
int WriteWStr(FILE* aStream, int aByteLen, const QString& aStr);
int WriteWStr(NmDataBuf::IFile* aFile, int aByteLen, const QString& aStr);

// Reads exactly aByteLen bytes and replaces aStr by their first aByteLen / 2 code units (an
// odd last byte is dropped). Length 0 clears aStr. -1 when fewer bytes arrive or the length
// is negative; aStr is then unchanged.
int ReadWStr(FILE* aStream, int aByteLen, QString& aStr);
int ReadWStr(NmDataBuf::IFile* aFile, int aByteLen, QString& aStr);

} // namespace NmMtrlInfoCommon
