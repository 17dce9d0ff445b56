#pragma once
// One rip: the chosen angle's cells, read in playing order, into "<base>.vob"; the packs of the
// sub-picture streams into "<base>.sub"; and "<base>.idx" with the program chain's palette and a
// timestamp and ".sub" position for every sub-picture.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engines/api/DVDSubRipper.h"
#include "engines/disccaption/DVDTitleTree.h"

namespace NmDiscCaption {

struct SRipPlan {
    std::string mOpenPath; // the disc for libdvdread
    int mVtsNumber = 1;
    int mWidth = 720;
    int mHeight = 576;
    std::vector<SCellRange> mCells;
    std::vector<SSubStreamInfo> mSubStreams;
    uint32_t mPalette[16] = {};
    std::string mBasePath; // output without extension
};

// Runs the rip on the calling thread; returns 0, kDVDRipErr_Stopped once a_Stop is set, or
// another EnDVDRipErr code. Reports progress and log messages through a_Callback (may be null).
// Every file it opened is closed when it returns; after a failure (not a stop) the files it
// created are removed.
int RunRip(const SRipPlan& a_Plan, const std::atomic<bool>& a_Stop,
           NmDll::NmDVDRipper::IDVDSubRipper::IDVDSubRipperCallback* a_Callback);

} // namespace NmDiscCaption
