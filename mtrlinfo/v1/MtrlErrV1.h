#pragma once
// Status codes of the version-1 readers. They belong to the EnMtrlErr family but number some
// failures differently from the version-2 codes of MtrlErr.h (read and seek are swapped, the
// history codes are one higher); CErrorProcessing::GetMtrlV1ErrText has their texts.

namespace NmMtrlInfoV1 {

enum EnMtrlErrV1 : int {
    kMtrlErrV1_ProgBug = 0x10000001,
    kMtrlErrV1_IncorrectDir = 0x10000002,
    kMtrlErrV1_UnknownOpen = 0x10000003,
    kMtrlErrV1_NotExist = 0x10000004,
    kMtrlErrV1_Unreadable = 0x10000005,
    kMtrlErrV1_Unwritable = 0x10000006,
    kMtrlErrV1_OpenRead = 0x10000007,
    kMtrlErrV1_Read = 0x10000008,
    kMtrlErrV1_SeekRead = 0x10000009,
    kMtrlErrV1_Format = 0x1000000a,
    kMtrlErrV1_Version = 0x1000000b,
    kMtrlErrV1_OpenWrite = 0x1000000c,
    kMtrlErrV1_Write = 0x1000000d,
    kMtrlErrV1_MemStore = 0x1000000e, // the glyph data could not be kept in memory
    kMtrlErrV1_Unknown = 0x10000010,
    kMtrlErrV1_HistNotExist = 0x10000011,
    kMtrlErrV1_HistUnreadable = 0x10000012,
    kMtrlErrV1_HistUnwritable = 0x10000013,
    kMtrlErrV1_HistOpenRead = 0x10000014,
    kMtrlErrV1_HistRead = 0x10000015,
    kMtrlErrV1_HistFormat = 0x10000016,
    kMtrlErrV1_HistVersion = 0x10000017,
    kMtrlErrV1_HistOpenWrite = 0x10000018,
    kMtrlErrV1_HistWrite = 0x10000019,
};

} // namespace NmMtrlInfoV1
