#pragma once
// Writes the byte layouts of material file blocks for test fixtures, field by field from
// their layouts, independent of the program's own writers.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace ParlaTest {

// Appends little-endian fields.
class CLeBytesWriter {
public:
    CLeBytesWriter& U8(uint8_t v);
    CLeBytesWriter& I16(int16_t v);
    CLeBytesWriter& I32(int32_t v);
    CLeBytesWriter& U32(uint32_t v);
    CLeBytesWriter& Raw(const QByteArray& aBytes);
    CLeBytesWriter& Zeros(int n);
    // The string's code units as UTF-16LE, no terminator.
    CLeBytesWriter& Utf16(const QString& aStr);
    const QByteArray& Bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
};

// UTF-16 byte length of a string as stored in an item header.
int16_t Utf16ByteLen(const QString& aStr);

struct STxtDilgFixture {
    int16_t indx = 0;
    int16_t reserved = 0;
    int32_t beginMs = 0;
    int32_t endMs = 0;
    QString txt[5];
};

struct SBlockVersion {
    int16_t major = 1;
    int16_t minor = 0;
};

// The text dialogue block "MTTH": 16-byte header, then per dialogue a 32-byte item header
// (magic ED DC CB BA) and five texts.
QByteArray TxtDilgBlockBytes(const std::vector<STxtDilgFixture>& aDilgs, SBlockVersion aVer = {});

struct SPrgpFixture {
    int32_t beginMs = 0;
    int32_t endMs = 0;
    QString txt1;
    QString txt2;
};

// The paragraph block "PRGH": 16-byte header, then per paragraph a 20-byte item header
// (magic FD DB B9 97) and two texts.
QByteArray PrgpBlockBytes(const std::vector<SPrgpFixture>& aPrgps, SBlockVersion aVer = {});

// A temporary C stream (deleted when closed) holding aContent at aOffset, zeros before it.
FILE* TmpStreamWith(const QByteArray& aContent, int aOffset = 0);
// The whole content of a C stream.
QByteArray StreamBytes(FILE* aStream);

} // namespace ParlaTest
