#pragma once
// Writes whole version-2 material files (".mf2") for test fixtures: the 64-byte file
// header, the paragraph block and the dialogue-manager block, laid out field by field
// from the format, independent of the program's writers.
#include "support/MtrlBytesWriter.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace ParlaTest {

// Field offsets in the 64-byte file header.
enum EnMf2HdrField {
    kMf2_Major = 4,
    kMf2_Minor = 6,
    kMf2_HdrLen = 8,
    kMf2_AudioExt = 16,
    kMf2_Duration = 24,
    kMf2_PrgpOffset = 32,
    kMf2_PrgpLen = 36,
    kMf2_DilgOffset = 40,
    kMf2_DilgLen = 44,
};

struct SMf2Fixture {
    QString audioExt = QStringLiteral("ogg");
    int32_t durationMs = 0;
    std::vector<SPrgpFixture> prgps;
    std::vector<STxtDilgFixture> dilgs;
    int16_t dilgKind = 0; // 0 text; others get no dialogue block
};

// The 64-byte header of a version-2.0 file.
QByteArray Mf2HeaderBytes(const QString& aAudioExt, int32_t aDurationMs, int32_t aPrgpOffset, int32_t aPrgpLen,
                          int32_t aDilgOffset, int32_t aDilgLen);
// The 16-byte dialogue-manager header, version 1.0.
QByteArray DilgMgrHdrBytes(int16_t aKind);

// The file as a new file is laid out: paragraph block at 1024, the dialogue-manager block
// after the paragraph block's length rounded up to 1024 plus 1024 of room, zeros between.
QByteArray Mf2FileBytes(const SMf2Fixture& aFixture);
// The same layout from ready block bytes (the dialogue-manager block with its header).
QByteArray Mf2FileBytes(const QString& aAudioExt, int32_t aDurationMs, const QByteArray& aPrgpBlock,
                        const QByteArray& aDilgMgrBlock);

// Reads and changes little-endian fields of file bytes.
int32_t PeekI32(const QByteArray& aBytes, int aAt);
void PokeI32(QByteArray& aBytes, int aAt, int32_t aValue);
void PokeI16(QByteArray& aBytes, int aAt, int16_t aValue);
// Puts aBlock at aAt, growing the bytes with zeros when it reaches past their end.
void Overlay(QByteArray& aBytes, int aAt, const QByteArray& aBlock);

} // namespace ParlaTest
