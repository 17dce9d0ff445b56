#pragma once
// The engine's log: the log callback's side that every engine shares.
#include "engines/api/EngineLog.h"

namespace NmAuralDeck {

using NmEngineLog::CEngineLog;
using NmEngineLog::EnLogLevel;
using NmEngineLog::kLog_Error;
using NmEngineLog::kLog_Info;
using NmEngineLog::kLog_Trace;

// Shorthand for CEngineLog::Instance().Log.
#define AD_LOG(level, where, ...) ::NmEngineLog::CEngineLog::Instance().Log(level, where, __VA_ARGS__)

} // namespace NmAuralDeck
