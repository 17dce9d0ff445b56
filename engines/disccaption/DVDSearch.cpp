/*
 * Finds a DVD-Video disc by running the disc probe as a walk, reading its records until one ends
 * the search. Every walk is handed the device and inode pairs already tried and the paths already
 * passed over. When a walk stalls or ends early, the path or disc it was last on is blamed and a
 * fresh walk starts. If a walk teaches nothing new, the search gives up with kDVDRipErr_NoDisc.
 */
#include "engines/disccaption/DVDSearch.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/DiscProbe.h"
#include "engines/disccaption/EngineLog.h"
#include "engines/disccaption/ProbeRequest.h"

#include <sys/types.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::SearchDisc";
} // namespace FILE_LOCAL

} // namespace

int SearchDisc(SFoundDisc& a_Disc, int a_LimitMs, const std::atomic<bool>* a_Cancel)
{
    // Cleared first so that any return other than 0 leaves every field empty.
    a_Disc = SFoundDisc();
    std::set<std::pair<dev_t, ino_t>> tried;
    std::set<std::string> passed;
    // Each walk that stalls or dies has learned one more path or disc to pass over; the next walk
    // starts again without it.
    for (;;) {
        std::vector<std::string> args{NmProbe::kWalk};
        for (const auto& disc : tried)
            args.push_back(NmProbe::kTriedArg + std::to_string(disc.first) + ' ' + std::to_string(disc.second));
        for (const std::string& path : passed)
            args.push_back(NmProbe::kPassedArg + path);
        CDiscProbe probe;
        if (!probe.Start(args))
            return kDVDRipErr_Unknown;
        std::string touching, reading;
        bool learned = false;
        for (;;) {
            SProbeRecord record;
            const CDiscProbe::EnNext next = probe.Next(record, a_LimitMs, a_Cancel);
            if (next == CDiscProbe::EnNext::kCancelled) {
                DC_LOG(kLog_Info, FILE_LOCAL::kWhere, "the search was cancelled\n");
                return kDVDRipErr_Stopped;
            }
            if (next == CDiscProbe::EnNext::kFailed)
                return kDVDRipErr_Unknown;
            if (next == CDiscProbe::EnNext::kRecord) {
                if (record.mKind == NmProbe::kTouching) {
                    touching = record.mText;
                    reading.clear();
                } else if (record.mKind == NmProbe::kReading) {
                    std::istringstream key(record.mText);
                    std::pair<dev_t, ino_t> disc;
                    key >> disc.first >> disc.second;
                    // The insert comes before the || so it always runs, even when learned is
                    // already true.
                    learned = tried.insert(disc).second || learned;
                    // The text is "dev ino\n" and then the path. Without a newline, find gives
                    // npos, and npos + 1 wraps to 0, so the whole text is kept.
                    reading = record.mText.substr(std::min(record.mText.size(), record.mText.find('\n') + 1));
                } else if (record.mKind == NmProbe::kFound) {
                    std::istringstream fields(record.mText);
                    // The found record holds three fields, each ended by a NUL.
                    std::getline(fields, a_Disc.mOpenPath, '\0');
                    std::getline(fields, a_Disc.mVtsPath, '\0');
                    std::getline(fields, a_Disc.mName, '\0');
                    DC_LOG(kLog_Info, FILE_LOCAL::kWhere, "found the disc \"%s\"\n", a_Disc.mOpenPath.c_str());
                    return 0;
                } else if (record.mKind == NmProbe::kNoDisc) {
                    DC_LOG(kLog_Info, FILE_LOCAL::kWhere, "no DVD-Video disc found\n");
                    return kDVDRipErr_NoDisc;
                }
                // Records of any other kind are skipped.
                continue;
            }
            const std::string why = next == CDiscProbe::EnNext::kStalled
                                        ? "did not answer within " + std::to_string(a_LimitMs) + " ms"
                                        : std::string("ended the probe that read it");
            // A disc being read is already in tried, so it is only logged. A path is blamed only
            // when no disc read follows its touch.
            if (!reading.empty()) {
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "the disc \"%s\" %s: it is passed over\n", reading.c_str(),
                       why.c_str());
            } else if (!touching.empty()) {
                learned = passed.insert(touching).second || learned;
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "\"%s\" %s: it is passed over\n", touching.c_str(), why.c_str());
            }
            break;
        }
        // Covers a walk that ended with neither a disc nor a path to blame, or with one that was
        // already known. Starting again would repeat the same walk.
        if (!learned) {
            DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "the search cannot go on: no DVD-Video disc found\n");
            return kDVDRipErr_NoDisc;
        }
    }
}

} // namespace NmDiscCaption
