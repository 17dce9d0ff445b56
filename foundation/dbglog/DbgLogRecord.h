#pragma once
// One pooled log record: a message already formatted on the caller's thread.
#include <cstdint>

namespace NmDbg {

struct SDbgLogRecord {
    static const int kPrefixSize = 244; // at most 242 characters and the NUL
    static const int kPrefixMaxLen = 242;
    static const int kMsgSize = 1792; // at most 1790 characters and the NUL
    static const int kMsgMaxLen = 1790;

    int32_t m_Level;
    int32_t m_Category;
    int32_t m_Indent; // tabs of the line, base indent included
    char m_Prefix[kPrefixSize];
    char m_Msg[kMsgSize];
};

static_assert(sizeof(SDbgLogRecord) == 2048, "a log record is one 2048-byte block");

} // namespace NmDbg
