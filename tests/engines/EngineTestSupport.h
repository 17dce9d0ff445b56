#pragma once
// Helpers of the engine wrapper tests: the stand-in engines, their call record and the debug log.
#include <cstdlib>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "foundation/dbglog/DbgLogMain.h"
#include "support/Tools.h"

namespace ParlaTest {

// A temporary folder holding copies of the stand-in engines under a name that is not plain
// ASCII, the file the engines record their calls into, and the debug log.
class CEngineSandbox {
public:
    CEngineSandbox()
    {
        m_EngineDir = m_Tmp.path() + QString::fromUtf8("/Engines ñ 日本/");
        QDir().mkpath(m_EngineDir);
        for (const QString& name : QDir(PARLA_TEST_ENGINE_DIR).entryList({"*.so"}, QDir::Files))
            QFile::copy(PARLA_TEST_ENGINE_DIR + name, m_EngineDir + name);
        m_CallsPath = m_Tmp.path() + "/calls.txt";
        setenv("PARLA_TEST_ENGINE_CALLS", QFile::encodeName(m_CallsPath).constData(), 1);
        m_LogPath = m_Tmp.path() + "/appdbg.log";
        g_DbgLogMain.OpenLogFile(QFile::encodeName(m_LogPath).constData());
    }
    ~CEngineSandbox()
    {
        g_DbgLogMain.CloseLogFile();
        unsetenv("PARLA_TEST_ENGINE_CALLS");
    }

    // Path of a stand-in engine ("audio_good", ...) or of a file that is not there.
    QString Engine(const char* a_Name) const { return m_EngineDir + a_Name + ".so"; }

    // The calls the engines received so far, in order; the record starts empty again.
    QStringList TakeCalls()
    {
        QStringList calls = QString::fromUtf8(ReadAll(m_CallsPath)).split('\n', Qt::SkipEmptyParts);
        QFile::remove(m_CallsPath);
        return calls;
    }

    // The debug log as written so far (the log is closed for reading and opened again).
    QString TakeLog()
    {
        g_DbgLogMain.CloseLogFile();
        const QString text = QString::fromUtf8(ReadAll(m_LogPath));
        QFile::remove(m_LogPath);
        g_DbgLogMain.OpenLogFile(QFile::encodeName(m_LogPath).constData());
        return text;
    }

    QString Dir() const { return m_Tmp.path(); }

private:
    QTemporaryDir m_Tmp;
    QString m_EngineDir;
    QString m_CallsPath;
    QString m_LogPath;
};

} // namespace ParlaTest

// Readable failure messages for the Qt strings the tests compare.
inline void PrintTo(const QString& a_Text, std::ostream* a_Out) { *a_Out << '"' << a_Text.toStdString() << '"'; }
inline void PrintTo(const QStringList& a_List, std::ostream* a_Out)
{
    *a_Out << '{' << a_List.join(", ").toStdString() << '}';
}
