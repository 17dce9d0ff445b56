#pragma once
// The text index of a VobSub pair (".idx"): frame size, palette, custom colours and, per language
// stream, its id, name and the time and ".sub" position of every sub-picture.
#include <cstdint>
#include <string>
#include <vector>

namespace NmDiscCaption {

struct SIdxEntry {
    long long mBeginMs; // the timestamp with the stream's delay applied
    long long mFilePos; // where the sub-picture's first pack starts in the ".sub"
};

struct SIdxStream {
    std::string mId;      // "en", as written after "id:"
    std::string mAltName; // the "alt:" name, empty when there is none
    int mIndex = 0;       // the sub-picture substream (0x20 + index in the ".sub")
    std::vector<SIdxEntry> mEntries;
};

struct SIdxFile {
    int mWidth = 720;
    int mHeight = 576;
    bool mHasSize = false;      // a "size:" line gave the two above
    uint32_t mPalette[16] = {}; // 0x00RRGGBB
    bool mCustomOn = false;
    uint32_t mCustom[4] = {};       // 0x00RRGGBB
    unsigned mTransparentCodes = 0; // bit k: custom colour k is transparent ("tridx:")
    std::vector<SIdxStream> mStreams;
};

// Parses the text; false when it is no index (binary bytes, or no language stream at all).
// Lines that cannot be read are skipped and logged, as players do.
bool ParseIdx(const std::string& a_Text, SIdxFile& a_Idx);

} // namespace NmDiscCaption
