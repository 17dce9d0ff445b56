#include "mtrlmake/dvd/DiscWait.h"

#include "engines/api/DVDSubRipper.h"

#include <QMetaObject>

using NmDll::NmDVDRipper::IDVDSubRipper;

namespace NmMtrlMake {
namespace NmDVD {

CDiscWait::CDiscWait(QObject* aParent) : QObject(aParent) {}

CDiscWait::~CDiscWait() { Cancel(); }

void CDiscWait::Start(IDVDSubRipper* aRipper, EnCall aCall)
{
    Cancel();
    m_pRipper = aRipper;
    const unsigned run = ++m_Run;
    aRipper->CancelWait(false);
    m_Thread = std::thread([this, aRipper, aCall, run] {
        const int code = aCall == kCall_SearchDVD ? aRipper->SearchDVD() : aRipper->OpenIFO();
        // Posted to this object: dropped if it is gone first (it joins this thread before).
        QMetaObject::invokeMethod(
            this, [this, run, code] { Report(run, code); }, Qt::QueuedConnection);
    });
}

void CDiscWait::Cancel()
{
    if (!m_Thread.joinable())
        return;
    m_pRipper->CancelWait(true);
    m_Thread.join();
    m_pRipper = nullptr;
    ++m_Run;
}

void CDiscWait::Report(unsigned aRun, int aCode)
{
    if (aRun != m_Run || !m_Thread.joinable())
        return;
    // The thread has posted this as its last step.
    m_Thread.join();
    m_pRipper = nullptr;
    emit sigDone(aCode);
}

} // namespace NmDVD
} // namespace NmMtrlMake
