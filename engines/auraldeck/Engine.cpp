#include "engines/auraldeck/Engine.h"

#include "engines/auraldeck/EngineLog.h"

#include <SDL.h>

namespace NmAuralDeck {

CEngine& CEngine::Instance()
{
    static CEngine s_Engine;
    return s_Engine;
}

int CEngine::Initialize()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Initialized)
        return 0;
    m_Initialized = true;
    // The program owns its signals; SDL is here for audio output only.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        AD_LOG(kLog_Error, "AuralDeck::Initialize", "no audio output: %s\n", SDL_GetError());
        m_HaveAudio = false;
    } else {
        m_HaveAudio = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        AD_LOG(kLog_Info, "AuralDeck::Initialize", "audio driver %s\n", driver ? driver : "?");
    }
    return 0;
}

void CEngine::Uninitialize()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Initialized)
            return;
    }
    // Objects the program did not release yet lose their threads and devices now.
    ShutdownAll();
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_HaveAudio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_HaveAudio = false;
    m_Initialized = false;
}

bool CEngine::HaveAudio()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_HaveAudio;
}

} // namespace NmAuralDeck
