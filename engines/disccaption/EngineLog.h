#pragma once
// The engine's log: the log callback's side that every engine shares.
#include "engines/api/EngineLog.h"

namespace NmDiscCaption {

using NmEngineLog::CEngineLog;
using NmEngineLog::EnLogLevel;
using NmEngineLog::kLog_Error;
using NmEngineLog::kLog_Info;
using NmEngineLog::kLog_Trace;

// True in the disc probe (probe/), a process of its own without the program's log: its lines go
// to the engine, which logs them.
bool InDiscProbe();
void LogFromProbe(int a_Level, const char* a_Where, const char* a_Format, ...) __attribute__((format(printf, 3, 4)));

// Shorthand for CEngineLog::Instance().Log, or for LogFromProbe in the probe.
#define DC_LOG(level, where, ...)                                                                                      \
    (::NmDiscCaption::InDiscProbe() ? ::NmDiscCaption::LogFromProbe(level, where, __VA_ARGS__)                         \
                                    : ::NmEngineLog::CEngineLog::Instance().Log(level, where, __VA_ARGS__))

} // namespace NmDiscCaption
