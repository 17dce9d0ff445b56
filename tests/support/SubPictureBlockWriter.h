#pragma once
// Writes the VobSub dialogue block "MTGH" of a material file field by field from its
// layout, for fixtures: 312-byte header, dialogue items, picture entries and packets, each
// sub-block on a 1024-byte boundary.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace ParlaTest {

struct SSubPictureDilgFixture {
    int16_t indx = 0;
    int16_t reserved = 0;
    int32_t beginMs = 0;
    int32_t endMs = 0;
    int32_t origPicture = -1;
    int32_t tranPicture = -1;
    QString txt[3];
};

struct SSubPictureEntryFixture {
    int32_t offset = 0; // in the picture data
    int16_t size = 0;
    int16_t ctrlOffset = 0;
};

struct SSubPictureBlockFixture {
    int16_t major = 1;
    int16_t minor = 0;
    std::vector<SSubPictureDilgFixture> dilgs;
    std::vector<SSubPictureEntryFixture> orig;
    std::vector<SSubPictureEntryFixture> tran;
    QByteArray pictureData;
    QString origId, tranId, origName, tranName;
    uint32_t palette[16] = {};
    uint32_t custom[4] = {};
    uint8_t customOn = 0;
    int32_t origRefWidth = 0;
    int32_t tranRefWidth = 0;
    int gap = 0; // extra bytes between the sub-blocks beyond the 1024 rounding
};

// Where the sub-blocks of a written block lie (offsets within the block).
struct SSubPictureBlockLayout {
    int dilgOffset, dilgLen, indxOffset, indxLen, dataOffset, dataLen;
};

QByteArray SubPictureBlockBytes(const SSubPictureBlockFixture& fix, SSubPictureBlockLayout* layout = nullptr);

// Little-endian field access on written bytes, for reading results and corrupting fixtures.
int32_t LeAt32(const QByteArray& b, int offset);
int16_t LeAt16(const QByteArray& b, int offset);
void PutLe32(QByteArray& b, int offset, int32_t v);
void PutLe16(QByteArray& b, int offset, int16_t v);

} // namespace ParlaTest
