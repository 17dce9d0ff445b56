/*
 * Keeps the engine's live objects in a mutex-guarded set, so a pointer registered twice is held
 * once and one Unregister removes it; ShutdownAll stops the objects present when it copies the
 * set.
 */
#include "engines/common/EngineObjects.h"

#include <vector>

namespace NmEngineCommon {

void CEngineObjects::Register(IEngineObject* a_Object)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Objects.insert(a_Object);
}

void CEngineObjects::Unregister(IEngineObject* a_Object)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Objects.erase(a_Object);
}

void CEngineObjects::ShutdownAll()
{
    std::vector<IEngineObject*> objects;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        objects.assign(m_Objects.begin(), m_Objects.end());
    }
    for (IEngineObject* object : objects)
        object->Shutdown();
}

} // namespace NmEngineCommon
