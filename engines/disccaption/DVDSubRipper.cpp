#include "engines/disccaption/DVDSubRipper.h"

#include "engines/api/EngineErrorCodes.h"
#include "engines/disccaption/DVDRipJob.h"
#include "engines/disccaption/EngineLog.h"
#include "engines/common/Utf.h"

#include <cstring>

namespace NmDiscCaption {

using NmEngineCommon::BytesToUtf16;

namespace {
namespace FILE_LOCAL {
constexpr const char* kWhere = "NmDiscCaption::CDVDSubRipper";
} // namespace FILE_LOCAL
// The ripper whose rip runs on this thread.
thread_local const CDVDSubRipper* t_RipOwner = nullptr;
} // namespace

CDVDSubRipper::~CDVDSubRipper() { StopRip(); }

void CDVDSubRipper::SetCallback(IDVDSubRipperCallback* a_Callback) { m_Callback = a_Callback; }

int CDVDSubRipper::SearchDVD()
{
    m_DiscName.clear();
    const int code = SearchDisc(m_Disc, kDiscAnswerMs, &m_CancelWait);
    if (code == 0)
        m_DiscName = BytesToUtf16(m_Disc.mName);
    return code;
}

const char* CDVDSubRipper::GetVTSPath() { return m_Disc.mVtsPath.c_str(); }

const char16_t* CDVDSubRipper::GetDiscName() { return m_DiscName.c_str(); }

int CDVDSubRipper::OpenIFO()
{
    m_IfoRead = false;
    m_TitleSet = m_Pgc = m_Angle = -1;
    if (m_Disc.mOpenPath.empty()) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "OpenIFO before a disc was found\n");
        return kDVDRipErr_NoVtsPath;
    }
    // The program's tree of the earlier titles is gone before this is called; the new titles take
    // their place only once they are read whole.
    CTitleSetList titles;
    const int code = ReadTitleSets(m_Disc.mOpenPath, titles, kDiscAnswerMs, &m_CancelWait);
    m_TitleSets.m_Sets = std::move(titles.m_Sets);
    m_IfoRead = code == 0;
    return code;
}

void CDVDSubRipper::CancelWait(bool a_Cancel) { m_CancelWait.store(a_Cancel); }

const IDVDSubRipper::ITitleSetList* CDVDSubRipper::GetTitleSets() { return &m_TitleSets; }

int CDVDSubRipper::Select(int a_TitleSet, int a_Pgc, int a_Angle)
{
    if (IsRipping()) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "Select while ripping\n");
        return kDVDRipErr_ProgBug;
    }
    if (!m_IfoRead) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "Select before the IFO files were read\n");
        return kDVDRipErr_NoVtsPath;
    }
    const CTitleSet* set =
        a_TitleSet >= 0 && a_TitleSet < m_TitleSets.GetCount() ? m_TitleSets.m_Sets[size_t(a_TitleSet)].get() : nullptr;
    if (!set || a_Pgc < 0 || a_Pgc >= set->GetCount()) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "no program chain %d in title set %d\n", a_Pgc, a_TitleSet);
        return kDVDRipErr_InvalidPgc;
    }
    if (a_Angle < 0 || a_Angle >= set->m_Pgcs[size_t(a_Pgc)]->GetCount()) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "no angle %d in program chain %d of title set %d\n", a_Angle, a_Pgc,
               a_TitleSet);
        return kDVDRipErr_InvalidAngle;
    }
    m_TitleSet = a_TitleSet, m_Pgc = a_Pgc, m_Angle = a_Angle;
    return 0;
}

int CDVDSubRipper::SetOutput(const char* a_PathNoExt)
{
    if (!a_PathNoExt || !*a_PathNoExt) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "empty output path\n");
        return kDVDRipErr_NoFile;
    }
    m_Output = a_PathNoExt;
    return 0;
}

int CDVDSubRipper::StartRip()
{
    if (IsRipping()) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "StartRip while ripping\n");
        return kDVDRipErr_ProgBug;
    }
    JoinThread();

    SRipPlan plan;
    int code = 0;
    if (m_Disc.mOpenPath.empty()) {
        code = kDVDRipErr_NoVtsPath;
    } else if (!m_IfoRead || m_TitleSet < 0) {
        code = kDVDRipErr_InvalidPgc;
    } else if (m_Output.empty()) {
        code = kDVDRipErr_NoFile;
    } else {
        const CTitleSet& set = *m_TitleSets.m_Sets[size_t(m_TitleSet)];
        const CProgramChain& chain = *set.m_Pgcs[size_t(m_Pgc)];
        plan.mOpenPath = m_Disc.mOpenPath;
        plan.mVtsNumber = set.m_VtsNumber;
        plan.mWidth = set.m_Width;
        plan.mHeight = set.m_Height;
        plan.mCells = chain.m_Angles[size_t(m_Angle)]->m_Cells;
        plan.mSubStreams = chain.m_SubStreams;
        std::memcpy(plan.mPalette, chain.m_Palette, sizeof plan.mPalette);
        plan.mBasePath = m_Output;
    }
    IDVDSubRipperCallback* callback = m_Callback;
    if (code != 0) {
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "StartRip without a disc, an angle or an output (code 0x%x)\n", code);
        if (callback)
            callback->OnValue(code);
        return code;
    }

    m_Stop.store(false);
    m_Running.store(true, std::memory_order_release);
    try {
        m_Thread = std::thread([this, plan, callback] {
            t_RipOwner = this;
            int result = RunRip(plan, m_Stop, callback);
            // The program takes a stopped rip's files for unfinished and may delete them, so a stop
            // that comes before the outcome is reported makes the outcome a stop, even when the last
            // sector was already read. The lock keeps a stop from slipping in between.
            std::lock_guard<std::mutex> lock(m_EndLock);
            if (result == 0 && m_Stop.load())
                result = kDVDRipErr_Stopped;
            if (result != 0 && result != kDVDRipErr_Stopped)
                DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "the rip to \"%s\" failed with 0x%x\n", plan.mBasePath.c_str(),
                       result);
            m_Running.store(false, std::memory_order_release);
            if (callback)
                callback->OnValue(result);
        });
    } catch (const std::system_error& e) {
        m_Running.store(false);
        DC_LOG(kLog_Error, FILE_LOCAL::kWhere, "cannot start the rip thread: %s\n", e.what());
        if (callback)
            callback->OnValue(kDVDRipErr_Unknown);
        return kDVDRipErr_Unknown;
    }
    return 0;
}

void CDVDSubRipper::JoinThread()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

int CDVDSubRipper::StopRip()
{
    // A callback may stop the rip from the rip's own thread, which cannot wait for itself: the
    // rip then ends at its next read and the thread is joined later.
    if (t_RipOwner == this) {
        m_Stop.store(true);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_EndLock);
        m_Stop.store(true);
    }
    JoinThread();
    return 0;
}

int CDVDSubRipper::Release(int a_Flag)
{
    if (a_Flag == 1)
        delete this;
    return 0;
}

} // namespace NmDiscCaption
