/*
 * Fills pooled records on the caller's thread and hands them to the CDbgInfo2File writer the
 * global object owns. Each call counts itself in m_Callers, loads the writer once, takes a record
 * through TakeRecord, fills indent, prefix and message, then calls Hand. A category without a
 * preset keeps minimum level 0 and base indent 0. The destructor clears the writer pointer before
 * it waits for the count to reach zero.
 */
#include "foundation/dbglog/DbgLogMain.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>

#include "foundation/dbglog/DbgInfo2File.h"
#include "foundation/dbglog/DbgLogText.h"

NmDbg::CDbgLogMain g_DbgLogMain;

namespace NmDbg {

namespace {

struct SCatPreset {
    int m_Category;
    int m_MinLevel;
    int m_BaseIndent;
    const char* m_Tag;
};

// Each m_Category must be below kDbgCatCount, since the constructor indexes the table with it
// unchecked.
const SCatPreset kCatPresets[] = {
    {kDbgCat_Unk, 1, 0, "Unk: "},       {kDbgCat_Mdi, 2, 2, "Mdi: "},          {kDbgCat_AudioDll, 2, 2, "Aud: "},
    {kDbgCat_FFmpegDll, 1, 2, "FFm: "}, {kDbgCat_TxtSubDll, 1, 2, "TxS: "},    {kDbgCat_VobSubDll, 1, 2, "VoS: "},
    {kDbgCat_PlaySound, 2, 2, "PlA: "}, {kDbgCat_DisplayAudio, 1, 2, "MoD: "}, {kDbgCat_PlayMtrlModi, 2, 0, "MdO: "},
};

// Summed in long long so that a large base plus a large indent clamps instead of overflowing, e.g.
// 2 + INT_MAX gives INT_MAX.
int32_t AddIndent(int32_t aBase, int aIndent)
{
    long long total = static_cast<long long>(aBase) + aIndent;
    return total > INT_MAX ? INT_MAX : total < INT_MIN ? INT_MIN : static_cast<int32_t>(total);
}

void SetPrefix(SDbgLogRecord& aRecord, const char* aFuncName)
{
    if (aFuncName == nullptr || aFuncName[0] == 0)
        return;
    const size_t kSep = 3; // ":: "
    const size_t limit = SDbgLogRecord::kPrefixMaxLen - kSep;
    // The limit keeps room for ":: " and its NUL: the name gets at most 239 bytes, so the prefix
    // stays within 242 characters. strnlen stops at limit + 1, enough for AppendCut to see the
    // name is too long.
    size_t pos = AppendCut(aRecord.m_Prefix, 0, limit, aFuncName, ::strnlen(aFuncName, limit + 1));
    std::memcpy(aRecord.m_Prefix + pos, ":: ", kSep + 1);
}

void SetMessage(SDbgLogRecord& aRecord, const char* aFormat, va_list aArgs)
{
    if (aFormat == nullptr)
        return;
    // vsnprintf writes at most kMsgMaxLen characters and the NUL and returns the length it needed;
    // a larger value means the text was cut, perhaps inside a UTF-8 character, whose bytes are
    // then dropped.
    int full = std::vsnprintf(aRecord.m_Msg, SDbgLogRecord::kMsgMaxLen + 1, aFormat, aArgs);
    if (full < 0) {
        aRecord.m_Msg[0] = 0; // an encoding error: nothing sensible to show
    } else if (full > SDbgLogRecord::kMsgMaxLen) {
        aRecord.m_Msg[DropSplitUtf8(aRecord.m_Msg, SDbgLogRecord::kMsgMaxLen)] = 0;
    }
}

// Counts a call that uses the writer for as long as it runs.
class CCallCount {
public:
    explicit CCallCount(std::atomic<int>& aCount) : m_Count(aCount) { ++m_Count; }
    ~CCallCount() { --m_Count; }
    CCallCount(const CCallCount&) = delete;
    CCallCount& operator=(const CCallCount&) = delete;

private:
    std::atomic<int>& m_Count;
};

} // namespace

CDbgLogMain::CDbgLogMain() : m_pWriter(nullptr), m_Callers(0)
{
    for (int i = 0; i < kDbgCatCount; ++i)
        m_CatInfo[i] = SDbgCatInfo{i, 0, 0, {}};
    for (const SCatPreset& preset : kCatPresets) {
        SDbgCatInfo& info = m_CatInfo[preset.m_Category];
        info.m_MinLevel = preset.m_MinLevel;
        info.m_BaseIndent = preset.m_BaseIndent;
        std::strncpy(info.m_Tag, preset.m_Tag, sizeof info.m_Tag - 1);
    }
    m_pWriter = new CDbgInfo2File;
}

CDbgLogMain::~CDbgLogMain()
{
    // Late callers from other static destructors or threads still running find no writer and
    // are dropped. A call counted before the clearing may hold the writer: it ends soon, as a
    // call never waits.
    CDbgInfo2File* writer = m_pWriter.exchange(nullptr);
    // Any call counted before the exchange may still hold the old writer; a call counted after it
    // loads null and leaves.
    while (m_Callers.load() != 0)
        std::this_thread::yield();
    delete writer;
}

SDbgLogRecord* CDbgLogMain::TakeRecord(CDbgInfo2File* aWriter, int aLevel, int aCategory)
{
    // The writer is missing only before construction or after destruction of the object.
    if (aCategory < 0 || aCategory >= kDbgCatCount || aWriter == nullptr)
        return nullptr;
    if (aLevel < m_CatInfo[aCategory].m_MinLevel)
        return nullptr;
    SDbgLogRecord* record = aWriter->TakeFreeRecord();
    if (record == nullptr)
        return nullptr;
    record->m_Level = aLevel;
    record->m_Category = aCategory;
    // A pooled record keeps the previous message's fields; LogRaw relies on this zero indent and
    // empty prefix.
    record->m_Indent = 0;
    record->m_Prefix[0] = 0;
    record->m_Msg[0] = 0;
    return record;
}

int CDbgLogMain::Log(int aLevel, int aCategory, int aIndent, const char* aFuncName, const char* aFormat, ...)
{
    // Counted before the load, so the destructor's wait covers every call that could have seen the
    // writer.
    const CCallCount call(m_Callers);
    CDbgInfo2File* writer = m_pWriter.load();
    SDbgLogRecord* record = TakeRecord(writer, aLevel, aCategory);
    if (record == nullptr)
        return -1;
    // E.g. Mdi's base indent 2 with aIndent 1 gives three tabs.
    record->m_Indent = AddIndent(m_CatInfo[aCategory].m_BaseIndent, aIndent);
    SetPrefix(*record, aFuncName);
    va_list args;
    va_start(args, aFormat);
    SetMessage(*record, aFormat, args);
    va_end(args);
    // When the writer is not running, Hand puts the record back in the pool itself, so 0 is
    // returned either way.
    writer->Hand(record);
    return 0;
}

int CDbgLogMain::LogText(int aLevel, int aCategory, int aIndent, const char* aText)
{
    const CCallCount call(m_Callers);
    CDbgInfo2File* writer = m_pWriter.load();
    SDbgLogRecord* record = TakeRecord(writer, aLevel, aCategory);
    if (record == nullptr)
        return -1;
    record->m_Indent = AddIndent(m_CatInfo[aCategory].m_BaseIndent, aIndent);
    if (aText != nullptr) {
        const size_t limit = SDbgLogRecord::kMsgMaxLen;
        // AppendCut writes no NUL, so the text is terminated here.
        size_t length = AppendCut(record->m_Msg, 0, limit, aText, ::strnlen(aText, limit + 1));
        record->m_Msg[length] = 0;
    }
    writer->Hand(record);
    return 0;
}

int CDbgLogMain::LogRaw(int aLevel, int aCategory, const char* aFormat, ...)
{
    const CCallCount call(m_Callers);
    CDbgInfo2File* writer = m_pWriter.load();
    SDbgLogRecord* record = TakeRecord(writer, aLevel, aCategory);
    if (record == nullptr)
        return -1;
    va_list args;
    va_start(args, aFormat);
    SetMessage(*record, aFormat, args);
    va_end(args);
    writer->Hand(record);
    return 0;
}

int CDbgLogMain::OpenLogFile(const char* aPath)
{
    const CCallCount call(m_Callers);
    CDbgInfo2File* writer = m_pWriter.load();
    return writer != nullptr ? writer->Open(aPath) : -1;
}

int CDbgLogMain::CloseLogFile()
{
    const CCallCount call(m_Callers);
    if (CDbgInfo2File* writer = m_pWriter.load())
        writer->Close();
    return 0;
}

} // namespace NmDbg
