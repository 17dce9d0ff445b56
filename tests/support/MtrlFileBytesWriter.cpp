/*
 * Assembles whole ".mf2" files for tests: a 64-byte header with block offsets and lengths, the
 * paragraph block at 1024 and the dialogue-manager block after it, with Overlay filling the gaps
 * with zeros. The Peek and Poke helpers let tests read or change header fields afterwards.
 */
#include "support/MtrlFileBytesWriter.h"

namespace ParlaTest {

QByteArray Mf2HeaderBytes(const QString& aAudioExt, int32_t aDurationMs, int32_t aPrgpOffset, int32_t aPrgpLen,
                          int32_t aDilgOffset, int32_t aDilgLen)
{
    CLeBytesWriter w;
    w.Raw(QByteArrayLiteral("MTFH")).I16(2).I16(0).I16(64).Zeros(6);
    for (int i = 0; i < 4; ++i)
        w.I16(i < aAudioExt.size() ? int16_t(aAudioExt.at(i).unicode()) : 0);
    // Ends at 64: 24 bytes come before the duration, then the duration, 4 zeros, four offset and
    // length fields and 16 zeros.
    w.I32(aDurationMs).Zeros(4).I32(aPrgpOffset).I32(aPrgpLen).I32(aDilgOffset).I32(aDilgLen).Zeros(16);
    return w.Bytes();
}

QByteArray DilgMgrHdrBytes(int16_t aKind)
{
    CLeBytesWriter w;
    // 16 bytes, with the kind at offset 10, where the VobSub reader looks for it.
    w.U8(0xED).U8(0xDC).U8(0xCB).U8(0xBA).I16(1).I16(0).I16(16).I16(aKind).Zeros(4);
    return w.Bytes();
}

QByteArray Mf2FileBytes(const QString& aAudioExt, int32_t aDurationMs, const QByteArray& aPrgpBlock,
                        const QByteArray& aDilgMgrBlock)
{
    const int prgpOffset = 1024;
    const int prgpLen = aPrgpBlock.size();
    // A 30-byte paragraph block rounds up to 1024, so the dialogue block starts at 1024 + 1024 +
    // 1024 = 3072; an empty block gives 2048.
    const int dilgOffset = prgpOffset + (prgpLen + 1023) / 1024 * 1024 + 1024;
    QByteArray file = Mf2HeaderBytes(aAudioExt, aDurationMs, prgpOffset, prgpLen, dilgOffset, aDilgMgrBlock.size());
    Overlay(file, prgpOffset, aPrgpBlock);
    Overlay(file, dilgOffset, aDilgMgrBlock);
    return file;
}

QByteArray Mf2FileBytes(const SMf2Fixture& aFixture)
{
    QByteArray dilgMgr = DilgMgrHdrBytes(aFixture.dilgKind);
    // Any other kind gets the manager header alone.
    if (aFixture.dilgKind == 0)
        dilgMgr += TxtDilgBlockBytes(aFixture.dilgs);
    return Mf2FileBytes(aFixture.audioExt, aFixture.durationMs, PrgpBlockBytes(aFixture.prgps), dilgMgr);
}

int32_t PeekI32(const QByteArray& aBytes, int aAt)
{
    const auto* p = reinterpret_cast<const uint8_t*>(aBytes.constData() + aAt);
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void PokeI32(QByteArray& aBytes, int aAt, int32_t aValue)
{
    for (int i = 0; i < 4; ++i)
        aBytes[aAt + i] = char(uint32_t(aValue) >> (8 * i));
}

void PokeI16(QByteArray& aBytes, int aAt, int16_t aValue)
{
    aBytes[aAt] = char(uint16_t(aValue));
    aBytes[aAt + 1] = char(uint16_t(aValue) >> 8);
}

void Overlay(QByteArray& aBytes, int aAt, const QByteArray& aBlock)
{
    // Grows first so that replace only overwrites; overlaying at 1024 onto the 64-byte header
    // appends 960 plus the block's size in zeros.
    if (aBytes.size() < aAt + aBlock.size())
        aBytes.append(QByteArray(aAt + aBlock.size() - aBytes.size(), '\0'));
    aBytes.replace(aAt, aBlock.size(), aBlock);
}

} // namespace ParlaTest
