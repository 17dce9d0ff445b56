#pragma once
// A VobSub pair whose sub-pictures are rendered by spumux from lines of text (white letters with
// a black outline, as a DVD shows them), one stream per language, written by VobSubPairWriter.
#include "support/VobSubPairWriter.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace ParlaTest {

struct SSpumuxLine {
    int beginMs = 0;
    int endMs = 0;
    QString text;
};

struct SSpumuxStream {
    QString id; // "en", "de", ...
    std::vector<SSpumuxLine> lines;
};

// Renders the streams in aWorkDir (PNG files and spumux's output go there) and fills aPair with
// the streams, the entries in time order and a palette that shows the letters white on black;
// aUnits (optional) receives each stream's sub-picture units in line order. Empty on success,
// else what failed (a missing tool included).
std::string MakeSpumuxVobSub(const QString& aWorkDir, const std::vector<SSpumuxStream>& aStreams, SVobSubPair* aPair,
                             std::vector<std::vector<QByteArray>>* aUnits = nullptr);

} // namespace ParlaTest
