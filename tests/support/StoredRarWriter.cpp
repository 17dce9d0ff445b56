#include "support/StoredRarWriter.h"

#include <cstdint>

namespace ParlaTest {

namespace {

uint32_t Crc32(const QByteArray& data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Le(QByteArray& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A block: its header CRC (low 16 bits of the CRC-32 of the rest of the header) and the rest.
QByteArray Block(const QByteArray& rest)
{
    QByteArray block;
    Le(block, Crc32(rest) & 0xFFFF, 2);
    return block + rest;
}

} // namespace

QByteArray BuildStoredRar(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    QByteArray rar("Rar!\x1a\x07\x00", 7);
    QByteArray main;
    main.append(char(0x73));
    Le(main, 0, 2);  // flags
    Le(main, 13, 2); // header size
    Le(main, 0, 2);  // reserved
    Le(main, 0, 4);
    rar += Block(main);
    for (const auto& [name, data] : entries) {
        QByteArray file;
        file.append(char(0x74));
        Le(file, 0x8000, 2); // the packed data follows the header
        Le(file, uint32_t(32 + name.size()), 2);
        Le(file, uint32_t(data.size()), 4); // packed size
        Le(file, uint32_t(data.size()), 4); // unpacked size
        file.append(char(3));               // made on Unix: '/' separates folders
        Le(file, Crc32(data), 4);
        Le(file, 0x5A210000u, 4); // DOS time: 2025-01-01 00:00
        file.append(char(29));    // version needed to extract
        file.append(char(0x30));  // method: stored
        Le(file, uint32_t(name.size()), 2);
        Le(file, 0100644, 4); // mode of a plain file
        file += name;
        rar += Block(file) + data;
    }
    QByteArray end;
    end.append(char(0x7B));
    Le(end, 0x4000, 2);
    Le(end, 7, 2);
    rar += Block(end);
    return rar;
}

} // namespace ParlaTest
