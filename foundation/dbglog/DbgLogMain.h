#pragma once
// The program-wide debug log: callers format a message into a pooled record on their own
// thread, a writer thread appends the lines to the log file. A call never waits for the
// disk and never allocates; a message that cannot be queued is dropped.
#include <atomic>
#include <cstdint>

namespace NmDbg {

// Levels are plain integers: the program uses 0..4 (2 progress, 4 failure), the engines'
// log callbacks pass their own levels through. Every level from 4 up is an error.
typedef int EnDbgLevel;

// Categories 0..23. Categories 1, 11 and 21 exist in the table but carry no name.
enum EnDbgCategory : int {
    kDbgCat_Unk = 0,
    kDbgCat_FileOper = 2,
    kDbgCat_MtrlInfo = 3,
    kDbgCat_Mdi = 4,
    kDbgCat_MtrlMgr = 5,
    kDbgCat_MtrlMake = 6,
    kDbgCat_ExportMp3 = 7,
    kDbgCat_Setting = 8,
    kDbgCat_AudioDll = 9,
    kDbgCat_FFmpegDll = 10,
    kDbgCat_TxtSubDll = 12,
    kDbgCat_VobSubDll = 13,
    kDbgCat_DVDRipper = 14,
    kDbgCat_Main = 15,
    kDbgCat_LrnMode = 16,
    kDbgCat_PlayMtrl = 17,
    kDbgCat_VobSubImg = 18,
    kDbgCat_PlayCtrl = 19,
    kDbgCat_PlaySound = 20,
    kDbgCat_DisplayAudio = 22,
    kDbgCat_PlayMtrlModi = 23,
};

const int kDbgCatCount = 24;
const int kDbgErrLevel = 4;

// One entry of the category table. The tag is kept but never written to a line.
struct SDbgCatInfo {
    int32_t m_Index;
    int32_t m_MinLevel;
    int32_t m_BaseIndent;
    char m_Tag[8];
};

class CDbgInfo2File;
struct SDbgLogRecord;

class CDbgLogMain {
public:
    CDbgLogMain();
    virtual ~CDbgLogMain();

    CDbgLogMain(const CDbgLogMain&) = delete;
    CDbgLogMain& operator=(const CDbgLogMain&) = delete;

    // -1 when the message is refused: level below the category's minimum, category outside
    // 0..23, or no free record. Otherwise 0, also when no log is open and the message goes
    // nowhere. The line reads ["Err: "][tabs]["aFuncName:: "]message; the message brings
    // its own "\n". Texts longer than their room are cut.
    int Log(int aLevel, int aCategory, int aIndent, const char* aFuncName, const char* aFormat, ...)
        __attribute__((format(printf, 6, 7)));
    // Whether a message at aLevel in aCategory passes the category's minimum level: the caller
    // can then skip building it.
    bool IsOn(int aLevel, int aCategory) const
    {
        return aCategory >= 0 && aCategory < kDbgCatCount && aLevel >= m_CatInfo[aCategory].m_MinLevel;
    }
    // Like Log without function name; the text is copied as it is (null gives an empty text).
    int LogText(int aLevel, int aCategory, int aIndent, const char* aText);
    // No function name and no indent, not even the category's base indent.
    int LogRaw(int aLevel, int aCategory, const char* aFormat, ...) __attribute__((format(printf, 4, 5)));

    // aPath is UTF-8. A log written within the last six hours is continued, an older one is
    // started afresh. 0 on success, -1 when the file cannot be opened.
    int OpenLogFile(const char* aPath);
    // Writes every message already queued, then stops the writer; later messages go nowhere.
    // Always 0.
    int CloseLogFile();

private:
    // A cleared record of aWriter for a message that passes the category's minimum level;
    // null when it is dropped.
    SDbgLogRecord* TakeRecord(CDbgInfo2File* aWriter, int aLevel, int aCategory);

    // Fixed after construction, so it is read without a lock.
    SDbgCatInfo m_CatInfo[kDbgCatCount];
    // Cleared at destruction while other threads may still log; the destructor deletes the
    // writer only once no call that could have read it is left.
    std::atomic<CDbgInfo2File*> m_pWriter;
    std::atomic<int> m_Callers;
};

} // namespace NmDbg

extern NmDbg::CDbgLogMain g_DbgLogMain;
