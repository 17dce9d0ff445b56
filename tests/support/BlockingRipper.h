#pragma once
// A DVD ripper standing in for the engine's in the tests of the DVD pages: its search and its
// title reading block the thread that calls them, as a stalled mount or drive holds the
// engine's, until CancelWait(true) or until the test answers. A call that nobody ends gives up
// by itself after a guard time and says so, so that a page that waits for it on the window's
// thread fails its test instead of hanging it.
#include "engines/api/DVDSubRipper.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace ParlaTest {

class CBlockingRipper : public NmDll::NmDVDRipper::IDVDSubRipper {
public:
    static constexpr const char* kVtsPath = "/media/stalled/LESSON02/VIDEO_TS";
    static constexpr const char16_t* kDiscName = u"LESSON02";

    explicit CBlockingRipper(int aGuardMs = 10000);
    ~CBlockingRipper() override;

    // Lets the blocked call, or the next one, return aCode; with 0 the reading lists one title
    // set of one program chain with one angle of 3725 s and 5242880 KB, one audio and one
    // subtitle stream.
    void Answer(int aCode);
    // Waits without the event loop until a call blocks here; false after aMs.
    bool WaitBlocked(int aMs);
    // Waits without the event loop until aCount calls have returned; false after aMs.
    bool WaitReturned(int aCount, int aMs);

    bool IsBlocked();
    int Returned();
    // The code the last call returned.
    int LastCode();
    // The thread the last call ran on.
    std::thread::id CallThread();
    // A call ran into the guard time: nothing ended it.
    bool GaveUp();
    // Calls to anything but CancelWait while a call blocked.
    int CallsDuringWait();

    void SetCallback(IDVDSubRipperCallback*) override {}
    int SearchDVD() override { return Block(); }
    const char* GetVTSPath() override;
    const char16_t* GetDiscName() override;
    int OpenIFO() override;
    void CancelWait(bool a_Cancel) override;
    const ITitleSetList* GetTitleSets() override;
    int Select(int, int, int) override { return 0; }
    int SetOutput(const char*) override { return 0; }
    int StartRip() override { return 0; }
    int StopRip() override { return 0; }
    // Owned by the test.
    int Release(int) override { return 0; }

private:
    struct STitles;

    int Block();
    void NoteCall();

    std::mutex m_Lock;
    std::condition_variable m_Changed;
    const int m_GuardMs;
    bool m_bCancel = false;
    bool m_bAnswered = false;
    int m_Answer = 0;
    bool m_bBlocked = false;
    int m_Returned = 0;
    int m_LastCode = 0;
    bool m_bGaveUp = false;
    int m_CallsDuringWait = 0;
    std::thread::id m_CallThread;
    // Made anew by each reading, as the engine does: items of an earlier reading point into
    // freed memory.
    std::unique_ptr<STitles> m_pTitles;
};

} // namespace ParlaTest
