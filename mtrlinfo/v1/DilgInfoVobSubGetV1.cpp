/*
 * Hands out the stored sub-picture packet of a dialogue's picture in either language. The dialogue
 * gives a glyph index, and that language's glyph table gives the packet's offset, size and control
 * offset. The bytes are then read from the block's memory store into one reusable buffer.
 */
#include "mtrlinfo/v1/DilgInfoVobSubGetV1.h"

#include "foundation/dbglog/DbgLog.h"

namespace NmMtrlInfoV1 {

CDilgInfoVobSubGet::CDilgInfoVobSubGet() : m_Packet(kInitialPacketBuf) {}

int CDilgInfoVobSubGet::getDilgOrigRawPacket(int aIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset)
{
    return RawPacket(aIndx, 0, aPacket, aSize, aCtrlOffset, DBG_FUNC_NAME);
}

int CDilgInfoVobSubGet::getDilgTranRawPacket(int aIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset)
{
    return RawPacket(aIndx, 1, aPacket, aSize, aCtrlOffset, DBG_FUNC_NAME);
}

int CDilgInfoVobSubGet::RawPacket(int aIndx, int aLang, const uint8_t** aPacket, int* aSize, int* aCtrlOffset,
                                  const char* aFunc)
{
    if (!IndxValid(aIndx))
        return -1;
    // Language 0 uses the target-language glyph and table, 1 the native-language ones; a glyph of
    // -1 (none) fails the range check below.
    const int glyph = aLang == 0 ? m_Dilgs[aIndx].m_OrigGlyph : m_Dilgs[aIndx].m_TranGlyph;
    const std::vector<SGlyphEntryV1>& table = m_Glyphs[aLang];
    if (glyph < 0 || glyph >= static_cast<int>(table.size()))
        return -1;
    const SGlyphEntryV1& entry = table[glyph];
    const int size = entry.m_Size;
    if (size < 0)
        return -1;
    // The buffer only grows, with 1024 bytes of slack: a 3000-byte packet in the 2048-byte buffer
    // makes it 4024, and a later 3500-byte packet reuses it.
    if (static_cast<int>(m_Packet.size()) < size)
        m_Packet.assign(static_cast<size_t>(size) + 1024, 0);
    if (entry.m_Offset < 0 || m_pStore->Seek(entry.m_Offset) != 0) {
        DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 2, "Seeking in Glyph file error!\n");
        return -1;
    }
    if (m_pStore->Read(m_Packet.data(), size) != size) {
        DBG_LOG_AS(aFunc, NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 2, "Reading from Glyph file error!\n");
        return -1;
    }
    if (aPacket)
        *aPacket = m_Packet.data();
    if (aSize)
        *aSize = size;
    if (aCtrlOffset)
        *aCtrlOffset = entry.m_CtrlOffset;
    return 0;
}

} // namespace NmMtrlInfoV1
