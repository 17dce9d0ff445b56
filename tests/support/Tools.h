#pragma once
// Runs the command-line tools that generate test fixtures (ffmpeg, sox, espeak-ng, spumux, ...).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ParlaTest {

struct ToolResult {
    int exitCode = -1; // -1 when the tool could not be started or timed out
    QByteArray out;
    QByteArray err;
};

// Runs `program` with `args` (no shell), waiting at most `timeoutMs`.
ToolResult RunTool(const QString& program, const QStringList& args, int timeoutMs = 120000,
                   const QByteArray& input = {});

// True when `program` is on the PATH.
bool HaveTool(const QString& program);

// Reads a whole file; empty when it cannot be read.
QByteArray ReadAll(const QString& path);

// Writes a whole file; false on failure.
bool WriteAll(const QString& path, const QByteArray& data);

} // namespace ParlaTest
