#pragma once
// One disc call of the DVD ripper, the search or the title listing, run on a thread of its own:
// a stalled mount or drive holds up only that thread, and the window goes on. The call's code
// comes back as a signal on the thread that started it.
#include <QObject>

#include <thread>

namespace NmDll {
namespace NmDVDRipper {
class IDVDSubRipper;
}
} // namespace NmDll

namespace NmMtrlMake {
namespace NmDVD {

class CDiscWait : public QObject {
    Q_OBJECT

public:
    enum EnCall : int { kCall_SearchDVD = 0, kCall_OpenIFO = 1 };

    explicit CDiscWait(QObject* aParent = nullptr);
    // Cancels a running call: the thread never outlives this object.
    ~CDiscWait() override;

    // Runs aCall on aRipper, after cancelling a call still running. Until sigDone or Cancel,
    // nothing of the ripper may be called but CancelWait.
    void Start(NmDll::NmDVDRipper::IDVDSubRipper* aRipper, EnCall aCall);
    // Makes the running call return at once and waits for its thread; sigDone never comes for
    // it, even when its code was on its way. The ripper stays cancelled until the next Start.
    void Cancel();
    // From Start until sigDone or Cancel.
    bool IsRunning() const { return m_Thread.joinable(); }

signals:
    void sigDone(int aCode);

private:
    void Report(unsigned aRun, int aCode);

    NmDll::NmDVDRipper::IDVDSubRipper* m_pRipper = nullptr;
    std::thread m_Thread;
    // Each Start and Cancel moves it on: a code queued by an earlier call finds another value.
    unsigned m_Run = 0;
};

} // namespace NmDVD
} // namespace NmMtrlMake
