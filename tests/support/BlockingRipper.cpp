/*
 * Provides a fake DVD subtitle ripper whose OpenIFO call blocks its calling thread until the test
 * answers, cancels, or the guard time runs out. One mutex and one condition variable guard all
 * state, so a test on another thread can wait for the call to block and to return. Every state
 * change notifies all waiters. Only after an open that returns 0 does GetTitleSets expose a fixed
 * tree: one title set, one program chain with one angle, and an audio stream plus a subtitle
 * stream.
 */
#include "support/BlockingRipper.h"

#include "engines/api/EngineErrorCodes.h"

#include <chrono>

namespace ParlaTest {

using NmDll::NmDVDRipper::IDVDSubRipper;

namespace {

class CStream final : public IDVDSubRipper::IStream {
public:
    CStream(int aKind, const char* aName) : m_Kind(aKind), m_Name(aName) {}
    int GetKind() const override { return m_Kind; }
    const char* GetName() const override { return m_Name; }

private:
    int m_Kind;
    // Holds the caller's pointer, so the name must outlive the stream. Here the names are string
    // literals.
    const char* m_Name;
};

class CStreams final : public IDVDSubRipper::IStreamList {
public:
    int GetCount() const override { return 2; }
    const IDVDSubRipper::IStream* GetItem(int a_Index) const override
    {
        // Any index other than 0 or 1 gives null, as do the other lists in this file.
        return a_Index == 0 ? &m_Audio : a_Index == 1 ? &m_Sub : nullptr;
    }

private:
    CStream m_Audio{NmDll::NmDVDRipper::kDVDStream_Audio, "en ac3 2ch"};
    CStream m_Sub{NmDll::NmDVDRipper::kDVDStream_Sub, "en"};
};

class CAngle final : public IDVDSubRipper::IAngle {
public:
    int GetLengthSec() const override { return 3725; }
    int GetSizeKB() const override { return 5242880; }
};

class CPgc final : public IDVDSubRipper::IProgramChain {
public:
    int GetCount() const override { return 1; }
    const IDVDSubRipper::IAngle* GetItem(int a_Angle) const override { return a_Angle == 0 ? &m_Angle : nullptr; }

private:
    CAngle m_Angle;
};

class CTitleSet final : public IDVDSubRipper::ITitleSet {
public:
    int GetCount() const override { return 1; }
    const IDVDSubRipper::IProgramChain* GetItem(int a_Pgc) const override { return a_Pgc == 0 ? &m_Pgc : nullptr; }
    const IDVDSubRipper::IStreamList* GetStreams(int a_Pgc) const override { return a_Pgc == 0 ? &m_Streams : nullptr; }

private:
    CPgc m_Pgc;
    CStreams m_Streams;
};

} // namespace

// Owns the whole tree by value, so resetting m_pTitles frees every level at once.
struct CBlockingRipper::STitles final : IDVDSubRipper::ITitleSetList {
    int GetCount() const override { return 1; }
    const IDVDSubRipper::ITitleSet* GetItem(int a_TitleSet) const override
    {
        return a_TitleSet == 0 ? &m_Set : nullptr;
    }
    CTitleSet m_Set;
};

CBlockingRipper::CBlockingRipper(int aGuardMs) : m_GuardMs(aGuardMs) {}

CBlockingRipper::~CBlockingRipper() = default;

void CBlockingRipper::Answer(int aCode)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Answer = aCode;
    // The answer stays pending until a Block consumes it. An answer given before the call
    // therefore makes the next Block return at once with it.
    m_bAnswered = true;
    m_Changed.notify_all();
}

void CBlockingRipper::CancelWait(bool a_Cancel)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The flag stays set until CancelWait(false), so while it is set every Block returns
    // kDVDRipErr_Stopped at once. It wins over a pending answer.
    m_bCancel = a_Cancel;
    m_Changed.notify_all();
}

int CBlockingRipper::Block()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    m_CallThread = std::this_thread::get_id();
    m_bBlocked = true;
    // This wakes WaitBlocked.
    m_Changed.notify_all();
    const bool ended =
        m_Changed.wait_for(lock, std::chrono::milliseconds(m_GuardMs), [this] { return m_bCancel || m_bAnswered; });
    int code = kDVDRipErr_Unknown;
    // wait_for with a predicate returns false only when the guard time passed without a cancel or
    // an answer. In that case the code stays kDVDRipErr_Unknown.
    if (!ended)
        m_bGaveUp = true;
    else if (m_bCancel)
        code = kDVDRipErr_Stopped;
    else
        code = m_Answer;
    // Each answer serves exactly one call. m_bCancel is deliberately left as it is.
    m_bAnswered = false;
    m_bBlocked = false;
    m_LastCode = code;
    // This is a running total that WaitReturned compares against.
    ++m_Returned;
    m_Changed.notify_all();
    return code;
}

int CBlockingRipper::OpenIFO()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The tree is dropped before blocking, so GetTitleSets returns null during the wait and
        // after a failed open. Any pointer handed out earlier then dangles.
        m_pTitles.reset();
    }
    const int code = Block();
    // Only code 0 builds a new tree.
    if (code == 0) {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_pTitles = std::make_unique<STitles>();
    }
    return code;
}

void CBlockingRipper::NoteCall()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // Counts calls that arrive from another thread while a Block is in progress.
    if (m_bBlocked)
        ++m_CallsDuringWait;
}

const char* CBlockingRipper::GetVTSPath()
{
    NoteCall();
    return kVtsPath;
}

const char16_t* CBlockingRipper::GetDiscName()
{
    NoteCall();
    return kDiscName;
}

const IDVDSubRipper::ITitleSetList* CBlockingRipper::GetTitleSets()
{
    NoteCall();
    std::lock_guard<std::mutex> lock(m_Lock);
    // Ownership stays here. The pointer is valid only until the next OpenIFO.
    return m_pTitles.get();
}

bool CBlockingRipper::WaitBlocked(int aMs)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // Returns false if no call reached Block within aMs.
    return m_Changed.wait_for(lock, std::chrono::milliseconds(aMs), [this] { return m_bBlocked; });
}

bool CBlockingRipper::WaitReturned(int aCount, int aMs)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // aCount is a cumulative total, so waiting for the second return of OpenIFO passes 2.
    return m_Changed.wait_for(lock, std::chrono::milliseconds(aMs), [&] { return m_Returned >= aCount; });
}

bool CBlockingRipper::IsBlocked()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bBlocked;
}

int CBlockingRipper::Returned()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Returned;
}

int CBlockingRipper::LastCode()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_LastCode;
}

std::thread::id CBlockingRipper::CallThread()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_CallThread;
}

bool CBlockingRipper::GaveUp()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bGaveUp;
}

int CBlockingRipper::CallsDuringWait()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_CallsDuringWait;
}

} // namespace ParlaTest
