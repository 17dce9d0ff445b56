#pragma once
// Moving a block's bytes between a material file and the block's memory image; the steps
// every version-2 block shares when it loads and when it writes itself in place.
#include "mtrlinfo/MemFileV2.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace NmMtrlInfoCommon {

enum EnBlockIO {
    kBlockIO_Ok = 0,
    kBlockIO_Seek = 1,    // the file could not be positioned
    kBlockIO_File = 2,    // the file gave or took fewer bytes than asked
    kBlockIO_Image = 3,   // the memory image could not hold the bytes
};

// Reads aLength bytes at aOffset of the file; the image then holds exactly those bytes
// from position 0 (aLength >= 0, checked by the caller against its block's cap).
EnBlockIO LoadBlockImage(FILE* aFile, int aOffset, int aLength, NmDataBuf::IFile& aImage);

// The whole image from position 0 into aBytes; returns the number of bytes read.
int ReadWholeImage(NmDataBuf::IFile& aImage, std::vector<uint8_t>& aBytes);

// Writes aBytes at aOffset of the file in one call.
EnBlockIO WriteBlockAt(FILE* aFile, int aOffset, const std::vector<uint8_t>& aBytes);

} // namespace NmMtrlInfoCommon
