#pragma once
// Reads the VobSub dialogue block back out of a written ".mf2" file, field by field from
// the block's layout and independent of the program's reader, so that tests can compare packets byte for
// byte. Returns false for anything that is not laid out that way.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace ParlaTest {

struct SMf2VobSubDilg {
    int32_t beginMs = 0;
    int32_t endMs = 0;
    int32_t origPicture = -1;
    int32_t tranPicture = -1;
};

struct SMf2VobSubPicture {
    QByteArray packet;
    int16_t ctrlOffset = 0;
};

struct SMf2VobSub {
    int16_t dilgKind = -1; // from the dialogue-manager header
    QString origId, tranId, origName, tranName;
    uint32_t palette[16] = {};
    uint32_t custom[4] = {};
    uint8_t customOn = 0;
    std::vector<SMf2VobSubDilg> dilgs;
    std::vector<SMf2VobSubPicture> orig;
    std::vector<SMf2VobSubPicture> tran;

    // The packet of dialogue i's picture, empty when it has none.
    QByteArray OrigPacket(int i) const;
    QByteArray TranPacket(int i) const;
};

bool ReadMf2VobSub(const QByteArray& aFile, SMf2VobSub& aOut);

} // namespace ParlaTest
