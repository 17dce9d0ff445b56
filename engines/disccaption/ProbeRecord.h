#pragma once
// What the disc probe (probe/) sends back to the engine: records of a kind and its bytes, framed
// so that any bytes pass (a path may hold a line break).
#include <string>

namespace NmDiscCaption {

struct SProbeRecord {
    char mKind = 0;
    std::string mText;
};

// A log line of the probe's, which the engine logs itself.
constexpr char kProbeLogRecord = '\x01';

void AppendRecord(std::string& a_Bytes, char a_Kind, const std::string& a_Text);

enum class EnPop { kNone, kRecord, kBroken };
// Takes the first whole record off a_Bytes: kNone while it is not whole yet, kBroken for bytes
// that are no record.
EnPop PopRecord(std::string& a_Bytes, SProbeRecord& a_Record);

// In the probe: where its records go. The engine's own process never sets it.
void SetRecordFd(int a_Fd);
// In the probe: sends a record to the engine. A probe whose engine is gone ends.
void SendRecord(char a_Kind, const std::string& a_Text);

} // namespace NmDiscCaption
