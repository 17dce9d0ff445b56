/*
 * Converts between QString and the little-endian UTF-16 bytes of material-file strings, over a C
 * FILE stream or an NmDataBuf::IFile. Writes encode the requested bytes into a buffer with
 * EncodeLe and pass it on in one write call. Both read overloads share ReadPieces through a lambda
 * that wraps fread or IFile::Read, so they follow the same length rules and leave aStr untouched
 * on failure.
 */
#include "mtrlinfo/common/WStrIO.h"

#include "mtrlinfo/common/MemFileV2.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>

namespace NmMtrlInfoCommon {

namespace {

// Reads from the stream in bounded pieces, so a length read from a damaged file costs no
// more memory than the stream actually holds.
constexpr int kReadPiece = 65536;

// The first aByteLen bytes of the string as UTF-16LE; empty when they are not all there.
bool EncodeLe(const QString& aStr, int aByteLen, QByteArray& aOut)
{
    // The bound is computed in qint64 so that twice a huge size cannot overflow int; a 3-unit
    // string allows lengths 0 to 6.
    if (aByteLen < 0 || aByteLen > 2 * static_cast<qint64>(aStr.size()))
        return false;
    aOut.resize(aByteLen);
    const char16_t* units = reinterpret_cast<const char16_t*>(aStr.utf16());
    for (int i = 0; i < aByteLen; ++i) {
        const char16_t u = units[i / 2];
        // Even indexes take a unit's low byte and odd ones its high byte, so length 5 of "abc"
        // writes a, 0, b, 0 and then only the low byte of c.
        aOut[i] = static_cast<char>((i % 2) == 0 ? (u & 0xff) : (u >> 8));
    }
    return true;
}

void DecodeLe(const QByteArray& aBytes, QString& aStr)
{
    const int units = static_cast<int>(aBytes.size() / 2);
    QString str(units, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(aBytes.constData());
    char16_t* out = reinterpret_cast<char16_t*>(str.data());
    for (int i = 0; i < units; ++i)
        out[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    aStr = str;
}

template <typename ReadFn>
int ReadPieces(int aByteLen, QString& aStr, ReadFn aRead)
{
    // Zero is tested before the sign, so it succeeds and clears aStr even when there is no stream.
    if (aByteLen == 0) {
        aStr.clear();
        return 0;
    }
    if (aByteLen < 0)
        return -1;
    if (aByteLen <= kReadPiece) {
        // The usual short text: read straight into the string's own storage.
        QString str((aByteLen + 1) / 2, Qt::Uninitialized);
        // An odd length still fits in the (aByteLen + 1) / 2 units, and truncate then drops the
        // half-filled last unit.
        if (aRead(reinterpret_cast<char*>(str.data()), aByteLen) != aByteLen)
            return -1;
        str.truncate(aByteLen / 2);
        char16_t* units = reinterpret_cast<char16_t*>(str.data());
        for (qsizetype i = 0; i < str.size(); ++i)
            units[i] = qFromLittleEndian(units[i]);
        aStr = str;
        return 0;
    }
    QByteArray bytes;
    int got = 0;
    while (got < aByteLen) {
        // Memory grows one piece at a time: 150000 bytes are read as 65536, 65536 and 18928, and a
        // stream that ends early stops before more is allocated.
        const int piece = std::min(kReadPiece, aByteLen - got);
        bytes.resize(got + piece);
        const int n = aRead(bytes.data() + got, piece);
        if (n <= 0)
            return -1;
        got += n;
        if (n < piece)
            return -1;
    }
    DecodeLe(bytes, aStr);
    return 0;
}

} // namespace

int WriteWStr(FILE* aStream, int aByteLen, const QString& aStr)
{
    // Length 0 returns before the stream is checked, so a null stream with nothing to write is no
    // error.
    if (aByteLen == 0)
        return 0;
    QByteArray bytes;
    if (!aStream || !EncodeLe(aStr, aByteLen, bytes))
        return -1;
    return fwrite(bytes.constData(), 1, aByteLen, aStream) == static_cast<size_t>(aByteLen) ? 0 : -1;
}

int WriteWStr(NmDataBuf::IFile* aFile, int aByteLen, const QString& aStr)
{
    if (aByteLen == 0)
        return 0;
    QByteArray bytes;
    if (!aFile || !EncodeLe(aStr, aByteLen, bytes))
        return -1;
    return aFile->Write(bytes.constData(), aByteLen) == aByteLen ? 0 : -1;
}

int ReadWStr(FILE* aStream, int aByteLen, QString& aStr)
{
    if (!aStream && aByteLen != 0)
        return -1;
    return ReadPieces(aByteLen, aStr,
                      [aStream](char* aBuf, int n) { return static_cast<int>(fread(aBuf, 1, n, aStream)); });
}

int ReadWStr(NmDataBuf::IFile* aFile, int aByteLen, QString& aStr)
{
    if (!aFile && aByteLen != 0)
        return -1;
    return ReadPieces(aByteLen, aStr, [aFile](char* aBuf, int n) { return aFile->Read(aBuf, n); });
}

} // namespace NmMtrlInfoCommon
