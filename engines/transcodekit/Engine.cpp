#include "engines/transcodekit/Engine.h"

#include <vector>

namespace NmTranscodeKit {

CEngine& CEngine::Instance()
{
    static CEngine s_Engine;
    return s_Engine;
}

void CEngine::Uninitialize()
{
    std::vector<IEngineObject*> objects;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        objects.assign(m_Objects.begin(), m_Objects.end());
    }
    // Jobs the program did not release yet lose their threads now.
    for (IEngineObject* object : objects)
        object->Shutdown();
}

void CEngine::Register(IEngineObject* a_Object)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Objects.insert(a_Object);
}

void CEngine::Unregister(IEngineObject* a_Object)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Objects.erase(a_Object);
}

} // namespace NmTranscodeKit
