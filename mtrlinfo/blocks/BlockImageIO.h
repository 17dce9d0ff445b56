#pragma once
// Moving a block's bytes between a material file and the block's memory image; the steps
// every version-2 block shares when it loads and when it writes itself in place.
#include "mtrlinfo/common/MemFileV2.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace NmMtrlInfoCommon {

enum EnBlockIO {
    kBlockIO_Ok = 0,
    kBlockIO_Seek = 1,  // the file could not be positioned
    kBlockIO_File = 2,  // the file gave or took fewer bytes than asked
    kBlockIO_Image = 3, // the memory image could not hold the bytes
};

// The size of the file behind the stream in bytes, -1 when it cannot be had. Offsets and
// lengths read from a file are checked against it before anything is allocated for them.
int64_t StreamFileSize(FILE* aFile);

// Reads aLength bytes at aOffset of the file; the image then holds exactly those bytes
// from position 0 (aLength >= 0, checked by the caller against its block's cap).
EnBlockIO LoadBlockImage(FILE* aFile, int aOffset, int aLength, NmDataBuf::IFile& aImage);

// The whole image from position 0 into aBytes; returns the number of bytes read.
int ReadWholeImage(NmDataBuf::IFile& aImage, std::vector<uint8_t>& aBytes);

// Writes aBytes at aOffset of the file in one call.
EnBlockIO WriteBlockAt(FILE* aFile, int aOffset, const std::vector<uint8_t>& aBytes);

// The log texts of one block's in-place save: each block words them its own way.
struct SBlockSaveTexts {
    const char* m_FuncName;  // full name of the block's SaveToFileStream
    const char* m_TooLong;   // two %d: the image's length, the room given
    const char* m_TooBig;    // one %d: the image's length
    const char* m_ReadImage; // two %d: bytes wanted, bytes read
    const char* m_Seek;
    const char* m_Write;
};

// Writes a block's up-to-date image in place at aOffset when it fits both the room the
// container gives and the block's cap. 0, or the material status code of the failure,
// logged at aLogIndent with the block's own texts.
int SaveBlockImage(FILE* aFile, int aOffset, int aRoom, int aMaxLen, NmDataBuf::IFile& aImage, int aLogIndent,
                   const SBlockSaveTexts& aTexts);

} // namespace NmMtrlInfoCommon
