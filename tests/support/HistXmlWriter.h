#pragma once
// Writes and reads history files for tests, element by element from the history file's XML layout, independent of
// the program's own reader and writer.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

namespace ParlaTest {

struct SHistModeFixture {
    long long frstTime = 0;
    long long lastTime = 0;
    long long totalDurS = 0;
    int lastPos = 0;
};

struct SHistDlgFixture {
    std::array<int, 5> marks{}; // Im, Ls, Pr, Vo, Wr
    std::string cmnt;
    std::string wrd;
};

struct SHistFixture {
    std::array<SHistModeFixture, 4> modes{}; // Extn, Listen, Imit, Modify
    std::vector<SHistDlgFixture> dlgs;
};

inline bool operator==(const SHistModeFixture& a, const SHistModeFixture& b)
{
    return a.frstTime == b.frstTime && a.lastTime == b.lastTime && a.totalDurS == b.totalDurS && a.lastPos == b.lastPos;
}
inline bool operator==(const SHistDlgFixture& a, const SHistDlgFixture& b)
{
    return a.marks == b.marks && a.cmnt == b.cmnt && a.wrd == b.wrd;
}
inline bool operator==(const SHistFixture& a, const SHistFixture& b) { return a.modes == b.modes && a.dlgs == b.dlgs; }

// The file text as the program writes it: declaration, "Ver", "Hdr", "DilgSet".
QByteArray HistXmlBytes(const SHistFixture& aHist, const QString& aVer = QStringLiteral("1"));

struct SHistParsed {
    bool ok = false; // well-formed, with the three top-level elements in order
    QString error;
    QStringList topLevel; // names of the top-level elements
    QString ver;
    SHistFixture hist;
    int dilgCount = -1;
};

// Parses a history file with Qt's stream reader, the three top-level elements wrapped in a root.
SHistParsed ParseHistXml(const QByteArray& aBytes);

} // namespace ParlaTest
