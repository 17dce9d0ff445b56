#pragma once
// Status codes of the material model. 0 is success and -1 a bad dialogue or paragraph
// index; every other failure is one of these codes.

enum EnMtrlErr : int {
    kMtrlErr_Unexpected = 0x10000000,
    kMtrlErr_ProgBug = 0x10000001,
    kMtrlErr_IncorrectDir = 0x10000002,
    kMtrlErr_UnknownOpen = 0x10000003,
    kMtrlErr_NotExist = 0x10000004,
    kMtrlErr_Unreadable = 0x10000005,
    kMtrlErr_Unwritable = 0x10000006,
    kMtrlErr_OpenRead = 0x10000007,
    kMtrlErr_SeekRead = 0x10000008,
    kMtrlErr_Read = 0x10000009,
    kMtrlErr_Format = 0x1000000a,
    kMtrlErr_Version = 0x1000000b,
    kMtrlErr_OpenWrite = 0x1000000c,
    kMtrlErr_SeekWrite = 0x1000000d,
    kMtrlErr_Write = 0x1000000e,
    kMtrlErr_Unknown = 0x1000000f,
    kMtrlErr_HistNotExist = 0x10000010,
    kMtrlErr_HistUnreadable = 0x10000011,
    kMtrlErr_HistUnwritable = 0x10000012,
    kMtrlErr_HistOpenRead = 0x10000013,
    kMtrlErr_HistRead = 0x10000014,
    kMtrlErr_HistFormat = 0x10000015,
    kMtrlErr_HistVersion = 0x10000016,
    kMtrlErr_HistOpenWrite = 0x10000017,
    kMtrlErr_HistWrite = 0x10000018,
    // The material file or its history is no longer the file that was loaded: nothing saved.
    kMtrlErr_ChangedOnDisk = 0x10000019,
};

// The first and the last code of the family, for range checks and tables.
constexpr int kMtrlErr_First = kMtrlErr_Unexpected;
constexpr int kMtrlErr_Last = kMtrlErr_ChangedOnDisk;
