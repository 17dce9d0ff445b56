#pragma once
// Engine-wide state: the jobs alive that run threads, so that Uninitialize can stop them before
// the program unloads the library.
#include "engines/common/EngineObjects.h"

namespace NmTranscodeKit {

using IEngineObject = NmEngineCommon::IEngineObject;

class CEngine : public NmEngineCommon::CEngineObjects {
public:
    static CEngine& Instance();

    // Jobs the program did not release yet lose their threads.
    void Uninitialize() { ShutdownAll(); }
};

} // namespace NmTranscodeKit
