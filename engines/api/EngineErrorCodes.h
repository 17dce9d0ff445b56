#pragma once
// Status codes returned by the engine libraries. Shared by the program and the engines, so this
// header stays plain C++ without Qt. 0 is success in every family. The values are part of the
// engine interface: never renumber them.
//
// EnTxtSubErr and EnVobSubErr share the values from 0x40000: the meaning of such a code depends on
// the engine that returned it.

// Audio engine ("AuralDeck").
enum EnAudioDllErr {
    kAudioDllErr_Ok = 0,
    kAudioDllErr_Unknown = 0x20000000,
    kAudioDllErr_FileNotFound = 0x20000001,
    kAudioDllErr_AllocMem = 0x20000002,
    kAudioDllErr_NotOpened = 0x20000003,
    kAudioDllErr_CannotPlay = 0x20000004,
    kAudioDllErr_UnsupportedFile = 0x20000005,
    kAudioDllErr_NoWaveDevice = 0x20000006,
    kAudioDllErr_OpenWaveOut = 0x20000007,
};

// Conversion engine ("TranscodeKit").
enum EnConvertErr {
    kConvertErr_Ok = 0,
    kConvertErr_Internal = 0x3000001,
    kConvertErr_OpenInput = 0x3000002,
    kConvertErr_UnsupportedFormat = 0x3000003,
    kConvertErr_UnknownCodec = 0x3000004,
    kConvertErr_InvalidCodecType = 0x3000005,
    kConvertErr_NoInputStream = 0x3000006,
    kConvertErr_NoAudioTrack = 0x3000007,
    kConvertErr_NoDecoder = 0x3000008,
    kConvertErr_OpenDecoder = 0x3000009,
    kConvertErr_DecodeAudio = 0x300000a,
    kConvertErr_NoOutputFormat = 0x300000b,
    kConvertErr_CreateFile = 0x300000c,
    kConvertErr_InitResample = 0x300000d,
    kConvertErr_ConvertSampleFmt = 0x300000e,
    kConvertErr_WriteFile = 0x300000f,
    kConvertErr_UnsupportedOutCodec = 0x3000010,
    kConvertErr_OpenOutCodec = 0x3000011,
    kConvertErr_NoInputForOutput = 0x3000012,
    kConvertErr_Decoding = 0x3000013,
};

// Text-subtitle engine ("CaptionFeed").
enum EnTxtSubErr {
    kTxtSubErr_Ok = 0,
    kTxtSubErr_Unknown = 0x40000,
    kTxtSubErr_NoInputFile = 0x40001,
    kTxtSubErr_Parse = 0x40002,
};

// VobSub loader of the "DiscCaption" engine.
enum EnVobSubErr {
    kVobSubErr_Ok = 0,
    kVobSubErr_Unknown = 0x40000,
    kVobSubErr_Internal = 0x40001,
    kVobSubErr_NoInputFile = 0x40002,
    kVobSubErr_OpenIdx = 0x40003,
    kVobSubErr_OpenSub = 0x40004,
    kVobSubErr_OpenIfo = 0x40005,
    kVobSubErr_ParseIdx = 0x40006,
    kVobSubErr_LoadUnrar = 0x40007,
    kVobSubErr_InvalidUnrar = 0x40008,
    kVobSubErr_OpenRar = 0x40009,
    kVobSubErr_ProcessRar = 0x4000a,
};

// DVD ripper of the "DiscCaption" engine. 0x4100b is not used.
enum EnDVDRipErr {
    kDVDRipErr_Ok = 0,
    kDVDRipErr_Unknown = 0x41000,
    kDVDRipErr_Stopped = 0x41001, // the user stopped the rip: no error text
    kDVDRipErr_ProgBug = 0x41002,
    kDVDRipErr_NoDisc = 0x41003,
    kDVDRipErr_UnlockAspi = 0x41004,
    kDVDRipErr_StillLocked = 0x41005,
    kDVDRipErr_NoFile = 0x41006,
    kDVDRipErr_OpenFile = 0x41007,
    kDVDRipErr_ReadFile = 0x41008,
    kDVDRipErr_InvalidDVDPath = 0x41009,
    kDVDRipErr_NoVtsPath = 0x4100a,
    kDVDRipErr_InvalidIfoName = 0x4100c,
    kDVDRipErr_OpenIfo = 0x4100d,
    kDVDRipErr_IfoFormat = 0x4100e,
    kDVDRipErr_NoVobFile = 0x4100f,
    kDVDRipErr_OpenVob = 0x41010,
    kDVDRipErr_ReadVob = 0x41011,
    kDVDRipErr_InvalidPgc = 0x41012,
    kDVDRipErr_InvalidAngle = 0x41013,
    kDVDRipErr_NoLangId = 0x41014,
    kDVDRipErr_NoVobCell = 0x41015,
    kDVDRipErr_OpenAudioOut = 0x41016,
    kDVDRipErr_WriteAudio = 0x41017,
    kDVDRipErr_NoVobKey = 0x41018,
    kDVDRipErr_BadSector = 0x41019,
    kDVDRipErr_NotDVDVideo = 0x4101a,
    kDVDRipErr_SaveIdxSub = 0x4101b,
    kDVDRipErr_NoVobSub = 0x4101c,
};
