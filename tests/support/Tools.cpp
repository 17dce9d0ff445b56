/*
 * Runs external programs, looks them up on PATH, and reads or writes whole files for the tests.
 */
#include "Tools.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace ParlaTest {

ToolResult RunTool(const QString& program, const QStringList& args, int timeoutMs, const QByteArray& input)
{
    ToolResult r;
    QProcess p;
    p.start(program, args);
    // A failure to start within 10 s, or a timeout, returns the default ToolResult; a timed-out
    // process is killed and waited for first.
    if (!p.waitForStarted(10000))
        return r;
    if (!input.isEmpty())
        p.write(input);
    // Closing stdin after the input lets the tool see the end of its input.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // A crash gives exit code -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

bool HaveTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // An unreadable file reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() && f.flush();
}

} // namespace ParlaTest
