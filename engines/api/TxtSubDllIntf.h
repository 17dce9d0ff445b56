#pragma once
// The text-subtitle engine "CaptionFeed.so": its function table and the subtitle loader.
// Plain C++ without Qt: the program and the engine compile against this one header.
//
// Loaders are made and deleted inside the engine: the caller gives each one back with the
// table's ReleaseLoader, never with delete. Paths and texts are UTF-16. Status codes are
// EnTxtSubErr values.
#include "engines/api/DllDbgLogCallback.h"
#include "engines/api/EngineErrorCodes.h"

// Parses one text subtitle file into timed items.
class ITxtSubLoader {
public:
    // Parses the file. a_CharSet names the text's character set; empty lets the engine detect it.
    // 0 or a code.
    virtual int Load(const char16_t* a_Path, const char16_t* a_CharSet) = 0;
    virtual void Clear() = 0; // no items afterwards
    virtual int GetItemCount() = 0;
    virtual int GetItemBeginMs(int a_Item) = 0;
    virtual int GetItemEndMs(int a_Item) = 0;
    // Zero-terminated text owned by the loader, valid until its next call: copy it at once.
    virtual const char16_t* GetItemText(int a_Item) = 0;
    // The movie (video or audio file) the subtitles belong to: files timed in frames that do not
    // state their rate (MicroDVD) are timed at its video frame rate. Null or empty for none, and
    // where the movie has no video: 23.976 frames a second. Kept for later loads.
    virtual void SetMovie(const char16_t* a_MediaPath) = 0;

protected:
    virtual ~ITxtSubLoader() = default;

public:
    // How many cues the last Load skipped (a timing line that does not read, a cue without one)
    // or repaired (control characters removed from its text). Declared last, so the entries
    // above keep their places in the table.
    virtual int GetDamagedItemCount() { return 0; }
};

// The table returned by the entry function. Entries keep this order.
struct STxtSubDllIntf {
    // Null (after Uninitialize): the engine must not use the previous callback once this returns.
    void (*SetLogCallback)(NmDbg::IDllDbgLogCallback* a_Callback);
    int (*Initialize)(void);
    void (*Uninitialize)(void);
    ITxtSubLoader* (*CreateLoader)(void);
    int (*ReleaseLoader)(ITxtSubLoader* a_Loader); // deletes the loader
};

// Entry function exported with C linkage by the engine (see EngineExport.h). The VobSub engine's
// entry has the same name: never declare both in one file.
constexpr const char* kTxtSubDllEntryName = "GetIntf";
extern "C" {
typedef const STxtSubDllIntf* (*PfnTxtSubGetIntf)(void);
}
