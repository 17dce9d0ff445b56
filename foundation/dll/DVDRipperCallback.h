#pragma once
// The DVD ripper's callback: the ripper's threads queue their reports, the GUI thread pops them.
// Log messages are also written to the debug log at once.
#include "engines/api/DVDSubRipper.h"
#include "foundation/dll/CallbackInfoQueue.h"
#include "engines/api/Object.h"

namespace NmDll {
namespace NmDVDRipper {

class CDVDRipperCallback : public IDVDSubRipper::IDVDSubRipperCallback, public NmObject::CObject {
public:
    CDVDRipperCallback();

    int OnLog(int a_Type, int a_Value, const char* a_Text) override;
    int OnProgress(double a_Fraction) override;
    int OnValue(int a_Value) override; // the rip finished with this code

    // The oldest record, now the caller's; null when the queue is empty.
    SCallbackInfo* PopInfo();

    // Debug-log level of a ripper message of the given type.
    static int LogLevelOfType(int a_Type);

private:
    const int m_MinLevel; // lowest message type queued
    CCallbackInfoQueue m_Queue;
};

} // namespace NmDVDRipper
} // namespace NmDll
