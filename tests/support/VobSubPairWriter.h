#pragma once
// Writes a VobSub pair independently of the engine: the ".sub" as an MPEG-2 program stream of
// 2048-byte packs (private stream 1, one substream per language) and the ".idx" text that
// indexes it.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace ParlaTest {

struct SVobSubStream {
    QString id = "en";
    QString alt;   // written as "alt:" when not empty
    int index = 0; // substream 0x20 + index
    QString delay; // written as "delay:" when not empty, e.g. "-00:00:00:500"
};

struct SVobSubEntry {
    int stream = 0;    // position in SVobSubPair::streams
    long long ms = 0;  // the timestamp written into the index
    QByteArray packet; // one whole sub-picture unit
};

struct SVobSubPair {
    int width = 720;
    int height = 576;
    uint32_t palette[16] = {};
    bool customOn = false;
    QString tridx = "0000";
    uint32_t custom[4] = {};
    std::vector<SVobSubStream> streams;
    std::vector<SVobSubEntry> entries; // in ".sub" order
};

// The ".idx" text and the ".sub" bytes. filePositions (optional) receives where each entry's
// first pack starts.
void WriteVobSubPair(const SVobSubPair& pair, QByteArray* idx, QByteArray* sub,
                     std::vector<long long>* filePositions = nullptr);

// "hh:mm:ss:mmm" as the index writes timestamps.
QString IdxClock(long long ms);

} // namespace ParlaTest
