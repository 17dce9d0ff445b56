#pragma once
// Writes a RAR 4 archive whose entries are stored uncompressed, so the archive code is tested
// without a rar tool. Entry names go in as given ("../x.sub" included).
#include <QByteArray>
#include <utility>
#include <vector>

namespace ParlaTest {

QByteArray BuildStoredRar(const std::vector<std::pair<QByteArray, QByteArray>>& entries);

} // namespace ParlaTest
