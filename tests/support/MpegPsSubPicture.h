#pragma once
// Takes the DVD sub-picture units out of an MPEG-2 program stream (private stream 1,
// one substream), as spumux writes them.
#include <QByteArray>
#include <vector>

namespace ParlaTest {

// Every complete unit of the substream (0x20 is the first subtitle stream), in stream order.
std::vector<QByteArray> ExtractSubPictures(const QByteArray& programStream, int substream = 0x20);

} // namespace ParlaTest
