#pragma once
// The VobSub block as the converter reads it: adds the raw packets of the dialogues' pictures.
#include "mtrlinfo/v1/DilgInfoVobSubV1.h"

namespace NmMtrlInfoV1 {

class CDilgInfoVobSubGet : public CDilgInfoVobSub {
public:
    static constexpr int kInitialPacketBuf = 2048;

    CDilgInfoVobSubGet();

    // The packet of the dialogue's target-language (native-language) picture: 0, or -1 for a bad
    // dialogue index, no picture, a glyph index outside its table or a packet outside the glyph
    // data. The bytes stay valid until the next raw-packet call on this block.
    int getDilgOrigRawPacket(int aIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset);
    int getDilgTranRawPacket(int aIndx, const uint8_t** aPacket, int* aSize, int* aCtrlOffset);

private:
    int RawPacket(int aIndx, int aLang, const uint8_t** aPacket, int* aSize, int* aCtrlOffset, const char* aFunc);

    std::vector<uint8_t> m_Packet;
};

} // namespace NmMtrlInfoV1
