#pragma once
// Engine-wide state: the SDL audio subsystem and the objects alive, so that Uninitialize can stop
// every thread and device they still run before the program unloads the library.
#include "engines/common/EngineObjects.h"

#include <mutex>

namespace NmAuralDeck {

using IEngineObject = NmEngineCommon::IEngineObject;

class CEngine : public NmEngineCommon::CEngineObjects {
public:
    static CEngine& Instance();

    // 0; an audio subsystem that cannot start is logged and makes playing fail later.
    int Initialize();
    void Uninitialize();
    // True while the SDL audio subsystem runs.
    bool HaveAudio();

private:
    std::mutex m_Lock;
    bool m_Initialized = false;
    bool m_HaveAudio = false;
};

} // namespace NmAuralDeck
