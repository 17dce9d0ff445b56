/*
 * Hands out the one engine object, built on first use and kept until exit.
 */
#include "engines/transcodekit/Engine.h"

namespace NmTranscodeKit {

CEngine& CEngine::Instance()
{
    static CEngine s_Engine;
    return s_Engine;
}

} // namespace NmTranscodeKit
