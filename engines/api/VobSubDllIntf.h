#pragma once
// The VobSub and DVD engine "DiscCaption.so": its function table and the VobSub loader (the DVD
// ripper is in DVDSubRipper.h). Plain C++ without Qt: the program and the engine compile
// against this one header.
//
// Objects are made and deleted inside the engine: the caller gives each one back with its
// Release(1), never with delete. Status codes are EnVobSubErr values.
#include <cstdint>

#include "engines/api/DllDbgLogCallback.h"
#include "engines/api/DVDSubRipper.h"
#include "engines/api/EngineErrorCodes.h"

// Reads a VobSub file (".idx" with its ".sub") and hands out the items of one language stream.
// Everything it hands out by pointer belongs to it and stays valid until its next call.
class IVobSubLoader {
public:
    // UTF-16 path of the ".idx" file without its extension. 0 or a code.
    virtual int Open(const char16_t* a_PathNoExt) = 0;
    virtual void Close() = 0;
    virtual int GetLangCount() = 0;
    // Fills the stream's id and name, each cut to its buffer (size in characters, terminator
    // included) and zero-terminated. 0 or a code.
    virtual int GetLangInfo(int a_Lang, char16_t* a_Id, int a_IdSize, char16_t* a_Name, int a_NameSize) = 0;
    virtual int SelectLang(int a_Lang) = 0; // 0 or a code
    // Items of the selected stream.
    virtual int GetItemCount() = 0;
    virtual int GetItemBeginMs(int a_Item) = 0;
    virtual int GetItemEndMs(int a_Item) = 0;
    // The raw sub-picture packet and the offset of its control sequence; a null pointer or size 0
    // means no packet. 0 or a code.
    virtual int GetItemPacket(int a_Item, const unsigned char** a_Data, int* a_Size, int* a_CtrlOffset) = 0;
    // The decoded picture: (right - left) x (bottom - top) pixels 0xAARRGGBB. 0 or a code.
    virtual int GetItemImage(int a_Item, int* a_Left, int* a_Top, int* a_Right, int* a_Bottom,
                             const std::uint32_t** a_Pixels) = 0;
    // The file's 16 palette colours, 0x00RRGGBB. 0 or a code.
    virtual int GetPalette(const std::uint32_t** a_Palette) = 0;
    // Whether custom colours are used, and the 4 custom colours (0x00RRGGBB). 0 or a code.
    virtual int GetCustomColors(int* a_UseCustom, const std::uint32_t** a_Colors) = 0;
    virtual int Release(int a_Flag) = 0; // called with 1: deletes the loader

protected:
    virtual ~IVobSubLoader() = default;

public:
    // How many items of the selected stream the ".sub" holds no readable packet for (a file cut
    // short): they are not among the stream's items. Declared last, so the entries above keep
    // their places in the table.
    virtual int GetLostItemCount() { return 0; }
};

// The table returned by the entry function. Entries keep this order.
struct SVobSubDllIntf {
    // Null (after Uninitialize): the engine must not use the previous callback once this returns.
    void (*SetLogCallback)(NmDbg::IDllDbgLogCallback* a_Callback);
    int (*Initialize)(void);
    void (*Uninitialize)(void);
    IVobSubLoader* (*CreateVobSubLoader)(void);
    NmDll::NmDVDRipper::IDVDSubRipper* (*CreateDVDRipper)(void);
};

// Entry function exported with C linkage by the engine (see EngineExport.h). The text-subtitle
// engine's entry has the same name: never declare both in one file.
constexpr const char* kVobSubDllEntryName = "GetIntf";
extern "C" {
typedef const SVobSubDllIntf* (*PfnVobSubGetIntf)(void);
}
