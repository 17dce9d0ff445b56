#pragma once
// The engine's log: the log callback's side that every engine shares.
#include "engines/api/EngineLog.h"

namespace NmDiscCaption {

using NmEngineLog::CEngineLog;
using NmEngineLog::EnLogLevel;
using NmEngineLog::kLog_Error;
using NmEngineLog::kLog_Info;
using NmEngineLog::kLog_Trace;

// True in a worker process of CDiscChild (DiscChild.h). The log is not used there: another thread
// may have held its lock when the worker was forked. Its lines go to the engine, which logs them.
bool InDiscWorker();
void LogFromWorker(int a_Level, const char* a_Where, const char* a_Format, ...) __attribute__((format(printf, 3, 4)));

// Shorthand for CEngineLog::Instance().Log, or for LogFromWorker in a worker.
#define DC_LOG(level, where, ...)                                                                                      \
    (::NmDiscCaption::InDiscWorker() ? ::NmDiscCaption::LogFromWorker(level, where, __VA_ARGS__)                       \
                                     : ::NmEngineLog::CEngineLog::Instance().Log(level, where, __VA_ARGS__))

} // namespace NmDiscCaption
