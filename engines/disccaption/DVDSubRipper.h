#pragma once
// The engine's IDVDSubRipper. Search, IFO reading and selection run on the caller's thread; the
// rip runs on one thread of its own that works on a copy of the chosen angle, so the title tree
// may be read again while it runs.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engines/api/DVDSubRipper.h"
#include "engines/disccaption/DVDSearch.h"
#include "engines/disccaption/DVDTitleTree.h"
#include "engines/disccaption/TitleListing.h"

namespace NmDiscCaption {

class CDVDSubRipper final : public IDVDSubRipper {
public:
    CDVDSubRipper() = default;
    ~CDVDSubRipper() override;

    void SetCallback(IDVDSubRipperCallback* a_Callback) override;
    int SearchDVD() override;
    const char* GetVTSPath() override;
    const char16_t* GetDiscName() override;
    int OpenIFO() override;
    void CancelWait(bool a_Cancel) override;
    const ITitleSetList* GetTitleSets() override;
    int Select(int a_TitleSet, int a_Pgc, int a_Angle) override;
    int SetOutput(const char* a_PathNoExt) override;
    int StartRip() override;
    int StopRip() override;
    int Release(int a_Flag) override;

private:
    bool IsRipping() const { return m_Running.load(std::memory_order_acquire); }
    void JoinThread();

    IDVDSubRipperCallback* m_Callback = nullptr;
    SFoundDisc m_Disc;
    std::u16string m_DiscName;
    CTitleSetList m_TitleSets;
    bool m_IfoRead = false;
    int m_TitleSet = -1, m_Pgc = -1, m_Angle = -1;
    std::string m_Output;
    std::atomic<bool> m_CancelWait{false};

    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Running{false};
    std::mutex m_EndLock; // held while the rip reports its outcome
};

} // namespace NmDiscCaption
