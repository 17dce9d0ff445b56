/*
 * Lists a disc's title sets by asking the disc probe process instead of parsing the disc here.
 * ReadTitleSets starts the probe with the titles request and reads records until the title-tree
 * record arrives. It unpacks that record into a_List and returns the code carried in it. A probe
 * that stalls past the limit, dies, is cancelled or cannot be started ends the wait with a DVDRip
 * error code.
 */
#include "engines/disccaption/TitleListing.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/DiscProbe.h"
#include "engines/disccaption/EngineLog.h"
#include "engines/disccaption/ProbeRequest.h"
#include "engines/disccaption/TitleTreeWire.h"

namespace NmDiscCaption {

namespace {

namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::ReadTitleSets";
} // namespace FILE_LOCAL

} // namespace

int ReadTitleSets(const std::string& a_OpenPath, CTitleSetList& a_List, int a_LimitMs,
                  const std::atomic<bool>* a_Cancel)
{
    // Cleared before the probe starts, so a probe that cannot start or never answers leaves the
    // list empty.
    a_List.m_Sets.clear();
    CDiscProbe probe;
    if (!probe.Start({NmProbe::kTitles, a_OpenPath}))
        return kDVDRipErr_Unknown;
    for (;;) {
        SProbeRecord record;
        switch (probe.Next(record, a_LimitMs, a_Cancel)) {
        case CDiscProbe::EnNext::kRecord:
            // Records of other kinds, such as the step records, are skipped, and the loop asks for
            // the next one with the same limit and cancel flag.
            if (record.mKind == NmProbe::kTitleTree) {
                int code = 0;
                if (!UnpackTitleSets(record.mText, code, a_List)) {
                    DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "the titles of \"%s\" came back damaged\n",
                           a_OpenPath.c_str());
                    return kDVDRipErr_OpenIfo;
                }
                // The result is the code carried in the record, not 0.
                return code;
            }
            break;
        case CDiscProbe::EnNext::kStalled:
            DC_LOG(kLog_Error, FILE_LOCAL::kWhere,
                   "the IFO files of \"%s\" did not answer within %d ms: the disc is taken for unreadable\n",
                   a_OpenPath.c_str(), a_LimitMs);
            return kDVDRipErr_OpenIfo;
        case CDiscProbe::EnNext::kEnded:
            DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "reading the IFO files of \"%s\" died: the disc is left alone\n",
                   a_OpenPath.c_str());
            return kDVDRipErr_OpenIfo;
        case CDiscProbe::EnNext::kCancelled:
            DC_LOG(kLog_Info, FILE_LOCAL::kWhere, "reading the titles of \"%s\" was cancelled\n", a_OpenPath.c_str());
            return kDVDRipErr_Stopped;
        case CDiscProbe::EnNext::kFailed:
            return kDVDRipErr_Unknown;
        }
    }
}

} // namespace NmDiscCaption
